#pragma once
// The game's purchase manager: supplies what the purchase flow leaves to the
// game (product id header, store, flow, validator), loads the real-money
// products once both the configuration and the session are there, builds
// and recognises the catalogue's id families, keeps the price matrix, the
// purchaser flag and the spending segment, and tells the price pages when
// prices are known. Until the grants and the shop exist, a purchase's end is
// logged and announced.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "economy/InAppManager.h"
#include "engine/Event.h"

namespace InAppsFlowWrapper::PurchaseFlow {
class AbstractPurchaseFlow;
}

// Pages that show real-money prices: told once the store has priced the products.
class ZeviveDoVariPricesRefreshListener {
 public:
  virtual ~ZeviveDoVariPricesRefreshListener() = default;
  virtual void RefreshPrices() = 0;
};

class ZeviveDoVari : public Manager<ZeviveDoVari>, public InAppsFlowWrapper::InAppManager {
 public:
  static constexpr const char* coins_header = "coins_pack_";
  static constexpr const char* cash_header = "cash_pack_";
  static constexpr const char* spin_header = "roulette_spin_";
  static constexpr const char* lucky_shot_header = "golden_shot_";
  static constexpr const char* endless_match = "endlessmatch";
  static constexpr int32_t MAX_SHOP_INDEX = 5;
  static constexpr const char* kDevelopmentHeader = "com.quillon.corvell.";

  // The existing manager, or null.
  static ZeviveDoVari* Instance() { return Get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  bool UserIsPurchaser() const { return userIsPurchaser_; }
  void SetUserIsPurchaser(bool value) { userIsPurchaser_ = value; }
  // True while a store purchase is being processed.
  bool PurchaseIsInProgress() const;
  // The spending segment the A/B tests set from "segment_amount"; the value set here without them.
  int32_t Dlp() const;
  void SetDlp(int32_t value) { dlp_ = value; }

  void AddListener(ZeviveDoVariPricesRefreshListener* listener);
  void RemoveListener(ZeviveDoVariPricesRefreshListener* listener);

  void OnConfigDataParsed();
  bool ConfigDataParsed() const { return dataParsed_; }
  void OnSessionStateReceived();
  bool ProductsHaveBeenLoadedOnce() const { return productsHaveBeenLoadedOnce_; }

  // The trackable (revenue) price of a real-money price tier; a later value replaces an earlier one.
  void AddTierInPriceMatrixList(int32_t tier, float trackablePrice) { priceMatrix_[tier] = trackablePrice; }
  float GetTrackablePrice(int32_t productPrice) const;
  std::optional<float> TrackablePrice(int32_t tier) const;

  static std::string GetShopProductId(int32_t index, bool isCash);
  static int32_t GetShopProductIndex(const std::string& productId);
  static int32_t GetShopIndex(const std::string& headerlessProductId, bool isCash);
  static std::string GetSpinProductId() { return std::string(spin_header) + "0"; }
  static std::string GetLuckyShotProductId();
  static std::string GetCareerEndlessMatchesProductId() { return endless_match; }
  static bool ProductIsCash(const std::string& productId);
  static bool ProductIsCoins(const std::string& productId);
  static bool ProductIsSpecialCash(const std::string& productId);
  static bool ProductIsSpecialCoins(const std::string& productId);
  static bool ProductIsSpin(const std::string& productId);
  static bool ProductIsLuckyShot(const std::string& productId);
  static bool ProductIsCareerEndlessMatches(const std::string& productId);
  static bool ProductIsPackPurchase(const std::string& productId);

  std::string ProductIdHeader() const override;
  std::string GetPreviousPrice(double priceValue, float discountValue) override;

  // News for the app: products loaded (how many are known), and each end of a purchase.
  engine::Event<size_t> OnStoreProductsLoaded;
  engine::Event<const InAppsFlowWrapper::Utils::InAppPurchase&> OnPurchaseReported;
  engine::Event<bool> OnRestoreReported;

  // Whether the game is connected enough to load on resume; the app binds it.
  static inline std::function<bool()> isGameConnected;

 protected:
  InAppsFlowWrapper::Store::StoreImplementation* SetupStore() override;
  InAppsFlowWrapper::PurchaseFlow::AbstractPurchaseFlow* SetupPurchaseFlow() override;
  InAppsFlowWrapper::Validation::ValidatorImplementation* SetupValidator() override;
  void OnProductsLoaded() override;
  void OnProductsLoadingError() override;
  void OnPurchaseBegan(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) override;
  void OnPurchaseResult(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) override;
  void TrackPurchase(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) override;
  void OnNativeRestoreResult(bool success) override;

 public:
  using InAppManager::OnProductsLoaded;

 private:
  void LoadStore();
  void EvaluateQueuedLoad();

  InAppsFlowWrapper::PurchaseFlow::AbstractPurchaseFlow* flow_ = nullptr;
  std::vector<ZeviveDoVariPricesRefreshListener*> activeListeners_;
  std::map<int32_t, float> priceMatrix_;
  bool awakeWasCalled_ = false;
  bool enqueueNewLoadProductsCall_ = false;
  bool productsHaveBeenLoadedOnce_ = false;
  bool dataParsed_ = false;
  bool serverConnected_ = false;
  bool userIsPurchaser_ = false;
  int32_t dlp_ = 0;
};
