#pragma once
// One button of the customise page's group column (skins, hairs, ...): idle,
// hovered, selected or locked (no item of the group for the character), with
// a badge while the group holds new items.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDataRecords.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

class UIEquipmentSlot : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> icon, bgDown, bgUp, bgSel, bgLocked;
  engine::Color iconColor = engine::Color::white();
  engine::Color iconLockedColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Its first child is the badge's text.
  engine::Ref<engine::GameObject> newIndicator;
  EquipmentUIGroups group = EquipmentUIGroups::skins;
  bool selected = false, locked = false, isOver = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void Setup(EquipmentUIGroups newGroup, bool isSelected, bool isLocked, int32_t unlockedLevel);
  void UpdateGfx();
  // A locked button keeps its state.
  void SetSelected(bool value);
  void SetLocked(bool value);
  void UpdateNewIndicator();
  void Signal_OnPressed();
  void Signal_OnOver();
  void Signal_OnOut();
};
