#pragma once
// Explains the three ball stats.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIInfoBalls : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfAccuracy, tfAccuracyDescr, tfCurve, tfCurveDescr, tfPower, tfPowerDescr;

  // Fills the texts, then shows as the base does.
  void Show() override;
  void Fields(engine::FieldVisitor& v) override;
};
