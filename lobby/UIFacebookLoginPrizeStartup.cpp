#include "lobby/UIFacebookLoginPrizeStartup.h"

#include "controller/GameManager.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"

bool UIFacebookLoginPrizeStartup::EvaluateShow() {
  // 0 is a prize too: only a negative amount means none is pending.
  if (GameManager::FacebookLoginPrize < 0) return false;
  return UIStartupElement::EvaluateShow();
}

void UIFacebookLoginPrizeStartup::Show() {
  if (UIAcquisitionFeedbackPopup* popup =
          UIRoot::ShowAcquisitionFeedback(UIDynamic::LocalizedText("gift_facebook_login_title"), std::string(),
                                          GameManager::FacebookLoginPrize, true, 0, true, false)) {
    // It gives back what the session held of the server's balance: no key, as
    // the next session holds it again.
    popup->grantKind = "social_login_prize";
  }
  UIRoot::AddAcquisitionExtraCallback();
  GameManager::FacebookLoginPrize = -1;
  // The balance updates held back for the prize follow its payment: the
  // popup's close asks for them (a total replayed before would count it twice).
}

ENGINE_REGISTER_TYPE(UIFacebookLoginPrizeStartup, UIStartupElement);
