#pragma once
// Offers to continue a lost career mini-game for a price: time, lives, shots
// or a box retry come back once the purchase of "try_again_refill" is
// confirmed. Closing ends the mini-game as lost.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIContinuePlayPanel : public UIDynamic::UIDynamicPanel {
 public:
  enum class LoseReason : int32_t { TimeLimit = 0, LifeLimit = 1, RedBoxDown = 2 };

  static inline LoseReason lastLoseReason = LoseReason::TimeLimit;
  static inline const std::string tryAgainProductId = "try_again_refill";
  // The refill without a career stage.
  static constexpr float kDefaultRefill = 5.0f;

  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfContinueLabel, tfContinueValue, tfCloseLabel;
  engine::Ref<engine::ui::Button> btClose, btContinue;
  engine::Ref<engine::GameObject> lifeInterfaceRoot;
  engine::Ref<engine::ui::Text> extraLifeText;
  engine::Ref<engine::GameObject> timeInterfaceRoot;
  engine::Ref<engine::ui::Text> extraTimeText;
  engine::Ref<engine::GameObject> redBoxInterfaceRoot;
  engine::Ref<engine::ui::Text> extraChanceText;
  // A continue was bought and its refill has not come: a failed purchase or
  // a shop left without buying brings the offer back.
  bool awaitingRefill = false;

  // The refill the current stage gives (whole lives or shots, exact seconds).
  static float RefillValue();
  // What the purchase charges: the configured cost of the product; -1 when none is set.
  static int32_t ChargedPrice();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void SetupLoseReason(int32_t loseReason);
  void SetupUIForGameType(LoseReason loseReason, int32_t amountRefilled, int32_t price);
  void Show() override;
  void Hide(bool animate) override;
  void Update() override;
  void Signal_OnContinueRelease();
  void Signal_OnButtonClose() override;
  void OnBackButtonAction() { Signal_OnButtonClose(); }
  void ManageBackButton() override { Signal_OnButtonClose(); }
  void ClosePopupInternal() override;
  void OnTryAgainRefillProductPurchased();

 private:
  int32_t framesWithoutPurchase_ = 0;
};
