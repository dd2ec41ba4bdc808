#include "economy/InAppManager.h"

namespace InAppsFlowWrapper {

bool InAppManager::IsProductAvailable(const std::string& productId) const {
  return !productId.empty() && productsLoaded_ && prices_.count(productId) > 0;
}

float InAppManager::GetLocalizedNumericPrice(const std::string& productId) const {
  auto it = prices_.find(productId);
  return productsLoaded_ && it != prices_.end() ? it->second : -1.0f;
}

void InAppManager::OnProductsLoaded(std::map<std::string, float> localizedNumericPrices) {
  prices_ = std::move(localizedNumericPrices);
  productsLoaded_ = true;
}

}  // namespace InAppsFlowWrapper
