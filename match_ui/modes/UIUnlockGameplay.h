#pragma once
// The popup that announces a newly unlocked game mode; its play button
// starts multiplayer free kicks from the main page.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIUnlockGameplay : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfUnlockedDescr, tfGameplayName, tfPlay;
  engine::Ref<engine::ui::Button> closeBtn, playBtn;
  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void OnShow(const std::string& title, const std::string& unlockedDescr, const std::string& gameplayName);
  void Signal_OnPlayRelease();
  void Signal_OnContinueRelease();
  void ClosePopupInternal();
  void OnBackButtonAction() { ClosePopupInternal(); }
};
