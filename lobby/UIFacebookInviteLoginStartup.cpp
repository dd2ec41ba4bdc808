/*
 * Gates and opens the invitation to sign in, requested through a flag on GameManager. Refusals
 * come in two kinds: some clear the flag and drop the request, others leave it set for a later
 * evaluation.
 */
#include "lobby/UIFacebookInviteLoginStartup.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "clubs/pages/UIClubUnlockPopup.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

bool UIFacebookInviteLoginStartup::EvaluateShow() {
  if (!GameManager::ShowFacebookInviteLogin) return false;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const UIClubUnlockPopup* clubUnlock = dynamic != nullptr ? dynamic->GetElement<UIClubUnlockPopup>() : nullptr;
  // The club unlock popup on screen wins, and the invitation is dropped rather than queued behind
  // it.
  if (clubUnlock != nullptr && clubUnlock->gameObject()->activeInHierarchy()) {
    GameManager::ShowFacebookInviteLogin = false;
    return false;
  }
  // Kept for later: the invitation waits for the timed bags' tutorial.
  if (!GameManager::Services().TutorialStateDone("OpenTimedBagsTutorial")) return false;
  const PlayerData* player = PlayerData::Instance();
  // Missing player data counts like a player who is already signed in: the request is dropped.
  if (player == nullptr || player->loginData.realm != PlayerData::Realm::Guest) {
    GameManager::ShowFacebookInviteLogin = false;
    return false;
  }
  // A refusal by the common gate leaves the flag set, so the invitation can still come later.
  return UIStartupElement::EvaluateShow();
}

void UIFacebookInviteLoginStartup::Show() {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIFacebookIncentivizationPopup();
  UIRoot::ShowFacebookInviteLoginPanel(false);
  GameManager::ShowFacebookInviteLogin = false;
}

ENGINE_REGISTER_TYPE(UIFacebookInviteLoginStartup, UIStartupElement);
