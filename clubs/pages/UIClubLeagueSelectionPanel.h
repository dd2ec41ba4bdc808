#pragma once
// Picks a range of club leagues (any, or a division and every league above
// it) for the club search.

#include <functional>
#include <memory>
#include <vector>

#include "clubs/pages/LeagueSelectionData.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

class ClubLeagueSelectionListAdapter;

class UIClubLeagueSelectionPanel : public UIDynamic::UIDynamicPanel {
 public:
  bool fillingScroller = false;
  engine::RoutineHandle fillScrollerRoutine;
  std::vector<LeagueSelectionData> scrollerEntries;
  engine::Ref<ClubLeagueSelectionListAdapter> leagueSelectionListAdapter;
  LeagueSelectionData selectedLeague;
  std::function<void()> confirmAction;
  // The icon of division d at d - 1.
  std::vector<std::shared_ptr<engine::Sprite>> leagueSprites;

  void Setup(std::function<void()> _confirmAction);
  void SetupScrollerSection();
  void StopFillScrollerRoutine();
  void ScrollToItem(const LeagueSelectionData& leagueData);
  void SelectItem(const LeagueSelectionData& data);
  void Signal_OnConfirmRelease();

  void Show() override;
  void Hide(bool animate) override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine FillScroller();
  void ShowList();
};
