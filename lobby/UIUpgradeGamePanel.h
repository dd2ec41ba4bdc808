#pragma once
// Asks the player to update the game: an invitation that can be closed, with
// the prize the update brings, or a demand that cannot when the server
// refuses this client. The update button opens the store page.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UIUpgradeGamePanel : public UIDynamic::UIDynamicPanel {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfPrize, tfBottomDescr;
  engine::Ref<engine::ui::Button> continueBtn, closeBtn;
  engine::Ref<engine::ui::Text> tfContinue;
  engine::Ref<engine::ui::Image> iconProduct;
  engine::Ref<engine::GameObject> iconDanger, iconNoAccess;
  int32_t amount = 0;
  bool isHardCurrency = false;
  int32_t productIdx = -1;
  bool skippable = true;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Setup(bool skippable, const std::string& title, const std::string& descr, const std::string& bottom_descr,
             int32_t amount, bool isGold, int32_t productIdx);
  void Signal_OnCloseRelease();
  void Signal_OnContinueRelease();
  void OnBackButtonAction();
  void ManageBackButton() override { OnBackButtonAction(); }
  void Signal_OnButtonClose() override { Signal_OnCloseRelease(); }

 private:
  void PlaceIcon();
};
