/*
 * Shows the offers of one display type one after another in a single place. OffersOfType and
 * DisplaysToShow run in parallel, and currentOfferIndex points into both. A change runs in
 * RemovePreviousDisplay: it waits for the old view's exit, closes it, steps the index and requests
 * the next view, which arrives in ReceivedObject and goes on screen through AddDisplayToScene.
 * That schedules Cycle, whose wait ends in the next change. The offer last closed and its time are
 * stored, so that a later registration can take up the rotation.
 */
#include "promotions/engine/AutoRotatingDisplaysComponent.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/DefaultAutoRotatingDisplaysManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(AutoRotatingDisplaysComponent, engine::Behaviour);

void AutoRotatingDisplaysComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
}

void AutoRotatingDisplaysComponent::OnEnable() { Enable(GetComponent<IPromotionComponentManager>()); }

void AutoRotatingDisplaysComponent::OnDisable() { Disable(); }

// canCycle stays false from Disable until OnRegister raises it again, so no view is shown in
// between; without a layout delegate nothing else objects.
bool AutoRotatingDisplaysComponent::CanShow() const {
  if (!canCycle || !HasDisplaysToShow()) return false;
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  return layout == nullptr ||
         layout->CanShowPromotionDisplayForComponent(const_cast<AutoRotatingDisplaysComponent*>(this));
}

bool AutoRotatingDisplaysComponent::OfferMeetsRequirementsToShow(Offer& offer) {
  return offer.GetDisplay(displayType) != nullptr;
}

// Null also when the manager is of another type, which is why callers test the result before use.
DefaultAutoRotatingDisplaysManager* AutoRotatingDisplaysComponent::PromotionComponentManager() const {
  return dynamic_cast<DefaultAutoRotatingDisplaysManager*>(Manager());
}

std::string AutoRotatingDisplaysComponent::CyclingStateKey() const {
  return OfferCycling::CyclingStateKey(promotionComponentName, promotionComponentFamily);
}

void AutoRotatingDisplaysComponent::RequestObjectFromPromotionDisplay() {
  if (OffersOfType.empty() || DisplaysToShow.empty()) return;
  if (OfferIndexInListIsValid(currentOfferIndex) && currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
    PromotionComponent::RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

void AutoRotatingDisplaysComponent::ResetBadgeCycling() { SetCurrentOfferIndex(INT32_MIN); }

// ---------------------------------------------------------------- life

void AutoRotatingDisplaysComponent::Enable(IPromotionComponentManager* manager) {
  displayGenerationType = DisplayGenerationType::Auto;
  PromotionComponent::Enable(manager);
}

void AutoRotatingDisplaysComponent::Disable() {
  disabling = true;
  UnregisterFromEngine();
  // Lowered so that the next OnRegister starts afresh. Both routines are then stopped before the
  // views go, or they would wake to views already destroyed.
  canCycle = false;
  StopRotation();
  StopChange();
  if (DefaultAutoRotatingDisplaysManager* manager = PromotionComponentManager()) manager->RemoveDisplay(true);
  DestroyViews();
  SetCurrentOfferIndex(INT32_MIN);
  disabling = false;
}

void AutoRotatingDisplaysComponent::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  // Raises canCycle itself when it could use a stored state; the test below relies on that.
  LoadCyclingState();
  // A stored state leaves the next offer to the scheduled rotation.
  if (canCycle) return;
  canCycle = true;
  StartChange(nullptr);
}

void AutoRotatingDisplaysComponent::LoadCyclingState() {
  std::string stored;
  PromoManager* manager = PromoManager::Instance();
  const bool found = manager != nullptr && manager->LoadFromPromoSystemDomain(CyclingStateKey(), stored);
  const size_t at = stored.find(StateSeparator);
  const bool twoParts = at != std::string::npos && stored.find(StateSeparator, at + 1) == std::string::npos;
  int64_t closedAt = 0;
  bool readable = false;
  if (autoCooldownSeconds != 0 && found && twoParts) {
    const char* begin = stored.data() + at + 1;
    const char* end = stored.data() + stored.size();
    const auto [stop, error] = std::from_chars(begin, end, closedAt);
    // The number must fill the whole rest: for 12x the parse stops before the x and the record is
    // refused.
    readable = error == std::errc() && stop == end;
    if (!readable)
      engine::Debug::LogWarning("Promotion: the stored rotation time of '" + CyclingStateKey() + "' is not a number; no stored state");
  }
  if (!readable) {
    SetCurrentOfferIndex(INT32_MIN);
    return;
  }
  const int32_t p = GetOfferIndexInList(stored.substr(0, at));
  if (OfferIndexInListIsValid(p)) {
    // One before it (the last before the first): the next rotation lands on it again.
    SetCurrentOfferIndex(p - 1);
  } else if (OffersOfType.empty()) {
    SetCurrentOfferIndex(INT32_MIN);
    return;
  } else {
    SetCurrentOfferIndex(0);
  }
  canCycle = true;
  // Closed at 1000 with a cooldown of 60: at 1030 the wait is the remaining 30, at 1100 the rest
  // is -40 and a full 60 is waited. A rest of exactly 0 also becomes the full cooldown, in
  // ScheduleOfferCycling.
  const int64_t rest = closedAt + static_cast<int64_t>(autoCooldownSeconds) - PromoManager::ActiveTimestamp();
  ScheduleOfferCycling(static_cast<float>(rest >= 0 ? rest : static_cast<int64_t>(autoCooldownSeconds)));
}

void AutoRotatingDisplaysComponent::SaveCyclingState(const std::string& lastShownOfferId) {
  if (lastShownOfferId.empty() || autoCooldownSeconds == 0) return;
  if (PromoManager* manager = PromoManager::Instance())
    manager->SaveInPromoSystemDomain(CyclingStateKey(), lastShownOfferId + StateSeparator + std::to_string(PromoManager::ActiveTimestamp()));
}

// ---------------------------------------------------------------- rotation

void AutoRotatingDisplaysComponent::ScheduleOfferCycling(float seconds) {
  // A single offer has nothing to rotate to, so no timer is started for it.
  if (OffersOfType.size() <= 1) return;
  StopRotation();
  if (seconds == 0.0f) seconds = static_cast<float>(autoCooldownSeconds);
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  showDisplayRoutine = StartRoutine(Cycle(seconds));
}

void AutoRotatingDisplaysComponent::StopRotation() {
  if (showDisplayRoutine.valid()) StopRoutine(showDisplayRoutine);
  showDisplayRoutine = {};
}

void AutoRotatingDisplaysComponent::StopChange() {
  if (removeDisplayRoutine.valid()) StopRoutine(removeDisplayRoutine);
  removeDisplayRoutine = {};
}

void AutoRotatingDisplaysComponent::StartChange(std::function<void()> callback) {
  StopChange();
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  removeDisplayRoutine = StartRoutine(RemovePreviousDisplay(std::move(callback)));
}

engine::Routine AutoRotatingDisplaysComponent::Cycle(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // Cleared before the change starts, which can lead back to ScheduleOfferCycling; its
  // StopRotation would otherwise stop the very routine that is running.
  showDisplayRoutine = {};
  canCycle = true;
  if (!OffersOfType.empty() && !DisplaysToShow.empty()) StartChange(nullptr);
}

engine::Routine AutoRotatingDisplaysComponent::RemovePreviousDisplay(std::function<void()> callback) {
  if (DefaultAutoRotatingDisplaysManager* manager = PromotionComponentManager()) manager->RemoveDisplay(false);
  for (;;) {
    // Looked up anew each frame, since the manager may go during the wait; without one there is no
    // exit to wait for.
    DefaultAutoRotatingDisplaysManager* manager = PromotionComponentManager();
    if (manager == nullptr || manager->HasExitAnimationEnded) break;
    co_await engine::NextFrame{};
  }
  // Closed while the index still stands on the old offer: CloseDisplay marks and stores
  // CurrentOffer.
  if (IsShowingDisplay()) CloseDisplay();
  // Also without a view (an ended offer whose layout had not come): the step
  // back is what makes the next offer the one that took its place.
  if (callback) callback();
  // Cleared before the next offer is fetched, so that a change begun from there does not stop this
  // routine.
  removeDisplayRoutine = {};
  GetNextOffer();
  RequestObjectFromPromotionDisplay();
}

void AutoRotatingDisplaysComponent::GetNextOffer() {
  // Without a current offer the rotation starts at 0, otherwise it advances by one; a step past
  // the last is handed to SetCurrentOfferIndex without a check here.
  if (CurrentOffer != nullptr)
    SetCurrentOfferIndex(currentOfferIndex + 1);
  else
    SetCurrentOfferIndex(OffersOfType.empty() ? INT32_MIN : 0);
}

// ---------------------------------------------------------------- views

void AutoRotatingDisplaysComponent::ReceivedObject(std::any view, const std::string& offerId) {
  // The load may answer late: a view for an offer that is no longer the current one is dropped
  // before it is instantiated.
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  std::any instance = InstantiateTemplate(view, *CurrentOffer);
  if (ViewObject(instance) != nullptr) offerIdToView[offerId] = instance;
  if (CanShow()) AddDisplayToScene(instance, offerId);
}

void AutoRotatingDisplaysComponent::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (ViewObject(view) == nullptr) {
    engine::Debug::LogError("AddDisplayToScene > null gameObject");
    return;
  }
  DefaultAutoRotatingDisplaysManager* manager = PromotionComponentManager();
  if (manager == nullptr) return;
  std::any holder = AddFrame(view);
  if (!manager->ShowDisplay(holder)) return;
  currentDisplayObject = holder;
  PromotionComponent::AddDisplayToScene(view, offerId);
  ScheduleOfferCycling(0.0f);
}

void AutoRotatingDisplaysComponent::CloseDisplay() {
  // The offer whose view is shown, even when it has just left the list.
  Offer* closed = CurrentOffer;
  if (closed != nullptr && closed->GetDisplay(displayType) != nullptr) closed->MarkDisplayShown(displayType);
  if (engine::GameObject* shown = ViewObject(currentDisplayObject)) {
    // Its layout loads again when its turn comes back.
    std::erase_if(offerIdToView, [shown](const auto& entry) { return ViewObject(entry.second) == shown; });
    engine::Destroy(shown);
  }
  currentDisplayObject.reset();
  SaveCyclingState(closed != nullptr ? closed->Config().offerId : std::string());
  for (auto& callback : TakeFocusCallbacks(closed)) callback();
}

void AutoRotatingDisplaysComponent::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  if (!OfferMeetsRequirementsToShow(offer)) return;
  OffersOfType = offers;
  const int32_t p = GetOfferIndexInList(offer.Config().offerId);
  if (!OfferIndexInListIsValid(p)) return;
  // An offer reported again finds the lists of equal length and is not inserted twice.
  if (DisplaysToShow.size() < OffersOfType.size()) {
    DisplaysToShow.insert(DisplaysToShow.begin() + std::min<size_t>(static_cast<size_t>(p), DisplaysToShow.size()),
                          *offer.GetDisplay(displayType));
    // Keeps the index on the offer being shown: with A, C and C current at 1, B arriving at 1
    // moves it to 2. The value -1 is left alone.
    if (currentOfferIndex != -1 && currentOfferIndex >= p) SetCurrentOfferIndex(currentOfferIndex + 1);
  }
  // A first offer, or a second one that makes rotation possible.
  if (CurrentOffer == nullptr || OffersOfType.size() == 2) StartChange(nullptr);
}

void AutoRotatingDisplaysComponent::OnOfferDeactivated(Offer& offer) {
  if (OffersOfType.empty()) return;
  const int32_t p = GetOfferIndexInList(offer.Config().offerId);
  if (p < 0) return;
  OffersOfType.erase(OffersOfType.begin() + p);
  if (p < static_cast<int32_t>(DisplaysToShow.size())) DisplaysToShow.erase(DisplaysToShow.begin() + p);
  const auto cached = offerIdToView.find(offer.Config().offerId);
  if (cached != offerIdToView.end()) {
    engine::GameObject* view = ViewObject(cached->second);
    // The shown one leaves through its exit first.
    if (view != nullptr && view != ViewObject(currentDisplayObject)) engine::Destroy(view);
    offerIdToView.erase(cached);
  }
  const bool wasCurrent = &offer == CurrentOffer;
  // The timer must not start a second change beside the one below, and a lone offer needs no
  // timer.
  if (wasCurrent || OffersOfType.size() <= 1) StopRotation();
  if (wasCurrent) {
    // Back by one, so that the next offer is the one that took its place.
    StartChange([this] { SetCurrentOfferIndex(currentOfferIndex - 1); });
    return;
  }
  // An earlier offer left, so the shown one moved down: with A, B, C and C at 2, losing A makes it
  // 1.
  if (currentOfferIndex != -1 && currentOfferIndex >= p) SetCurrentOfferIndex(currentOfferIndex - 1);
}

}  // namespace Quillon::PromoSystem
