#pragma once
// One of the customise page's three category buttons (style, outfit,
// addon), with the number of new items the category holds.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/shell/UIDataRecords.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIEquipmentCategory : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfCategoryName;
  engine::Ref<engine::ui::Image> icon, bgDown, bgUp, bgSel;
  // Its first child is the badge's text.
  engine::Ref<engine::GameObject> newIndicator;
  EquipmentUICategories cat = EquipmentUICategories::style;
  bool selected = false, isOver = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Finds its parts under "bt/" and shows the category.
  void Init(EquipmentUICategories category);
  // Shows the category's name; the object's own rename stays beside it.
  using engine::MonoBehaviour::SetName;
  void SetName();
  void UpdateGfx();
  void SetSelected(bool value);
  void UpdateNewIndicator();
  void Signal_OnPressed();
  void Signal_OnOver();
  void Signal_OnOut();
};
