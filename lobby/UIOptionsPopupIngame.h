#pragma once
// The small sound-and-music popup opened from the pause popup; holds the
// pause state until its exit has played.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
class UIToggleObjectSwapper;

class UIOptionsPopupIngame : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfAudio, tfMusic;
  engine::Ref<UIToggleObjectSwapper> audioToggle, musicToggle;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // Its own close: the element on top may be another one.
  void Signal_OnButtonClose() override;
  void Show() override;
  void OnExitAnimationEnded() override;
  void Signal_OnAudioSwitch(bool isOn);
  void Signal_OnMusicSwitch(bool isOn);
};
