#pragma once
// One election of the lobby button: which of the ready lobby promotions shows
// this session, if any. Promotions show for some sessions, then rest for some;
// the least recently shown comes first, an installed app never shows, and a
// one-time promotion shows in one election only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace Quillon::PromoSystem {
class OfferConfig;
}

namespace Vel_LobbyButton {

class LobbyButtonPersistence;

namespace Data {

struct LobbyButtonPromo {
  std::string promoId;
  int32_t priority = 0;
  // Seconds until the offer ends, taken when it became ready.
  float remainingTime = 0.0f;
  std::string applicationBundleId;
  bool isOneTimeOnly = false;
  const Quillon::PromoSystem::OfferConfig* offerConfig = nullptr;
};

// In order of first readiness.
using AlivePromos = std::vector<std::pair<std::string, LobbyButtonPromo>>;

class LobbyButtonChoiceApplier : public std::enable_shared_from_this<LobbyButtonChoiceApplier> {
 public:
  using Callback = std::function<void(const std::string& chosenPromoId)>;

  // The result arrives at once, or once the user's stored data has loaded.
  static void Choose(AlivePromos promos, LobbyButtonPersistence& persistence, Callback callback);

  LobbyButtonChoiceApplier(AlivePromos promos, LobbyButtonPersistence& persistence, Callback callback);
  ~LobbyButtonChoiceApplier();

  void TryToChoosePromo();
  void ChoosePromo();
  std::string ChosePromoAccordingToRules() const;

  bool IsPromosListEmpty() const { return promos.empty(); }
  bool CurrentPromoHasBeenInstalled() const;
  bool DidHavePromoForTooManySessions() const;
  bool DidRestForEnoughSessionsWithoutPromo() const;
  static void RemoveInstalledPromos(std::vector<LobbyButtonPromo>& list);
  void RemoveOneTimeOnlySeenPromos(std::vector<LobbyButtonPromo>& list) const;
  void TriggerCallback(const std::string& chosenPromo) const;

  static int32_t NumSessionsWithVisiblePromoLimit();
  static int32_t NumSessionsWithoutPromoLimit();

 private:
  void OnReadyToChoosePromo();

  AlivePromos promos;
  LobbyButtonPersistence& persistence;
  Callback callback;
  engine::EventToken waitToken_{};
  std::shared_ptr<LobbyButtonChoiceApplier> keepAlive_;
};

}  // namespace Data
}  // namespace Vel_LobbyButton
