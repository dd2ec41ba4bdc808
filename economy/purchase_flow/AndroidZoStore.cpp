/*
 * Sells through the Java in-app purchase bindings and turns their callbacks into reports for the
 * purchase flow. Requests go straight to bindings_; answers come back through MainThreadHop on the
 * main thread, and those about a purchase meet in Finalise, which uses purchasedProductId_ to tell
 * the purchase asked for from one that merely turned up. Awake creates the bindings and OnDestroy
 * drops them; the calls to them are skipped while they are missing. LoadProducts has to come
 * before the registration answer, which reads the permanent ids it stored.
 */
#include "economy/purchase_flow/AndroidZoStore.h"

#include <algorithm>

#include "core/EngineThreadDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(InAppsFlowWrapper::Store::Implementations::AndroidZoStore, engine::Component);

namespace InAppsFlowWrapper::Store::Implementations {

using Utils::InAppProduct;
using Utils::PurchaseStoreResult;

namespace {

// Runs on the plug-in's threads: hands each callback to the main thread, where
// it reaches the store while the store lives. It never touches the store itself.
class MainThreadHop : public InAppPurchases::InAppPurchasesListener_Java {
 public:
  explicit MainThreadHop(engine::Ref<AndroidZoStore> store) : store_(std::move(store)) {}

  void OnRegisterProductsComplete(const std::vector<std::string>& ids) override {
    // Here and below the arguments are captured by value: the work runs later, when the references
    // from the plug-in may no longer be valid.
    Hop([ids](AndroidZoStore& s) { s.OnRegisterProductsComplete(ids); });
  }
  void OnRegisterProductsFailed(const std::vector<std::string>& ids) override {
    Hop([ids](AndroidZoStore& s) { s.OnRegisterProductsFailed(ids); });
  }
  void OnPurchaseComplete(const InAppPurchases::Transaction& t) override {
    Hop([t](AndroidZoStore& s) { s.OnPurchaseComplete(t); });
  }
  void OnPurchaseCancelled(const std::string& id) override {
    Hop([id](AndroidZoStore& s) { s.OnPurchaseCancelled(id); });
  }
  void OnPurchaseFailed(const std::string& id, int32_t code, const std::string& message) override {
    Hop([id, code, message](AndroidZoStore& s) { s.OnPurchaseFailed(id, code, message); });
  }
  void OnPurchaseRestored(const InAppPurchases::Transaction& t) override {
    Hop([t](AndroidZoStore& s) { s.OnPurchaseRestored(t); });
  }
  void OnFinishPurchaseComplete(const std::string& id) override {
    Hop([id](AndroidZoStore& s) { s.OnFinishPurchaseComplete(id); });
  }
  void OnFinishPurchaseFailed(const std::string& id, const std::string& error) override {
    Hop([id, error](AndroidZoStore& s) { s.OnFinishPurchaseFailed(id, error); });
  }
  void OnRestorePurchasesComplete() override {
    Hop([](AndroidZoStore& s) { s.OnRestorePurchasesComplete(); });
  }
  void OnRestorePurchasesFailed(const std::string& error) override {
    Hop([error](AndroidZoStore& s) { s.OnRestorePurchasesFailed(error); });
  }

 private:
  void Hop(std::function<void(AndroidZoStore&)> work) {
    // The lambda takes its own copy of the reference and not this, so queued work does not depend
    // on the hop object still existing.
    const engine::Ref<AndroidZoStore> store = store_;
    Quillon::Core::EngineThreadDispatcher::Invoke(
        [store, work = std::move(work)] {
          // Tested on the main thread when the work runs, not when it is queued, because the store
          // may be destroyed in between.
          if (AndroidZoStore* s = store.get()) work(*s);
        },
        true);
  }

  const engine::Ref<AndroidZoStore> store_;
};

}  // namespace

void AndroidZoStore::Awake() {
  bindings_ = std::make_unique<InAppPurchases::InAppPurchasesBindings_Java>(
      std::make_shared<MainThreadHop>(engine::Ref<AndroidZoStore>(this)));
}

// Callbacks already queued may still run after this; they test the reference first, and the
// store's methods test bindings_.
void AndroidZoStore::OnDestroy() { bindings_.reset(); }

void AndroidZoStore::LoadProducts(const std::string& productIdHeader, const std::vector<std::string>& productIds,
                                  const std::vector<std::string>& permanentProductIds) {
  std::vector<std::string> consumable;
  for (const std::string& id : productIds) {
    // Compared without the header, which is added afterwards. With header "h.", products a and b
    // and permanent b, the consumables are h.a and the permanent ones h.b. A permanent id missing
    // from productIds is registered all the same.
    if (std::find(permanentProductIds.begin(), permanentProductIds.end(), id) == permanentProductIds.end()) {
      consumable.push_back(productIdHeader + id);
    }
  }
  // Emptied first, so a second load replaces the list instead of adding to it.
  permanentProductIds_.clear();
  for (const std::string& id : permanentProductIds) permanentProductIds_.push_back(productIdHeader + id);
  if (bindings_) bindings_->RegisterProducts(permanentProductIds_, consumable, {});
}

void AndroidZoStore::OnRegisterProductsComplete(const std::vector<std::string>& registeredProducts) {
  AndroidZoStore& store = *this;
  {
    std::vector<InAppProduct> products;
    for (const std::string& id : registeredProducts) {
      // The ids arrive with their header. Without bindings a product is still listed, with an
      // empty price text and a price of 0.
      InAppProduct product(id, store.bindings_ ? store.bindings_->GetPriceString(id) : std::string());
      product.LocalizedPrice = store.bindings_ ? store.bindings_->GetPrice(id) : 0.0;
      product.CurrencyCode = store.bindings_ ? store.bindings_->GetCurrencyCode(id) : std::string();
      // Both sides carry the header here. An id that is not in the permanent list counts as
      // consumable.
      product.IsConsumable = std::find(store.permanentProductIds_.begin(), store.permanentProductIds_.end(), id) ==
                             store.permanentProductIds_.end();
      products.push_back(std::move(product));
    }
    // The listener gets the products before ForceUpdate, so whatever the bindings report as a
    // result comes after the list.
    if (store.loadProductsListener_ != nullptr) store.loadProductsListener_->OnProductsLoaded(products);
    if (store.bindings_) store.bindings_->ForceUpdate();
  }
}

void AndroidZoStore::OnRegisterProductsFailed(const std::vector<std::string>& /*failedProducts*/) {
  if (loadProductsListener_ != nullptr) loadProductsListener_->OnProductsLoadingFailed();
}

void AndroidZoStore::PurchaseProduct(const std::string& productIdHeader, const std::string& productId,
                                     const std::string& /*payload*/) {
  const std::string fullId = productIdHeader + productId;
  // Set before anything is called, since Finalise compares each success with it. The caller's
  // payload is not passed on; reports carry kPayload instead.
  purchasedProductId_ = fullId;
  // Told before the bindings start, so the flow hears of the beginning ahead of any result.
  if (purchaseFlowDelegate_ != nullptr) purchaseFlowDelegate_->Delegate_OnPurchaseBegan(fullId);
  if (bindings_) bindings_->PerformPurchase(fullId, "");
}

void AndroidZoStore::Finalise(const std::string& productId, StoreResult result,
                              const InAppPurchases::Transaction* transaction) {
  // With h.a asked for, a success for h.b becomes Restored: the flow then makes a record for h.b
  // and h.a stays in progress. A second success for h.a, after the first has cleared the id,
  // arrives as Restored too.
  if (result == StoreResult::Success && productId != purchasedProductId_) result = StoreResult::Restored;
  PurchaseStoreResult report(productId, kPayload, result);
  if (transaction != nullptr) {
    report.ExtraParams().AddParameter(kPurchaseData, transaction->receiptData);
    report.ExtraParams().AddParameter(kPurchaseSignature, transaction->signature);
    // The flow tells transactions of one product apart by this token, and ConsumeProduct later
    // reads it back from the purchase.
    report.ExtraParams().AddParameter(kPurchaseToken, transaction->token);
  }
  if (purchaseFlowDelegate_ == nullptr) return;
  if (result == StoreResult::Restored) {
    purchaseFlowDelegate_->Delegate_OnPurchaseRestored(report);
  } else {
    // Cleared only for the product asked for: another product's failure leaves the purchase in progress.
    if (productId == purchasedProductId_) purchasedProductId_.clear();
    purchaseFlowDelegate_->Delegate_OnPurchaseResult(report);
  }
}

void AndroidZoStore::OnPurchaseComplete(const InAppPurchases::Transaction& transaction) {
  // A pending payment keeps its state even for a product not asked for, as Finalise turns only
  // Success into Restored. Its token goes along with the report.
  Finalise(transaction.productId, transaction.isPendingPayment ? StoreResult::Pending : StoreResult::Success, &transaction);
}

void AndroidZoStore::OnPurchaseRestored(const InAppPurchases::Transaction& transaction) {
  Finalise(transaction.productId, StoreResult::Restored, &transaction);
}

void AndroidZoStore::OnPurchaseCancelled(const std::string& productId) {
  // With no transaction the report has no token, which the flow takes as an attempt that ended
  // unpaid.
  Finalise(productId, StoreResult::Aborted, nullptr);
}

void AndroidZoStore::OnPurchaseFailed(const std::string& productId, int32_t /*errorCode*/,
                                      const std::string& /*errorMessage*/) {
  // The error code and message stop here; the flow learns only that the purchase failed.
  Finalise(productId, StoreResult::Failed, nullptr);
}

void AndroidZoStore::ConsumeProduct(const Utils::InAppPurchase& purchase) {
  // The bindings finish a transaction by its token, not by product id, so the purchase must still
  // carry the parameters that Finalise added.
  const std::string token = purchase.extraParameters.TryGetParamterValue<std::string>(kPurchaseToken, std::string());
  if (bindings_) bindings_->FinishTransaction(token);
}

void AndroidZoStore::OnFinishPurchaseComplete(const std::string& productId) {
  if (purchaseFlowDelegate_ != nullptr) purchaseFlowDelegate_->Delegate_OnConsumeResult(Utils::PurchaseConsumeResult(productId, true));
}

void AndroidZoStore::OnFinishPurchaseFailed(const std::string& productId, const std::string& /*error*/) {
  if (purchaseFlowDelegate_ != nullptr) {
    // The id is passed on as it came, even empty; the flow then takes the answer for the oldest
    // consume it asked.
    purchaseFlowDelegate_->Delegate_OnConsumeResult(Utils::PurchaseConsumeResult(productId, false));
  }
}

void AndroidZoStore::RequestRestoreAllPurchases() {
  // Restored products come one by one through OnPurchaseRestored; the two handlers below report
  // the end of the whole restore.
  if (bindings_) bindings_->RestorePurchases();
}

void AndroidZoStore::OnRestorePurchasesComplete() {
  if (purchaseFlowDelegate_ != nullptr) purchaseFlowDelegate_->Delegate_OnNativeRestoreResult(true);
}

void AndroidZoStore::OnRestorePurchasesFailed(const std::string& /*error*/) {
  // A failure has to be passed on as well: it ends the flow's restoring state, which blocks new
  // purchases until then or until the time-out.
  if (purchaseFlowDelegate_ != nullptr) purchaseFlowDelegate_->Delegate_OnNativeRestoreResult(false);
}

}  // namespace InAppsFlowWrapper::Store::Implementations

namespace InAppsFlowWrapper::Store::Factories {

StoreImplementation* ZeviveDoVariStoreImplementationFactory::CreateImplementation(engine::GameObject* host,
                                                                                  bool /*isDevelopmentBuild*/) {
  // A null host gives a null store, with which the flow refuses each purchase.
  return host != nullptr ? host->AddComponent<Implementations::AndroidZoStore>() : nullptr;
}

}  // namespace InAppsFlowWrapper::Store::Factories
