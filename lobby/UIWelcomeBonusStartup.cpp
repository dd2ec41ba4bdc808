/*
 * Gives the welcome bonus its turn at start-up only while it is enabled and the player is
 * eligible, and leaves the showing to the bonus manager.
 */
#include "lobby/UIWelcomeBonusStartup.h"

#include "engine/TypeRegistry.h"
#include "rewards/WelcomeBonusManager.h"

bool UIWelcomeBonusStartup::EvaluateShow() {
  const WelcomeBonusManager& bonus = WelcomeBonusManager::Instance();
  if (!bonus.WelcomeBonusEnabled || !bonus.EligibleForWelcomeBonus) return false;
  return UIStartupElement::EvaluateShow();
}

void UIWelcomeBonusStartup::Show() { WelcomeBonusManager::Instance().ShowWelcomeBonus(); }

ENGINE_REGISTER_TYPE(UIWelcomeBonusStartup, UIStartupElement);
