#pragma once
// What the interface asks of the store: whether a product was loaded, and its
// price in the store's currency. The store flow fills in the loaded products.

#include <map>
#include <string>

namespace InAppsFlowWrapper {

class InAppManager {
 public:
  virtual ~InAppManager() = default;

  // False for an empty id and before the products are loaded.
  bool IsProductAvailable(const std::string& productId) const;
  // -1 for a product the store has not loaded.
  float GetLocalizedNumericPrice(const std::string& productId) const;

  // The store's answer: the products it loaded, with their prices.
  void OnProductsLoaded(std::map<std::string, float> localizedNumericPrices);
  bool ProductsLoaded() const { return productsLoaded_; }

 private:
  bool productsLoaded_ = false;
  std::map<std::string, float> prices_;
};

}  // namespace InAppsFlowWrapper
