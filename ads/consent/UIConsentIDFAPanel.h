/*
 * Both button signals lead to one private Answer, with true for allowing and false for closing,
 * and the exiting flag covers the time between that answer and the removal.
 */
#pragma once
// The game's own question before the system's tracking-permission dialog.

#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
namespace ui {
class Text;
}
}  // namespace engine

class UIConsentIDFAPanel : public UIScenePanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfConsent;
  // May be unset; the panel then leaves without an exit animation.
  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void OnShow() override;
  void Signal_OnAllowRelease() { Answer(true); }
  void Signal_OnCloseRelease() { Answer(false); }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Answer(bool allowed);
};
