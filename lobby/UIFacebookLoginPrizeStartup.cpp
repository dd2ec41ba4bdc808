#include "lobby/UIFacebookLoginPrizeStartup.h"

#include "controller/GameManager.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"

bool UIFacebookLoginPrizeStartup::EvaluateShow() {
  // 0 is a prize too: only a negative amount means none is pending.
  if (GameManager::FacebookLoginPrize < 0) return false;
  return UIStartupElement::EvaluateShow();
}

void UIFacebookLoginPrizeStartup::Show() {
  UIRoot::ShowAcquisitionFeedback(UIDynamic::LocalizedText("gift_facebook_login_title"), std::string(),
                                  GameManager::FacebookLoginPrize, true, 0, true, false);
  UIRoot::AddAcquisitionExtraCallback();
  GameManager::FacebookLoginPrize = -1;
  // The balance updates held back for the prize follow it.
  GameManager::CheckUserInfoUpdateDataDelayed();
}

ENGINE_REGISTER_TYPE(UIFacebookLoginPrizeStartup, UIStartupElement);
