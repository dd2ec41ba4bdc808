#include "economy/purchase_flow/InAppPurchasesBindings_Java.h"

namespace InAppPurchases {

InAppPurchasesBindings_Java::InAppPurchasesBindings_Java(InAppPurchasesListener_Java* listener)
    : listener_(listener), plugin_(platform::PurchasePlugin::Installed()) {
  if (plugin_) plugin_->registerProvider(this);
}

InAppPurchasesBindings_Java::~InAppPurchasesBindings_Java() {
  if (plugin_) plugin_->registerProvider(nullptr);
}

std::vector<std::string> InAppPurchasesBindings_Java::SplitList(const std::string& joined) {
  std::vector<std::string> out;
  if (joined.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t bar = joined.find(FLAT_LIST_SEPARATOR, start);
    out.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

bool InAppPurchasesBindings_Java::RegisterProducts(const std::vector<std::string>& nonConsumableIds,
                                                   const std::vector<std::string>& consumableIds,
                                                   const std::vector<std::string>& subscriptionIds) {
  return plugin_ && plugin_->registerProducts(nonConsumableIds, consumableIds, subscriptionIds);
}

std::string InAppPurchasesBindings_Java::GetPriceString(const std::string& productId) {
  return plugin_ ? plugin_->getPriceString(productId) : std::string();
}

double InAppPurchasesBindings_Java::GetPrice(const std::string& productId) {
  return plugin_ ? plugin_->getPrice(productId) : 0.0;
}

std::string InAppPurchasesBindings_Java::GetCurrencyCode(const std::string& productId) {
  return plugin_ ? plugin_->getCurrencyCode(productId) : std::string();
}

void InAppPurchasesBindings_Java::ForceUpdate() {
  if (plugin_) plugin_->forceUpdate();
}

PurchaseRequestResult InAppPurchasesBindings_Java::PerformPurchase(const std::string& productId,
                                                                   const std::string& accountId) {
  if (!plugin_) return PurchaseRequestResult::Error;
  const int32_t ordinal = plugin_->performPurchase(productId, accountId);
  return ordinal >= 0 && ordinal <= 4 ? static_cast<PurchaseRequestResult>(ordinal) : PurchaseRequestResult::Unknown;
}

void InAppPurchasesBindings_Java::FinishTransaction(const std::string& token) {
  if (plugin_) plugin_->finishTransaction(token);
}

void InAppPurchasesBindings_Java::RestorePurchases() {
  if (plugin_) plugin_->restorePurchases();
}

void InAppPurchasesBindings_Java::purchaseComplete(const Transaction& transaction) {
  if (listener_ != nullptr) listener_->OnPurchaseComplete(transaction);
}
void InAppPurchasesBindings_Java::purchaseRestored(const Transaction& transaction) {
  if (listener_ != nullptr) listener_->OnPurchaseRestored(transaction);
}
void InAppPurchasesBindings_Java::purchaseFailed(const std::string& productId, int32_t errorCode,
                                                 const std::string& errorMessage) {
  if (listener_ != nullptr) listener_->OnPurchaseFailed(productId, errorCode, errorMessage);
}
void InAppPurchasesBindings_Java::purchaseCancelled(const std::string& productId) {
  if (listener_ != nullptr) listener_->OnPurchaseCancelled(productId);
}
void InAppPurchasesBindings_Java::finishPurchaseComplete(const std::string& productId) {
  if (listener_ != nullptr) listener_->OnFinishPurchaseComplete(productId);
}
void InAppPurchasesBindings_Java::finishPurchaseFailed(const std::string& productId, const std::string& error) {
  if (listener_ != nullptr) listener_->OnFinishPurchaseFailed(productId, error);
}
void InAppPurchasesBindings_Java::restorePurchasesComplete() {
  if (listener_ != nullptr) listener_->OnRestorePurchasesComplete();
}
void InAppPurchasesBindings_Java::restorePurchasesFailed(const std::string& error) {
  if (listener_ != nullptr) listener_->OnRestorePurchasesFailed(error);
}
void InAppPurchasesBindings_Java::registerProductsComplete(const std::string& productIds) {
  if (listener_ != nullptr) listener_->OnRegisterProductsComplete(SplitList(productIds));
}
void InAppPurchasesBindings_Java::registerProductsFailed(const std::string& productIds) {
  if (listener_ != nullptr) listener_->OnRegisterProductsFailed(SplitList(productIds));
}

}  // namespace InAppPurchases
