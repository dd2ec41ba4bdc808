/*
 * Stands between a buy button's click and its ActionComponent. Both click signals enter AskOrRun,
 * which drops the click for an expired offer, runs the action at once when no condition holds, or
 * opens a yes/no panel. The panel's answer returns through UserConfirm, where a yes leads to Run.
 * The condition comes from Awake or Setup, whichever wrote it last.
 */
#include "promotions/visuals/PromoConfirmPopupEvaluation.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/visuals/PromoGfx.h"
#include "rewards/BoostsHandler.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIDynamicManager.h"

using Condition = PromoConfirmPopupEvaluation::DefaultConditions;
ENGINE_REGISTER_ENUM(PromoConfirmPopupEvaluation::DefaultConditions, None, CheckBoostTime);
ENGINE_REGISTER_TYPE(PromoConfirmPopupEvaluation, engine::Behaviour);

bool PromoConfirmPopupEvaluation::BoostOutlastsSeason() {
  const BoostsHandler* boosts = BoostsHandler::Instance();
  CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  // With either manager absent there is nothing to compare, so no question is asked. The
  // comparison below is strict: 3600 against 3600 gives false, 3601 against 3600 gives true.
  if (boosts == nullptr || season == nullptr) return false;
  return boosts->GetDuration("season_boost") > season->GetElapsedTimer();
}

void PromoConfirmPopupEvaluation::Awake() {
  // One condition object for every button that checks the boost.
  static const auto boostTime = std::make_shared<const std::function<bool()>>(&BoostOutlastsSeason);
  // For None the field is left alone, so a condition given to Setup before Awake survives;
  // CheckBoostTime replaces it.
  if (condition == Condition::CheckBoostTime) conditionToShowConfirmPopup = boostTime;
}

void PromoConfirmPopupEvaluation::Setup(std::function<bool()> conditionToShow) {
  // An empty function is stored as null, which AskOrRun reads as no condition.
  conditionToShowConfirmPopup =
      conditionToShow ? std::make_shared<const std::function<bool()>>(std::move(conditionToShow)) : nullptr;
}

void PromoConfirmPopupEvaluation::AskOrRun() {
  // A display may keep an offer on screen after it ended: nothing is bought from it.
  if (PromoGfx::ExpiredFor(*this)) return;
  if (conditionToShowConfirmPopup && (*conditionToShowConfirmPopup)()) {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIYesOrNoPanel* panel = dynamic != nullptr ? dynamic->Show<UIYesOrNoPanel>() : nullptr) {
      // The answer arrives later, when this component may be gone, hence a checked reference
      // instead of a bare this.
      engine::Ref<PromoConfirmPopupEvaluation> self(this);
      panel->Configure("boost_end_soon_title", "boost_end_soon_desc", "", "menu_yes", "menu_no", [self](bool yes) {
        if (self) self->UserConfirm(yes);
      });
      // Leaves the action to the player's answer; without a panel to show, control reaches Run
      // below.
      return;
    }
  }
  Run();
}

void PromoConfirmPopupEvaluation::UserConfirm(bool confirm) {
  if (confirm) Run();
}

void PromoConfirmPopupEvaluation::Run() {
  if (actionComponent) actionComponent->ExecuteAction();
}

void PromoConfirmPopupEvaluation::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("actionComponent", actionComponent);
  v.Field("condition", condition);
}

const engine::MessageTable& PromoConfirmPopupEvaluation::Messages() const {
  using P = PromoConfirmPopupEvaluation;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnPromoAreaClick", &P::Signal_OnPromoAreaClick),
                                           engine::Message("Signal_OnBuyNowClick", &P::Signal_OnBuyNowClick)});
  return table;
}
