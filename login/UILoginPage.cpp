/*
 * Connects the login page to the login flow and to offline play. The page's enter event shows the
 * shared content, and the buttons start a login through that content or, for a guest, directly on
 * the flow. Page changes are not immediate: the content runs the leave, and Update goes to the new
 * page once it is finished. Offline play skips the server and prepares the player's record from
 * stored data.
 */
#include "login/UILoginPage.h"

#include "config/ConfigurationManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

engine::Ref<UILoginPage> g_instance;
// Both the flag and the instance reference are static, so they are cleared on an engine reset to
// keep the next run from starting with old values.
const bool kReset = (engine::OnEngineReset([] {
                       UILoginPage::forceHideAll = false;
                       g_instance = {};
                     }),
                     true);

}  // namespace

UILoginPage* UILoginPage::Instance() { return g_instance.get(); }

void UILoginPage::Awake() {
  g_instance = engine::Ref<UILoginPage>(this);
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The handlers capture this, so the tokens are kept for OnDestroy to unsubscribe; otherwise
    // the page could call into a destroyed object.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UILoginPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // Cleared only if it still points here: when a newer page has already registered itself in
  // Awake, destroying the old one must not drop it.
  if (g_instance.get() == this) g_instance = {};
}

void UILoginPage::OnShow(UIPage* /*page*/) { content.Show(forceHideAll); }

void UILoginPage::OnBtFacebookLoginRelease() {
  if (!content.AcceptsPress()) return;
  LoginScreenContent::Click();
  content.LoginWithFacebook();
}

void UILoginPage::OnBtAppleLoginRelease() {
  if (!content.AcceptsPress()) return;
  LoginScreenContent::Click();
  content.LoginWithApple();
}

void UILoginPage::OnBtGuestLoginRelease() {
  if (!content.AcceptsPress()) return;
  // Written first: the connection panel reads it when the session is ready,
  // whatever the login then does.
  RYPlayerPref::PlayerPrefWrapper::SaveSharedInt(PP_LOGIN_GUEST_REQUESTED, 1);
  LoginScreenContent::Click();
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginAsGuest();
}

void UILoginPage::OnBtOfflineRelease() {
  // Offline play stays possible while the interface holds its input back.
  if (!content.inputEnabled) return;
  LoginScreenContent::Click();
  // This only begins the leave; the page itself changes in a later Update, after the offline setup
  // below has run.
  GoToPageInternal("MainPage");
  SetUpOfflinePlay();
}

void UILoginPage::SetUpOfflinePlay() {
  if (PlayerData* player = PlayerData::Instance()) {
    const auto* flow = Quillon::RYLoginFlow::LoginFlow::Instance();
    const auto* persistence = flow != nullptr ? flow->GetPersistence() : nullptr;
    const auto& token = ReroraRyLoginFlow::LoginServices::remoteNotificationToken;
    // Starting from a fresh record drops the tokens and realm of an earlier login. The guest token
    // is then taken from storage, or left empty when there is no flow or persistence.
    player->loginData = PlayerData::LoginData{};
    player->loginData.realm = PlayerData::Realm::Guest;
    player->loginData.push_notification_token = token ? token() : std::string();
    player->loginData.authentication_token = persistence != nullptr ? persistence->Data().GuestToken : std::string();
    player->loginData.offlineMode = true;
    // Called last, once the login data is complete and marked offline.
    player->initializeForOffline();
  }
  if (ConfigurationManager* config = ConfigurationManager::Instance()) config->InitializeCharacterCustomizationManager();
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->ReadPlayerDataFromPrefs(true);
  UIRoot::RemovePanelsOfflineMode();
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
  UIRoot::ActivateAlphaBG(false);
}

void UILoginPage::Update() {
  // Asked every frame; the name is empty until a leave has finished.
  const std::string page = content.TakeFinishedLeave();
  if (!page.empty()) UIManager::GoToPage(page);
}

void UILoginPage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  content.Fields(visitor);
}

const engine::MessageTable& UILoginPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnBtFacebookLoginRelease", &UILoginPage::OnBtFacebookLoginRelease),
       engine::Message("OnBtAppleLoginRelease", &UILoginPage::OnBtAppleLoginRelease),
       engine::Message("OnBtGuestLoginRelease", &UILoginPage::OnBtGuestLoginRelease),
       engine::Message("OnBtOfflineRelease", &UILoginPage::OnBtOfflineRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(UILoginPage, engine::Component);
