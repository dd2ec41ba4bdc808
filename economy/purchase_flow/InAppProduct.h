#pragma once
// A store product once the store has loaded it: its full store id and the
// price texts and figures the store gave for the player's currency.

#include <string>

namespace InAppsFlowWrapper::Utils {

class InAppProduct {
 public:
  static constexpr const char* PRICE_NOT_AVAILABLE = "...";

  InAppProduct(std::string id, std::string price);

  // The price text to show: "..." when the store gave none; a full-width yen
  // sign reads as a space and the narrow sign (same byte length).
  static std::string ToDisplayPrice(const std::string& price);

  std::string Id;
  std::string price;
  std::string DisplayPrice;
  double LocalizedPrice = 0;
  std::string CurrencyCode;
  std::string Title;
  std::string Description;
  std::string Type;
  bool IsConsumable = true;
};

}  // namespace InAppsFlowWrapper::Utils
