/*
 * Pairs a symbol type with an optional text label; Setup changes both together, whereas assigning
 * itemType directly leaves the label with its former text.
 */
#pragma once
// One symbol of a slot-machine reel.

#include <cstdint>
#include <string>

#include "config/records/SpinAndWinData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui


class UISlotItem : public engine::MonoBehaviour {
 public:
  SpinAndWinData::SlotItemType itemType = SpinAndWinData::SlotItemType::ITEM_1;
  engine::Ref<engine::ui::Text> tfLabelTemp;

  static std::string NameOf(SpinAndWinData::SlotItemType type);
  void Setup(SpinAndWinData::SlotItemType type);
  void Fields(engine::FieldVisitor& visitor) override;
};
