#pragma once
// Explains the stats; the level-up popup opens it with its unlock title.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIInfoSkills : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescr;
  bool isTutorial = false;

  void Fields(engine::FieldVisitor& v) override;
  void Setup(bool tutorial);
};
