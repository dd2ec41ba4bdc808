/*
 * Owns the loaded offers and decides which of them the display components get. Configurations come
 * in, each offer is restored from storage or made afresh, and those that are active also enter
 * activeOffers_, a priority-sorted list of bare pointers into offers_. Display components register
 * under a display type and receive the active offers that fit them, both on registering and when
 * an offer becomes ready. Clock changes are passed on to every offer. Because components and
 * activeOffers_ hold bare pointers, both must let go before offers_ is emptied.
 */
#include "promotions/engine/PromoSystem.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferPriorityComparer.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/StorageUtils.h"

namespace Quillon::PromoSystem {

namespace {

// The engine reset destroys the core too, so no offers carry over into the next run of the engine.
std::unique_ptr<PromoSystem>& Storage() {
  static std::unique_ptr<PromoSystem> instance;
  static const bool registered = (engine::OnEngineReset([] { instance.reset(); }), true);
  (void)registered;
  return instance;
}

// Null when there is no manager or it has no delegate, so callers check before use.
PromoDeliveryDelegate* Delivery() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->DeliveryDelegate() : nullptr;
}

// The sort is stable: offers of equal priority keep the order they had in the list.
void SortActive(std::vector<Offer*>& offers) { std::stable_sort(offers.begin(), offers.end(), OfferPriorityComparer()); }

}  // namespace

PromoSystem::PromoSystem() = default;
PromoSystem::~PromoSystem() {
  ForgetOffersInComponents();
  // Offers leave before the frozen values they might name.
  activeOffers_.clear();
  offers_.clear();
}

PromoSystem* PromoSystem::Instance() { return Storage().get(); }

// Passing null removes the core and leaves none in its place.
void PromoSystem::SetInstance(std::unique_ptr<PromoSystem> system) {
  // The old core goes once the new one is in place, so nothing it tears down reaches a missing core.
  std::unique_ptr<PromoSystem> old = std::move(Storage());
  Storage() = std::move(system);
  old.reset();
}

// ---------------------------------------------------------------- loading and saving

void PromoSystem::LoadSystemState() {
  // The clock is assigned only after every check has passed, so a refused record leaves the
  // current value alone. The used count catches trailing text: "12x" parses as 12 but uses 2 of 3
  // characters and is refused. Empty or overflowing text makes stoll throw and ends in the same
  // log entry. The frozen values and waiting actions load either way.
  if (const std::optional<std::string> stored = StorageUtils::LoadFromDisk(TimestampSaveKey, PromoSystemDomain)) {
    try {
      const platform::XmlDocument doc = platform::XmlDocument::Parse(*stored);
      const platform::XmlNode root = doc.DocumentElement();
      if (root.Name() != "long") throw StoredRecordError("not a clock value");
      const std::string text = root.InnerText();
      size_t used = 0;
      const long long value = std::stoll(text, &used);
      if (used != text.size()) throw StoredRecordError("not a whole number");
      CurrentTimestamp = value;
    } catch (const std::exception& error) {
      engine::Debug::LogError(std::string("Promotion: the stored clock was refused: ") + error.what());
    }
  }
  dataAccessPersistence_.LoadPersistenceKeys();
  ActionManager::LoadWaitingActions();
}

void PromoSystem::LoadStateWithConfiguration(const std::vector<std::shared_ptr<OfferConfig>>& offerConfigs) {
  // Appended rather than replaced, so configurations may arrive in several calls. Offers are
  // restored from a bare config pointer, so this list is what keeps their configurations alive.
  offerConfiguration_.insert(offerConfiguration_.end(), offerConfigs.begin(), offerConfigs.end());
  for (const std::shared_ptr<OfferConfig>& config : offerConfigs) {
    if (!config) continue;
    const std::optional<std::string> stored = StorageUtils::LoadFromDisk(config->OfferName(), config->campaignId);
    std::unique_ptr<Offer> offer;
    if (stored) {
      try {
        offer = Offer::FromStored(config.get(), *stored);
      } catch (const StoredRecordError& error) {
        // This offer starts afresh; the others keep what they stored.
        engine::Debug::LogError("Promotion offer " + config->OfferName() + ": its stored state was refused (" +
                                error.what() + "); it starts afresh");
      }
    }
    if (offer) {
      // The restored offer is discarded here without being added.
      if (!config->ShouldInstanceOffer()) continue;  // its stored data stays
      config->ProcessDataAccess("StoreChanges");
      config->ProcessDataAccess("NotificationConfigs");
      // Taken before the move, because AddOffer empties the unique pointer.
      Offer* added = offer.get();
      AddOffer(std::move(offer));
      // An offer restored as active does not pass through OfferActivated, so the delivery delegate
      // is told and its assets are requested here.
      if (added->IsEnabled && added->State() == OfferState::Active) {
        if (PromoDeliveryDelegate* delivery = Delivery()) {
          auto callback = delivery->OfferSetStateActiveCallback;
          if (callback) callback(*config);
          delivery->RequestVisualAssets(*config);
        }
      }
      continue;
    }
    // Reached both when nothing was stored and when the stored state was refused. The
    // configuration may decline by returning null.
    if (std::unique_ptr<Offer> created = config->InstantiateOffer()) AddOffer(std::move(created));
  }
}

void PromoSystem::AddOffer(std::unique_ptr<Offer> offer) {
  Offer* raw = offer.get();
  if (std::none_of(offers_.begin(), offers_.end(), [&](const auto& o) { return o.get() == raw; }))
    offers_.push_back(std::move(offer));
  // An offer that is active but interrupted is owned like the others but stays out of the active
  // list, and its store changes are not applied.
  if (raw->IsEnabled && raw->State() == OfferState::Active && !raw->InterruptPromotion &&
      std::find(activeOffers_.begin(), activeOffers_.end(), raw) == activeOffers_.end()) {
    activeOffers_.push_back(raw);
    SortActive(activeOffers_);
    raw->ApplyStoreChanges(true, this);
  }
}

// Writes the form LoadSystemState expects: a root element named long whose whole text is the
// number. A different root name would be refused on the next load.
void PromoSystem::SaveClock() {
  StorageUtils::SaveToDisk("<long xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/\">" +
                               std::to_string(CurrentTimestamp) + "</long>",
                           TimestampSaveKey, PromoSystemDomain);
}

void PromoSystem::SaveOfferData(Offer& offer) {
  // The offer name and campaign id must match the pair LoadStateWithConfiguration reads with, or
  // the offer would start afresh next time.
  StorageUtils::SaveToDisk(offer.ToStored(), offer.OfferName(), offer.Config().campaignId);
  SaveClock();
}

// Only offers of the given campaign are written, but the clock is saved even when none match.
void PromoSystem::SaveCampaignData(const std::string& packId) {
  for (const auto& offer : offers_)
    if (offer->Config().campaignId == packId) StorageUtils::SaveToDisk(offer->ToStored(), offer->OfferName(), packId);
  SaveClock();
}

// The pointers do not own the offers and hold only as long as offers_ keeps them.
std::vector<Offer*> PromoSystem::OfferPointers() const {
  std::vector<Offer*> out;
  for (const auto& offer : offers_) out.push_back(offer.get());
  return out;
}

void PromoSystem::SaveAllData() {
  for (const auto& offer : offers_)
    StorageUtils::SaveToDisk(offer->ToStored(), offer->OfferName(), offer->Config().campaignId);
  SaveClock();
  // Before any campaign has arrived no offer can name a frozen value: the stored list is
  // kept as it is rather than written empty (a session change during the download).
  if (!offerConfiguration_.empty()) dataAccessPersistence_.SavePersistenceKeys(OfferPointers());
}

// Order matters: components let go first, then layouts are unloaded while the offers still exist,
// and the offers go before the configurations they refer to. Nothing is saved here, and
// CurrentTimestamp keeps its value.
void PromoSystem::CleanUp() {
  ForgetOffersInComponents();
  UnloadLayoutsAndConfigurations();
  PromoEventDispatcher::CleanUp();
  activeOffers_.clear();
  offers_.clear();
  offerConfiguration_.clear();
  activeStoreChanges_.clear();
  componentsPerDisplayType_.clear();
  dataAccessPersistence_.ClearPersistenceKeys();
  ActionManager::ClearWaitingActions();
}

// Display components hold offers by pointer: they let go before the offers do.
void PromoSystem::ForgetOffersInComponents() {
  // A component may register or unregister while it reacts, so the loop walks a copy of the map.
  const auto components = componentsPerDisplayType_;
  for (const auto& [type, list] : components)
    for (IPromotionComponent* component : list) component->OnPromotionSystemLoad();
}

void PromoSystem::SaveAllDataAndCleanUp() {
  // Saving has to come first, since CleanUp empties the very lists that are written.
  SaveAllData();
  CleanUp();
}

// Needs the offers still loaded, and does nothing without a delivery delegate. The configuration
// is unloaded once per offer, not once per campaign.
void PromoSystem::UnloadLayoutsAndConfigurations() {
  PromoDeliveryDelegate* delivery = Delivery();
  if (delivery == nullptr) return;
  for (const auto& offer : offers_) {
    // A copy: the list is the offer's own.
    const std::vector<PromotionDisplay> displays = offer->Displays();
    for (const PromotionDisplay& display : displays) offer->UnloadOfferLayoutForDisplay(display.displayType, false);
    delivery->UnloadConfiguration(offer->Config().campaignId);
  }
}

// newDomains lists the campaigns to keep. With A and B stored and only B passed in, A is deleted.
// The system's own domain is taken out first, so the stored clock survives.
void PromoSystem::DeleteOldData(const std::vector<std::string>& newDomains) {
  std::set<std::string> domains = StorageUtils::GetDomains();
  domains.erase(PromoSystemDomain);
  if (domains.empty()) return;
  for (const std::string& name : newDomains) domains.erase(name);
  for (const std::string& name : domains) StorageUtils::DeleteDomainFromDisk(name);
}

// ---------------------------------------------------------------- clock

void PromoSystem::SetCurrentTimestamp(int64_t newTimestamp, bool forceNewTimestamp) {
  // Time normally moves only forward: at 100, both 100 and 90 are ignored, while a forced 90 is
  // taken and passed on to the offers.
  if (newTimestamp <= CurrentTimestamp && !forceNewTimestamp) return;
  CurrentTimestamp = newTimestamp;
  // An offer's reaction may add or remove none: walk by index over the list as it is.
  for (size_t i = 0; i < offers_.size(); ++i) offers_[i]->SetCurrentTimestamp(newTimestamp);
}

// The shared store changes are emptied first, and every offer forgets its own before any offer is
// reset, so no reset works with changes that are already gone. The clock ends at 0, so any later
// positive time counts as new.
void PromoSystem::Reset() {
  activeOffers_.clear();
  activeStoreChanges_.clear();
  for (size_t i = 0; i < offers_.size(); ++i) offers_[i]->ForgetStoreChanges();
  for (size_t i = 0; i < offers_.size(); ++i) offers_[i]->Reset();
  CurrentTimestamp = 0;
}

// ---------------------------------------------------------------- activation

void PromoSystem::OfferActivated(Offer& offer) {
  // An offer already in the list is not added twice, and its callback does not run again.
  if (std::find(activeOffers_.begin(), activeOffers_.end(), &offer) != activeOffers_.end()) return;
  activeOffers_.push_back(&offer);
  SortActive(activeOffers_);
  if (OfferActivatedCallback) OfferActivatedCallback(offer.Config());
}

void PromoSystem::OfferDeactivated(Offer& offer) {
  // The offer leaves the active list before the components are told, so one that asks for its
  // offers in reply does not get this one back.
  activeOffers_.erase(std::remove(activeOffers_.begin(), activeOffers_.end(), &offer), activeOffers_.end());
  RemoveOfferFromComponents(offer);
  if (OfferDeactivatedCallback) OfferDeactivatedCallback(offer.Config());
}

void PromoSystem::ActivateStoreChange(const std::vector<StoreChanges>& storeChanges) {
  activeStoreChanges_.insert(activeStoreChanges_.end(), storeChanges.begin(), storeChanges.end());
}

// Removes one equal entry per change. If two offers applied the same change, the list holds it
// twice, and ending one offer leaves the other's in force.
void PromoSystem::DeactivateStoreChange(const std::vector<StoreChanges>& storeChanges) {
  for (const StoreChanges& change : storeChanges) {
    const auto found = std::find(activeStoreChanges_.begin(), activeStoreChanges_.end(), change);
    if (found != activeStoreChanges_.end()) activeStoreChanges_.erase(found);
  }
}

bool PromoSystem::TryGetReplacementProduct(const std::string& productId, std::string& newProductId) const {
  // The first matching change wins, in the order the changes were activated. Replacements are not
  // chained: with A to B and B to C active, A gives B.
  for (const StoreChanges& change : activeStoreChanges_) {
    if (change.ProductToDeactivate == productId) {
      newProductId = change.ProductToActivate;
      return true;
    }
  }
  newProductId.clear();
  return false;
}

void PromoSystem::SetIsReady(bool isReady, const std::string& offerName) {
  Offer* offer = GetOffer(offerName);
  if (offer == nullptr) {
    engine::Debug::LogWarning("Promotion: no loaded offer is named '" + offerName + "'; its readiness is ignored");
    return;
  }
  offer->SetIsReady(isReady);
}

Offer* PromoSystem::GetOffer(const std::string& offerName) const {
  for (const auto& offer : offers_)
    if (offer->OfferName() == offerName) return offer.get();
  return nullptr;
}

// ---------------------------------------------------------------- display components

void PromoSystem::RegisterDisplayComponent(IPromotionComponent* component) {
  // Listed before OnRegister runs, so the component is already known to the core while it handles
  // its first offers.
  componentsPerDisplayType_[component->DisplayTypeValue()].push_back(component);
  component->OnRegister(GetOffersForComponent(component));
}

void PromoSystem::UnregisterDisplayComponent(IPromotionComponent* component) {
  // The list is found through the component's current display type, so that type must not change
  // between registering and unregistering.
  const auto found = componentsPerDisplayType_.find(component->DisplayTypeValue());
  if (found == componentsPerDisplayType_.end()) return;
  auto& list = found->second;
  list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

// Works on a copy because updating an offer may change activeOffers_. Display records are
// refreshed before GetDisplay, which would otherwise answer from old ones. With a limit of 1 and
// three active offers, the first that fits is returned and the rest are not examined.
std::vector<Offer*> PromoSystem::GetOffersForComponent(IPromotionComponent* component) {
  std::vector<Offer*> kept;
  const int32_t type = component->DisplayTypeValue();
  const std::vector<Offer*> active = activeOffers_;
  for (Offer* offer : active) {
    offer->UpdateOfferPriority();
    offer->UpdateDisplayConfigs(type);
    if (offer->GetDisplay(type) == nullptr || !offer->Visible() || !offer->IsReady() ||
        !component->OfferMeetsRequirementsToShow(*offer))
      continue;
    kept.push_back(offer);
    // A negative count is no limit.
    const int32_t limit = component->NumberOfDisplays();
    if (limit > 0 && static_cast<int32_t>(kept.size()) >= limit) return kept;
  }
  // Priorities were recalculated in the loop, so the order taken from activeOffers_ may no longer
  // hold.
  SortActive(kept);
  return kept;
}

// Returns its own list, so callers can loop over it while components register or leave.
std::vector<IPromotionComponent*> PromoSystem::GetComponentsWithDisplayTypesOfOffer(Offer& offer) {
  offer.UpdateDisplayConfigs(std::nullopt);
  std::vector<IPromotionComponent*> out;
  for (const PromotionDisplay& display : offer.Displays()) {
    const auto found = componentsPerDisplayType_.find(display.displayType);
    if (found != componentsPerDisplayType_.end()) out.insert(out.end(), found->second.begin(), found->second.end());
  }
  return out;
}

// A component with no fitting offer is not called at all.
void PromoSystem::ShowOfferDisplay(Offer& offer) {
  for (IPromotionComponent* component : GetComponentsWithDisplayTypesOfOffer(offer)) {
    const std::vector<Offer*> offers = GetOffersForComponent(component);
    if (!offers.empty()) component->OnOfferIsReady(offer, offers);
  }
}

void PromoSystem::RemoveOfferFromComponents(Offer& offer) {
  for (IPromotionComponent* component : GetComponentsWithDisplayTypesOfOffer(offer)) component->OnOfferDeactivated(offer);
}

void PromoSystem::HideOfferDisplay(Offer& offer) { RemoveOfferFromComponents(offer); }

void PromoSystem::HideOfferDisplayForNotShownDisplays(Offer& offer, IPromotionComponent* caller) {
  if (caller == nullptr) return;
  const auto found = componentsPerDisplayType_.find(caller->DisplayTypeValue());
  if (found == componentsPerDisplayType_.end()) return;
  // A component that lets go of a shown offer closes it, which asks again: once is enough.
  static std::vector<const Offer*> hiding;
  if (std::find(hiding.begin(), hiding.end(), &offer) != hiding.end()) return;
  hiding.push_back(&offer);
  // A copy: a component may leave the engine while it lets the offer go.
  const std::vector<IPromotionComponent*> components = found->second;
  for (IPromotionComponent* component : components)
    if (component != caller && component->ShowsAutoDisplays()) component->OnOfferDeactivated(offer);
  // Looked up again because nested calls for other offers may have grown the list and moved its
  // elements.
  hiding.erase(std::find(hiding.begin(), hiding.end(), &offer));
}

bool PromoSystem::IsOfferInFocusForAnyDisplay(Offer& offer, std::function<void()> callback) {
  if (offer.Displays().empty()) return false;
  return IsOfferInFocusForDisplay(offer, offer.Displays().front().displayType, std::move(callback));
}

bool PromoSystem::IsOfferInFocusForDisplay(Offer& offer, int32_t displayType, std::function<void()> callback) {
  const auto found = componentsPerDisplayType_.find(displayType);
  if (found == componentsPerDisplayType_.end()) return false;
  // Stops at the first component that has the offer in focus. The callback is passed on rather
  // than moved, since several components may be asked.
  for (IPromotionComponent* component : found->second)
    if (component->IsOfferInFocus(offer, callback)) return true;
  return false;
}

bool PromoSystem::ShowOfferForDisplayType(const std::string& displayType, Offer& offer) {
  // The text is compared with each component's display name. The first match decides the result,
  // even when it declines to show the offer.
  for (IPromotionComponent* component : GetComponentsWithDisplayTypesOfOffer(offer))
    if (component->GetDisplayName() == displayType) return component->ShowOffer(offer);
  return false;
}

// ---------------------------------------------------------------- queries

int32_t PromoSystem::TotalActiveReadyAndVisibleOffers() const {
  int32_t count = 0;
  for (Offer* offer : activeOffers_)
    if (offer->Visible() && offer->IsReady()) ++count;
  return count;
}

int32_t PromoSystem::TotalActiveReadyAndVisibleAndNotShownOffersForDisplay(int32_t displayType) const {
  int32_t count = 0;
  for (Offer* offer : activeOffers_) {
    const PromotionDisplay* display = offer->GetDisplay(displayType);
    // Counts only offers that have a record for this display type and have not been shown there
    // yet.
    if (display != nullptr && !display->shown && offer->Visible() && offer->IsReady()) ++count;
  }
  return count;
}

std::vector<std::string> PromoSystem::GetActiveOfferIds() const {
  std::vector<std::string> ids;
  for (const Offer* offer : activeOffers_) ids.push_back(offer->Config().offerId);
  return ids;
}

bool PromoSystem::HasActiveOffersForDisplay(int32_t displayType) const {
  return std::any_of(activeOffers_.begin(), activeOffers_.end(),
                     [&](const Offer* offer) { return offer->GetDisplay(displayType) != nullptr; });
}

bool PromoSystem::IsOfferActive(const std::string& offerName) const {
  return std::any_of(activeOffers_.begin(), activeOffers_.end(),
                     [&](const Offer* offer) { return offer->OfferName() == offerName; });
}

bool PromoSystem::IsOfferHidden(const std::string& offerName) {
  Offer* offer = GetOffer(offerName);
  // An unknown name counts as not hidden, whereas a loaded offer that is disabled, not ready or
  // interrupted counts as hidden.
  if (offer == nullptr) return false;
  if (!offer->Visible() || !offer->IsEnabled || !offer->IsReady()) return true;
  return offer->InterruptPromotion;
}

// Gives -1 when every offer is already active or none has a start time ahead. InvalidValue as the
// type means offers of any display type are considered.
double PromoSystem::GetTimeUntilNextOfferActivation(int32_t displayType) const {
  if (activeOffers_.size() >= offers_.size()) return -1;
  double soonest = -1;
  for (const auto& offer : offers_) {
    // An offer not yet started has no display records: its configuration says which it will have.
    const auto& displays = offer->Config().displayConfigs;
    if (displayType != DisplayType::InvalidValue && offer->GetDisplay(displayType) == nullptr &&
        std::none_of(displays.begin(), displays.end(),
                     [&](const PromotionDisplayConfig& display) { return display.displayType == displayType; }))
      continue;
    const double at = offer->GetTimeUntilTimeBasedActivation();
    // A negative soonest means nothing has been found yet. Times of 0, 300 and 120 give 120,
    // because 0 is not a time ahead.
    if (at > 0 && (soonest < 0 || at < soonest)) soonest = at;
  }
  return soonest;
}

platform::TimeSpan PromoSystem::GetOfferRemainingActiveTime(const std::string& offerName) const {
  const Offer* offer = GetOffer(offerName);
  if (offer == nullptr) {
    engine::Debug::LogWarning("Promotion: no loaded offer is named '" + offerName + "'");
    // An unknown offer gives a default-constructed span, with the warning as the only sign that
    // the name was not found.
    return platform::TimeSpan();
  }
  return offer->GetRemainingActiveTime();
}

}  // namespace Quillon::PromoSystem
