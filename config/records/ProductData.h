#pragma once
// A product of the shop catalogue, as the configuration's product sheet gives it.

#include <cstdint>
#include <memory>
#include <string>

class ProductData {
 public:
  int32_t amount = 0;
  // "coins", "cash", or for a real-money price a tier of the price matrix.
  std::string currency;
  std::string id;
  int32_t price = 0;
  int32_t productId = 0;
  std::string productType;
  std::string purchaseType;
  std::string promotionType;
  std::string shopSection;
  int32_t previousPrice = 0;
  int32_t previousAmount = 0;
  int32_t freePercentage = 0;

  // Bought with coins or cash at the game server; the catalogue names these
  // "coins_purchase" and "cash_purchase", older data "soft_purchase".
  bool PaidInGame() const {
    return purchaseType == "soft_purchase" || purchaseType == "coins_purchase" || purchaseType == "cash_purchase";
  }

  // A pass of a special event's VIP track; the catalogue names these
  // "type_vip_pass", older data "type_pass".
  bool IsVipPass() const { return productType == "type_vip_pass" || productType == "type_pass"; }

  // Copies every field into `clone`, creating it when absent.
  void Clone(std::shared_ptr<ProductData>& clone) const {
    if (!clone) clone = std::make_shared<ProductData>();
    *clone = *this;
  }
};
