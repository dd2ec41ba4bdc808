/*
 * Fills an invitation to sign in and carries the player's answer across the panel's exit. Setup
 * writes the texts for one of two reasons, free coins or the friends features, and clears any
 * earlier answer. A press records the choice and starts the exit; OnExitAnimationEnded then acts
 * on it, and the server connection is checked there, not at the press. The login itself runs
 * through a hook, so the panel needs no knowledge of the login page.
 */
#include "social/panels/UIFacebookInviteLoginPanel.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TextPlaceholders.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/WaitHandover.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

using Quillon::Core::ReplacedAll;

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// These texts carry a two-character bullet the panel draws itself.
std::string Unbulleted(const std::string& key) {
  // A text of two characters or fewer gives an empty string. Where the text is the key itself,
  // "fb_login_invite_descr4" comes out as "_login_invite_descr4".
  const std::string text = UIDynamic::LocalizedText(key);
  return text.size() > 2 ? text.substr(2) : std::string();
}

void ReportLoginClick() {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIIncentivizationPopupClick("login");
}

}  // namespace

UIFacebookInviteLoginPanel::Hooks& UIFacebookInviteLoginPanel::hooks() {
  static Hooks h;
  // The comma expression registers the reset handler on the first call and yields true; later
  // calls skip it. The handler empties the hooks, so a callback that captured an object of the
  // previous engine run is not kept past the reset.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIFacebookInviteLoginPanel::Setup(bool freeCoins) {
  forFreeCoins = freeCoins;
  SetText(tfTitle.get(), UIDynamic::LocalizedText(freeCoins ? "get_free_coins" : "fb_login_invite_title"));
  SetText(tfSubTitle.get(), UIDynamic::LocalizedText("fb_login_invite_subtitle"));
  SetText(tfDescr1.get(), Unbulleted("fb_login_invite_descr1"));
  SetText(tfDescr1b.get(), UIDynamic::LocalizedText("fb_login_invite_descr1b"));
  SetText(tfDescr2.get(), Unbulleted("fb_login_invite_descr2"));
  // The last two lines shift with the reason: "descr4" is the third line for free coins and the
  // fourth otherwise. "descr5" is shown whole, without the bullet cut.
  if (freeCoins) {
    SetText(tfDescr3.get(), Unbulleted("fb_login_invite_descr4"));
    SetText(tfDescr4.get(), UIDynamic::LocalizedText("fb_login_invite_descr5"));
  } else {
    SetText(tfDescr3.get(), Unbulleted("fb_login_invite_descr3"));
    SetText(tfDescr4.get(), Unbulleted("fb_login_invite_descr4"));
  }
  SetText(tfUpgrade.get(), UIDynamic::LocalizedText("upgrade_for_free"));
  SetText(tfLoginFacebookBtnLabel.get(), UIDynamic::LocalizedText("login_facebook_upgrade_account"));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the prize reads as 0. With a bonus of 500, each "$" in the text
  // becomes "500".
  const int32_t bonus = config != nullptr ? config->GetFacebookBonusValue() : 0;
  SetText(tfLoginFacebookDescrBtnLabel.get(),
          ReplacedAll(UIDynamic::LocalizedText("menu_login_fb_prize"), "$", std::to_string(bonus)));
  // The same panel can be set up again, so an answer from an earlier showing must not carry over.
  doFacebookLogin = false;
  const PlayerData* player = PlayerData::Instance();
  GameManager::SetFacebookInviteLoginAlreadyShown(player != nullptr ? player->userData.level() : 0);
}

void UIFacebookInviteLoginPanel::Signal_OnCloseRelease() {
  if (exiting) return;
  ReportLoginClick();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide(this, true);
  } else {
    Hide(true);
  }
}

void UIFacebookInviteLoginPanel::Signal_OnLoginWithFacebookRelease() {
  // A login pressed after the close, while the exit plays, is ignored and cannot turn the closing
  // into a login.
  if (exiting) return;
  ReportLoginClick();
  // Set before the hide, so the choice is in place whenever the exit ends.
  doFacebookLogin = true;
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide(this, true);
  } else {
    Hide(true);
  }
}

void UIFacebookInviteLoginPanel::OnExitAnimationEnded() {
  // A login chosen while the server is down is dropped: the panel only closes.
  const ServerConnection* connection = ServerConnection::Instance();
  if (doFacebookLogin && connection != nullptr && connection->IsConnected()) {
    // The wait starts before the hook is called, so it already covers the login's first step.
    WaitHandover::Start(UIWaitConnectionPanel::kSignInWait, WaitGuard::kDefaultDeadline);
    if (hooks().loginWithFacebook) hooks().loginWithFacebook();
    // Written for both reasons: a login for the friends features stores false and so clears a
    // request left by an earlier one.
    GameManager::SendFreeCoinsRequest = forFreeCoins;
  }
  // Cleared whether or not the login started, so a later exit does not act on the same choice
  // again.
  doFacebookLogin = false;
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
}

void UIFacebookInviteLoginPanel::Fields(engine::FieldVisitor& visitor) {
  // The base class's fields go first. The two flags are left out: they are run-time state, not
  // template data.
  UIDynamic::UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfSubTitle", tfSubTitle);
  visitor.Field("tfDescr1", tfDescr1);
  visitor.Field("tfDescr1b", tfDescr1b);
  visitor.Field("tfDescr2", tfDescr2);
  visitor.Field("tfDescr3", tfDescr3);
  visitor.Field("tfDescr4", tfDescr4);
  visitor.Field("tfUpgrade", tfUpgrade);
  visitor.Field("tfLoginFacebookBtnLabel", tfLoginFacebookBtnLabel);
  visitor.Field("tfLoginFacebookDescrBtnLabel", tfLoginFacebookDescrBtnLabel);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("btFacebookLogin", btFacebookLogin);
}

const engine::MessageTable& UIFacebookInviteLoginPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIFacebookInviteLoginPanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnLoginWithFacebookRelease", &UIFacebookInviteLoginPanel::Signal_OnLoginWithFacebookRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(UIFacebookInviteLoginPanel, UIDynamic::UIDynamicPanel);
