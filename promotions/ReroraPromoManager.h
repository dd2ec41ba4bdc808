#pragma once
// The game's single owner of the promotion engine: builds it again for every
// session, pushes the promotion clock each frame unless a match holds it,
// saves it on pause and quit, and answers the game's questions about offers.

#include <cstdint>
#include <string>
#include <vector>

#include "config/records/CrossPromoData.h"
#include "config/records/PromoExtraData.h"
#include "core/Manager.h"

// A screen told when a promotion purchase completed.
class PromoPurchaseListener {
 public:
  virtual ~PromoPurchaseListener() = default;
  virtual void OnPurchaseComplete() = 0;
};

class ReroraPromoManager : public Manager<ReroraPromoManager> {
 public:
  PromoExtraData promoExtraData;
  CrossPromoData crossPromoData;
  // Id of the tier whose entry fee the player last could not pay.
  int32_t LastNotAffordableTierId = 0;

  // A new engine with the game's delegates, loaded for the user the profile names now.
  static void CreatePromoSystem();
  // The session hand-over: a new engine, then the session's own events, queued
  // until the campaigns are in.
  void OnSessionState(bool userChanged, bool isFirstLogin, int32_t realm, bool userIsPurchaser);

  // The promotion clock: the device's local wall clock read as UTC, in Unix seconds.
  static int64_t GetCurrentUnixTimestamp();
  // The per-frame push; skipped while a match holds the clock.
  static void PushClock();
  static bool IsUpdateLocked();
  static void SetUpdateLocked(bool locked);

  static void SavePromoData();

  static std::vector<std::string> GetActiveOffersIds();
  static bool IsOfferActive(const std::string& offerId);

  // The store's answer for an offer's product: the engine's waiting action, then every listener.
  void OnPurchaseComplete(const std::string& productId, bool successful);
  void SubscribeToPromoPurchase(PromoPurchaseListener* listener);
  void UnsubscribeToPromoPurchase(PromoPurchaseListener* listener);

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  std::vector<PromoPurchaseListener*> promoPurchaseListeners_;
};
