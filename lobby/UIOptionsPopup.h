/*
 * Declares the options panel as a dynamic panel whose refs are handed over by name in Fields and
 * whose handlers are called by name through Messages. Show, Update, Hide and ClosePopupInternal
 * extend the base panel's steps, and each ends by calling the base version. What belongs to other
 * areas is reached through one shared set of hooks, any of which may be unbound.
 */
#pragma once
// The options opened from the main page: sound and music, the striker's
// side, the friends' online-status settings (told to the server on close when
// they changed), the account, the language, the credits, the version and the
// user id.

#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class Text;
class RectTransform;
}  // namespace engine::ui
class UIToggleObjectSwapper;
class UIManager;

class UIOptionsPopup : public UIDynamic::UIDynamicPanel {
 public:
  // What the panel reaches in areas not built yet.
  struct Hooks {
    FK_HOOKS_OF("UIOptionsPopup::Hooks", Quillon::Core::Area::kConsents);
    // Called on close when a friend-status switch changed and receiving is off.
    FK_HOOK(removeAllFriendOnlineNotices, void());
    FK_HOOK(requestAccountDeletion, void());
    FK_HOOK(restorePurchases, void());
    // "more_games", "corporate_info", "privacy_policy", "terms_and_conditions".
    FK_HOOK(showMakerPage, void(const std::string& page));
    // Gets "options" when the popup opens and "main_page" when the back button closes it.
    FK_HOOK(report, void(const std::string& visit));
    // The targeted-adverts row: whether it is offered, the answer it shows, a turn of the switch.
    FK_HOOK(canShowTargetAdsRow, bool());
    // Read again after each turn of the switch, so this answer, not the press, decides what the
    // toggle shows.
    FK_HOOK(targetAdsGiven, bool());
    FK_HOOK(targetAdsToggled, void(bool allowed));
  };
  // Returns the same object on each call; a hook bound here serves all instances of the popup.
  static Hooks& hooks();

  // Shared by all instances and read on each fill, so set them before opening the popup or refill
  // it afterwards.
  static inline bool ShowCredits = true;
  static inline bool ShowLanguage = true;

  engine::Ref<engine::ui::Button> btBack;
  engine::Ref<engine::GameObject> scrollerRectTransform;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<UIToggleObjectSwapper> audioToggle, musicToggle, powerBarToggle;
  engine::Ref<engine::GameObject> AccountNotConnectedPanel;
  engine::Ref<engine::ui::Text> tfPrivacy, tfPrivacyBtnLabel, tfTermsAndConditions, tfTermsAndConditionsBtnLabel;
  engine::Ref<engine::GameObject> targetAdsRow;
  engine::Ref<engine::ui::Text> tfTargetAds, tfTargetAdsAllow, tfTargetAdsDontAllow;
  engine::Ref<UIToggleObjectSwapper> targetAdsToggle;
  engine::Ref<engine::GameObject> SettingsPanel, InfoPanel, creditsRow, oddsInfoRow, languageRow;
  engine::Ref<engine::ui::Text> tfLeftRightLabel, tfStrikerLeft, tfStrikerRight;
  engine::Ref<UIToggleObjectSwapper> LeftRightToggle;
  engine::Ref<engine::ui::Text> tfAccountTitleNotConnected, tfConnectNotConnected, tfConnectBtnLabelNotConnected,
      tfAccountTitleLogged;
  engine::Ref<engine::ui::Text> tfLogoutFb, tfLoginFb, tfLogoutFbBtnLabel, tfLoginFbBtnLabel;
  engine::Ref<engine::ui::Text> tfMoreGames, tfMoreGamesBtnLabel;
  engine::Ref<engine::GameObject> restorePurchasesGo;
  engine::Ref<engine::ui::Text> tfRestorePurchases, tfRestorePurchasesBtnLabel;
  engine::Ref<engine::ui::Text> tfSettings, tfLanguage, tfLanguageBtnLabel, tfAudio, tfMusic, tfInfoTitle, tfCredits,
      tfOddsInfo, tfCreditsBtnLabel, tfOddsInfoBtnLabel, tfUserId, tfUserIdLabel, tfVersionLabel, tfVersion,
      tfPowerbarPlacement, tfPowerbarPlacementLeft, tfPowerbarPlacementRight, tfShootAndMoveLabel;
  engine::Ref<UIToggleObjectSwapper> shootAndMoveToggle, receiveFriendsStatusToggle, sendMyOnlineStatusToggle;
  engine::Ref<engine::ui::Text> tfreceiveFriendsStatusToggle, tfsendMyOnlineStatusToggle;
  engine::Ref<engine::GameObject> AppleSignIn, AppleSignedIn, FacebookLogin, FacebookLoggedIn, LogoutRow;
  // Moved to the origin and rebuilt once, in the first Update.
  engine::Ref<engine::ui::RectTransform> verticalLayout;
  // Looked up on the first Show and reused while it stays valid.
  engine::Ref<UIManager> uiManager;
  bool checkIfEnterFinished = false;
  // True once ClosePopupInternal has told the page that the removal starts. Hide then skips that
  // message, and Show clears the flag.
  bool startRemoveMsgSent = false;
  // The two friend-status settings as the server was last assumed to know them: taken in Show and
  // updated in Hide after a change is sent. If receiving was on at opening and off at closing,
  // Hide sees the difference and sends both settings.
  bool receiveStatusToggleAtEnable = false;
  bool sendMyStatusToggleAtEnable = false;
  // Cleared by the first Update and not set again by Show.
  bool isFirsttime = true;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void ClosePopupInternal() override;
  void Update() override;
  // The device's back button takes the same path as the one on screen, including the input check
  // and the disabling of btBack.
  void ManageBackButton() override { Signal_OnBackRelease(); }

  void Signal_OnBackRelease();
  void Signal_LoginFacebook();
  void Signal_LogoutFacebook();
  void Signal_LoginApple();
  void Signal_Connect();
  void Signal_LogoutGuest();
  void Signal_MoreGames();
  void Signal_OnInfoRelease();
  void Signal_OnPrivacyRelease();
  void Signal_OnTermsAndConditionsRelease();
  void Signal_RestorePurchases();
  void Signal_DeleteAccount();
  void Signal_Credits();
  void Signal_Language();
  // Acts as a flip of the audio manager's state; isOn is not used, and the same holds for the
  // music switch.
  void Signal_OnAudioSwitch(bool isOn);
  void Signal_OnMusicSwitch(bool isOn);
  void Signal_OnTargetAdsSwitch(bool allowed);
  void ToggleSetRightOrLeftPosition(bool isOn);
  void ToggleReceiveFriendStatus(bool isOn);
  void ToggleSendMyStatus(bool isOn);
  void ToggleActivateServerTargetsLogic();

  void UpdateTargetAds();
  bool CanShowTargetedAdsRow() const;
  // Refills after a short delay, whereas OnPlayerDataReceived refills straight away.
  void OnChangeLanguage();
  void OnPlayerDataReceived();
  void DisableElementsForFPS();
  void ReEnableElementsForFPS();

  // Start it through RestartFillData, which stops the fill before it; started directly, it would
  // not be tracked by fill_.
  static engine::Routine FillData(UIOptionsPopup* self);

 private:
  static engine::Routine LanguageChanged(UIOptionsPopup* self);
  // The part of the fill that needs no waiting: texts, row visibility and toggle labels. It can be
  // repeated, as it sets states rather than flipping them.
  void FillFirstStep();
  void RestartFillData();
  void ShowMakerPage(const char* page);
  // Handle of the latest fill, kept so that the next one can stop it. LanguageChanged is not
  // tracked here.
  engine::RoutineHandle fill_;
};
