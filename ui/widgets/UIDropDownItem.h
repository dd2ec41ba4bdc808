/*
 * Declares an entry that knows its drop-down and its index there, so that a click can be passed on
 * as a plain number.
 */
#pragma once
// One entry of a drop-down list.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// Declared, not included: UIDropDown.h likewise only declares the item class, so neither header
// needs the other.
class UIDropDown;

class UIDropDownItem : public engine::MonoBehaviour {
 public:
  engine::Ref<UIDropDown> dropdown;
  // Sent to the drop-down on a click, so it must match the entry's place in the list.
  int32_t idx = 0;
  engine::Ref<engine::ui::Text> tfLabel;
  engine::Ref<engine::GameObject> checkGo;
  std::string valueStr;

  void Setup(const std::string& str, const std::string& value);
  void SetSelected(bool value);
  std::string GetText() const;
  const std::string& GetValueStr() const { return valueStr; }
  void Signal_OnItemClick();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
