/*
 * Replaces the promotion engine for a session and passes its offer events to the rest of the game.
 * OnSessionState drives the main path: it swaps the engine and its delivery delegate, binds the
 * static offer callbacks, asks for the campaigns and starts a routine that releases the queued
 * events. The engine then reports offers through those callbacks, which hand them on to the POM
 * promotions, the subscribers and the activation records in a fixed order. The clock lock, the
 * current delivery delegate and the hooks are function-local statics, so the static methods reach
 * them without an instance, and engine-reset callbacks put them back.
 */
#include "promotions/ReroraPromoManager.h"

#include <algorithm>
#include <memory>

#include "config/records/PomPromotion.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoBundlesDownloadManager.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraActionDelegate.h"
#include "promotions/ReroraDataAccessDelegate.h"
#include "promotions/ReroraDeliveryDelegate.h"
#include "promotions/ReroraHalvardDelegate.h"
#include "promotions/ReroraLayoutDelegate.h"
#include "promotions/ReroraLocalizationDelegate.h"
#include "promotions/ReroraPersistenceDelegate.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraProductInfoDelegate.h"
#include "promotions/ReroraTierPromotions.h"
#include "promotions/ReroraTimerDelegate.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"

ENGINE_REGISTER_TYPE(ReroraPromoManager, engine::Behaviour);

using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;

namespace {

// A match holds the clock so offers do not end under the player mid-kick.
bool& UpdateLocked() {
  static bool locked = false;
  // A static's initialiser runs once, on the first call, so the reset callback is added a single
  // time however often the lock is read. The comma expression supplies the `true` that the bool
  // needs.
  static const bool registered = (engine::OnEngineReset([] { locked = false; }), true);
  (void)registered;
  return locked;
}

// Keeps the delivery delegate under its concrete type and shares ownership with the engine that
// was given it. CreatePromoSystem replaces the value, so it names the newest engine's delegate; it
// is null until the first engine is built and after an engine reset.
std::shared_ptr<ReroraDeliveryDelegate>& CurrentDelivery() {
  static std::shared_ptr<ReroraDeliveryDelegate> delivery;
  static const bool registered = (engine::OnEngineReset([] { delivery.reset(); }), true);
  (void)registered;
  return delivery;
}

ReroraPromoManager::Hooks& HookStorage() {
  static ReroraPromoManager::Hooks hooks;
  static const bool registered = (engine::OnEngineReset([] { hooks = {}; }), true);
  (void)registered;
  return hooks;
}

}  // namespace

ReroraPromoManager::Hooks& ReroraPromoManager::hooks() { return HookStorage(); }

// The engine built here has no offer callbacks bound. OnSessionState binds them, on the engine it
// builds in place of this one.
void ReroraPromoManager::Awake() {
  Manager<ReroraPromoManager>::Awake();
  CreatePromoSystem();
}

void ReroraPromoManager::OnDestroy() {
  UnregisterCallbacks();
  Manager<ReroraPromoManager>::OnDestroy();
}

void ReroraPromoManager::CreatePromoSystem() {
  auto delivery = std::make_shared<ReroraDeliveryDelegate>();
  // Stored before the systems load, so DeliveryDelegate() already answers with the new delegate if
  // it is asked during loading.
  CurrentDelivery() = delivery;
  auto manager = std::make_unique<PromoManager>(
      std::make_shared<ReroraActionDelegate>(), std::make_shared<ReroraProductInfoDelegate>(),
      std::make_shared<ReroraLocalizationDelegate>(), std::make_shared<ReroraDataAccessDelegate>(), delivery,
      std::make_shared<ReroraLayoutDelegate>(), std::make_shared<ReroraHalvardDelegate>(), nullptr,
      std::make_shared<ReroraTimerDelegate>(), std::make_shared<ReroraPersistenceDelegate>());
  // Ownership moves away here and leaves `manager` empty, which is why the pointer used below is
  // read back from Instance().
  PromoManager::SetInstance(std::move(manager));
  PromoManager* promotions = PromoManager::Instance();
  promotions->InitializeAndLoadSystems();
  // Displays already in the scenes registered with the engine before this one: the new
  // engine must know them too, or its offers would never reach the lobby or the shop.
  if (Quillon::PromoSystem::ILayoutDelegate* layout = promotions->LayoutDelegate())
    for (Quillon::PromoSystem::IPromotionComponent* component : layout->GetIPromotionComponents()) {
      // A component that is no Behaviour has no enabled state to ask about and is registered as it
      // is. A Behaviour must be active and enabled.
      const auto* behaviour = dynamic_cast<const engine::Behaviour*>(component);
      if (behaviour == nullptr || behaviour->isActiveAndEnabled()) promotions->RegisterDisplayComponent(component);
    }
}

bool ReroraPromoManager::IsStoreChangePromo(const OfferConfig& offer) { return !offer.storeChanges.empty(); }

// A borrowed pointer: the next CreatePromoSystem can release the delegate behind it, so fetch it
// again rather than keep it across sessions.
ReroraDeliveryDelegate* ReroraPromoManager::DeliveryDelegate() { return CurrentDelivery().get(); }

void ReroraPromoManager::RegisterCallbacks() {
  if (ReroraDeliveryDelegate* delivery = DeliveryDelegate()) delivery->OfferIsReadyCallback = OnOfferActivated;
  if (PromoManager* promotions = PromoManager::Instance()) promotions->SetOnOfferDeactivated(OnOfferDeactivated);
}

void ReroraPromoManager::UnregisterCallbacks() {
  // A function that does nothing takes the place of the handler, so an offer reported ready after
  // this point still has something to call.
  if (ReroraDeliveryDelegate* delivery = DeliveryDelegate()) delivery->OfferIsReadyCallback = [](const OfferConfig&) {};
  if (PromoManager* promotions = PromoManager::Instance()) promotions->SetOnOfferDeactivated(nullptr);
}

// The order matters. The records load before offers can be written to them. The callbacks come off
// first because, once CreatePromoSystem has run, DeliveryDelegate() and Instance() name the new
// engine and the old one is out of reach. They go on again before the campaigns are requested, so
// an offer made ready by that request is heard.
void ReroraPromoManager::OnSessionState(bool userChanged, bool isFirstLogin) {
  activatedPromosRecords.Load();
  UnregisterCallbacks();
  CreatePromoSystem();
  RegisterCallbacks();
  engine::Debug::Log("[journey] promotion engine ready");
  // Needs no null check: CreatePromoSystem has just stored a delegate.
  DeliveryDelegate()->RequestPromoConfiguration();
  ResetPromotionsAndBadgesState(userChanged, isFirstLogin);
  // A session can start while the previous one still waits for its campaigns. Stopping that
  // routine leaves a single one to publish the queue.
  if (deferredPublish_.valid()) StopRoutine(deferredPublish_);
  deferredPublish_ = StartRoutine(DeferPublishQueuedEvents());
}

void ReroraPromoManager::ResetPromotionsAndBadgesState(bool userChanged, bool isFirstLogin) {
  // A first login also counts as a changed user, but there is nobody before it to clean up after:
  // (true, true) gives false, (true, false) gives true, and a reconnection (false, false) gives
  // false.
  const bool anotherUser = userChanged && !isFirstLogin;
  if (anotherUser) {
    if (ReroraPom* pom = ReroraPom::Instance()) pom->OnPromoSystemReset();
    if (ReroraTierPromotions* tiers = ReroraTierPromotions::Instance()) tiers->OnPromoSystemReset();
  }
  // The badge state and tier promotions reset for another user only; the lobby button always.
  OnPromoSystemReset.Invoke(anotherUser);
}

// Polls once a frame and ends in one of two ways, with the campaigns loaded or with the wait used
// up; both publish the queue. The delegate and the download manager are looked up again on each
// pass, so no pointer is held across a suspension.
engine::Routine ReroraPromoManager::DeferPublishQueuedEvents() {
  co_await engine::NextFrame{};
  double start = engine::Time::realtimeSinceStartupAsDouble();
  while (true) {
    ReroraDeliveryDelegate* delivery = DeliveryDelegate();
    if (delivery != nullptr && delivery->AreConfigurationsLoaded) break;
    // The downloads wait for the start-up to release them (the first lesson holds them):
    // only the time they work counts.
    const PromoBundlesDownloadManager* downloads = PromoBundlesDownloadManager::Get();
    // Moving the start forward keeps the elapsed time near zero during a pause. With downloads
    // held for 40 seconds and then working without an end, the limit of 60 is reached about 100
    // seconds after the start.
    if (downloads != nullptr && downloads->IsPaused()) start = engine::Time::realtimeSinceStartupAsDouble();
    // A host that never answers must not hold the session's events for ever.
    if (engine::Time::realtimeSinceStartupAsDouble() - start >= kConfigurationWaitSeconds) {
      engine::Debug::LogWarning("[Promotions] campaigns still loading; the queued events are published without them");
      break;
    }
    co_await engine::NextFrame{};
  }
  PromoManager::PublishQueuedEvents();
}

// Static, so the engine can hold it as a plain function; the manager is found through Get() and
// may be missing. In that case the POM, the subscribers and the records are skipped, while the
// tier promotions are still told.
void ReroraPromoManager::OnOfferActivated(const OfferConfig& offerConfig) {
  ReroraPromoManager* self = Get();
  if (self != nullptr && self->promoExtraData.IsPomPromo(offerConfig.offerId))
    if (ReroraPom* pom = ReroraPom::Instance()) pom->OnPomActivated(offerConfig);
  engine::Debug::Log("[journey] promotion " + offerConfig.offerId + " ready");
  if (self != nullptr) self->OnPromoActivated.Invoke(offerConfig);
  if (ReroraTierPromotions* tiers = ReroraTierPromotions::Instance()) tiers->OnPromoActivated(offerConfig.offerId);
  // Recorded last: a feature told above that asks HasNeverActivatedPromo gets the answer from
  // before this activation.
  if (self != nullptr) self->activatedPromosRecords.OnPromoActivation(offerConfig.offerId);
}

void ReroraPromoManager::OnOfferDeactivated(const OfferConfig& offerConfig) {
  ReroraPromoManager* self = Get();
  if (self != nullptr && self->promoExtraData.IsPomPromo(offerConfig.offerId))
    if (ReroraPom* pom = ReroraPom::Instance()) pom->OnPromoDeactivated(offerConfig.offerId);
  if (self != nullptr) self->OnPromoDeactivated.Invoke(offerConfig);
  if (self != nullptr) self->activatedPromosRecords.OnPromoDeactivation(offerConfig.offerId);
}

int64_t ReroraPromoManager::GetCurrentUnixTimestamp() { return PromoEventDispatcher::Now(); }

// While the lock is set the engine keeps the last time it was given. The first push after release
// hands over the current time in one step, so the held interval is not replayed.
void ReroraPromoManager::PushClock() {
  if (UpdateLocked()) return;
  if (PromoManager* promotions = PromoManager::Instance()) promotions->SetCurrentTimestamp(GetCurrentUnixTimestamp(), true);
}

bool ReroraPromoManager::IsUpdateLocked() { return UpdateLocked(); }
void ReroraPromoManager::SetUpdateLocked(bool locked) { UpdateLocked() = locked; }

void ReroraPromoManager::SavePromoData() {
  if (PromoManager* promotions = PromoManager::Instance()) promotions->SaveAllData();
}

std::vector<std::string> ReroraPromoManager::GetActiveOffersIds() {
  const PromoManager* promotions = PromoManager::Instance();
  return promotions != nullptr ? promotions->GetActiveOfferIds() : std::vector<std::string>{};
}

bool ReroraPromoManager::IsOfferActive(const std::string& offerId) {
  const std::vector<std::string> active = GetActiveOffersIds();
  return std::find(active.begin(), active.end(), offerId) != active.end();
}

// Counts active offers that have a bubble and are not shown by the lobby button. With the
// isLobbyButtonPromo hook unbound nothing is skipped, so three active offers of which one has no
// bubble give 2.
int32_t ReroraPromoManager::TotalActiveAndWithBubbleOffers() const {
  if (PromoManager::Instance() == nullptr) return 0;
  int32_t count = 0;
  for (const std::string& id : GetActiveOffersIds()) {
    if (hooks().isLobbyButtonPromo && hooks().isLobbyButtonPromo(id)) continue;
    if (promoExtraData.PromoHasBubble(id)) ++count;
  }
  return count;
}

// True for the POM promotion now active, for an offer the isNoNewDealPromo hook names, and for a
// time-frame offer. An unbound hook names none, and PromoHasBubble is not consulted.
bool ReroraPromoManager::IsPomOrNoBubblePromo(const std::string& promoId) const {
  const ReroraPom* pom = ReroraPom::Instance();
  const bool activePom = pom != nullptr && pom->activePromo() != nullptr && pom->activePromo()->promoId == promoId;
  const bool noNewDeal = hooks().isNoNewDealPromo && hooks().isNoNewDealPromo(promoId);
  return activePom || noNewDeal || promoExtraData.IsTimeframePromo(promoId);
}

std::vector<std::string> ReroraPromoManager::GetActiveCommonPromos() const {
  std::vector<std::string> common;
  for (const std::string& id : GetActiveOffersIds())
    if (!IsPomOrNoBubblePromo(id)) common.push_back(id);
  return common;
}

// Replaces the whole set, so an id missing from the new list loses its token. If an id appears
// twice, the later token wins.
void ReroraPromoManager::SetTokensForCrossPromotion(const std::vector<std::pair<std::string, std::string>>& tokens) {
  crossPromoTokens_.clear();
  for (const auto& [id, token] : tokens) crossPromoTokens_[id] = token;
}

std::string ReroraPromoManager::GetTokenForCrossPromo(const std::string& promoId) const {
  const auto found = crossPromoTokens_.find(promoId);
  return found != crossPromoTokens_.end() ? found->second : std::string();
}

bool ReroraPromoManager::IsCrossPromo(const std::string& promoId) const { return crossPromoData.Data().count(promoId) > 0; }

// An unknown promotion and a known one without a tag both give an empty string; use IsCrossPromo
// to tell them apart.
std::string ReroraPromoManager::GetCrossPromoLinkTag(const std::string& promoId) const {
  const auto found = crossPromoData.Data().find(promoId);
  return found != crossPromoData.Data().end() ? found->second.androidCrossPromoLinkTag.value_or(std::string()) : std::string();
}

bool ReroraPromoManager::ShouldAppendCrossPromoToken(const std::string& promoId) const {
  const auto found = crossPromoData.Data().find(promoId);
  return found != crossPromoData.Data().end() && found->second.appendTokenAndroid;
}

void ReroraPromoManager::TriggerCrossPromoRewardEventOnConditions(
    const std::function<bool(int32_t)>& owns, const std::function<bool(const std::string&)>& installed) const {
  // An entry publishes its trigger when the product is owned, the other app is present and the
  // trigger is not empty. An unset `owns` or `installed` counts as a no, so nothing is published
  // then.
  for (const auto& [promoId, info] : crossPromoData.Data()) {
    // Both facts are read for every entry.
    const bool owned = owns && owns(info.rewardProductId);
    const bool present = installed && installed(info.androidPackageName.value_or(std::string()));
    if (owned && present && info.rewardAndroidStartTrigger && !info.rewardAndroidStartTrigger->empty())
      PromoManager::Publish(*info.rewardAndroidStartTrigger);
  }
}

void ReroraPromoManager::OnCrossPromoPurchase() {
  if (OnCrossPromoUpdate) OnCrossPromoUpdate();
}

// The success flag goes to the engine's action delegate alone; listeners are told after a failed
// purchase as well.
void ReroraPromoManager::OnPurchaseComplete(const std::string& productId, bool successful) {
  if (PromoManager* promotions = PromoManager::Instance())
    if (promotions->ActionDelegate() != nullptr) promotions->ActionDelegate()->OnPurchaseComplete(productId, successful);
  // A listener may unsubscribe while told.
  const std::vector<PromoPurchaseListener*> listeners = promoPurchaseListeners_;
  // The loop walks a copy, so changes to the list cannot invalidate it. Looking each listener up
  // in the live list skips one that was removed earlier in this round and may already be
  // destroyed; one added during the round waits for the next purchase.
  for (PromoPurchaseListener* listener : listeners)
    if (std::find(promoPurchaseListeners_.begin(), promoPurchaseListeners_.end(), listener) != promoPurchaseListeners_.end())
      listener->OnPurchaseComplete();
}

void ReroraPromoManager::OnPurchaseStarted(const std::string& productId) {
  if (PromoManager* promotions = PromoManager::Instance())
    if (promotions->ActionDelegate() != nullptr) promotions->ActionDelegate()->OnPurchaseStarted(productId);
}

// The list borrows the pointer, so a listener must unsubscribe before it is destroyed. Subscribing
// twice means being told twice, and a single unsubscribe removes both entries.
void ReroraPromoManager::SubscribeToPromoPurchase(PromoPurchaseListener* listener) {
  if (listener != nullptr) promoPurchaseListeners_.push_back(listener);
}

void ReroraPromoManager::UnsubscribeToPromoPurchase(PromoPurchaseListener* listener) {
  promoPurchaseListeners_.erase(std::remove(promoPurchaseListeners_.begin(), promoPurchaseListeners_.end(), listener),
                                promoPurchaseListeners_.end());
}

void ReroraPromoManager::OnApplicationPause(bool paused) {
  if (paused) SavePromoData();
}

void ReroraPromoManager::OnApplicationQuit() { SavePromoData(); }
