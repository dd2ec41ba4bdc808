#pragma once
// The game's single owner of the promotion engine: builds it again for every
// session, pushes the promotion clock each frame unless a match holds it,
// saves it on pause and quit, fans the engine's offer callbacks out to the
// game's promotion features, and answers the game's questions about offers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/CrossPromoData.h"
#include "config/records/PromoExtraData.h"
#include "promotions/ActivatedPromosRecords.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class ReroraDeliveryDelegate;
namespace Quillon::PromoSystem {
class OfferConfig;
}

// A screen told when a promotion purchase completed.
class PromoPurchaseListener {
 public:
  virtual ~PromoPurchaseListener() = default;
  virtual void OnPurchaseComplete() = 0;
};

class ReroraPromoManager : public Manager<ReroraPromoManager> {
 public:
  using OfferConfig = Quillon::PromoSystem::OfferConfig;

  // Answers of features built elsewhere (the badge state); unbound: none.
  struct Hooks {
    FK_HOOKS_OF("ReroraPromoManager::Hooks", Quillon::Core::Area::kLobby);
    FK_HOOK(isNoNewDealPromo, bool(const std::string& promoId));
    FK_HOOK(isLobbyButtonPromo, bool(const std::string& promoId));
  };
  static Hooks& hooks();

  // Longest wait for the session's campaigns before the queued events go out anyway.
  static constexpr float kConfigurationWaitSeconds = 60.0f;

  PromoExtraData promoExtraData;
  CrossPromoData crossPromoData;
  ActivatedPromosRecords activatedPromosRecords;
  // Id of the tier whose entry fee the player last could not pay.
  int32_t LastNotAffordableTierId = 0;
  // Told when a cross-promotion purchase changed what the shop shows.
  std::function<void()> OnCrossPromoUpdate;

  // The features that follow offers, after the POM promotions, in subscription order
  // (badges, store changes, lobby button, tier promotions).
  engine::Event<const OfferConfig&> OnPromoActivated;
  engine::Event<const OfferConfig&> OnPromoDeactivated;
  // A new engine for a session; true when another user signed in within the run.
  engine::Event<bool> OnPromoSystemReset;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // A new engine with the game's delegates, loaded for the user the profile names now.
  static void CreatePromoSystem();
  // The offer replaces products in the shop while it runs.
  static bool IsStoreChangePromo(const OfferConfig& offer);
  static ReroraDeliveryDelegate* DeliveryDelegate();
  // The session hand-over: callbacks off the old engine, a new engine, the campaign
  // index asked for, state reset, and the queued events published once campaigns are in.
  void OnSessionState(bool userChanged, bool isFirstLogin);
  void RegisterCallbacks();
  void UnregisterCallbacks();
  void ResetPromotionsAndBadgesState(bool userChanged, bool isFirstLogin);

  // The promotion clock: the device's local wall clock read as UTC, in Unix seconds.
  static int64_t GetCurrentUnixTimestamp();
  // The per-frame push; skipped while a match holds the clock.
  static void PushClock();
  static bool IsUpdateLocked();
  static void SetUpdateLocked(bool locked);

  static void SavePromoData();

  // Queries about offers.
  static std::vector<std::string> GetActiveOffersIds();
  static bool IsOfferActive(const std::string& offerId);
  int32_t TotalActiveAndWithBubbleOffers() const;
  std::vector<std::string> GetActiveCommonPromos() const;
  bool IsPomOrNoBubblePromo(const std::string& promoId) const;
  bool HasNeverActivatedPromo(const std::string& promoId) const { return !activatedPromosRecords.HasEverTriggeredPromo(promoId); }

  // Cross promotion.
  void SetTokensForCrossPromotion(const std::vector<std::pair<std::string, std::string>>& tokens);
  std::string GetTokenForCrossPromo(const std::string& promoId) const;
  bool IsCrossPromo(const std::string& promoId) const;
  std::string GetCrossPromoLinkTag(const std::string& promoId) const;
  bool ShouldAppendCrossPromoToken(const std::string& promoId) const;
  // `owns` and `installed` answer for the reward product and the other app.
  void TriggerCrossPromoRewardEventOnConditions(const std::function<bool(int32_t)>& owns,
                                                const std::function<bool(const std::string&)>& installed) const;
  void OnCrossPromoPurchase();

  // The store's answer for an offer's product: the engine's waiting action, then every listener.
  void OnPurchaseComplete(const std::string& productId, bool successful);
  // A store purchase of the product starts afresh: what waited on an earlier attempt is given up.
  void OnPurchaseStarted(const std::string& productId);
  void SubscribeToPromoPurchase(PromoPurchaseListener* listener);
  void UnsubscribeToPromoPurchase(PromoPurchaseListener* listener);

 private:
  static void OnOfferActivated(const OfferConfig& offerConfig);
  static void OnOfferDeactivated(const OfferConfig& offerConfig);
  engine::Routine DeferPublishQueuedEvents();

  std::map<std::string, std::string> crossPromoTokens_;
  std::vector<PromoPurchaseListener*> promoPurchaseListeners_;
  engine::RoutineHandle deferredPublish_;
};
