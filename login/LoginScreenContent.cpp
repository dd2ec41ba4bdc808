/*
 * Runs the part of the login screens that both share: showing, filling in the texts, passing on
 * sign-in presses and leaving. Show reopens the input flag, drops any pending page and lets
 * ApplyTexts pick the wording by one teaser switch. Leaving takes two steps joined by pageToGo:
 * GoToPageInternal stores the target and closes the input flag, then TakeFinishedLeave hands the
 * page out once the animator is in its start state. Widgets and singletons are tested for null
 * before use, so a screen without one of them skips that part.
 */
#include "login/LoginScreenContent.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "login/ReroraLoginFlow.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/ReroraFacebook.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIElement.h"

namespace {

// The comma expression lets a variable's initializer do the registration during static
// initialization; the bool only carries it. The reset replaces the hook with an empty function,
// which Show tests before calling.
const bool kHooksReset = (engine::OnEngineReset([] { LoginScreenContent::onLoginEnter = {}; }), true);

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->SetText(value);
}

}  // namespace

int32_t LoginScreenContent::PageExitId() {
  // Hashed on the first call and kept for the comparisons in TakeFinishedLeave.
  static const int32_t id = engine::Animator::StringToHash("Base Layer.LoginPageStart");
  return id;
}

void LoginScreenContent::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("tfLoginInvite", tfLoginInvite);
  visitor.Field("tfLoginFacebookLabel", tfLoginFacebookLabel);
  visitor.Field("tfPlayAsGuestLabel", tfPlayAsGuestLabel);
  visitor.Field("tfLoginFacebookInfo", tfLoginFacebookInfo);
  visitor.Field("cashImg", cashImg);
  visitor.Field("anim", anim);
  visitor.Field("outerPanelCG", outerPanelCG);
  visitor.Field("LoginAppleButton", LoginAppleButton);
  visitor.Field("tfAppleLogin", tfAppleLogin);
}

void LoginScreenContent::Show(bool& forceHideAll) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
    states->ChangeState(StateManagement::State::LoginPage, std::nullopt);
  ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr) {
    connection->keepReconnectionOnShop = false;
    connection->keepReconnectionOnSpinAndWin = false;
  }
  // Raised only when the error on record is not already the no-network one. This has to come
  // before hideAll is worked out below, because that reads whether an error is shown.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable &&
      UINetworkError::NetworkErrorType() != UINetworkError::NetworkErrorTypes::NO_NETWORK) {
    UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes::NO_NETWORK);
  }
  inputEnabled = true;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayOffgameMusic();
  if (engine::Animator* a = anim.get()) {
    a->Play("LoginPageStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  // A page left from an earlier leave would make GoToPageInternal refuse new ones and
  // TakeFinishedLeave report the old one.
  pageToGo.clear();
  if (connection != nullptr) connection->isLoggingIn = true;
  // The caller's flag is read here and cleared on the next line, so a forced hide lasts for one
  // showing.
  const bool hideAll = UIRoot::IsNetworkErrorShown() || forceHideAll;
  forceHideAll = false;
  ApplyTexts();
  if (engine::ui::CanvasGroup* group = outerPanelCG.get()) {
    group->SetAlpha(hideAll ? 0.0f : 1.0f);
    group->SetInteractable(!hideAll);
  }
  if (engine::GameObject* apple = LoginAppleButton.get()) apple->SetActive(ReroraLoginFlow::CanSeeAppleLogin());
  if (onLoginEnter) onLoginEnter();
}

void LoginScreenContent::ApplyTexts() const {
  using UIDynamic::LocalizedText;
  const bool tease = ReroraLoginFlow::TeaseFacebookInLoginPage;
  SetText(tfLoginInvite, LocalizedText("login_facebook_description"));
  SetText(tfLoginFacebookLabel, LocalizedText(tease ? "login_facebook_upgrade_account" : "options_fb_login"));
  SetText(tfPlayAsGuestLabel, LocalizedText(tease ? "continue_as_guest" : "login_play_as_guest"));
  if (tease) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // Without a configuration the prize is 0, and the text then shows the digit 0.
    const int32_t prize = config != nullptr ? config->GetFacebookBonusValue() : 0;
    SetText(tfLoginFacebookInfo, FacebookPrizeText(LocalizedText("menu_login_fb_prize"), prize));
  } else {
    SetText(tfLoginFacebookInfo, LocalizedText("upgrade_info_title"));
  }
  SetText(tfAppleLogin, LocalizedText(tease ? "continue_with_apple" : "sign_in_with_apple"));
  if (engine::GameObject* cash = cashImg.get()) cash->SetActive(tease);
}

std::string LoginScreenContent::FacebookPrizeText(std::string text, int32_t prize) {
  const std::string digits = std::to_string(prize);
  // The search goes on behind the inserted digits. With a prize of 250, "$ + $" becomes "250 + $",
  // the search resumes at index 3, finds the second sign at 6 and gives "250 + 250".
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + digits.size()))
    text.replace(at, 1, digits);
  return text;
}

bool LoginScreenContent::AcceptsPress() const {
  // The first flag belongs to this screen and closes with a leave; the other two come from UIRoot
  // and can block a press while this screen is open.
  return inputEnabled && UIRoot::InputsEnabled() && UIRoot::IsInputValid();
}

void LoginScreenContent::Click() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
}

void LoginScreenContent::LoginWithFacebook() const {
  if (ReroraFacebook::Instance() == nullptr) return;
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithFacebook(true, false);
}

void LoginScreenContent::LoginWithApple() const {
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithApple(true, false);
}

bool LoginScreenContent::GoToPageInternal(const std::string& pageName) {
  // The first leave wins: a second request changes nothing and does not reach GameManager. As the
  // page is stored before GameManager is told, a request made from within that call is refused
  // too.
  if (!pageToGo.empty()) return false;
  pageToGo = pageName;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
  inputEnabled = false;
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
  return true;
}

std::string LoginScreenContent::TakeFinishedLeave() {
  if (pageToGo.empty()) return {};
  const engine::Animator* a = anim.get();
  // Without an animator there is nothing to wait for.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != PageExitId()) return {};
  // The swap empties pageToGo, so a finished leave is reported once and the next call returns an
  // empty string.
  std::string page;
  page.swap(pageToGo);
  return page;
}
