#pragma once
// The interfaces between the pieces of the purchase flow: the store that
// sells and consumes, the flow that it reports to, the validator and their
// listeners. All calls run on the main thread.

#include <string>
#include <vector>

#include "core/GenericParameters.h"
#include "economy/purchase_flow/InAppProduct.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "economy/purchase_flow/PurchaseResults.h"

namespace InAppsFlowWrapper {

namespace Delegates {
class LoadProductsListener {
 public:
  virtual ~LoadProductsListener() = default;
  virtual void OnProductsLoaded(const std::vector<Utils::InAppProduct>& products) = 0;
  virtual void OnProductsLoadingFailed() = 0;
};
}  // namespace Delegates

class PurchaseFlowDelegate {
 public:
  virtual ~PurchaseFlowDelegate() = default;
  virtual void Delegate_OnPurchaseBegan(const std::string& fullProductId) = 0;
  virtual void Delegate_OnPurchaseResult(const Utils::PurchaseStoreResult& result) = 0;
  virtual void Delegate_OnConsumeResult(const Utils::PurchaseConsumeResult& result) = 0;
  virtual void Delegate_OnPurchaseRestored(const Utils::PurchaseStoreResult& result) = 0;
  virtual void Delegate_OnNativeRestoreResult(bool success) = 0;
};

class PurchaseFlowListener {
 public:
  virtual ~PurchaseFlowListener() = default;
  virtual void OnPurchaseBegan(const Utils::InAppPurchase& purchase) = 0;
  virtual void OnPurchaseResult(const Utils::InAppPurchase& purchase) = 0;
  virtual void TrackPurchase(const Utils::InAppPurchase& purchase) = 0;
  virtual void OnNativeRestoreResult(bool success) = 0;
  // A purchase of the product starts with no earlier paid transaction of it
  // still to answer: an earlier attempt's answer is no longer due.
  virtual void OnPurchaseStartedAfresh(const std::string& /*fullProductId*/) {}
};

namespace Store {
class StoreImplementation {
 public:
  virtual ~StoreImplementation() = default;
  virtual void SetProductsLoadingListener(Delegates::LoadProductsListener* listener) = 0;
  virtual void SetPurchaseFlowDelegate(PurchaseFlowDelegate* delegate) = 0;
  virtual void Init() = 0;
  virtual void LoadProducts(const std::string& productIdHeader, const std::vector<std::string>& productIds,
                            const std::vector<std::string>& permanentProductIds) = 0;
  virtual void PurchaseProduct(const std::string& productIdHeader, const std::string& productId,
                               const std::string& payload) = 0;
  virtual void ConsumeProduct(const Utils::InAppPurchase& purchase) = 0;
  virtual void RequestRestoreAllPurchases() = 0;
};

// Borne by the game's store factory.
class StoreImplementationFactory {
 public:
  virtual ~StoreImplementationFactory() = default;
};
}  // namespace Store

namespace Validation {
class ValidatorListener {
 public:
  virtual ~ValidatorListener() = default;
  virtual void Listener_OnValidationResult(const Utils::PurchaseValidationResult& result) = 0;
};

class ValidatorImplementation {
 public:
  virtual ~ValidatorImplementation() = default;
  virtual void SetValidatorListener(ValidatorListener* listener) = 0;
  // `productId` is the full store id; the validator may add to `parameters`.
  virtual void ValidatePurchase(const std::string& productId, const std::string& payload,
                                Quillon::Core::GenericParameters parameters) = 0;
};
}  // namespace Validation

}  // namespace InAppsFlowWrapper
