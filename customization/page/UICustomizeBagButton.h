#pragma once
// The customise page's bag-shop button, with the number of bags the player
// holds on its badge.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UICustomizeBagButton : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> tfMore, tfBadgeLabel;
  engine::Ref<engine::GameObject> badgeGo, raysRoot;
  engine::Ref<engine::ui::Button> button;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // The standard and promotion bags the player holds (not legendary, timed or tutorial ones).
  static int32_t OwnedBagsCount();
  void Setup();
  void SetInteractable(bool value);
  void UpdateStatus() {}
  void Signal_OnPressed();
};
