#pragma once
// Asks before a running match or practice is left; holds the pause state
// while it is up.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIQuitConfirmPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfDescr, tfQuit, tfKeepPlaying, tfTitle;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override { Signal_BtKeepPlayingRelease(); }

  void Signal_BtKeepPlayingRelease();
  void Signal_BtUnPauseRelease() { Signal_BtKeepPlayingRelease(); }
  void Signal_BtQuitRelease();
  void OnBackButtonAction() { Signal_BtKeepPlayingRelease(); }
  // For the popup's animations only: the game clock stops and restarts.
  void Pause();
  void Unpause();
};
