#pragma once
// One entry of the mode selection page; its texts, badge and colour are scene data.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIGameModeItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfLabel, tfDescr;
  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::ui::Text> tfBadge;
  engine::Ref<engine::ui::Button> button;
  engine::Color descrDisabledColor;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void SetInteractable(bool /*value*/) {}
};
