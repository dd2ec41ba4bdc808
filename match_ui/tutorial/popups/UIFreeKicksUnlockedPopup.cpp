/*
 * Shows the free kicks announcement and turns the player's answer into the next step of the
 * tutorial. Both buttons pass the same input guard and then start the animated hide; the back key
 * joins the quit path. The answer travels in startTutorial: a tap sets it, and
 * OnExitAnimationEnded reads it once the panel is away, so the lesson does not begin under a
 * closing popup. Offline, keep playing closes the panel and reports the lost connection instead.
 */
#include "match_ui/tutorial/popups/UIFreeKicksUnlockedPopup.h"

#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"

namespace {
// Having no connection object counts as offline, and so does an unreachable network even while the
// client still reports itself connected.
bool Online() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->ClientIsConnected() &&
         engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const char* key) {
  if (label) label->SetText(lobby::Localized(key));
}
}  // namespace

void UIFreeKicksUnlockedPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfKeepPlaying", tfKeepPlaying);
}

// The table is built on the first call and then shared by all instances. It extends the base
// panel's table, so messages the base handles still resolve.
const engine::MessageTable& UIFreeKicksUnlockedPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_BtQuitRelease", &UIFreeKicksUnlockedPopup::Signal_BtQuitRelease),
       engine::Message("Signal_BtKeepPlayingRelease", &UIFreeKicksUnlockedPopup::Signal_BtKeepPlayingRelease),
       engine::Message("OnBackButtonAction", &UIFreeKicksUnlockedPopup::OnBackButtonAction)});
  return table;
}

void UIFreeKicksUnlockedPopup::Show() {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio != nullptr) audio->PlaySound("menu_rew_players", false);
  SetText(tfTitle, "unlock_title");
  SetText(tfDescr, "unlocked_freekicks_descr");
  SetText(tfKeepPlaying, "start_tutorial_bt");
  if (audio != nullptr) audio->PlaySoundWithDelay("menu_career_crowd", 1.8f, false);
  // The base show comes last, when the labels already hold their localized texts.
  UIDynamic::UIDynamicPanel::Show();
}

void UIFreeKicksUnlockedPopup::ManageBackButton() {
  // A key press that gets through here still has to pass the input guard in the quit handler.
  if (canCloseWithBackButton) OnBackButtonAction();
}

void UIFreeKicksUnlockedPopup::HideAnimated() {
  // By type, so the element also leaves the manager's stack (the back key asks its top).
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide<UIFreeKicksUnlockedPopup>(true);
  } else {
    // With no manager there is no stack to leave, so the panel hides itself.
    Hide(true);
  }
}

void UIFreeKicksUnlockedPopup::Signal_BtQuitRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  startTutorial = false;
  HideAnimated();
}

void UIFreeKicksUnlockedPopup::Signal_BtKeepPlayingRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (Online()) {
    // Set before the hide starts, because the end of the exit animation reads it.
    startTutorial = true;
    if (UIFader* fader = UIFader::Instance()) fader->StartFadeOut(0.3f, 0.0f, 0.25f);
    HideAnimated();
    return;
  }
  startTutorial = false;
  HideAnimated();
  if (GameManager* game = GameManager::Instance()) game->OnConnectionLost(true, true);
}

void UIFreeKicksUnlockedPopup::OnExitAnimationEnded() {
  if (startTutorial) {
    // Cleared before the state change, so one tap leads to one GoToState even if this is called
    // again.
    startTutorial = false;
    TutorialManager::GoToState("GoalkeepingTutorial");
  }
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
}

ENGINE_REGISTER_TYPE(UIFreeKicksUnlockedPopup, UIDynamic::UIDynamicPanel);
