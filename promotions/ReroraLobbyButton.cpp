/*
 * Elects one promotion per session for the lobby button and tells listeners when it comes or goes.
 * Ready offers with a lobby display gather in alivePromosById; once there are as many as the extra
 * data expects at this moment, the choice applier picks one and answers through a callback,
 * possibly later. OnPromoChosen then puts the winner in currentPromo and in persistence.
 * didChooseInCurrentSession blocks a second election until a new session or an engine reset, and
 * the reset also raises election_ to void an answer still on its way.
 */
#include "promotions/ReroraLobbyButton.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraLayoutDelegate.h"
#include "promotions/ReroraPromoEvents.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "services/PluginsUtils.h"

ENGINE_REGISTER_TYPE(ReroraLobbyButton, engine::Behaviour);

using Quillon::PromoSystem::PromoManager;

void ReroraLobbyButton::Awake() {
  Manager<ReroraLobbyButton>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  // The promotion manager tells the button of ready and ended offers and of every new engine.
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) {
    promotions_ = promotions;
    // The callbacks hold a reference they test on each call, so an event that comes after the
    // button is gone does nothing.
    engine::Ref<ReroraLobbyButton> self(this);
    activatedToken_ = promotions->OnPromoActivated.Subscribe([self](const OfferConfig& offer) {
      if (self) self->OnOfferActivated(offer);
    });
    deactivatedToken_ = promotions->OnPromoDeactivated.Subscribe([self](const OfferConfig& offer) {
      if (self) self->OnPromoDeactivated(offer);
    });
    resetToken_ = promotions->OnPromoSystemReset.Subscribe([self](bool) {
      if (self) self->OnPromoSystemReset();
    });
  }
}

void ReroraLobbyButton::OnDestroy() {
  // Null if Awake found no promotion manager, in which case there are no subscriptions to end.
  if (ReroraPromoManager* promotions = promotions_.get()) {
    promotions->OnPromoActivated.Unsubscribe(activatedToken_);
    promotions->OnPromoDeactivated.Unsubscribe(deactivatedToken_);
    promotions->OnPromoSystemReset.Unsubscribe(resetToken_);
  }
  Manager<ReroraLobbyButton>::OnDestroy();
}

// The button counts as enabled both without a configuration and when the parameter is not set.
bool ReroraLobbyButton::IsEnabledByConfig() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config == nullptr || config->GetGeneralParameter("lobbyButtonIsEnabled", true);
}

// One lobby button display among several is enough.
bool ReroraLobbyButton::IsLobbyButtonPromo(const OfferConfig* offerConfig) {
  if (offerConfig == nullptr) return false;
  return std::any_of(offerConfig->displayConfigs.begin(), offerConfig->displayConfigs.end(), [](const auto& display) {
    return display.displayType == static_cast<int32_t>(ReroraLayoutDelegate::DisplayTypes::StartPageLobbyButton);
  });
}

// Asks the extra data and not the offer's displays, so the two overloads can differ for an offer
// that has a lobby display but no extra data entry.
bool ReroraLobbyButton::IsLobbyButtonPromo(const std::string& offerId) const {
  return !offerId.empty() && lobbyButtonExtraDataById.count(offerId) > 0;
}

// Opens the way for another election but keeps the gathered promotions and the one on show.
void ReroraLobbyButton::OnSessionStateReceived() {
  persistence.OnNewSession();
  didChooseInCurrentSession = false;
}

void ReroraLobbyButton::OnPromoSystemReset() {
  // An election of the last session still waiting for the user's store answers for offers that are gone.
  ++election_;
  didChooseInCurrentSession = false;
  // The entries point at configurations of the engine that is being replaced. currentPromo is a
  // copy, so its id can still be told to the listeners afterwards.
  alivePromosById.clear();
  if (currentPromo) DeactivateCurrentPromo();
}

void ReroraLobbyButton::OnOfferActivated(const OfferConfig& offerConfig) {
  if (!IsLobbyButtonPromo(&offerConfig)) return;
  // Merged before the election is tried, so that this offer counts towards the expected number.
  MergeJustBornToAlivePromos(offerConfig);
  TryPromoElection();
}

void ReroraLobbyButton::OnPromoDeactivated(const OfferConfig& offerConfig) {
  // The promotion stays alive: it took part in this session's election.
  if (IsLobbyButtonPromo(&offerConfig) && currentPromo && currentPromo->promoId == offerConfig.offerId)
    DeactivateCurrentPromo();
}

// The pointer leads into alivePromosById and must not be kept once an entry is added or the list
// is cleared.
ReroraLobbyButton::LobbyButtonPromo* ReroraLobbyButton::FindAlive(const std::string& promoId) {
  for (auto& [id, promo] : alivePromosById)
    if (id == promoId) return &promo;
  return nullptr;
}

void ReroraLobbyButton::MergeJustBornToAlivePromos(const OfferConfig& offerConfig) {
  // An offer that becomes ready again refreshes its entry instead of adding one, which keeps the
  // size equal to the number of distinct offers, as AreAllPromosReady needs.
  LobbyButtonPromo* promo = FindAlive(offerConfig.offerId);
  if (promo == nullptr) promo = &alivePromosById.emplace_back(offerConfig.offerId, LobbyButtonPromo{}).second;
  promo->promoId = offerConfig.offerId;
  promo->priority = offerConfig.badgePriority;
  const PromoManager* engine = PromoManager::Instance();
  // Seconds left at the moment of merging; the value does not count down by itself. It is 0
  // without an engine.
  promo->remainingTime =
      engine != nullptr ? static_cast<float>(engine->GetOfferRemainingActiveTime(offerConfig.OfferName()).TotalSeconds()) : 0.0f;
  promo->applicationBundleId = GetApplicationBundleId(offerConfig.offerId);
  promo->isOneTimeOnly = IsOneTimeOnly(offerConfig.offerId);
  // Borrowed, not copied: the entry is valid only as long as the engine's offer lives.
  promo->offerConfig = &offerConfig;
}

void ReroraLobbyButton::TryPromoElection() {
  // Switching the button off by configuration also takes down a promotion already on show, the
  // next time a lobby offer becomes ready.
  if (!IsEnabledByConfig()) {
    if (currentPromo) DeactivateCurrentPromo();
    return;
  }
  if (didChooseInCurrentSession || !AreAllPromosReady()) return;
  // Set before the choice is asked for, as the answer may take several frames and offers that
  // become ready meanwhile must not start a second election.
  didChooseInCurrentSession = true;
  engine::Ref<ReroraLobbyButton> self(this);
  // The number is captured by value. If the election starts at 4 and a reset raises election_ to
  // 5, the late answer no longer matches and is dropped.
  const uint32_t election = election_;
  Vel_LobbyButton::Data::LobbyButtonChoiceApplier::Choose(
      alivePromosById, persistence, [self, election](const std::string& chosen) {
        if (ReroraLobbyButton* button = self.get(); button != nullptr && button->election_ == election)
          button->OnPromoChosen(chosen);
      });
}

// Both ends of a window count. At time 100 the windows 50-150 and 100-200 are open and 101-200 is
// not, so two gathered promotions are enough. With no open window the first one gathered suffices,
// but an empty list never does.
bool ReroraLobbyButton::AreAllPromosReady() const {
  if (alivePromosById.empty()) return false;
  const int64_t now = ReroraPromoManager::GetCurrentUnixTimestamp();
  size_t expected = 0;
  for (const auto& [id, data] : lobbyButtonExtraDataById)
    if (data.startDateTimeStamp <= now && now <= data.endDateTimeStamp) ++expected;
  // Counts only: which promotions they are is not compared.
  return alivePromosById.size() >= expected;
}

void ReroraLobbyButton::OnPromoChosen(const std::string& chosenPromoId) {
  ReroraPromoEvents::TriggerLobbyButtonsResetEvent();
  // Copied before currentPromo is overwritten, so that the listeners can still be told which
  // promotion ended.
  const std::optional<LobbyButtonPromo> previous = currentPromo;
  const LobbyButtonPromo* chosen = chosenPromoId.empty() ? nullptr : FindAlive(chosenPromoId);
  currentPromo = chosen != nullptr ? std::optional<LobbyButtonPromo>(*chosen) : std::nullopt;
  persistence.SetPromoAsCurrent(chosenPromoId);
  if (chosenPromoId.empty()) engine::Debug::Log("[journey] lobby button: no promotion this session");
  if (!chosenPromoId.empty()) {
    engine::Debug::Log("[journey] lobby button: " + chosenPromoId + " elected");
    persistence.OnPromoActivated(chosenPromoId);
    // The loop runs over a copy, so a listener may add or remove listeners during the call without
    // upsetting it. When one promotion replaces another, listeners hear only of the new one.
    const std::vector<Listener*> told = listeners;
    for (Listener* listener : told) listener->OnLobbyButtonActivated(chosenPromoId);
    ReroraPromoEvents::TriggerStartEvent(chosenPromoId);
  } else if (previous) {
    const std::vector<Listener*> told = listeners;
    for (Listener* listener : told) listener->OnLobbyButtonDeactivated(previous->promoId);
  }
}

// Callers make sure that there is a current promotion. It is cleared last, so it is still set
// while the listeners are being told.
void ReroraLobbyButton::DeactivateCurrentPromo() {
  const std::string id = CurrentPromoId();
  const std::vector<Listener*> told = listeners;
  for (Listener* listener : told) listener->OnLobbyButtonDeactivated(id);
  currentPromo.reset();
}

void ReroraLobbyButton::RemoveCurrentPromoIfInstalled() {
  if (!currentPromo) return;
  // Promotions without an application id are never removed here.
  const std::string app = GetApplicationBundleId(currentPromo->promoId);
  if (!app.empty() && PluginsUtils::IsAppInstalled(app)) DeactivateCurrentPromo();
}

void ReroraLobbyButton::OnApplicationPause(bool paused) {
  // The player may have installed the promoted app while the game was in the background, so the
  // check is made on return.
  if (!paused) RemoveCurrentPromoIfInstalled();
}

// An unknown promotion and an entry without an application id both give an empty string.
std::string ReroraLobbyButton::GetApplicationBundleId(const std::string& promoId) const {
  const auto found = lobbyButtonExtraDataById.find(promoId);
  return found != lobbyButtonExtraDataById.end() ? found->second.applicationBundleId.value_or(std::string()) : std::string();
}

// A promotion without extra data counts as repeatable.
bool ReroraLobbyButton::IsOneTimeOnly(const std::string& promoId) const {
  const auto found = lobbyButtonExtraDataById.find(promoId);
  return found != lobbyButtonExtraDataById.end() && found->second.isOneTimeOnly;
}

// Null and repeated listeners are ignored. One that joins after the election is told of the
// current promotion at once, so it need not ask for it.
void ReroraLobbyButton::AddListener(Listener* listener) {
  if (listener == nullptr || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
  listeners.push_back(listener);
  if (currentPromo) listener->OnLobbyButtonActivated(currentPromo->promoId);
}

void ReroraLobbyButton::RemoveListener(Listener* listener) { std::erase(listeners, listener); }
