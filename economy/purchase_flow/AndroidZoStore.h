#pragma once
// The store over the device's billing plug-in: registers the products, turns
// the plug-in's callbacks into the flow's store results with the receipt
// attached, consumes purchases by their token and runs the restore. Every
// callback is handed to the main thread first (its On... operations run
// there); one that arrives after the store is gone is dropped.

#include <memory>
#include <string>
#include <vector>

#include "economy/purchase_flow/InAppPurchasesBindings_Java.h"
#include "economy/purchase_flow/PurchaseFlowContracts.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace InAppsFlowWrapper::Store::Implementations {

class AndroidZoStore : public engine::MonoBehaviour,
                       public StoreImplementation,
                       public InAppPurchases::InAppPurchasesListener_Java {
 public:
  static constexpr const char* kPurchaseData = "googlePurchaseData";
  static constexpr const char* kPurchaseSignature = "googlePurchaseSignature";
  static constexpr const char* kPurchaseToken = "googlePurchaseToken";
  static constexpr const char* kPayload = "purchasedPayload";

  void Awake() override;
  void OnDestroy() override;

  void SetProductsLoadingListener(Delegates::LoadProductsListener* listener) override { loadProductsListener_ = listener; }
  void SetPurchaseFlowDelegate(PurchaseFlowDelegate* delegate) override { purchaseFlowDelegate_ = delegate; }
  void Init() override {}
  void LoadProducts(const std::string& productIdHeader, const std::vector<std::string>& productIds,
                    const std::vector<std::string>& permanentProductIds) override;
  void PurchaseProduct(const std::string& productIdHeader, const std::string& productId,
                       const std::string& payload) override;
  void ConsumeProduct(const Utils::InAppPurchase& purchase) override;
  void RequestRestoreAllPurchases() override;

  void OnRegisterProductsComplete(const std::vector<std::string>& registeredProducts) override;
  void OnRegisterProductsFailed(const std::vector<std::string>& failedProducts) override;
  void OnPurchaseComplete(const InAppPurchases::Transaction& transaction) override;
  void OnPurchaseCancelled(const std::string& productId) override;
  void OnPurchaseFailed(const std::string& productId, int32_t errorCode, const std::string& errorMessage) override;
  void OnPurchaseRestored(const InAppPurchases::Transaction& transaction) override;
  void OnFinishPurchaseComplete(const std::string& productId) override;
  void OnFinishPurchaseFailed(const std::string& productId, const std::string& error) override;
  void OnRestorePurchasesComplete() override;
  void OnRestorePurchasesFailed(const std::string& error) override;

  const std::string& purchasedProductId() const { return purchasedProductId_; }

 private:
  using StoreResult = Utils::PurchaseStoreResult::StoreResult;
  void Finalise(const std::string& productId, StoreResult result, const InAppPurchases::Transaction* transaction);

  Delegates::LoadProductsListener* loadProductsListener_ = nullptr;
  PurchaseFlowDelegate* purchaseFlowDelegate_ = nullptr;
  std::vector<std::string> permanentProductIds_;
  std::string purchasedProductId_;
  std::unique_ptr<InAppPurchases::InAppPurchasesBindings_Java> bindings_;
};

}  // namespace InAppsFlowWrapper::Store::Implementations

namespace InAppsFlowWrapper::Store::Factories {

// Makes the store on the given object, in every kind of build.
class ZeviveDoVariStoreImplementationFactory : public StoreImplementationFactory {
 public:
  static StoreImplementation* CreateImplementation(engine::GameObject* host, bool isDevelopmentBuild);
};

}  // namespace InAppsFlowWrapper::Store::Factories
