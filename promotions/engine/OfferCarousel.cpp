/*
 * Moves a table between its offers, by arrow or by timed wait, and decides when the next view may
 * take the screen. A move picks an index and asks for views; the view comes back through
 * AddDisplayToScene, which switches it in and calls SaveCyclingState to start the next wait.
 * WaitEnded then opens the gate and moves again. The gate is canCycleStateValue: waits close it,
 * and arrows, ShowOffer and triggered offers open it. After a close, the stored time and the
 * cooldown decide when an automatic offer may open.
 */
#include "promotions/engine/OfferCarousel.h"

#include <climits>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoAnalytics.h"

namespace Quillon::PromoSystem {

// ---------------------------------------------------------------- every carousel

const engine::MessageTable& OfferCarousel::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("ShowNextOffer", &OfferCarousel::ShowNextOffer),
                                           engine::Message("ShowPreviousOffer", &OfferCarousel::ShowPreviousOffer)});
  return table;
}

void OfferCarousel::OnEnable() { Enable(GetComponent<IPromotionComponentManager>()); }

void OfferCarousel::OnDisable() { Disable(); }

// Null when the manager is absent or of another kind, so callers test the result before using it.
IPromotionCyclicTableComponentManager* OfferCarousel::PromotionComponentManager() const {
  return dynamic_cast<IPromotionCyclicTableComponentManager*>(Manager());
}

void OfferCarousel::SendCycleClick() {
  if (CurrentOffer == nullptr) return;
  PromoAnalytics::SendClickEvent(InteractionType::Cycle, CurrentOffer->Config(), GetDisplayName(), displayGenerationType);
}

// Clearing the handle makes a second call harmless, with or without a wait running.
void OfferCarousel::StopWait() {
  if (showDisplayRoutine.valid()) StopRoutine(showDisplayRoutine);
  showDisplayRoutine = {};
}

// ---------------------------------------------------------------- life

void CyclingOfferCarousel::Disable() {
  // While this is set, SaveCyclingState stores the close time and schedules nothing, so a table
  // going away starts no new wait.
  disabling = true;
  UnregisterFromEngine();
  canCycleStateValue = false;
  StopWait();
  CloseDisplay();
  Disabled();
  disabling = false;
}

// ---------------------------------------------------------------- cooldown and turns

std::string CyclingOfferCarousel::CyclingStateKey() const {
  return OfferCycling::CyclingStateKey(promotionComponentName, promotionComponentFamily);
}

void CyclingOfferCarousel::UpdateAutoDisplaysIndexesList() {
  if (!ShowsAutoDisplays()) return;
  autoDisplaysIndexes = OfferCycling::AutoDisplayIndexes(OffersOfType, displayType);
}

// Closes the gate for a table without automatic displays. With such displays but an empty index
// list, the gate keeps its value.
void CyclingOfferCarousel::LoadCyclingState() {
  if (!ShowsAutoDisplays()) {
    canCycleStateValue = false;
    return;
  }
  if (!autoDisplaysIndexes.empty()) ScheduleAutoDisplay();
}

// Only the first index in the list is considered. The gate opens at once when that offer is
// triggered, when no close time is stored or when the cooldown is over; otherwise a wait runs for
// the seconds left.
void CyclingOfferCarousel::ScheduleAutoDisplay() {
  if (autoDisplaysIndexes.empty()) {
    canCycleStateValue = false;
    return;
  }
  const int32_t first = autoDisplaysIndexes.front();
  // A triggered offer skips the cooldown. The index is checked first because the list holds
  // positions, which may no longer fit OffersOfType.
  if (OfferIndexInListIsValid(first) && IsTriggered(OffersOfType[static_cast<size_t>(first)])) {
    IsCurrentDisplayAuto = true;
    canCycleStateValue = true;
    // Only CloseCyclingDisplay sets this flag: the triggered offer then follows the closed one
    // directly. On other paths opening the gate is enough.
    if (closing) GetNextOffer();
    return;
  }
  IsCurrentDisplayAuto = true;
  std::string stored;
  if (!LoadCloseTime(stored)) {
    canCycleStateValue = true;
    return;
  }
  // Closed at 1000 with a cooldown of 300, at 1100 there are 200 seconds left to wait; at 1400 the
  // result is -100 and the gate opens.
  const int64_t left = OfferCycling::CooldownSecondsLeft(stored, CyclingStateKey(), autoCooldownSeconds, Now());
  if (left <= 0) {
    canCycleStateValue = true;
    return;
  }
  canCycleStateValue = false;
  StartWait(static_cast<float>(left));
}

void CyclingOfferCarousel::SaveCyclingState() {
  if (CurrentOffer != nullptr && !disabling) {
    // StartWait overwrites the handle without stopping its routine, so the earlier wait has to end
    // here or both would turn the table.
    StopWait();
    ScheduleTableOfferCycling();
    return;
  }
  canCycleStateValue = false;
  // Stored before scheduling, because ScheduleAutoDisplay reads the close time back to work out
  // the cooldown.
  StoreCloseTime(std::to_string(Now()));
  if (!disabling) ScheduleAutoDisplay();
}

void CyclingOfferCarousel::ScheduleTableOfferCycling() {
  // Below one second the table has no timed turns, and the gate stays as it was.
  if (secondsForOfferCycling < 1) return;
  StartWait(static_cast<float>(secondsForOfferCycling));
  IsCurrentDisplayAuto = false;
  canCycleStateValue = false;
}

// Without an active object no routine starts, and the handle keeps its former value.
void CyclingOfferCarousel::StartWait(float seconds) {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  showDisplayRoutine = StartRoutine(Cycle(seconds));
}

void CyclingOfferCarousel::WaitEnded() {
  // The routine that calls this is at its end. Dropping its handle first keeps a later StopWait,
  // reached through SaveCyclingState, from stopping the routine it runs in.
  showDisplayRoutine = {};
  canCycleStateValue = true;
  if (OffersOfType.empty() || DisplaysToShow.empty()) return;
  currentDirection = nextDisplayDirection;
  // A queued offer was chosen but never placed, so its view is asked for again instead of moving
  // past it.
  if (hasOfferInQueue)
    RequestCurrentDisplay();
  else
    GetNextOffer();
}

// ---------------------------------------------------------------- moving between offers

void CyclingOfferCarousel::RemoveCurrentOfferFromAutoList() {
  OfferCycling::EraseAutoDisplayIndex(autoDisplaysIndexes, currentOfferIndex);
}

void CyclingOfferCarousel::GetPreviousOffer() {
  if (CurrentOffer == nullptr) return;
  // Marking and removing come before the index changes, since the removal uses the current index.
  MarkCurrentOfferAsShown();
  RemoveCurrentOfferFromAutoList();
  currentDirection = previousDisplayDirection;
  // Passed on without a range check: from the first offer this is -1.
  SetCurrentOfferIndex(currentOfferIndex - 1);
  RequestOffersAssets();
}

void CyclingOfferCarousel::RequestCurrentDisplay() {
  // Offers and displays are separate lists, so the index must fit both before the pointer is
  // taken.
  if (OfferIndexInListIsValid(currentOfferIndex) && currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

// With a current offer, steps to the one after it. Without one, an automatic opening takes the
// first automatic index, so {2, 5} opens offer 2.
void CyclingOfferCarousel::GetNextOffer() {
  if (CurrentOffer != nullptr) {
    RemoveCurrentOfferFromAutoList();
    MarkCurrentOfferAsShown();
    SetCurrentOfferIndex(currentOfferIndex + 1);
  } else if (OffersOfType.empty()) {
    // The same value CloseCyclingDisplay uses for having no current offer.
    SetCurrentOfferIndex(INT32_MIN);
  } else if (IsCurrentDisplayAuto) {
    // Without an automatic offer left, the first offer.
    SetCurrentOfferIndex(autoDisplaysIndexes.empty() ? 0 : autoDisplaysIndexes.front());
  } else {
    SetCurrentOfferIndex(currentOfferIndex + 1);
  }
  RequestOffersAssets();
}

void CyclingOfferCarousel::ShowNextOffer() {
  Turn(nextDisplayDirection, &CyclingOfferCarousel::GetNextOffer, &IPromotionCyclicTableComponentManager::OnNextOfferButtonClick);
}

void CyclingOfferCarousel::ShowPreviousOffer() {
  Turn(previousDisplayDirection, &CyclingOfferCarousel::GetPreviousOffer,
       &IPromotionCyclicTableComponentManager::OnPreviousOfferButtonClick);
}

void CyclingOfferCarousel::Turn(DisplayDirection direction, void (CyclingOfferCarousel::*move)(),
                                void (IPromotionCyclicTableComponentManager::*clicked)()) {
  currentDirection = direction;
  // Opened before the move, so the view it asks for passes CanCycle in AddDisplayToScene even
  // during a wait.
  canCycleStateValue = true;
  (this->*move)();
  if (IPromotionCyclicTableComponentManager* manager = PromotionComponentManager()) (manager->*clicked)();
  // Set before the report, because SendCycleClick sends this value.
  displayGenerationType = DisplayGenerationType::Cycle;
  SendCycleClick();
}

// An offer outside the list is refused before anything changes. Otherwise the wait is stopped
// first, so that a pending turn does not replace the offer just opened.
bool CyclingOfferCarousel::ShowOffer(Offer& offer) {
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at < 0) return false;
  StopWait();
  PromotionComponent::ShowOffer(offer);
  SetCurrentOfferIndex(at);
  canCycleStateValue = true;
  RequestOffersAssets();
  return true;
}

// Automatic tables work out their gate again; the others only retry an offer left in the queue
// while nothing is shown.
void CyclingOfferCarousel::Refresh() {
  if (ShowsAutoDisplays()) {
    LoadCyclingState();
    return;
  }
  if (!hasOfferInQueue || IsShowingDisplay() || CurrentOffer == nullptr) return;
  if (CanCycle() && CanShow()) RequestCurrentDisplay();
}

// ---------------------------------------------------------------- views

void CyclingOfferCarousel::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  // A view may arrive after the table has moved on; one that does not belong to the current offer
  // is dropped.
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  engine::GameObject* object = ViewObject(view);
  if (object != nullptr && object == ViewObject(currentDisplayObject)) return;
  if (object == nullptr) {
    engine::Debug::LogError("AddDisplayToScene > null gameObject");
    return;
  }
  if (!CanShow()) return;
  if (!CanCycle()) return;
  IPromotionCyclicTableComponentManager* manager = PromotionComponentManager();
  if (manager == nullptr) {
    // Keeps the offer for later: Refresh or WaitEnded asks for its view again.
    hasOfferInQueue = true;
    return;
  }
  std::any holder = AddFrame(view);
  // When the manager declines the switch, the displayed object, the queue mark and the wait stay
  // as they are.
  if (!manager->SwitchDisplay(holder, currentDirection)) return;
  // Called before currentDisplayObject is replaced, so an override can still reach the outgoing
  // view.
  DisplaySwitched();
  currentDisplayObject = holder;
  PromotionComponent::AddDisplayToScene(view, offerId);
  hasOfferInQueue = false;
  SaveCyclingState();
}

}  // namespace Quillon::PromoSystem

namespace Quillon::PromoSystem {

bool CyclingOfferCarousel::CloseCyclingDisplay() {
  if (CurrentOffer == nullptr || !IsShowingDisplay()) return false;
  closing = true;
  MarkCurrentOfferAsShown();
  // Must come before the index is reset, or the closed offer would stay in the automatic list.
  // Closing offer 0 with {0, 3} leaves {3}, and offer 3 is the next candidate.
  RemoveCurrentOfferFromAutoList();
  IsCurrentDisplayAuto = !autoDisplaysIndexes.empty();
  if (IPromotionCyclicTableComponentManager* manager = PromotionComponentManager()) manager->RemoveTable();
  StopWait();
  SetCurrentOfferIndex(INT32_MIN);
  currentDisplayObject.reset();
  // Without a current offer this stores the close time and may open again at once.
  SaveCyclingState();
  closing = false;
  return true;
}

}  // namespace Quillon::PromoSystem
