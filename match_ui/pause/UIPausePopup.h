#pragma once
// The pause popup of a match: continue, the in-match options, and quit,
// which leaves a practice at once, asks before leaving a real match, or ends
// a match the opponent has already left.
//
// Outside multiplayer (practice, tutorial, mini-games) the game clock waits
// while the popup, the quit confirmation or the in-match options reached
// from it are up; a multiplayer match runs on, as the opponent's does.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIPausePopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfOptions, tfQuit, tfMenu;
  bool quit = false;
  bool options = false;
  bool endMatch = false;
  bool configuredForQuit = true;

  // The game clock held for the popup (once, whatever the path back).
  static void HoldGameClock();
  static void ReleaseGameClock();
  // Practice, tutorial or mini-game: the clock stops behind the popup.
  static bool ClockStopsInThisMatch();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void Update() override;
  void ManageBackButton() override { Signal_BtContinueRelease(); }

  void Signal_BtContinueRelease();
  void Signal_BtUnPauseRelease() { Signal_BtContinueRelease(); }
  void Signal_BtOptionsRelease();
  void Signal_BtQuitRelease();
  void Pause();
  void Unpause();
};
