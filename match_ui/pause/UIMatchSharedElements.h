#pragma once
// What the match pages share: the name of the current special-event stage
// in its frame.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIMatchSharedElements : public engine::MonoBehaviour {
 public:
  // Its parent is the name's frame.
  engine::Ref<engine::ui::Text> tfEventStageName;

  void Fields(engine::FieldVisitor& v) override;
  // The frame shows with `show`; an empty `stage` keeps the text it had.
  void SetupEventStageName(bool show, const std::string& stage);
};
