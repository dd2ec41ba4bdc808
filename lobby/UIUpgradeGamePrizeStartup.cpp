#include "lobby/UIUpgradeGamePrizeStartup.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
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
    // The balance updates held back for the prize wait for its payment (a
    // total applied before it would count the prize twice).
    GameManager::HoldUpdatesUntilPaid(HeldBackPrize::UpgradePrize, popup);
    popup->onPaid = [] { GameManager::ShownPrizePaid(HeldBackPrize::UpgradePrize); };
  }
  GameManager::UpgradeGamePrize = -1;
}

ENGINE_REGISTER_TYPE(UIUpgradeGamePrizeStartup, UIStartupElement);
