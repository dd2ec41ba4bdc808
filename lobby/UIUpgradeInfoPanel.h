#pragma once
// Information about an upgrade with a shortcut to the skills panel. The main
// page brings it up once the controller marks the information as due; once
// its exit has played it switches itself off, after asking for the skills
// panel when that was the choice.

#include <cstdint>

#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIUpgradeInfoPanel : public UIScenePanel {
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
  void OnShow() override;
  void OnHide() override {}
  void OnBackButtonAction() { Signal_OnCloseRelease(); }
  void Signal_OnCloseRelease();
  void Signal_OnSkillsRelease();
  void ClosePopupInternal();
  void Update() override;
};
