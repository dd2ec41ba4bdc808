#pragma once
// The trick-shots mini-game's manager. So far only what the game controller
// and the profile ask: whether a challenge runs, ending it, its ticket
// product and the purchase answer for it.

#include <cstdint>

#include "core/Manager.h"
#include "protocol/purchases.pb.h"

class TrickshotsManager : public Manager<TrickshotsManager> {
 public:
  static TrickshotsManager* Instance() { return Get(); }

  // The product id of the trick-shots ticket; -1 (none) until configured.
  static inline int32_t ticketId = -1;

  bool ChallengeOnGoing = false;

  void QuitTrickshots(bool forShop, bool forced, bool forBags);
  // The ticket purchase's answer; the challenge flow comes with the mini-game.
  virtual void OnSoftPurchaseResponse(const protocol::purchase_product_result& data);
};
