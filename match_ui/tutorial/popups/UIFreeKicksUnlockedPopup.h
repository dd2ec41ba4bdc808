#pragma once
// The dynamic panel of the guided chain that announces free kicks; keep
// playing leads into the keeping lesson (it needs a live connection).

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIFreeKicksUnlockedPopup : public UIDynamic::UIDynamicPanel {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfKeepPlaying;

  bool startTutorial = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void Show() override;
  void ManageBackButton() override;
  void OnExitAnimationEnded() override;

  void Signal_BtQuitRelease();
  void Signal_BtKeepPlayingRelease();
  void OnBackButtonAction() { Signal_BtQuitRelease(); }

 private:
  void HideAnimated();
};
