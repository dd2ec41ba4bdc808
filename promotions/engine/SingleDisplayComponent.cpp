/*
 * Shows one promotion display at a time. Offers wait in OffersOfType, with their displays at the
 * same positions in DisplaysToShow, and the current one's view is requested. The view arrives in
 * ReceivedObject, which caches the instance and, if showing is allowed, passes it to
 * AddDisplayToScene and so to the manager. Closing an automatic display saves the time and starts
 * a cooldown, after which Cycle requests the first listed offer. The saved time lets a component
 * that registers later wait out what is left of the cooldown.
 */
#include "promotions/engine/SingleDisplayComponent.h"

#include <climits>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(SingleDisplayComponent, engine::Behaviour);

void SingleDisplayComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
}

void SingleDisplayComponent::OnEnable() { Enable(GetComponent<IPromotionComponentManager>()); }

void SingleDisplayComponent::OnDisable() { Disable(); }

void SingleDisplayComponent::Enable(IPromotionComponentManager* manager) {
  displayGenerationType = DisplayGenerationType::Auto;
  PromotionComponent::Enable(manager);
}

void SingleDisplayComponent::Disable() {
  UnregisterFromEngine();
  if (CurrentOffer != nullptr && !IsShowingDisplay())
    engine::Debug::Log("Promotion: " + promotionComponentName + " left with " + CurrentOffer->Config().offerId + " unseen");
  // CloseDisplay saves the cycling state, which would otherwise start a new cooldown; the flag
  // stops that while the component is being disabled. The time of the close is still saved.
  disabling = true;
  StopCooldown();
  CloseDisplay();
  DestroyViews();
  disabling = false;
}

// A triggered offer passes the first check even while the cooldown runs. Without a layout delegate
// nothing else can refuse, so the answer is yes once there is a display to show.
bool SingleDisplayComponent::CanShow() const {
  if (!canCycleStateValue && IsCurrentDisplayAuto && !IsTriggered(CurrentOffer)) return false;
  if (!HasDisplaysToShow()) return false;
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  return layout == nullptr || layout->CanShowPromotionDisplayForComponent(const_cast<SingleDisplayComponent*>(this));
}

bool SingleDisplayComponent::OfferMeetsRequirementsToShow(Offer& offer) {
  return offer.GetDisplay(displayType) != nullptr && offer.IsAutoDisplay(displayType);
}

void SingleDisplayComponent::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  // Read before the first request, since CanShow depends on the cycling state when the view
  // arrives.
  LoadCyclingState();
  PromotionComponent::OnRegister(offers);
  GetNextOffer();
}

std::string SingleDisplayComponent::CyclingStateKey() const {
  return OfferCycling::CyclingStateKey(promotionComponentName, promotionComponentFamily);
}

void SingleDisplayComponent::LoadCyclingState() {
  if (!ShowsAutoDisplays()) {
    canCycleStateValue = false;
    return;
  }
  std::string stored;
  PromoManager* manager = PromoManager::Instance();
  const bool found = manager != nullptr && manager->LoadFromPromoSystemDomain(CyclingStateKey(), stored);
  const int64_t now = PromoManager::ActiveTimestamp();
  // No stored time counts as no cooldown left, so a first run may show at once.
  const int64_t left = found && !stored.empty()
                           ? OfferCycling::CooldownSecondsLeft(stored, CyclingStateKey(), autoCooldownSeconds, now)
                           : 0;
  if (left <= 0) {
    canCycleStateValue = true;
    return;
  }
  // A second call, as from Refresh, replaces the running wait instead of adding another.
  StopCooldown();
  StartCooldown(static_cast<float>(left));
}

void SingleDisplayComponent::SaveCyclingState(const std::string&) {
  if (!ShowsAutoDisplays()) return;
  if (PromoManager* manager = PromoManager::Instance())
    manager->SaveInPromoSystemDomain(CyclingStateKey(), std::to_string(PromoManager::ActiveTimestamp()));
  canCycleStateValue = false;
  if (!disabling) StartCooldown(static_cast<float>(autoCooldownSeconds));
}

void SingleDisplayComponent::StartCooldown(float seconds) {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  showDisplayRoutine = StartRoutine(Cycle(seconds));
}

void SingleDisplayComponent::StopCooldown() {
  if (showDisplayRoutine.valid()) StopRoutine(showDisplayRoutine);
  showDisplayRoutine = {};
}

engine::Routine SingleDisplayComponent::Cycle(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // The routine forgets its own handle before going on, so a StopCooldown reached from the request
  // below cannot stop the routine that is running it.
  showDisplayRoutine = {};
  canCycleStateValue = true;
  if (OffersOfType.empty() || DisplaysToShow.empty()) co_return;
  SetCurrentOfferIndex(0);
  hasOfferInQueue = false;
  RequestObjectFromPromotionDisplay(&DisplaysToShow.front());
}

bool SingleDisplayComponent::HasOfferWaiting() const {
  if (IsShowingDisplay() || OffersOfType.empty() || DisplaysToShow.empty()) return false;
  // Refused when it was placed (the current offer cleared), or when its view arrived (kept current).
  return hasOfferInQueue || CurrentOffer != nullptr;
}

bool SingleDisplayComponent::RetryQueuedOffer() {
  if (!HasOfferWaiting()) return false;
  const int32_t at = CurrentOffer != nullptr && OfferIndexInListIsValid(currentOfferIndex) ? currentOfferIndex : 0;
  // Still cooling down: the cooldown's end brings it up.
  if (!canCycleStateValue && !IsTriggered(OffersOfType[static_cast<size_t>(at)])) return false;
  if (!CanShow()) return false;
  SetCurrentOfferIndex(at);
  hasOfferInQueue = false;
  if (at < static_cast<int32_t>(DisplaysToShow.size()))
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(at)]);
  // True only if the view is up by now; one that arrives later gives false here.
  return IsShowingDisplay();
}

void SingleDisplayComponent::DropCachedView(const std::string& offerId) {
  const auto cached = offerIdToView.find(offerId);
  if (cached == offerIdToView.end()) return;
  engine::GameObject* view = ViewObject(cached->second);
  // The view on screen is only forgotten here, not destroyed; CloseDisplay takes care of it.
  if (view != nullptr && view != ViewObject(currentDisplayObject)) engine::Destroy(view);
  offerIdToView.erase(cached);
}

// Drops the current offer once it has been shown and requests the first of the rest; a current
// offer still unseen keeps its place and nothing is requested. With A and B listed and A shown at
// index 0, A leaves both lists, B moves to 0 and is requested.
void SingleDisplayComponent::GetNextOffer() {
  if (CurrentOffer != nullptr) {
    const PromotionDisplay* display = CurrentOffer->GetDisplay(displayType);
    if (display != nullptr && !display->shown) return;
    if (OfferIndexInListIsValid(currentOfferIndex)) {
      DropCachedView(CurrentOffer->Config().offerId);
      OffersOfType.erase(OffersOfType.begin() + currentOfferIndex);
      if (currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
        DisplaysToShow.erase(DisplaysToShow.begin() + currentOfferIndex);
    }
  }
  if (OffersOfType.empty() || DisplaysToShow.empty()) {
    SetCurrentOfferIndex(INT32_MIN);
    return;
  }
  SetCurrentOfferIndex(0);
  RequestObjectFromPromotionDisplay(&DisplaysToShow.front());
}

void SingleDisplayComponent::ReceivedObject(std::any view, const std::string& offerId) {
  // A view can arrive after the current offer has changed; it is then ignored.
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  std::any instance = InstantiateTemplate(view, *CurrentOffer);
  if (ViewObject(instance) == nullptr) {
    engine::Debug::LogError("AddDisplayToScene > null gameObject");
    return;
  }
  // Cached even if it cannot be shown now, so that the instance can be found and destroyed when
  // its offer leaves.
  offerIdToView[offerId] = instance;
  if (CanShow() && CanCycle()) AddDisplayToScene(instance, offerId);
}

void SingleDisplayComponent::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (IsShowingDisplay()) return;
  if (ViewObject(view) == nullptr) {
    engine::Debug::LogError("AddDisplayToScene > null gameObject");
    return;
  }
  if (!CanShow() || !CanCycle()) {
    SetCurrentOfferIndex(INT32_MIN);
    hasOfferInQueue = true;
    return;
  }
  IPromotionComponentManager* manager = Manager();
  if (manager == nullptr) return;
  std::any holder = AddFrame(view);
  // Nothing is recorded until the manager accepts, so a refusal leaves currentDisplayObject as it
  // was.
  if (!manager->ShowDisplay(holder)) return;
  currentDisplayObject = holder;
  displayGenerationType = CurrentOffer->Config().isAuto ? DisplayGenerationType::Auto : DisplayGenerationType::Manual;
  PromotionComponent::AddDisplayToScene(view, offerId);
}

void SingleDisplayComponent::CloseDisplay() {
  if (IPromotionComponentManager* manager = Manager()) manager->RemoveDisplay(false);
  SaveCyclingState({});
  IsCurrentDisplayAuto = ShowsAutoDisplays();
  engine::GameObject* shown = ViewObject(currentDisplayObject);
  // The close may bring up the next offer's view: only the closed one goes.
  PromotionComponent::CloseDisplay();
  if (shown != nullptr) {
    std::erase_if(offerIdToView, [shown](const auto& entry) { return ViewObject(entry.second) == shown; });
    if (ViewObject(currentDisplayObject) == shown) currentDisplayObject.reset();
    engine::Destroy(shown);
  }
  // A triggered offer does not wait: any cooldown the save above started is replaced by one of
  // zero seconds.
  if (!OffersOfType.empty() && IsTriggered(OffersOfType.front())) {
    StopCooldown();
    StartCooldown(0.0f);
  }
}

// Brings up an offer on request, outside the automatic cycle, so a running cooldown is stopped. An
// offer not yet listed goes to the end: with two listed it gets index 2. True means its view was
// requested, not that it is on screen.
bool SingleDisplayComponent::ShowOffer(Offer& offer) {
  const PromotionDisplay* display = offer.GetDisplay(displayType);
  if (display == nullptr) return false;
  IsCurrentDisplayAuto = false;
  displayGenerationType = DisplayGenerationType::Manual;
  canCycleStateValue = false;
  StopCooldown();
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at >= 0) {
    SetCurrentOfferIndex(at);
  } else {
    OffersOfType.push_back(&offer);
    DisplaysToShow.push_back(*display);
    SetCurrentOfferIndex(static_cast<int32_t>(OffersOfType.size()) - 1);
  }
  RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
  return true;
}

void SingleDisplayComponent::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  // The base class decides whether the offer is taken in; a grown list is the sign that it was.
  const size_t before = OffersOfType.size();
  PromotionComponent::OnOfferIsReady(offer, offers);
  if (OffersOfType.size() <= before || !IsTriggered(&offer)) return;
  StopCooldown();
  canCycleStateValue = true;
  // With a view on screen the triggered offer waits for its close, where it
  // comes first; taking the current place now would mark it shown unseen.
  if (IsShowingDisplay()) return;
  SetCurrentOfferIndex(ResetOfferValue);
  GetNextOffer();
}

void SingleDisplayComponent::OnOfferDeactivated(Offer& offer) {
  if (OffersOfType.empty()) return;
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at < 0) return;
  if (&offer == CurrentOffer && IsShowingDisplay()) {
    CloseDisplay();
    return;
  }
  const bool wasCurrent = &offer == CurrentOffer;
  DropCachedView(offer.Config().offerId);
  OffersOfType.erase(OffersOfType.begin() + at);
  if (at < static_cast<int32_t>(DisplaysToShow.size())) DisplaysToShow.erase(DisplaysToShow.begin() + at);
  // Everything after the removed place moves down by one: with the current offer at 2 and place 0
  // removed, it is now at 1.
  if (!wasCurrent) {
    // The current offer keeps its place.
    if (currentOfferIndex > at) --currentOfferIndex;
    return;
  }
  // Kept current, an offer that ended (or was shown elsewhere) would come up with the next cycle.
  SetCurrentOfferIndex(INT32_MIN);
  GetNextOffer();
}

// Automatic displays only read their cooldown again here; others retry a refused offer, provided
// it is still current.
void SingleDisplayComponent::Refresh() {
  if (ShowsAutoDisplays()) {
    LoadCyclingState();
    return;
  }
  if (!hasOfferInQueue || IsShowingDisplay() || CurrentOffer == nullptr || !CanCycle() || !CanShow()) return;
  if (OfferIndexInListIsValid(currentOfferIndex) && currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

}  // namespace Quillon::PromoSystem
