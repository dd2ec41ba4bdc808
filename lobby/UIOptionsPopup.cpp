/*
 * Fills, shows and closes the lobby's options panel and answers its buttons and switches. Show
 * copies the current settings into the toggles and restarts the fill routine, which writes the
 * localized texts and decides which rows are visible; a language change or new player data runs
 * that fill again. The handlers are reached by name through the message table and act on the audio
 * manager, the stored preferences, the login flow or the hooks. Friend-status switches change
 * local state at once, but the server hears of them in Hide, which compares the toggles with the
 * values remembered by Show.
 */
#include "lobby/UIOptionsPopup.h"

#include "lobby/UIMainPage.h"

#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/ActivePageMessage.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UICredits.h"
#include "login/ReroraLoginFlow.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Takes a localization key, not finished text. A text missing from the layout is skipped, so
// callers pass their refs without testing them.
void SetText(engine::ui::Text* text, const std::string& key) {
  if (text != nullptr) text->SetText(lobby::Localized(key));
}

// Compares with the object's own flag, not with its visibility in the hierarchy, so a hidden
// parent does not matter and SetActive runs just on a real change.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void SetToggle(UIToggleObjectSwapper* toggle, bool on) {
  if (toggle != nullptr) toggle->SetIsOn(on);
}

// A missing toggle reads as off, which Hide relies on when it compares the switches.
bool ToggleOn(const UIToggleObjectSwapper* toggle) { return toggle != nullptr && toggle->IsOn(); }

// The toggles' own labels: "gfxOn/on" and "gfxOff/off" under each.
void LabelToggle(UIToggleObjectSwapper* toggle) {
  if (toggle == nullptr) return;
  engine::Transform* root = toggle->gameObject()->transform();
  for (const auto& [path, key] : {std::pair{"gfxOn/on", "button_on"}, std::pair{"gfxOff/off", "button_off"}}) {
    // Either child may be missing: Find's null then becomes a null text, which SetText ignores,
    // and the loop still tries the other label.
    engine::Transform* child = root->Find(path);
    engine::ui::Text* text = child != nullptr ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    SetText(text, key);
  }
}

AudioManager* Audio() { return GameAudioManager::Instance(); }

// No connection object counts as not connected, so the popup can be filled before one exists.
bool Connected() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->IsConnected();
}

// Facebook is the one realm that counts here. A guest, another realm or absent player data all
// give false, and the login row is shown instead of the logged-in one.
bool SocialSignedIn() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

// Goes through the dynamic panel manager rather than calling Hide on the object directly; without
// a manager nothing happens.
void HideSelf() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIOptionsPopup>(true);
}

// The page change is requested first and GameManager is told afterwards; the page change still
// happens when there is no GameManager.
void GoToLoginPage() {
  UIManager::GoToPage("LoginPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("LoginPage", false);
}

}  // namespace

// One set of hooks for the whole program, created at the first call, so other areas can bind
// theirs before any popup exists. A hook may be unbound, which is why callers test it before
// calling it.
UIOptionsPopup::Hooks& UIOptionsPopup::hooks() {
  static Hooks instance;
  return instance;
}

// Hands each ref to the visitor under a string equal to the member's name, after the base class's
// own fields. The strings are separate from the identifiers: renaming a member does not rename its
// string, and a new ref has to be added here as well to be visited.
void UIOptionsPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("btBack", btBack);
  v.Field("scrollerRectTransform", scrollerRectTransform);
  v.Field("tfTitle", tfTitle);
  v.Field("audioToggle", audioToggle);
  v.Field("musicToggle", musicToggle);
  v.Field("powerBarToggle", powerBarToggle);
  v.Field("AccountNotConnectedPanel", AccountNotConnectedPanel);
  v.Field("tfPrivacy", tfPrivacy);
  v.Field("tfPrivacyBtnLabel", tfPrivacyBtnLabel);
  v.Field("tfTermsAndConditions", tfTermsAndConditions);
  v.Field("tfTermsAndConditionsBtnLabel", tfTermsAndConditionsBtnLabel);
  v.Field("targetAdsRow", targetAdsRow);
  v.Field("tfTargetAds", tfTargetAds);
  v.Field("tfTargetAdsAllow", tfTargetAdsAllow);
  v.Field("tfTargetAdsDontAllow", tfTargetAdsDontAllow);
  v.Field("targetAdsToggle", targetAdsToggle);
  v.Field("SettingsPanel", SettingsPanel);
  v.Field("InfoPanel", InfoPanel);
  v.Field("creditsRow", creditsRow);
  v.Field("oddsInfoRow", oddsInfoRow);
  v.Field("languageRow", languageRow);
  v.Field("tfLeftRightLabel", tfLeftRightLabel);
  v.Field("tfStrikerLeft", tfStrikerLeft);
  v.Field("tfStrikerRight", tfStrikerRight);
  v.Field("LeftRightToggle", LeftRightToggle);
  v.Field("tfAccountTitleNotConnected", tfAccountTitleNotConnected);
  v.Field("tfConnectNotConnected", tfConnectNotConnected);
  v.Field("tfConnectBtnLabelNotConnected", tfConnectBtnLabelNotConnected);
  v.Field("tfAccountTitleLogged", tfAccountTitleLogged);
  v.Field("tfLogoutFb", tfLogoutFb);
  v.Field("tfLoginFb", tfLoginFb);
  v.Field("tfLogoutFbBtnLabel", tfLogoutFbBtnLabel);
  v.Field("tfLoginFbBtnLabel", tfLoginFbBtnLabel);
  v.Field("tfMoreGames", tfMoreGames);
  v.Field("tfMoreGamesBtnLabel", tfMoreGamesBtnLabel);
  v.Field("restorePurchasesGo", restorePurchasesGo);
  v.Field("tfRestorePurchases", tfRestorePurchases);
  v.Field("tfRestorePurchasesBtnLabel", tfRestorePurchasesBtnLabel);
  v.Field("tfSettings", tfSettings);
  v.Field("tfLanguage", tfLanguage);
  v.Field("tfLanguageBtnLabel", tfLanguageBtnLabel);
  v.Field("tfAudio", tfAudio);
  v.Field("tfMusic", tfMusic);
  v.Field("tfInfoTitle", tfInfoTitle);
  v.Field("tfCredits", tfCredits);
  v.Field("tfOddsInfo", tfOddsInfo);
  v.Field("tfCreditsBtnLabel", tfCreditsBtnLabel);
  v.Field("tfOddsInfoBtnLabel", tfOddsInfoBtnLabel);
  v.Field("tfUserId", tfUserId);
  v.Field("tfUserIdLabel", tfUserIdLabel);
  v.Field("tfVersionLabel", tfVersionLabel);
  v.Field("tfVersion", tfVersion);
  v.Field("tfPowerbarPlacement", tfPowerbarPlacement);
  v.Field("tfPowerbarPlacementLeft", tfPowerbarPlacementLeft);
  v.Field("tfPowerbarPlacementRight", tfPowerbarPlacementRight);
  v.Field("tfShootAndMoveLabel", tfShootAndMoveLabel);
  v.Field("shootAndMoveToggle", shootAndMoveToggle);
  v.Field("receiveFriendsStatusToggle", receiveFriendsStatusToggle);
  v.Field("sendMyOnlineStatusToggle", sendMyOnlineStatusToggle);
  v.Field("tfreceiveFriendsStatusToggle", tfreceiveFriendsStatusToggle);
  v.Field("tfsendMyOnlineStatusToggle", tfsendMyOnlineStatusToggle);
  v.Field("AppleSignIn", AppleSignIn);
  v.Field("AppleSignedIn", AppleSignedIn);
  v.Field("FacebookLogin", FacebookLogin);
  v.Field("FacebookLoggedIn", FacebookLoggedIn);
  v.Field("LogoutRow", LogoutRow);
  v.Field("verticalLayout", verticalLayout);
}

const engine::MessageTable& UIOptionsPopup::Messages() const {
  using P = UIOptionsPopup;
  // Built once, on the first call, and shared by all instances. It is chained to the base panel's
  // table, so the base's messages stay reachable. A handler is found by its string, so a new one
  // needs an entry here besides its declaration.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
       engine::Message("Signal_LoginFacebook", &P::Signal_LoginFacebook),
       engine::Message("Signal_LogoutFacebook", &P::Signal_LogoutFacebook),
       engine::Message("Signal_LoginApple", &P::Signal_LoginApple),
       engine::Message("Signal_Connect", &P::Signal_Connect),
       engine::Message("Signal_LogoutGuest", &P::Signal_LogoutGuest),
       engine::Message("Signal_MoreGames", &P::Signal_MoreGames),
       engine::Message("Signal_OnInfoRelease", &P::Signal_OnInfoRelease),
       engine::Message("Signal_OnPrivacyRelease", &P::Signal_OnPrivacyRelease),
       engine::Message("Signal_OnTermsAndConditionsRelease", &P::Signal_OnTermsAndConditionsRelease),
       engine::Message("Signal_RestorePurchases", &P::Signal_RestorePurchases),
       engine::Message("Signal_DeleteAccount", &P::Signal_DeleteAccount),
       engine::Message("Signal_Credits", &P::Signal_Credits),
       engine::Message("Signal_Language", &P::Signal_Language),
       engine::Message("Signal_OnAudioSwitch", &P::Signal_OnAudioSwitch),
       engine::Message("Signal_OnMusicSwitch", &P::Signal_OnMusicSwitch),
       engine::Message("Signal_OnTargetAdsSwitch", &P::Signal_OnTargetAdsSwitch),
       engine::Message("ToggleSetRightOrLeftPosition", &P::ToggleSetRightOrLeftPosition),
       engine::Message("ToggleReceiveFriendStatus", &P::ToggleReceiveFriendStatus),
       engine::Message("ToggleSendMyStatus", &P::ToggleSendMyStatus),
       engine::Message("ToggleActivateServerTargetsLogic", &P::ToggleActivateServerTargetsLogic),
       engine::Message("OnChangeLanguage", &P::OnChangeLanguage),
       engine::Message("OnPlayerDataReceived", &P::OnPlayerDataReceived),
       engine::Message("DisableElementsForFPS", &P::DisableElementsForFPS),
       engine::Message("ReEnableElementsForFPS", &P::ReEnableElementsForFPS)});
  return table;
}

void UIOptionsPopup::Show() {
  if (!uiManager) uiManager = UIManager::Instance();
  // Undoes a DisableElementsForFPS that may have hidden the scroller while the popup was last
  // open.
  ReEnableElementsForFPS();
  RestartFillData();
  const AudioManager* audio = Audio();
  // The audio manager's live state decides these two toggles, not a stored preference; without a
  // manager both show off.
  SetToggle(audioToggle.get(), audio != nullptr && audio->SoundsEnabled);
  SetToggle(musicToggle.get(), audio != nullptr && audio->MusicsEnabled);
  // Signal_OnBackRelease disables the button when it closes the popup, so a reopened popup would
  // otherwise have a dead back button.
  if (btBack) btBack->SetInteractable(true);
  SetToggle(powerBarToggle.get(), Prefs::GetSharedInt("PowerBarOnRight", 0) == 1);
  SetToggle(shootAndMoveToggle.get(), Prefs::GetSharedInt("ShootAndMove", 0) == 1);
  SetToggle(receiveFriendsStatusToggle.get(), GameManager::ReceiveFriendsOnlineStatusEnabled);
  // Remembers the value at opening. Hide compares the toggle with it to decide whether the server
  // has to be told.
  receiveStatusToggleAtEnable = GameManager::ReceiveFriendsOnlineStatusEnabled;
  SetToggle(sendMyOnlineStatusToggle.get(), GameManager::SendMyOnlineStatusEnabled);
  sendMyStatusToggleAtEnable = GameManager::SendMyOnlineStatusEnabled;
  // On means a stored 0. With nothing stored the default -1 is read, which shows off, just as a
  // stored 1 does.
  SetToggle(LeftRightToggle.get(), Prefs::GetSharedInt("shot_pos", -1) == 0);
  checkIfEnterFinished = true;
  // Cleared for the coming close; a value left over from the last one would make Hide skip its
  // OnStartRemoveBigPanel message.
  startRemoveMsgSent = false;
  UpdateTargetAds();
  // The active page gets both the appearing and the appeared message within this one call, with
  // the visit report between them, before the base class shows the panel.
  UIDynamic::SendToActivePage("OnBigPanelAppearing");
  if (hooks().report) hooks().report("options");
  UIDynamic::SendToActivePage("OnBigPanelAppeared");
  UIDynamic::UIDynamicPanel::Show();
}

void UIOptionsPopup::RestartFillData() {
  // Stops a fill still waiting for its frames before starting another, so two fills never run side
  // by side through this handle and fill_ always names the latest one.
  StopRoutine(fill_);
  fill_ = StartRoutine(FillData(this));
}

void UIOptionsPopup::FillFirstStep() {
  SetText(tfTitle.get(), "options_title");
  const PlayerData* player = PlayerData::Instance();
  // Absent player data counts as a guest, so the logout row is not offered before the player is
  // known.
  const bool guest = player == nullptr || player->loginData.realm == PlayerData::Realm::Guest;
  // Three account states. Offline shows the connect panel and hides the logout row, whatever the
  // realm. Online with a real account does the reverse. An online guest gets neither: for example,
  // connected with realm Guest hides both. Each branch sets both objects, since a refill may
  // follow a different state.
  if (!Connected()) {
    SetText(tfAccountTitleNotConnected.get(), "options_account");
    SetText(tfConnectNotConnected.get(), "options_connect");
    SetText(tfConnectBtnLabelNotConnected.get(), "options_bt_connect");
    SetShown(LogoutRow.get(), false);
    SetShown(AccountNotConnectedPanel.get(), true);
  } else if (!guest) {
    SetText(tfAccountTitleLogged.get(), "options_account");
    SetShown(AccountNotConnectedPanel.get(), false);
    SetShown(LogoutRow.get(), true);
  } else {
    SetShown(AccountNotConnectedPanel.get(), false);
    SetShown(LogoutRow.get(), false);
  }
  // Judged by the realm alone, apart from the connection, so the logged-in row can appear together
  // with the connect panel when a Facebook player is offline.
  const bool social = SocialSignedIn();
  if (social) {
    SetText(tfLogoutFb.get(), "options_fb_login");
    SetText(tfLogoutFbBtnLabel.get(), "menu_logged_in");
  } else {
    SetText(tfLoginFb.get(), "options_fb_login");
    SetText(tfLoginFbBtnLabel.get(), "menu_login");
  }
  // The two rows exclude each other: exactly one is asked to show on each fill.
  SetShown(FacebookLogin.get(), !social);
  SetShown(FacebookLoggedIn.get(), social);
  // Apple sign-in is not offered in this game.
  SetShown(AppleSignIn.get(), false);
  SetShown(AppleSignedIn.get(), false);

  SetText(tfMoreGames.get(), "options_more_games");
  SetText(tfMoreGamesBtnLabel.get(), "options_view");
  SetText(tfPrivacy.get(), "options_privacy_policy");
  SetText(tfPrivacyBtnLabel.get(), "options_view");
  SetText(tfTermsAndConditions.get(), "options_terms_conditions");
  SetText(tfTermsAndConditionsBtnLabel.get(), "options_view");
  SetText(tfSettings.get(), "options_settings");
  SetText(tfLanguage.get(), "options_language");
  SetText(tfLanguageBtnLabel.get(), "options_language_btn_change");
  SetText(tfAudio.get(), "options_audio");
  SetText(tfMusic.get(), "options_music");
  SetText(tfInfoTitle.get(), "options_info");
  SetText(tfCredits.get(), "options_credits");
  SetText(tfCreditsBtnLabel.get(), "options_view");
  SetText(tfOddsInfo.get(), "options_oddsinfo");
  SetText(tfOddsInfoBtnLabel.get(), "options_view");
  SetText(tfVersionLabel.get(), "options_version");
  SetText(tfUserIdLabel.get(), "options_id");
  SetText(tfPowerbarPlacement.get(), "options_powerbar_placement");
  SetText(tfPowerbarPlacementLeft.get(), "options_powerbar_placement_left");
  SetText(tfPowerbarPlacementRight.get(), "options_powerbar_placement_right");
  SetText(tfShootAndMoveLabel.get(), "options_shoot_and_move");
  SetText(tfreceiveFriendsStatusToggle.get(), "options_receive_friends_online_status");
  SetText(tfsendMyOnlineStatusToggle.get(), "options_send_my_status");
  SetText(tfLeftRightLabel.get(), "option_striker_position");
  SetText(tfStrikerLeft.get(), "options_powerbar_placement_left");
  SetText(tfStrikerRight.get(), "options_powerbar_placement_right");
  if (SettingsPanel) {
    // The power bar row has no ref of its own, so it is looked up by its object name directly
    // under SettingsPanel. Renaming it in the layout would leave it visible, without any error.
    if (engine::Transform* row = SettingsPanel->transform()->Find("rowPowerBar")) row->gameObject()->SetActive(false);
  }
  // Asked again on each fill, so a consent hook bound later, or one that changes its answer, takes
  // effect at the next refill.
  SetShown(targetAdsRow.get(), CanShowTargetedAdsRow());
  SetText(tfTargetAds.get(), "options_target_ads");
  SetText(tfTargetAdsAllow.get(), "options_target_ads_toggle_allowed");
  SetText(tfTargetAdsDontAllow.get(), "options_target_ads_toggle_not_allowed");
  UpdateTargetAds();
  for (UIToggleObjectSwapper* toggle :
       {audioToggle.get(), musicToggle.get(), receiveFriendsStatusToggle.get(), sendMyOnlineStatusToggle.get()}) {
    LabelToggle(toggle);
  }
  // Hidden unconditionally, whatever the layout says; its label texts are not filled here either.
  SetShown(restorePurchasesGo.get(), false);
  // The class-wide ShowLanguage and ShowCredits flags are read at fill time, so changing one
  // affects an open popup only after a refill.
  SetShown(languageRow.get(), ShowLanguage);
  SetShown(creditsRow.get(), ShowCredits);
}

// A static coroutine with the popup passed in as self. The texts and rows are set in the first
// step; the version and the user id follow two frame ends later.
engine::Routine UIOptionsPopup::FillData(UIOptionsPopup* self) {
  self->FillFirstStep();
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (engine::ui::Text* version = self->tfVersion.get()) {
    version->SetText(GameManager::GetGameVersionString());
  }
  if (engine::ui::Text* id = self->tfUserId.get()) {
    const PlayerData* player = PlayerData::Instance();
    // Until the player data is ready the id is written as an empty text, which also clears an
    // older one. OnPlayerDataReceived restarts the fill, and that brings in the real id.
    id->SetText(player != nullptr && player->dataPlayerReady ? player->userData.id : std::string());
  }
}

void UIOptionsPopup::Hide(bool animate) {
  // ClosePopupInternal may already have sent this message; the flag keeps the page from getting it
  // twice for one close.
  if (!startRemoveMsgSent) UIDynamic::SendToActivePage("OnStartRemoveBigPanel");
  UIDynamic::SendToActivePage("OnBigPanelRemoved");
  const bool receive = ToggleOn(receiveFriendsStatusToggle.get());
  const bool send = ToggleOn(sendMyOnlineStatusToggle.get());
  // Compares the switches with their state at opening, not with each press: turning one off and on
  // again before closing sends nothing.
  if (receive != receiveStatusToggleAtEnable || send != sendMyStatusToggleAtEnable) {
    // The server call takes the negated values, sending first and receiving second. With sending
    // on and receiving off, send is true and receive is false, so the call is
    // SendUpdateSettings(false, true).
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SendUpdateSettings(!send, !receive);
    // With receiving switched off, notices about friends being online are no longer wanted, so the
    // hook removes them. It also runs if only the sending switch changed while receiving was
    // already off.
    if (!receive && hooks().removeAllFriendOnlineNotices) hooks().removeAllFriendOnlineNotices();
    // Told once: a second hide without a change sends nothing.
    receiveStatusToggleAtEnable = receive;
    sendMyStatusToggleAtEnable = send;
  }
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    // Credits and the language panel are opened from this popup, so they are closed with it rather
    // than left on screen without their parent.
    if (dynamic->IsElementActive<UICredits>()) dynamic->Hide<UICredits>(true);
  }
  if (UIRoot::IsLanguagePanelOpen()) UIRoot::RemoveLanguagePanel();
  UIDynamic::UIDynamicPanel::Hide(animate);
}

void UIOptionsPopup::ClosePopupInternal() {
  // Does nothing if the popup is already on its way out, so a repeated close does not send the
  // message or play the sound again.
  if (exiting) return;
  UIDynamic::SendToActivePage("OnStartRemoveBigPanel");
  // Set before the base class goes on with the close, so that a Hide reached from there finds the
  // message already sent.
  startRemoveMsgSent = true;
  Sound("menu_big_panel_close", false);
  UIDynamic::UIDynamicPanel::ClosePopupInternal();
}

void UIOptionsPopup::Update() {
  // Runs once in the life of the object: Show does not set the flag again, so reopening skips this
  // step. It waits for the first Update so that the fill has had a chance to set the rows.
  if (isFirsttime) {
    isFirsttime = false;
    if (engine::ui::RectTransform* layout = verticalLayout.get()) {
      layout->SetAnchoredPosition({0.0f, 0.0f});
      // The rows the first fill hid or showed are laid out before the first picture.
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(layout);
    }
  }
  UIDynamic::UIDynamicPanel::Update();
}

void UIOptionsPopup::Signal_OnBackRelease() {
  // Asked before anything else, so a press that is refused has no effect at all: no report, no
  // disabled button, no hide.
  if (!UIRoot::IsInputValid()) return;
  if (hooks().report) hooks().report("main_page");
  // Blocks a second press while the popup is closing; Show enables the button again.
  if (btBack) btBack->SetInteractable(false);
  HideSelf();
}

void UIOptionsPopup::Signal_LoginFacebook() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  // The connecting panel is drawn below the dynamic panels: left open, this
  // one would take a second sign-in tap that aborts the first.
  HideSelf();
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithFacebook(false, true);
}

void UIOptionsPopup::Signal_LogoutFacebook() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  HideSelf();
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LogOut();
}

// FillFirstStep hides the Apple rows, but the handler stays in the message table and works like
// the Facebook one if its message arrives.
void UIOptionsPopup::Signal_LoginApple() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  HideSelf();
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LoginWithApple(false, false);
}

// Offered by the panel shown while offline. It only leads to the login page; the connection itself
// is not touched here.
void UIOptionsPopup::Signal_Connect() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  HideSelf();
  GoToLoginPage();
}

void UIOptionsPopup::Signal_LogoutGuest() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  HideSelf();
  // Unlike Signal_Connect, this drops the server connection before changing page. The popup is
  // asked to hide before that, since Hide may still have a friend-status change to send over the
  // connection.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisconnectFromServer();
  GoToLoginPage();
}

// Shared by the four page buttons, which differ only in the page name they pass. With the hook
// unbound, the press still clicks but opens nothing.
void UIOptionsPopup::ShowMakerPage(const char* page) {
  // One input slot per frame: asked once here, a second ask would refuse the press.
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  if (hooks().showMakerPage) hooks().showMakerPage(page);
}

void UIOptionsPopup::Signal_MoreGames() { ShowMakerPage("more_games"); }
void UIOptionsPopup::Signal_OnInfoRelease() { ShowMakerPage("corporate_info"); }
void UIOptionsPopup::Signal_OnPrivacyRelease() { ShowMakerPage("privacy_policy"); }
void UIOptionsPopup::Signal_OnTermsAndConditionsRelease() { ShowMakerPage("terms_and_conditions"); }

void UIOptionsPopup::Signal_RestorePurchases() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  if (hooks().restorePurchases) hooks().restorePurchases();
}

void UIOptionsPopup::Signal_DeleteAccount() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  if (hooks().requestAccountDeletion) hooks().requestAccountDeletion();
}

// Credits open on top while the options stay open; Hide takes them down if they are still active
// when the options close.
void UIOptionsPopup::Signal_Credits() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UICredits>();
}

void UIOptionsPopup::Signal_Language() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  UIRoot::ShowLanguagePanel();
}

// The argument is ignored: the audio manager's own state is flipped. With SoundsEnabled true the
// call disables sounds, whatever the toggle reported.
void UIOptionsPopup::Signal_OnAudioSwitch(bool /*isOn*/) {
  if (AudioManager* audio = Audio()) {
    if (audio->SoundsEnabled) {
      audio->DisableSounds();
    } else {
      audio->EnableSounds();
    }
  }
  // After the switch: switching sounds on is heard.
  Sound("click", false);
}

// Flips the manager's state like the audio switch, but clicks first, because the click is a sound
// and does not depend on the music setting.
void UIOptionsPopup::Signal_OnMusicSwitch(bool /*isOn*/) {
  Sound("click", false);
  if (AudioManager* audio = Audio()) {
    if (audio->MusicsEnabled) {
      audio->DisableMusics();
    } else {
      audio->EnableMusics();
    }
  }
  // Music back on in the lobby: its own tune starts again.
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* main = root != nullptr ? root->MainPage.get() : nullptr;
  // The main page picks its tune only when it is really visible; under another page UpdateSounds
  // is not called.
  if (main != nullptr && main->activeInHierarchy()) {
    if (UIMainPage* page = main->GetComponent<UIMainPage>()) page->UpdateSounds();
  }
}

void UIOptionsPopup::Signal_OnTargetAdsSwitch(bool allowed) {
  Sound(allowed ? "lucky_ball_ready" : "click", false);
  // The hook hears the new answer first, and then the toggle is set from targetAdsGiven. The
  // switch therefore ends up showing the answer the hook reports, not merely what was pressed;
  // with that hook unbound it falls back to off.
  if (hooks().targetAdsToggled) hooks().targetAdsToggled(allowed);
  UpdateTargetAds();
}

void UIOptionsPopup::ToggleSetRightOrLeftPosition(bool isOn) {
  // On is stored as 0 and off as 1, matching the test in Show. Storing isOn as a plain 1 or 0
  // would turn the switch round at the next opening.
  Prefs::SaveSharedInt("shot_pos", isOn ? 0 : 1);
  SetToggle(LeftRightToggle.get(), isOn);
}

void UIOptionsPopup::ToggleReceiveFriendStatus(bool /*isOn*/) {
  Sound("click", false);
  // Reads the toggle itself instead of the argument. The result goes to GameManager for immediate
  // use and to the preferences for later; the server is told only when the popup hides.
  GameManager::ReceiveFriendsOnlineStatusEnabled = ToggleOn(receiveFriendsStatusToggle.get());
  Prefs::SaveSharedInt("ReceiveFriendsOnlineStatus", GameManager::ReceiveFriendsOnlineStatusEnabled ? 1 : 0);
}

// Same path as the receiving switch, with its own flag and preference key.
void UIOptionsPopup::ToggleSendMyStatus(bool /*isOn*/) {
  Sound("click", false);
  GameManager::SendMyOnlineStatusEnabled = ToggleOn(sendMyOnlineStatusToggle.get());
  Prefs::SaveSharedInt("SendMyOnlineStatus", GameManager::SendMyOnlineStatusEnabled ? 1 : 0);
}

void UIOptionsPopup::ToggleActivateServerTargetsLogic() { Sound("click", false); }

// Unbound (no consent service), the row stays hidden.
bool UIOptionsPopup::CanShowTargetedAdsRow() const {
  // Both conditions are needed: calling an unbound hook is avoided by testing it first.
  return hooks().canShowTargetAdsRow && hooks().canShowTargetAdsRow();
}

void UIOptionsPopup::UpdateTargetAds() {
  SetToggle(targetAdsToggle.get(), hooks().targetAdsGiven && hooks().targetAdsGiven());
}

// The handle is not kept in fill_ on purpose of order: LanguageChanged itself calls
// RestartFillData, which stops whatever fill_ holds.
void UIOptionsPopup::OnChangeLanguage() { StartRoutine(LanguageChanged(this)); }

engine::Routine UIOptionsPopup::LanguageChanged(UIOptionsPopup* self) {
  // Waits half a second before closing the waiting panel and refilling, so the texts are looked up
  // again after the change rather than in the same frame.
  co_await engine::WaitForSeconds{0.5f};
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (dynamic->IsElementActive<UIWaitingPanel>()) dynamic->Hide<UIWaitingPanel>(true);
  }
  self->RestartFillData();
}

void UIOptionsPopup::OnPlayerDataReceived() { RestartFillData(); }

// Hides only the scroller object; the popup stays open and its state is untouched, so showing the
// scroller again needs no refill.
void UIOptionsPopup::DisableElementsForFPS() { SetShown(scrollerRectTransform.get(), false); }
void UIOptionsPopup::ReEnableElementsForFPS() { SetShown(scrollerRectTransform.get(), true); }

ENGINE_REGISTER_TYPE(UIOptionsPopup, UIDynamic::UIDynamicPanel);
