#pragma once
// A carousel of offers: one offer's view at a time, with next and previous
// arrows, a row of dots marking the current offer, a periodic turn to the
// next offer while it is open, and automatic opening for offers that show
// themselves once a cooldown since the last close has passed (kept across
// restarts). Its manager places the arrows, dots and views.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/engine/IPromotionCyclicTableComponentManager.h"
#include "promotions/engine/PromotionComponent.h"

namespace engine {
class GameObject;
}

namespace Quillon::PromoSystem {

class CyclicTable : public engine::MonoBehaviour, public PromotionComponent {
 public:
  // Queries.
  int32_t NumberOfDisplays() const override { return -1; }
  bool CanCycle() const { return canCycleStateValue || IsTriggered(CurrentOffer); }
  bool CanAutoCycling() const { return ShowsAutoDisplays() && CanCycle(); }
  bool CanCycleWhileOpened() const { return secondsForOfferCycling > 0 && CanCycle(); }
  bool CanShow() const override;
  IPromotionCyclicTableComponentManager* PromotionComponentManager() const;

  // Bound to the arrows.
  void ShowNextOffer();
  void ShowPreviousOffer();

  // IPromotionComponent
  void OnRegister(const std::vector<Offer*>& offers) override;
  void OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) override;
  void OnOfferDeactivated(Offer& offer) override;
  bool ShowOffer(Offer& offer) override;

  void Enable(IPromotionComponentManager* manager) override;
  void Disable() override;
  void Refresh() override;
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;
  void CloseDisplay() override;

  // The stored close time: under the family when there is one, else the name.
  std::string CyclingStateKey() const;
  void UpdateAutoDisplaysIndexesList();
  void SetupAssets();
  void LoadCyclingState();
  void ScheduleAutoDisplay();
  void SaveCyclingState(const std::string& lastShownOfferId);
  void ScheduleTableOfferCycling();
  // Waits `seconds` of real time, then opens the gate and turns.
  engine::Routine Cycle(float seconds);
  void RequestSurroundingOffersAssets();
  void UpdateArrows();
  void UpdateDots();

  const std::vector<int32_t>& AutoDisplaysIndexes() const { return autoDisplaysIndexes; }
  bool CanCycleStateValue() const { return canCycleStateValue; }
  bool WaitRunning() const { return showDisplayRoutine.valid(); }
  const std::vector<engine::Ref<engine::GameObject>>& Dots() const { return dots; }
  int32_t SelectedDotIndex() const { return selectedDotIndex; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Scene data.
  int32_t secondsForOfferCycling = 0;
  // Objects the table copies (kept inactive in the scene); both of a pair are
  // needed for arrows, and for dots.
  engine::Ref<engine::GameObject> nextOfferArrowTemplate, previousOfferArrowTemplate;
  engine::Ref<engine::GameObject> dotTemplate, selectedDotTemplate;
  DisplayDirection previousDisplayDirection = DisplayDirection::FromLeft;
  DisplayDirection nextDisplayDirection = DisplayDirection::FromRight;
  uint32_t dotMargin = 25;

  // State.
  engine::Ref<engine::GameObject> nextOfferArrow, previousOfferArrow;
  engine::Ref<engine::GameObject> dotsPanel;
  DisplayDirection currentDirection = DisplayDirection::FromRight;

 protected:
  void GetNextOffer() override;

 private:
  void GetPreviousOffer();
  void RemoveCurrentOfferFromAutoList();
  void StartWait(float seconds);
  void StopWait();
  void SendCycleClick();
  void RequestCurrentDisplay();
  void AddMissingDots(float selectedWidth, float dotWidth);
  void ExchangeSelectedDot();
  void SizeDotsRow(float selectedWidth, float dotWidth);
  void DestroyDots();

  engine::RoutineHandle showDisplayRoutine;
  bool canCycleStateValue = false;
  std::vector<int32_t> autoDisplaysIndexes;
  bool closing = false;
  std::vector<engine::Ref<engine::GameObject>> dots;
  int32_t selectedDotIndex = 0;
};

}  // namespace Quillon::PromoSystem
