#pragma once
// What the knockout cup's collect popups share: the stage's description,
// the prizes shown and the continue button that closes the popup. Each
// layout (free player, VIP player, VIP prize only) sets it up its own way.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "events/cups/KnockoutCollectItemData.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIKnockoutCollectPopup : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfDescription, tfContinue;
  // One text per prize slot, filled in order ("quantity"); extra prizes are not shown.
  std::vector<engine::Ref<engine::ui::Text>> itemTexts;

  std::string description;
  std::vector<KnockoutCollectItemData> items;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void ManageBackButton() override { Signal_OnContinueRelease(); }
  void Signal_OnContinueRelease();

 protected:
  void Fill(std::string text, std::vector<KnockoutCollectItemData> shown);
};
