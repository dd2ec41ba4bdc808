#pragma once
// The texts an offer's product parts show: prices, amounts, discounts and the
// store's descriptions, from the shop catalogue and the store.

#include <optional>
#include <string>
#include <vector>

#include "promotions/engine/PromoDelegates.h"

class ReroraProductInfoDelegate : public Quillon::PromoSystem::IProductInfoDelegate {
 public:
  std::string GetPrice(const std::string& transactionId) override;
  std::string GetTransactionDescription(const std::string& transactionId) override;
  std::string GetProductDescription(const std::string& productId) override;
  std::string GetAmount(const std::string& productId, const std::string& transactionId) override;
  std::string GetUndiscountedPrice(const std::string& transactionId) override;
  std::string GetDiscountPercentage(const std::string& transactionId) override;
  std::optional<std::vector<std::string>> GetTransactionProductIds(const std::string& transactionId) override;
};
