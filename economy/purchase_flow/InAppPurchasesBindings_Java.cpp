/*
 * Sits between the store and the installed plug-in, passing calls down and callbacks up. The
 * constructor takes the plug-in and registers a relay that shares ownership of the listener; the
 * destructor unregisters it. Callbacks run on whatever thread the plug-in uses, so moving them to
 * the main thread is left to the listener. With no plug-in installed, calls return false, zero, an
 * empty text or an error.
 */
#include "economy/purchase_flow/InAppPurchasesBindings_Java.h"

namespace InAppPurchases {

namespace {

// What the plug-in calls: each callback passed on under its listener's name.
class Relay : public platform::PurchasePluginDelegate {
 public:
  // Shares ownership of the listener, so the listener lives at least as long as the plug-in holds
  // this relay.
  explicit Relay(std::shared_ptr<InAppPurchasesListener_Java> listener) : listener_(std::move(listener)) {}
  void purchaseComplete(const Transaction& t) override { listener_->OnPurchaseComplete(t); }
  void purchaseRestored(const Transaction& t) override { listener_->OnPurchaseRestored(t); }
  void purchaseFailed(const std::string& id, int32_t code, const std::string& message) override {
    listener_->OnPurchaseFailed(id, code, message);
  }
  void purchaseCancelled(const std::string& id) override { listener_->OnPurchaseCancelled(id); }
  void finishPurchaseComplete(const std::string& id) override { listener_->OnFinishPurchaseComplete(id); }
  void finishPurchaseFailed(const std::string& id, const std::string& error) override {
    listener_->OnFinishPurchaseFailed(id, error);
  }
  void restorePurchasesComplete() override { listener_->OnRestorePurchasesComplete(); }
  void restorePurchasesFailed(const std::string& error) override { listener_->OnRestorePurchasesFailed(error); }
  void registerProductsComplete(const std::string& ids) override {
    // The ids arrive as one joined text, so "a|b" reaches the listener as two entries.
    listener_->OnRegisterProductsComplete(InAppPurchasesBindings_Java::SplitList(ids));
  }
  void registerProductsFailed(const std::string& ids) override {
    listener_->OnRegisterProductsFailed(InAppPurchasesBindings_Java::SplitList(ids));
  }

 private:
  std::shared_ptr<InAppPurchasesListener_Java> listener_;
};

}  // namespace

// The plug-in is looked up once, here; installing another later does not change these bindings.
// With a null listener nothing is registered, yet calls still go to the plug-in.
InAppPurchasesBindings_Java::InAppPurchasesBindings_Java(std::shared_ptr<InAppPurchasesListener_Java> listener)
    : plugin_(platform::PurchasePlugin::Installed()) {
  if (plugin_ && listener) plugin_->registerProvider(std::make_shared<Relay>(std::move(listener)));
}

InAppPurchasesBindings_Java::~InAppPurchasesBindings_Java() {
  // Clears the plug-in's one provider, whoever registered it, so bindings made before the old ones
  // are destroyed would lose their callbacks.
  if (plugin_) plugin_->registerProvider(nullptr);
}

std::vector<std::string> InAppPurchasesBindings_Java::SplitList(const std::string& joined) {
  std::vector<std::string> out;
  // Without this an empty text would give a list of one empty id instead of an empty list.
  if (joined.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t bar = joined.find(FLAT_LIST_SEPARATOR, start);
    // Empty pieces are kept: "a||b" gives "a", "" and "b", and "a|" gives "a" and "". The last
    // piece has no separator after it and runs to the end of the text.
    out.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

bool InAppPurchasesBindings_Java::RegisterProducts(const std::vector<std::string>& nonConsumableIds,
                                                   const std::vector<std::string>& consumableIds,
                                                   const std::vector<std::string>& subscriptionIds) {
  // False when there is no plug-in or when it turns the request down; the caller cannot tell the
  // two apart.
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
  // The plug-in answers with a plain number. Values 0 to 4 are cast to the enum, and anything
  // else, such as -1 or 5, becomes Unknown.
  return ordinal >= 0 && ordinal <= 4 ? static_cast<PurchaseRequestResult>(ordinal) : PurchaseRequestResult::Unknown;
}

void InAppPurchasesBindings_Java::FinishTransaction(const std::string& token) {
  if (plugin_) plugin_->finishTransaction(token);
}

void InAppPurchasesBindings_Java::RestorePurchases() {
  if (plugin_) plugin_->restorePurchases();
}

}  // namespace InAppPurchases
