#pragma once
// What the carousels of offers share: the arrows' messages, the cycle click,
// their manager, and for the tables that turn by themselves the automatic
// list, the cooldown after a close and the wait before the next turn. Each
// table keeps its own storage of the close time, its own wait and its own
// way of asking for views.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "promotions/engine/IPromotionCyclicTableComponentManager.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

// What all the carousels share.
class OfferCarousel : public engine::MonoBehaviour, public PromotionComponent {
 public:
  int32_t NumberOfDisplays() const override { return -1; }
  IPromotionCyclicTableComponentManager* PromotionComponentManager() const;

  // Bound to the arrows.
  virtual void ShowNextOffer() = 0;
  virtual void ShowPreviousOffer() = 0;

  void OnEnable() override;
  void OnDisable() override;
  const engine::MessageTable& Messages() const override;

 protected:
  void SendCycleClick();
  void StopWait();

  engine::RoutineHandle showDisplayRoutine;
};

// The carousels that turn by themselves.
class CyclingOfferCarousel : public OfferCarousel {
 public:
  bool CanCycle() const { return canCycleStateValue || IsTriggered(CurrentOffer); }
  bool CanAutoCycling() const { return ShowsAutoDisplays() && CanCycle(); }
  bool CanCycleWhileOpened() const { return secondsForOfferCycling > 0 && CanCycle(); }

  // The stored close time: under the family when there is one, else the name.
  std::string CyclingStateKey() const;
  void UpdateAutoDisplaysIndexesList();
  void LoadCyclingState();
  void ScheduleAutoDisplay();
  void ScheduleTableOfferCycling();
  // With an offer shown, the turn after it is scheduled; without, the close
  // time is stored and the next automatic offer scheduled.
  void SaveCyclingState();
  const std::vector<int32_t>& AutoDisplaysIndexes() const { return autoDisplaysIndexes; }
  bool CanCycleStateValue() const { return canCycleStateValue; }

  void ShowNextOffer() override;
  void ShowPreviousOffer() override;
  // Opens on `offer`, the wait stopped and the gate open.
  bool ShowOffer(Offer& offer) override;
  // Stops the wait and closes the display; what the table made goes in Disabled.
  void Disable() override;
  void Refresh() override;
  // Places the current offer's view through the manager once the table may show it.
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;

  // Scene data.
  int32_t secondsForOfferCycling = 0;
  DisplayDirection previousDisplayDirection = DisplayDirection::FromLeft;
  DisplayDirection nextDisplayDirection = DisplayDirection::FromRight;

  // State.
  DisplayDirection currentDirection = DisplayDirection::FromRight;

 protected:
  // The close time as stored; false when none is.
  virtual bool LoadCloseTime(std::string& stored) const = 0;
  virtual void StoreCloseTime(const std::string& time) = 0;
  virtual int64_t Now() const = 0;
  // Waits `seconds`, then calls WaitEnded.
  virtual engine::Routine Cycle(float seconds) = 0;
  // The views around the new current offer.
  virtual void RequestOffersAssets() = 0;
  // The current offer's view took the screen.
  virtual void DisplaySwitched() {}
  // The table was disabled, its display closed: what it made for that display goes.
  virtual void Disabled() {}

  void StartWait(float seconds);
  // The wait is over: the gate opens and the table turns.
  void WaitEnded();
  void RemoveCurrentOfferFromAutoList();
  void GetPreviousOffer();
  // An arrow's move: the direction, the move, the manager told, the click reported.
  void Turn(DisplayDirection direction, void (CyclingOfferCarousel::*move)(),
            void (IPromotionCyclicTableComponentManager::*clicked)());
  void GetNextOffer() override;
  void RequestCurrentDisplay();
  // Takes the shown offer off the screen and stores the close time; false
  // when nothing was shown.
  bool CloseCyclingDisplay();

  bool canCycleStateValue = false;
  std::vector<int32_t> autoDisplaysIndexes;
  bool closing = false;
};

}  // namespace Quillon::PromoSystem
