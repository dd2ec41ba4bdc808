/*
 * Elects one promotion id, or an empty id for none, from a snapshot of ready promotions and the
 * stored session history. The election runs at once if the user's store is ready; otherwise the
 * object subscribes, keeps itself alive and runs when the data arrives. Session rules are checked
 * first and can end the election with no choice; only then are candidates filtered and sorted. It
 * reads the persistence object but never writes to it, so recording the outcome is up to the
 * caller.
 */
#include "promotions/LobbyButtonChoiceApplier.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/LobbyButtonPersistence.h"
#include "services/PluginsUtils.h"

namespace Vel_LobbyButton::Data {

namespace {

// A promotion without a bundle id counts as not installed, and the plugin is not asked.
bool LobbyAppInstalled(const std::string& app) { return !app.empty() && PluginsUtils::IsAppInstalled(app); }

}  // namespace

// The applier must be owned by a shared_ptr, because a waiting election calls shared_from_this.
// When no wait is needed, it is destroyed as this function returns.
void LobbyButtonChoiceApplier::Choose(AlivePromos promos, LobbyButtonPersistence& persistence, Callback callback) {
  auto applier = std::make_shared<LobbyButtonChoiceApplier>(std::move(promos), persistence, std::move(callback));
  applier->TryToChoosePromo();
}

// Promotions are held by value but persistence by reference, so the persistence object must
// outlive an election that is still waiting.
LobbyButtonChoiceApplier::LobbyButtonChoiceApplier(AlivePromos promos_, LobbyButtonPersistence& persistence_,
                                                   Callback callback_)
    : promos(std::move(promos_)), persistence(persistence_), callback(std::move(callback_)) {}

LobbyButtonChoiceApplier::~LobbyButtonChoiceApplier() {
  if (waitToken_ != 0) RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(waitToken_);
}

// The limit is 1 both without a configuration manager and as the default handed to the parameter
// lookup.
int32_t LobbyButtonChoiceApplier::NumSessionsWithVisiblePromoLimit() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetGeneralParameter("lobbyButtonNumSessionsWithVisiblePromo", 1) : 1;
}

int32_t LobbyButtonChoiceApplier::NumSessionsWithoutPromoLimit() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetGeneralParameter("lobbyButtonNumSessionsWithoutPromo", 3) : 3;
}

void LobbyButtonChoiceApplier::TryToChoosePromo() {
  if (LobbyButtonPersistence::IsUserStoreReady()) {
    ChoosePromo();
    return;
  }
  // Waits for the user's store; the subscription keeps the applier alive until then.
  keepAlive_ = shared_from_this();
  waitToken_ = RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Subscribe([this] { OnReadyToChoosePromo(); });
}

void LobbyButtonChoiceApplier::OnReadyToChoosePromo() {
  // Moving the self-reference into a local ends the ownership cycle, yet keeps the object alive
  // until this function returns.
  std::shared_ptr<LobbyButtonChoiceApplier> self = std::move(keepAlive_);
  RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(waitToken_);
  waitToken_ = 0;
  ChoosePromo();
}

void LobbyButtonChoiceApplier::ChoosePromo() {
  if (IsPromosListEmpty() || CurrentPromoHasBeenInstalled() || DidHavePromoForTooManySessions() ||
      !DidRestForEnoughSessionsWithoutPromo()) {
    TriggerCallback("");
    return;
  }
  TriggerCallback(ChosePromoAccordingToRules());
}

// Only ready promotions are searched: a current promotion that is no longer ready gives false,
// whatever is installed.
bool LobbyButtonChoiceApplier::CurrentPromoHasBeenInstalled() const {
  const std::string& last = persistence.CurrentPromo();
  if (last.empty()) return false;
  for (const auto& [id, promo] : promos)
    if (id == last) return LobbyAppInstalled(promo.applicationBundleId);
  return false;
}

// The count already includes the session now starting: with limit 1, a stored 0 raised to 1 ends
// the showing.
bool LobbyButtonChoiceApplier::DidHavePromoForTooManySessions() const {
  return persistence.HasCurrentPromo() && persistence.NumSessionsWithVisiblePromo() >= NumSessionsWithVisiblePromoLimit();
}

// Resting applies only after something has been shown and while nothing is current. With limit 3,
// a count of 2 gives no promotion and 3 allows one.
bool LobbyButtonChoiceApplier::DidRestForEnoughSessionsWithoutPromo() const {
  if (persistence.HasEverSeenAny() && !persistence.HasCurrentPromo())
    return persistence.NumSessionsWithoutPromo() >= NumSessionsWithoutPromoLimit();
  return true;
}

void LobbyButtonChoiceApplier::RemoveInstalledPromos(std::vector<LobbyButtonPromo>& list) {
  std::erase_if(list, [](const LobbyButtonPromo& promo) { return LobbyAppInstalled(promo.applicationBundleId); });
}

void LobbyButtonChoiceApplier::RemoveOneTimeOnlySeenPromos(std::vector<LobbyButtonPromo>& list) const {
  std::erase_if(list, [this](const LobbyButtonPromo& promo) {
    // A one-time promotion that is still current stays in, so a visible limit above 1 can carry it
    // into its next session.
    return promo.isOneTimeOnly && persistence.HasEverSeen(promo.promoId) && !persistence.IsTheCurrentlyVisible(promo.promoId);
  });
}

std::string LobbyButtonChoiceApplier::ChosePromoAccordingToRules() const {
  std::vector<LobbyButtonPromo> candidates;
  for (const auto& [id, promo] : promos) candidates.push_back(promo);
  RemoveInstalledPromos(candidates);
  RemoveOneTimeOnlySeenPromos(candidates);
  if (candidates.empty()) return "";
  // Stable, so equal candidates keep their order of first readiness.
  std::stable_sort(candidates.begin(), candidates.end(), [this](const LobbyButtonPromo& a, const LobbyButtonPromo& b) {
    // The current promotion sorts first, so it continues until its session limit stops it.
    const bool aLast = persistence.IsTheCurrentlyVisible(a.promoId);
    const bool bLast = persistence.IsTheCurrentlyVisible(b.promoId);
    if (aLast != bLast) return aLast;
    const int64_t aSeen = persistence.GetLastActivationTimestamp(a.promoId);
    const int64_t bSeen = persistence.GetLastActivationTimestamp(b.promoId);
    // The older activation wins. A promotion never activated reads as -1 and so comes before one
    // shown yesterday.
    if (aSeen != bSeen) return aSeen < bSeen;
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.remainingTime < b.remainingTime;
  });
  return candidates.front().promoId;
}

void LobbyButtonChoiceApplier::TriggerCallback(const std::string& chosenPromo) const {
  if (callback) callback(chosenPromo);
}

}  // namespace Vel_LobbyButton::Data
