/*
 * Runs the shooting race announcement on the legacy popup stack, from its entry to the start of a
 * match. The popup watch calls OnEnter on a show, which fills the labels and starts the enter
 * animation. A button then marks the popup as exiting, and Update polls the animator until the
 * exit has come to rest before it pops the popup. startTutorial carries the choice across that
 * wait and decides whether a match follows. Offline, keep playing skips the wait and pops at once.
 */
#include "match_ui/tutorial/popups/UIShootingRaceUnlockedPopup.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/tutorial/TutorialChainStates.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/PopupStackHelpers.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {
bool Online() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->ClientIsConnected() &&
         engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const char* key) {
  if (label) label->SetText(lobby::Localized(key));
}
}  // namespace

// The rest state that ends an exit. Its hash is compared with fullPathHash, so the name needs the
// layer prefix; it is computed once, on the first call.
int32_t UIShootingRaceUnlockedPopup::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UIShootingRaceUnlockedPopup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfKeepPlaying", tfKeepPlaying);
  v.Field("anim", anim);
}

const engine::MessageTable& UIShootingRaceUnlockedPopup::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_BtQuitRelease", &UIShootingRaceUnlockedPopup::Signal_BtQuitRelease),
       engine::Message("Signal_BtKeepPlayingRelease", &UIShootingRaceUnlockedPopup::Signal_BtKeepPlayingRelease),
       engine::Message("OnBackButtonAction", &UIShootingRaceUnlockedPopup::OnBackButtonAction)});
  return table;
}

void UIShootingRaceUnlockedPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnEnter(shown); });
}

void UIShootingRaceUnlockedPopup::OnDestroy() {
  // The watch's callback holds a bare pointer to this component, so it must be let go before the
  // component is gone.
  popupWatch_.Release();
}

void UIShootingRaceUnlockedPopup::OnEnter(UIPopup* /*popup*/) {
  Sound("menu_rew_players");
  SetText(tfTitle, "unlock_title");
  SetText(tfDescr, "unlocked_shootingrace_descr");
  SetText(tfKeepPlaying, "start_tutorial_bt");
  if (engine::Animator* a = anim.get()) {
    // Play leaves the rest state right away. Were the animator still resting in PopupStart, an
    // early quit would look finished to Update at once.
    a->Play("PopupEnter", 0, 0.1f);
    a->SetBool("entering", true);
  }
  // The same component serves repeated shows, so flags left from an earlier one must not carry
  // over.
  exiting = false;
  startTutorial = false;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundWithDelay("menu_career_crowd", 1.8f, false);
}

void UIShootingRaceUnlockedPopup::Signal_BtQuitRelease() {
  // This runs even during an exit: a quit after keep playing cancels the match, although
  // ClosePopupInternal then returns early.
  startTutorial = false;
  Sound("click");
  ClosePopupInternal();
}

void UIShootingRaceUnlockedPopup::ClosePopupInternal() {
  // A second close changes nothing, so the panel sound plays once per exit.
  if (exiting) return;
  Sound("menu_panel");
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIShootingRaceUnlockedPopup::Signal_BtKeepPlayingRelease() {
  if (exiting) return;
  if (!Online()) {
    startTutorial = false;
    // exiting stays false on this path, so Update has nothing left to finish and no match can
    // follow.
    PopFromStack();
    if (GameManager* game = GameManager::Instance()) game->OnConnectionLost(true, true);
    return;
  }
  // Set before the close, since Update reads it when the exit is over.
  startTutorial = true;
  if (UIFader* fader = UIFader::Instance()) fader->StartFadeOut(0.2f, 0.0f, 0.25f);
  Sound("click");
  ClosePopupInternal();
}

void UIShootingRaceUnlockedPopup::PopFromStack() { TakePopupOffStack(popupWatch_.popup()); }

void UIShootingRaceUnlockedPopup::Update() {
  if (!exiting) return;
  // Without an animator there is no exit to wait for.
  const engine::Animator* a = anim.get();
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  exiting = false;
  // The choice is copied and both flags are cleared before the pop, so later frames return at the
  // top and one tap starts one match.
  const bool start = startTutorial;
  startTutorial = false;
  PopFromStack();
  if (start) StartShootingRaceMatch();
}

void UIShootingRaceUnlockedPopup::StartShootingRaceMatch() {
  // Brings the screen back from the fade-out that keep playing began.
  if (UIFader* fader = UIFader::Instance()) fader->StartFadeIn(0.3f, 0.0f, 0.2f);
  StartTierBotMatch(kTierKey, "UIShootingRaceUnlockedPopup");
}

ENGINE_REGISTER_TYPE(UIShootingRaceUnlockedPopup, engine::Component);
