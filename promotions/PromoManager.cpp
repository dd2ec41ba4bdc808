/*
 * Gives the game one object through which to drive the promotion core. The manager itself holds
 * just the delegates; offers, clock and callbacks live in the current PromoSystem, which is looked
 * up afresh on each call. Without a core, commands that need it do nothing and queries answer
 * false, zero or empty. Storage, action results and events go to their own static helpers instead.
 * The usual order is to set the instance, call InitializeAndLoadSystems, then attach callbacks and
 * load campaigns.
 */
#include "promotions/PromoManager.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/NotificationManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoBundleReader.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/StorageUtils.h"

namespace Quillon::PromoSystem {

namespace {
// Owns the single manager. The static is built on first use, so it does not depend on the order in
// which other files' statics are initialised.
std::unique_ptr<PromoManager>& Storage() {
  static std::unique_ptr<PromoManager> instance;
  return instance;
}
// The comma expression registers the hook while the static is initialised, which happens once;
// later calls pass over it. Both Instance and SetInstance come through here, so the hook is in
// place before a manager can be stored.
void EnsureResetHook() {
  static const bool registered = (engine::OnEngineReset([] { Storage().reset(); }), true);
  (void)registered;
}
}  // namespace

// Leaves all the delegates empty, so their getters return null until SetupPromoManager is called.
PromoManager::PromoManager() = default;

PromoManager::PromoManager(std::shared_ptr<IPromoActionDelegate> actionDelegate,
                           std::shared_ptr<IProductInfoDelegate> productInfoDelegate,
                           std::shared_ptr<ILocalizationDelegate> localizationDelegate,
                           std::shared_ptr<IDataAccessDelegate> dataAccessDelegate,
                           std::shared_ptr<PromoDeliveryDelegate> deliveryDelegate,
                           std::shared_ptr<ILayoutDelegate> promotionDelegate,
                           std::shared_ptr<IAnalyticsDelegate> analyticsDelegate,
                           std::shared_ptr<INotificationDelegate> notificationDelegate,
                           std::shared_ptr<ITimerDelegate> timerDelegate,
                           std::shared_ptr<PersistenceDelegate> persistenceDelegate) {
  SetupPromoManager(std::move(actionDelegate), std::move(productInfoDelegate), std::move(localizationDelegate),
                    std::move(dataAccessDelegate), std::move(deliveryDelegate), std::move(promotionDelegate),
                    std::move(analyticsDelegate), std::move(notificationDelegate), std::move(timerDelegate),
                    std::move(persistenceDelegate));
}

// Of the eight nulls, six turn into defaults, while data access and delivery stay null.
PromoManager::PromoManager(std::shared_ptr<ILocalizationDelegate> localizationDelegate,
                           std::shared_ptr<ITimerDelegate> timerDelegate)
    : PromoManager(nullptr, nullptr, std::move(localizationDelegate), nullptr, nullptr, nullptr, nullptr, nullptr,
                   std::move(timerDelegate), nullptr) {}

PromoManager::~PromoManager() = default;

// Replaces the full set on each call. A delegate left empty in a second call does not keep the
// earlier one: it gets a fresh default, or null for data access and delivery.
void PromoManager::SetupPromoManager(std::shared_ptr<IPromoActionDelegate> actionDelegate,
                                     std::shared_ptr<IProductInfoDelegate> productInfoDelegate,
                                     std::shared_ptr<ILocalizationDelegate> localizationDelegate,
                                     std::shared_ptr<IDataAccessDelegate> dataAccessDelegate,
                                     std::shared_ptr<PromoDeliveryDelegate> deliveryDelegate,
                                     std::shared_ptr<ILayoutDelegate> promotionDelegate,
                                     std::shared_ptr<IAnalyticsDelegate> analyticsDelegate,
                                     std::shared_ptr<INotificationDelegate> notificationDelegate,
                                     std::shared_ptr<ITimerDelegate> timerDelegate,
                                     std::shared_ptr<PersistenceDelegate> persistenceDelegate) {
  // `make` runs only when the given pointer is empty, so no default is built needlessly. The
  // result has the interface's pointer type, to which the default converts.
  auto orDefault = [](auto given, auto make) { return given ? given : make(); };
  actionDelegate_ = orDefault(std::move(actionDelegate), [] { return std::make_shared<DefaultActionDelegate>(); });
  productInfoDelegate_ =
      orDefault(std::move(productInfoDelegate), [] { return std::make_shared<DefaultProductInfoDelegate>(); });
  localizationDelegate_ =
      orDefault(std::move(localizationDelegate), [] { return std::make_shared<DefaultLocalizationDelegate>(); });
  // These two are taken as given, so DataAccessDelegate() and DeliveryDelegate() can return null
  // even after setup.
  dataAccessDelegate_ = std::move(dataAccessDelegate);
  deliveryDelegate_ = std::move(deliveryDelegate);
  layoutDelegate_ = orDefault(std::move(promotionDelegate), [] { return std::make_shared<DefaultPromotionLayoutDelegate>(); });
  analyticsDelegate_ = orDefault(std::move(analyticsDelegate), [] { return std::make_shared<DefaultHalvardDelegate>(); });
  notificationDelegate_ =
      orDefault(std::move(notificationDelegate), [] { return std::make_shared<DefaultNotificationDelegate>(); });
  timerDelegate_ = orDefault(std::move(timerDelegate), [] { return std::make_shared<DefaultTimerDelegate>(); });
  persistenceDelegate_ =
      orDefault(std::move(persistenceDelegate), [] { return std::make_shared<DefaultPersistenceDelegate>(); });
}

// The pointer is borrowed: it is no longer valid once SetInstance replaces the manager or the
// engine resets, so ask again rather than keep it.
PromoManager* PromoManager::Instance() {
  EnsureResetHook();
  return Storage().get();
}

// Null has two causes: there is no manager, or the manager was default-constructed and not yet set
// up.
ILayoutDelegate* PromoManager::ActiveLayout() {
  PromoManager* manager = Instance();
  return manager != nullptr ? manager->LayoutDelegate() : nullptr;
}

int64_t PromoManager::ActiveTimestamp() {
  PromoManager* manager = Instance();
  return manager != nullptr ? manager->CurrentTimestamp() : 0;
}

// Destroys the manager held before; passing null just clears it. The current PromoSystem is not
// touched here.
void PromoManager::SetInstance(std::unique_ptr<PromoManager> manager) {
  EnsureResetHook();
  Storage() = std::move(manager);
}

// The new core is installed before it loads, so code reached during loading finds it as the
// current one. Callbacks set through SetOnOfferActivated and SetOnOfferDeactivated live on the
// core, so set them after this call.
void PromoManager::InitializeAndLoadSystems() {
  PromoSystem::SetInstance(std::make_unique<PromoSystem>());
  PromoSystem::Instance()->LoadSystemState();
}

void PromoManager::LoadCampaignBundle(const engine::AssetBundle& bundle) { LoadCampaign(PromoBundleReader::ReadOffers(bundle)); }

void PromoManager::LoadCampaign(const std::vector<std::shared_ptr<OfferConfig>>& offerConfigs) {
  // An empty list, such as one read from a bundle without offers, stops here and leaves the core's
  // state as it was.
  if (offerConfigs.empty()) return;
  if (PromoSystem* system = PromoSystem::Instance()) system->LoadStateWithConfiguration(offerConfigs);
}

// Goes straight to storage with the pack id as the domain name, so it needs no core.
void PromoManager::DeletePackFromDisk(const std::string& packId) { StorageUtils::DeleteDomainFromDisk(packId); }

void PromoManager::DeleteOldData(const std::vector<std::string>& newDomains) {
  if (PromoSystem* system = PromoSystem::Instance()) system->DeleteOldData(newDomains);
}

void PromoManager::SaveAllData() {
  if (PromoSystem* system = PromoSystem::Instance()) system->SaveAllData();
}

void PromoManager::SaveAllDataAndCleanUp() {
  if (PromoSystem* system = PromoSystem::Instance()) system->SaveAllDataAndCleanUp();
}

// Needs no core, only its domain name. Mind the order: StorageUtils takes the document before the
// key, the reverse of this method, and as both are strings a swap would compile.
void PromoManager::SaveInPromoSystemDomain(const std::string& key, const std::string& document) {
  StorageUtils::SaveToDisk(document, key, PromoSystem::PromoSystemDomain);
}

// `document` is written only on success, so a default the caller put there survives a missing key.
bool PromoManager::LoadFromPromoSystemDomain(const std::string& key, std::string& document) {
  const std::optional<std::string> stored = StorageUtils::LoadFromDisk(key, PromoSystem::PromoSystemDomain);
  if (!stored) return false;
  document = *stored;
  return true;
}

void PromoManager::SetCurrentTimestamp(int64_t newTimestamp, bool forceNewTimestamp) {
  if (PromoSystem* system = PromoSystem::Instance()) system->SetCurrentTimestamp(newTimestamp, forceNewTimestamp);
}

// The manager keeps no clock of its own; 0 is also the answer when there is no core.
int64_t PromoManager::CurrentTimestamp() const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->CurrentTimestamp : 0;
}

void PromoManager::SetIsReady(bool isReady, const std::string& offerName) {
  if (PromoSystem* system = PromoSystem::Instance()) system->SetIsReady(isReady, offerName);
}

// Without a core the second operand is not evaluated, and the caller's vector stays as it was.
bool PromoManager::GetAllNotifications(std::vector<Notification>& allNotifications) const {
  PromoSystem* system = PromoSystem::Instance();
  return system != nullptr && NotificationManager::GetAllNotifications(*system, allNotifications);
}

void PromoManager::NotifyActionSuccess(const std::string& methodName, const std::string& parameter, bool success) {
  ActionManager::NotifySuccess(methodName, parameter, success);
}

void PromoManager::RegisterDisplayComponent(IPromotionComponent* component) {
  if (PromoSystem* system = PromoSystem::Instance()) system->RegisterDisplayComponent(component);
}

void PromoManager::UnregisterDisplayComponent(IPromotionComponent* component) {
  if (PromoSystem* system = PromoSystem::Instance()) system->UnregisterDisplayComponent(component);
}

void PromoManager::Publish(const std::string& eventName) {
  // Each event takes one of two ways: true means it was queued and will go out with
  // PublishQueuedEvents, false means it is published right now.
  if (!PromoEventDispatcher::AddEventToQueue(eventName)) PromoEventDispatcher::PublishPromoEvent(eventName);
}

void PromoManager::PublishQueuedEvents() { PromoEventDispatcher::PublishQueuedEvents(); }

int32_t PromoManager::TotalActiveOffers() const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->TotalActiveOffers() : 0;
}

int32_t PromoManager::TotalActiveReadyAndVisibleOffers() const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->TotalActiveReadyAndVisibleOffers() : 0;
}

int32_t PromoManager::TotalActiveReadyAndVisibleAndNotShownOffersForDisplay(DisplayType displayType) const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->TotalActiveReadyAndVisibleAndNotShownOffersForDisplay(displayType.layoutType) : 0;
}

std::vector<std::string> PromoManager::GetActiveOfferIds() const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->GetActiveOfferIds() : std::vector<std::string>{};
}

bool PromoManager::HasActiveOffersForDisplay(int32_t displayType) const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr && system->HasActiveOffersForDisplay(displayType);
}

// Without a core the result is a zero span, so zero alone does not prove that the offer has run
// out.
platform::TimeSpan PromoManager::GetOfferRemainingActiveTime(const std::string& offerName) const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->GetOfferRemainingActiveTime(offerName) : platform::TimeSpan();
}

std::string PromoManager::ActiveOfferName(const std::string& offerId) const {
  const PromoSystem* system = PromoSystem::Instance();
  // An empty id is refused before the search; otherwise it would match an active offer whose
  // configuration has no id.
  if (system == nullptr || offerId.empty()) return {};
  // The first match wins. If an active offer named "Spring" has the id "12", asking for "12"
  // returns "Spring".
  for (const Offer* offer : system->ActiveOffers())
    if (offer != nullptr && offer->Config().offerId == offerId) return offer->OfferName();
  return {};
}

// Works in two steps, from id to name and from name to time, because the core looks up times by
// offer name. An id that is not active stops after the first step with zero.
platform::TimeSpan PromoManager::GetActiveOfferRemainingTime(const std::string& offerId) const {
  const std::string name = ActiveOfferName(offerId);
  return name.empty() ? platform::TimeSpan() : GetOfferRemainingActiveTime(name);
}

bool PromoManager::IsOfferInFocusForDisplayType(const std::string& offerName, DisplayType displayType) const {
  PromoSystem* system = PromoSystem::Instance();
  if (system == nullptr) return false;
  Offer* offer = system->GetOffer(offerName);
  // An unknown name leaves a warning in the log, while a missing core above is silent; both return
  // false.
  if (offer == nullptr) {
    engine::Debug::LogWarning("Promotion: no loaded offer is named '" + offerName + "'");
    return false;
  }
  // The callback passed here does nothing; only the returned answer is used.
  return system->IsOfferInFocusForDisplay(*offer, displayType.layoutType, [] {});
}

bool PromoManager::TryGetReplacementProduct(const std::string& productId, std::string& newProductId) const {
  const PromoSystem* system = PromoSystem::Instance();
  if (system == nullptr) {
    // The output is cleared when there is no core, so an old product id cannot be taken for a
    // replacement. LoadFromPromoSystemDomain differs: it leaves its output alone on failure.
    newProductId.clear();
    return false;
  }
  return system->TryGetReplacementProduct(productId, newProductId);
}

bool PromoManager::ShowOfferForDisplayType(const std::string& displayType, Offer& offer) {
  PromoSystem* system = PromoSystem::Instance();
  return system != nullptr && system->ShowOfferForDisplayType(displayType, offer);
}

// Returns a copy, so changing it does not affect the core. It is empty when there is no core or
// nothing was set; test it before use, as calling an empty std::function throws.
std::function<void(const OfferConfig&)> PromoManager::OnOfferActivated() const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->OfferActivatedCallback : nullptr;
}

// There is one slot, so a new callback replaces the old one; to keep both, read the old one first
// and call it from the new. Without a core the callback is dropped, not held for a later one.
void PromoManager::SetOnOfferActivated(std::function<void(const OfferConfig&)> callback) {
  if (PromoSystem* system = PromoSystem::Instance()) system->OfferActivatedCallback = std::move(callback);
}

std::function<void(const OfferConfig&)> PromoManager::OnOfferDeactivated() const {
  const PromoSystem* system = PromoSystem::Instance();
  return system != nullptr ? system->OfferDeactivatedCallback : nullptr;
}

// A separate slot with the same rules as activation: one callback at a time, lost when the core is
// replaced.
void PromoManager::SetOnOfferDeactivated(std::function<void(const OfferConfig&)> callback) {
  if (PromoSystem* system = PromoSystem::Instance()) system->OfferDeactivatedCallback = std::move(callback);
}

}  // namespace Quillon::PromoSystem
