/*
 * Declares a two-way question whose outcomes the caller supplies as callbacks, with the back key
 * counted as the refusal.
 */
#pragma once
// Asks whether the player likes the game before the rate popup.

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

class UIRateIntermediatePopup : public UIDynamic::UIDynamicPopup {
 public:
  std::vector<engine::Ref<engine::GameObject>> AndroidDisabledItems;
  // While false, Answer ignores the buttons and the back key alike.
  bool inputEnabled = true;

  // Has to run before the player can answer: without callbacks an answer merely closes the popup.
  void Setup(std::function<void()> approve, std::function<void()> deny);
  void Signal_OnRateRelease();
  void Signal_OnCancelRelease();
  void OnBackButtonAction() { Signal_OnCancelRelease(); }
  void ManageBackButton() override { OnBackButtonAction(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Answer(const std::function<void()>& behaviour);
  std::function<void()> approveBehaviour;
  std::function<void()> denyBehaviour;
};
