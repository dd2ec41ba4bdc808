#pragma once
// Lists the perk of each ball category.

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIBallsBonusPanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::Image> standardIcon, premiumIcon, vipIcon;
  engine::Ref<engine::ui::Text> standardValue, standardTitle, standardDesc;
  engine::Ref<engine::ui::Text> premiumValue, premiumTitle, premiumDesc;
  engine::Ref<engine::ui::Text> vipValue, vipTitle, vipDesc;

  // Fills the panel, then shows as the base does.
  void Show() override;
  void Fields(engine::FieldVisitor& v) override;
};
