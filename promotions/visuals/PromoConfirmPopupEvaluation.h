#pragma once
// Sits on a promotion's buy button and, before the button's action runs, asks
// the player to confirm when its condition holds. The built-in condition warns
// that the season boost would outlast the season.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Quillon::PromoSystem {
class ActionComponent;
}

class PromoConfirmPopupEvaluation : public engine::MonoBehaviour {
 public:
  enum class DefaultConditions : int32_t { None = 0, CheckBoostTime = 1 };

  // ---- scene data ----
  engine::Ref<Quillon::PromoSystem::ActionComponent> actionComponent;
  DefaultConditions condition = DefaultConditions::None;

  // The season boost lasts longer than what is left of the current season.
  static bool BoostOutlastsSeason();

  void Awake() override;
  void Setup(std::function<bool()> conditionToShow);
  void Signal_OnPromoAreaClick() { AskOrRun(); }
  void Signal_OnBuyNowClick() { AskOrRun(); }
  void UserConfirm(bool confirm);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void AskOrRun();
  void Run();

  std::shared_ptr<const std::function<bool()>> conditionToShowConfirmPopup;
};
