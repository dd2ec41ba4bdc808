#include "lobby/UIUpgradeGamePrizeStartup.h"

#include "controller/GameManager.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "engine/TypeRegistry.h"
#include "controller/TutorialManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"

bool UIUpgradeGamePrizeStartup::EvaluateShow() {
  // 0 is a prize too: only a negative amount means none is pending.
  if (GameManager::UpgradeGamePrize < 0 || !TutorialManager::GetStateDone("ShootingRaceTutorial")) return false;
  return UIStartupElement::EvaluateShow();
}

void UIUpgradeGamePrizeStartup::Show() {
  LocalizationManager* texts = LocalizationManager::Instance();
  const std::string title = texts != nullptr ? texts->GetLocaleString("upgrade_prize_title") : "upgrade_prize_title";
  if (UIAcquisitionFeedbackPopup* popup =
          UIRoot::ShowAcquisitionFeedback(title, std::string(), GameManager::UpgradeGamePrize, true, 3, true, false)) {
    // It gives back what the session held of the server's balance: no key, as
    // the next session holds it again.
    popup->grantKind = "upgrade_prize";
  }
  GameManager::UpgradeGamePrize = -1;
  // The balance updates held back for the prize follow its payment: the
  // popup's close asks for them (a total replayed before would count it twice).
}

ENGINE_REGISTER_TYPE(UIUpgradeGamePrizeStartup, UIStartupElement);
