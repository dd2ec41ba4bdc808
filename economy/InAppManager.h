#pragma once
// The front of the purchase flow and the base of the game's purchase
// manager: it builds and wires the store, the flow and the validator through
// operations the game supplies, loads the products from the store and keeps
// them by catalogue id, starts purchases and restores, passes the flow's
// reports on, and answers every page's price questions by catalogue id.
//
// A product load that the store never answers is given up after
// `loadProductsTimeOutSeconds`, so later loads are not blocked for good.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/quillon/TimeOut.h"
#include "economy/purchase_flow/InAppProduct.h"
#include "economy/purchase_flow/PurchaseFlowContracts.h"

namespace engine {
class Component;
}

namespace InAppsFlowWrapper {

namespace PurchaseFlow {
class AbstractPurchaseFlow;
}

class InAppManager : public Delegates::LoadProductsListener,
                     public PurchaseFlowListener,
                     public Quillon::Core::TimeOutListener {
 public:
  static constexpr const char* PRICE_NOT_AVAILABLE = "...";
  static constexpr const char* kLoadTimeOutId = "load_products";

  InAppManager();
  ~InAppManager() override;

  static InAppManager* instance() { return instance_; }

  void LoadProducts(const std::vector<std::string>& productIds, const std::vector<std::string>& permanentProductIds);
  bool LoadProductsCallIsInProgress() const { return loadProductsCallIsInProgress_; }
  // Told every end of the purchase it asked for (see AbstractPurchaseFlow).
  using PurchaseAsker = std::function<void(const Utils::InAppPurchase&)>;
  // False when the purchase did not start (another one runs, a restore runs, no store):
  // the caller's wait for it ends at once, and its asker hears the refusal.
  bool PurchaseProduct(const std::string& productId) { return PurchaseProduct(productId, ""); }
  bool PurchaseProduct(const std::string& productId, const std::string& payload, PurchaseAsker asker = {});
  void RequestRestoreAllPurchases();

  static std::string RemoveProductIdHeader(const std::string& fullProductId);
  bool IsProductAvailable(const std::string& productId) const;
  std::string GetPriceString(const std::string& productId) const;
  std::string GetCurrencyCode(const std::string& productId) const;
  // -1 for a product the store has not loaded.
  double GetLocalizedNumericPrice(const std::string& productId) const;
  std::string GetProductDescription(const std::string& productId) const;
  static std::string GetCurrencySymbol(const std::string& priceString);
  static bool CurrencySymbolComesBeforePrice(const std::string& priceString);
  std::string GetPreviousPriceText(const std::string& productId, float discountValue);
  size_t LoadedProductCount() const { return productsById_.size(); }

  // LoadProductsListener
  void OnProductsLoaded(const std::vector<Utils::InAppProduct>& products) override;
  void OnProductsLoadingFailed() override;
  // PurchaseFlowListener: passed on to the game's operations.
  void OnPurchaseBegan(const Utils::InAppPurchase& purchase) override = 0;
  void OnPurchaseResult(const Utils::InAppPurchase& purchase) override = 0;
  void TrackPurchase(const Utils::InAppPurchase& purchase) override = 0;
  void OnNativeRestoreResult(bool success) override = 0;
  void OnTimeOut(const std::string& timeoutId) override;

  // Seconds a product load may wait for the store's answer.
  float loadProductsTimeOutSeconds = 60.0f;

 protected:
  // The creation sequence; `host` is the manager's component.
  void CreateInAppManager(engine::Component* host);
  void DestroyInAppManager();

  // The game's operations.
  virtual std::string ProductIdHeader() const = 0;
  virtual Store::StoreImplementation* SetupStore() = 0;
  virtual PurchaseFlow::AbstractPurchaseFlow* SetupPurchaseFlow() = 0;
  virtual Validation::ValidatorImplementation* SetupValidator() = 0;
  virtual void OnProductsLoaded() = 0;
  virtual void OnProductsLoadingError() = 0;
  virtual std::string GetPreviousPrice(double priceValue, float discountValue) = 0;

  Store::StoreImplementation* store_ = nullptr;
  PurchaseFlow::AbstractPurchaseFlow* purchaseFlow_ = nullptr;

 private:
  const Utils::InAppProduct* Find(const std::string& productId) const;

  static inline InAppManager* instance_ = nullptr;
  std::map<std::string, Utils::InAppProduct> productsById_;
  bool loadProductsCallIsInProgress_ = false;
  std::unique_ptr<Quillon::Core::TimeOut> loadTimeOut_;
};

}  // namespace InAppsFlowWrapper
