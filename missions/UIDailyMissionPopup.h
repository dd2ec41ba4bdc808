#pragma once
// The daily missions popup: one cell per mission, completed ones first, and a
// single empty-slot cell while a slot is free. Its claim buttons go to the
// missions manager; the list is refilled whenever the missions change.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
namespace RYMissions {
class Mission;
}  // namespace RYMissions
class ReroraMissionProgressBar;

// One cell of the list; an empty slot has no mission.
class ReroraMissionItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDesc, tfPrizeAmount, tfMissionPointsAmount, tfProgress;
  engine::Ref<engine::GameObject> claimRewardGO, descriptionGO, activeMissionGO, emptySlotGO;
  // The empty slot's wait for the next mission.
  engine::Ref<engine::ui::Text> timerShower;
  // Draws the progress (and its text) when the cell has one.
  engine::Ref<ReroraMissionProgressBar> progressBar;
  // Shown for an incomplete mission that may be replaced.
  engine::Ref<engine::GameObject> rerollButtonGO;
  RYMissions::Mission* currentMission = nullptr;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void Setup(RYMissions::Mission* mission);
  void ClaimButtonPressed();
  // Asks first: yes or no for the free replacement, the price for a paid one.
  void RerollButtonPressed();
  // The empty slot's button: buys a mission into the first free slot.
  void BuyNewMission();
  void Update() override;
  RYMissions::Mission* ThisMission() const { return currentMission; }

  // The row's text with every "$" replaced by the goal written with group separators.
  static std::string WithGoal(const std::string& text, uint32_t goal);
};

class UIDailyMissionPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> title, description;
  // The cells in list order; those past the list are hidden.
  std::vector<engine::Ref<ReroraMissionItem>> cells;
  engine::Event<> onPopupClose;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override { Signal_OnBackRelease(); }
  void OnDestroy() override;

  void Signal_OnBackRelease();
  // The manager's missions, completed first, each group by slot id.
  static std::vector<RYMissions::Mission*> GetOrderedMission();
  void SetScroller();
  void OnStatusChanged() { SetScroller(); }
  void UpdateStatus() { SetScroller(); }
  // The interface's sounds, for the cells and the lobby entry.
  static void PlayMissionSound(const std::string& name) { Sound(name, false); }

 private:
  void Unsubscribe();
  engine::EventToken statusToken_ = 0, changedToken_ = 0;
};
