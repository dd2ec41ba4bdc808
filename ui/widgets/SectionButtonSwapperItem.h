#pragma once
// A section-bar button whose looks come from the ButtonStateSwapper on the
// same object: the swapper hears only real changes of enabled and selected.

#include "ui/widgets/SectionBarItem.h"
#include "engine/Ref.h"
#include "ui/widgets/ButtonStateSwapper.h"

class SectionButtonSwapperItem : public SectionBarItem {
 public:
  engine::Ref<ButtonStateSwapper> buttonState;

  void Setup(int32_t index) override;
  void SetSelected(bool selected) override;
  void SetEnabled(bool enabled) override;
  void Fields(engine::FieldVisitor& v) override;
};
