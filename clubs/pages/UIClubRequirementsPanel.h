#pragma once
// Picks the entry requirement of a club (any player, a number of coin
// winnings, or the player's own winnings) and hands it to the opener's
// confirm action.

#include <functional>
#include <vector>

#include "clubs/CorvellClubsRequirementsHandler.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

class ClubRequirementsListAdapter;

class UIClubRequirementsPanel : public UIDynamic::UIDynamicPanel {
 public:
  bool fillingScroller = false;
  engine::RoutineHandle fillScrollerRoutine;
  std::vector<WinningsRequirement> scrollerEntries;
  engine::Ref<ClubRequirementsListAdapter> requirementsListAdapter;
  WinningsRequirement selectedRequirement = DefaultSelection();
  std::function<void()> confirmAction;
  bool canShowUserWinnings = false;

  static WinningsRequirement DefaultSelection() { return {0, WinningsRequirement::WinningType::UsersWinnings, 0}; }

  void Setup(std::function<void()> _confirmAction, bool canSelectUserWinnings);
  // Opened from a tap at `selected`, running `confirm` on a choice; the
  // player's own winnings are a choice only where `userWinnings`. None when
  // it did not open.
  static UIClubRequirementsPanel* Open(engine::Ref<UIClubRequirementsPanel>& remembered, bool userWinnings,
                   const WinningsRequirement& selected, std::function<void()> confirm);
  void SetupScrollerSection();
  void ScrollToItem(const WinningsRequirement& requirement);
  void SelectItem(const WinningsRequirement& data);
  void Reset();
  void StopFillScrollerRoutine();
  void Signal_OnConfirmRelease();

  void Show() override;
  void Hide(bool animate) override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine FillScroller();
  void ShowList();
};
