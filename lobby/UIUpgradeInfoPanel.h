#pragma once
// Information about an upgrade with a shortcut to the skills panel. Nothing
// in the game opens it yet; once its exit has played with the skills choice,
// the skills panel is asked for once.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIUpgradeInfoPanel : public engine::MonoBehaviour {
 public:
  static int32_t pageExitId();

  engine::Ref<engine::ui::Text> tfTitle, tfMessage;
  engine::Ref<engine::ui::Button> btSkills;
  engine::Ref<engine::ui::Text> tfSkillsBtnLabel;
  engine::Ref<engine::Animator> anim;
  bool exiting = false;
  bool showSkillsPanel = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnShow();
  void OnHide() {}
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void Signal_OnCloseRelease();
  void Signal_OnSkillsRelease();
  void ClosePopupInternal();
  void Update() override;
};
