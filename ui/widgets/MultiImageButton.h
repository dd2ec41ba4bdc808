#pragma once
// A button whose state tint goes to several graphics at once, at full
// strength (no colour multiplier) and on real time.

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class MultiImageButton : public engine::ui::Button {
 public:
  std::vector<engine::Ref<engine::ui::Graphic>> _sourceImages;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;
};
