/*
 * Offers the invitation rewards while the pending list has entries and the common gate agrees.
 */
#include "lobby/UIFacebookInviteRewardStartup.h"

#include "controller/GameManager.h"
#include "engine/TypeRegistry.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"

bool UIFacebookInviteRewardStartup::EvaluateShow() {
  if (GameManager::FacebookInviteRewardList.empty()) return false;
  return UIStartupElement::EvaluateShow();
}

void UIFacebookInviteRewardStartup::Show() {
  UIFacebookInviteRewardPanel::ShowFor(GameManager::FacebookInviteRewardList);
  // Emptied after the panel was given the list; the other order would hand it nothing.
  GameManager::FacebookInviteRewardList.clear();
}

ENGINE_REGISTER_TYPE(UIFacebookInviteRewardStartup, UIStartupElement);
