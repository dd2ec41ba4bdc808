#include "lobby/UIFacebookLoginPrizeStartup.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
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
    // The balance updates held back for the prize wait for its payment (a
    // total applied before it would count the prize twice).
    GameManager::HoldUpdatesUntilPaid(HeldBackPrize::SocialLoginPrize, popup);
    popup->onPaid = [] { GameManager::ShownPrizePaid(HeldBackPrize::SocialLoginPrize); };
  }
  UIRoot::AddAcquisitionExtraCallback();
  GameManager::FacebookLoginPrize = -1;
}

ENGINE_REGISTER_TYPE(UIFacebookLoginPrizeStartup, UIStartupElement);
