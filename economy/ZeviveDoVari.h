#pragma once
// The game's purchase manager: supplies what the purchase flow leaves to the
// game (product id header, store, flow, validator), loads the real-money
// products once both the configuration and the session are there, builds
// and recognises the catalogue's id families, keeps the price matrix, the
// purchaser flag and the spending segment, and tells the price pages when
// prices are known. At a purchase's end it applies the server's grants and
// shows the result (ZeviveDoVariGrants.cpp, ZeviveDoVariUiHelper).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "economy/InAppManager.h"
#include "engine/Event.h"

namespace InAppsFlowWrapper::PurchaseFlow {
class AbstractPurchaseFlow;
}
namespace protocol {
class user_info_update;
}
namespace ZeviveDoVari_Utils {
class ZeviveDoVariUiHelper;
}

struct GrantLine;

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
  // Infinite career matches for good: a product the player owns.
  static constexpr const char* endless_match_unlimited = "endlessmatch_nc";
  static constexpr int32_t MAX_SHOP_INDEX = 5;
  static constexpr const char* kDevelopmentHeader = "com.quillon.corvell.";

  // The existing manager, or null.
  static ZeviveDoVari* Instance() { return Get(); }

  ZeviveDoVari();
  ~ZeviveDoVari() override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  bool UserIsPurchaser() const { return userIsPurchaser_; }
  void SetUserIsPurchaser(bool value) { userIsPurchaser_ = value; }
  // True while a store purchase is being processed.
  bool PurchaseIsInProgress() const;
  // Store purchases the flow still holds: paid or restored, not yet reported (validated and consumed, or failed).
  size_t UnsettledPurchases() const;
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
  static bool ProductIsCareerEndlessMatchesUnlimited(const std::string& productId);
  static bool ProductIsPackPurchase(const std::string& productId);

  std::string ProductIdHeader() const override;
  std::string GetPreviousPrice(double priceValue, float discountValue) override;

  // News for the app: products loaded (how many are known), and each end of a purchase.
  engine::Event<size_t> OnStoreProductsLoaded;
  engine::Event<const InAppsFlowWrapper::Utils::InAppPurchase&> OnPurchaseReported;
  engine::Event<bool> OnRestoreReported;

  // Whether the game is connected enough to load on resume; the app binds it.
  static inline std::function<bool()> isGameConnected;

  using Grants = std::vector<protocol::user_info_update>;

  // What a purchase's pay-out asks of other areas; the app binds them, each
  // does nothing (or answers false) unbound.
  struct Hooks {
    FK_HOOKS_OF("ZeviveDoVari::Hooks", Quillon::Core::Area::kShop);
    // A validated purchase that is not a native restore, for the mobile
    // analytics: the product id without the store's prefix, price and currency.
    FK_HOOK(purchaseTracked, void(const std::string& productId, double price, const std::string& currencyCode));
    // The same purchase for the social network's purchase log.
    FK_HOOK(socialPurchaseLogged, void(float price, const std::string& currencyCode));
    // The server's idle time-out (107): off while the store runs, on again after.
    FK_HOOK(connectionTimeout, void(bool on));
    FK_HOOK(spinRequest, void());          // 52
    FK_HOOK(dealsStatusRequest, void());   // 179
    FK_HOOK(careerInfiniteMatches, void());  // 119
    // The infinite matches for good are owned: the refill panel, when shown, goes on.
    FK_HOOK(careerEndlessMatchesOwned, void());
    FK_HOOK(wheelShown, bool());
    FK_HOOK(startWheel, void());
    FK_HOOK(luckyShotPurchased, void());
    FK_HOOK(checkBoosts, void());
    FK_HOOK(isBoost, bool(int32_t productId));
    // The visible pages refresh from the player's data.
    FK_HOOK(updateInterface, void());
    FK_HOOK(refreshFooter, void());
    FK_HOOK(promoPurchaseEvent, void(const std::string& catalogueId));
    FK_HOOK(promoPurchaseComplete, void(const std::string& catalogueId, bool successful));
    // A store purchase of the product starts with no earlier answer of it still due.
    FK_HOOK(promoPurchaseStarted, void(const std::string& catalogueId));
    FK_HOOK(ruledPurchaseCompleted, void(const std::string& catalogueId));
    FK_HOOK(isCustomizationItem, bool(int32_t id));
    FK_HOOK(isItemArtReady, bool(int32_t id));
    // Marks the items' bundles to download and load, first in line.
    FK_HOOK(requestItemArt, void(const std::vector<int32_t>& ids));
    // Puts the item on the best active slot; false when no slot can wear it.
    FK_HOOK(equipItem, bool(int32_t id));
    // A ball's cards arrived; a purchase (not a restore) also makes that ball the current one.
    FK_HOOK(ballCardCollected, void(int32_t ballCardId, bool makeCurrent));
    FK_HOOK(sendEquipment, void());
    FK_HOOK(emoteReceived, void(int32_t emoteId));
    // The daily deals: the real-money deal being bought (empty for none), its grants, its end.
    FK_HOOK(waitingInAppDeal, std::string());
    // `key`: the grant applier's key of the deal's items (the store's purchase, so a repeat pays nothing).
    FK_HOOK(dealInAppResult, void(const std::string& dealId, const Grants& grants, const std::string& key));
    FK_HOOK(dealBoughtResult, void(const std::string& dealId));
    FK_HOOK(dealPurchaseStarted, void(const std::string& dealId));
    // The server never opened the deal, so the store purchase did not start.
    FK_HOOK(dealPurchaseFailed, void(const std::string& dealId));
    FK_HOOK(isPiggyBankProduct, bool(const std::string& catalogueId));
    FK_HOOK(isSpecialEventActive, bool());
    // The server closed the session by force and no sign-in followed: its notice is the only page.
    FK_HOOK(sessionClosedByForce, bool());
  };
  static Hooks& hooks();

  ZeviveDoVari_Utils::ZeviveDoVariUiHelper& uiHelper();
  // Tests put a recording helper in.
  void SetUiHelper(std::unique_ptr<ZeviveDoVari_Utils::ZeviveDoVariUiHelper> helper);

  // ---- the pay-out (ZeviveDoVariGrants.cpp) ----
  void OnPurchaseBegan(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) override;
  void OnPurchaseStartedAfresh(const std::string& fullProductId) override;
  void OnPurchaseResult(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) override;
  void OnNativeRestoreResult(bool success) override;
  void ShowPurchaseResultUiFeedback(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);
  void ShowPomPurchaseFeedbackPopup(const std::string& productId, const Grants& grants);
  void FinalizeSuccessfulRealPurchase(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);
  // Whether the server paid this purchase before: a "Duplicated" verdict, or its key applied.
  static bool PaidBefore(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);
  // A purchase answered now still pays, but opens no page: the session's forced close left its notice alone on screen.
  static bool SessionClosedByForce();
  // What a purchase paid before leaves owed: the server's totals it carries, nothing added.
  void ApplyServerTotals(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);
  // The grant applier's key of what a store purchase pays beside its wallet
  // (a deal's items): "<kind>:" before the purchase's own key; empty without a store token.
  static std::string PurchaseKeyOf(std::string_view kind, const InAppsFlowWrapper::Utils::InAppPurchase& purchase);
  // A validated store deal's items, through the daily deals, once per purchase.
  void PayShopDealItems(const InAppsFlowWrapper::Utils::InAppPurchase& purchase, const Grants& grants);
  // Grants a product bought alone (spins, golden shots, boosts) and runs what follows it.
  // key: the grant applier's key of the purchase (empty: none); late: its answer came after its time-out.
  void FinalizePackPurchase(const std::string& productId, const Grants& grants, bool isNativeRestore,
                            const std::string& key = {}, bool late = false);
  // A pack bought with coins or cash (the server's answer 41).
  void OnFakePackPurchaseCompleted(const std::string& productId, const Grants& grants, const std::string& key = {});
  // A customisation bundle loaded: the waiting packs whose art is now there are applied.
  void OnCustomizationBundleLoaded();
  size_t WaitingPackCount() const { return waitingPacks_.size(); }
  static bool MainItemIsPomPurchase(const std::string& productId);
  // A deal product's end, whatever its result: the deals' status is asked again.
  void TryFinalizeShopDealInapp(const std::string& headerlessProductId, const std::string& payload);
  // A real-money daily deal: the server opens it (177/178), then the store sells it.
  void PurchaseShopDeal(const std::string& dealId, const std::string& productId);

 protected:
  InAppsFlowWrapper::Store::StoreImplementation* SetupStore() override;
  InAppsFlowWrapper::PurchaseFlow::AbstractPurchaseFlow* SetupPurchaseFlow() override;
  InAppsFlowWrapper::Validation::ValidatorImplementation* SetupValidator() override;
  void OnProductsLoaded() override;
  void OnProductsLoadingError() override;
  void TrackPurchase(const InAppsFlowWrapper::Utils::InAppPurchase& purchase) override;

 public:
  using InAppManager::OnProductsLoaded;

 private:
  void LoadStore();
  void EvaluateQueuedLoad();

  // A pack whose items' art is not on the device yet.
  struct WaitingPack {
    std::string productId;
    std::shared_ptr<Grants> grants;
    float since = 0;
    std::string key;
    bool late = false;
    // Its waiting screen is up (not for a late answer, nor behind a forced close's notice).
    bool shown = false;
  };
  bool PackArtMissing(const Grants& grants, std::vector<int32_t>* missing) const;
  // A waiting pack whose waiting screen is up (not a late answer, nor one behind a forced close's notice).
  bool PlayerWaitsForAPack() const;
  void ApplyPackGrants(const std::string& productId, const Grants& grants, bool equip, bool popups,
                       const std::string& key, bool late);
  // The grant lines of a product bought alone, and what follows its grant.
  void ProductLines(const std::string& headerLessProductId, const protocol::user_info_update& grant,
                    std::vector<GrantLine>& lines) const;
  void AfterProductGranted(const std::string& headerLessProductId);
  void CheckWaitingPacksTimeout();
  void Update() override;

  std::unique_ptr<ZeviveDoVari_Utils::ZeviveDoVariUiHelper> uiHelper_;
  std::deque<WaitingPack> waitingPacks_;
  // Reports found paid before, until their tracking is skipped.
  std::set<std::string> repeatedReports_;
  // The deal each store purchase of a deal was opened for, by the server's transaction (its payload).
  std::map<std::string, std::string> shopDealOfTransaction_;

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
