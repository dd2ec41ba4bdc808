#pragma once
// Explains one stat: what it does, its level and how many cards the next
// level still needs.

#include <cstdint>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Rerora {
class Skill;
}  // namespace Rerora

class UIInfoSingleStatPanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfLevel, tfLevelUpDescr;
  engine::Ref<engine::ui::Image> bgTitle;
  int32_t currSkill = -1;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // The stat of that kind (power 0, accuracy 1, curve 2, gloves 3); an unknown one leaves the panel as it is.
  void Setup(int32_t skill);
  void Setup(const Rerora::Skill& stat);
  void Signal_OnCloseRelease();
};
