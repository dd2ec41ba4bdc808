/*
 * Pauses a match behind a popup and decides what its quit button does. Show sets the overriding
 * pause state and takes hold of the master clock; the ways back to the match or out of it undo
 * both. The clock hold is kept outside the popup object, so it lasts while the popup gives way to
 * the options or the quit confirmation. Whether the opponent has left is asked afresh at Show, in
 * each Update and at the quit press, because it can change while the popup is open.
 */
#include "match_ui/pause/UIPausePopup.h"

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "core/state/AppStateManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UIOptionsPopupIngame.h"
#include "lobby/UIQuitConfirmPopup.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerInputs.h"
#include "net/ServerConnection.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

using Types = GameManager::GameplayTypes;

// Without a GameManager the match counts as practice, so the clock may be stopped.
Types Gameplay() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->CurrentGameplay() : Types::Practice;
}

bool OpponentLeft() {
  const Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  return match != nullptr && match->ToTheBitterEndOngoing();
}

void RemovePauseState() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->RemoveOverridingState();
}

void HideSelf(bool animate = true) {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIPausePopup>(animate);
}

TimeSource* MasterClock() {
  TimeManager* clock = TimeManager::Instance();
  return clock != nullptr ? clock->MasterSource() : nullptr;
}

// One hold per engine: a test's new engine starts with the clock free.
struct ClockHold {
  engine::Engine* owner = nullptr;
  bool held = false;
};
ClockHold& Hold() {
  static ClockHold hold;
  // A record made under another engine is replaced, so its `held` flag cannot block a first hold
  // here.
  if (hold.owner != engine::Engine::Current()) hold = {engine::Engine::Current(), false};
  return hold;
}

}  // namespace

// Only these three types stop the clock; in any other match the popup opens while time runs on.
bool UIPausePopup::ClockStopsInThisMatch() {
  const Types type = Gameplay();
  return type == Types::Practice || type == Types::Tutorial || type == Types::MiniGame;
}

void UIPausePopup::HoldGameClock() {
  ClockHold& hold = Hold();
  // One hold is enough however often the popup is shown. Coming back from the options calls Show
  // again, and without this test the clock would be paused a second time for a single release.
  if (hold.held || !ClockStopsInThisMatch()) return;
  if (TimeSource* clock = MasterClock()) {
    clock->Pause();
    // Set only when a clock was really paused, so a release never resumes a clock this record did
    // not stop.
    hold.held = true;
  }
}

void UIPausePopup::ReleaseGameClock() {
  ClockHold& hold = Hold();
  // The record decides, not the gameplay type, so a hold is still given back if the type has
  // changed in the meantime.
  if (!hold.held) return;
  hold.held = false;
  if (TimeSource* clock = MasterClock()) clock->Resume();
}


void UIPausePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfOptions", tfOptions);
  v.Field("tfQuit", tfQuit);
  v.Field("tfMenu", tfMenu);
}

const engine::MessageTable& UIPausePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_BtContinueRelease", &UIPausePopup::Signal_BtContinueRelease),
       engine::Message("Signal_BtUnPauseRelease", &UIPausePopup::Signal_BtUnPauseRelease),
       engine::Message("Signal_BtOptionsRelease", &UIPausePopup::Signal_BtOptionsRelease),
       engine::Message("Signal_BtQuitRelease", &UIPausePopup::Signal_BtQuitRelease),
       engine::Message("Pause", &UIPausePopup::Pause), engine::Message("Unpause", &UIPausePopup::Unpause)});
  return table;
}

void UIPausePopup::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->SetOverridingState(StateManagement::State::Ingame_Pause, std::nullopt);
  }
  if (tfMenu) tfMenu->SetText(lobby::Localized("menu_menu"));
  if (tfOptions) tfOptions->SetText(lobby::Localized("pausepopup_options"));
  const Types type = Gameplay();
  std::string key;
  if (type == Types::Tutorial || type == Types::Practice) {
    key = "pausepopup_quit";
    // True means the button carries a quit text that Update may still change to "end_match"; false
    // means that change is already made.
    configuredForQuit = true;
  } else if (OpponentLeft()) {
    key = "end_match";
    configuredForQuit = false;
  } else {
    key = "pausepopup_quit_match";
    configuredForQuit = true;
  }
  if (tfQuit) tfQuit->SetText(lobby::Localized(key));
  quit = options = endMatch = false;
  HoldGameClock();
  UIDynamic::UIDynamicPopup::Show();
}

void UIPausePopup::Hide(bool animate) { UIDynamic::UIDynamicPopup::Hide(animate); }

void UIPausePopup::Update() {
  UIDynamic::UIDynamicPopup::Update();
  // Catches an opponent who leaves while the popup is open. The label changes once, then the
  // cleared flag ends the check until the next Show.
  if (configuredForQuit && IsShown() && OpponentLeft()) {
    if (tfQuit) tfQuit->SetText(lobby::Localized("end_match"));
    configuredForQuit = false;
  }
}

void UIPausePopup::Signal_BtContinueRelease() {
  // The pause state and the clock are given back at the press, without waiting for the popup's
  // exit.
  RemovePauseState();
  ReleaseGameClock();
  HideSelf();
  Sound("click", true);
}

void UIPausePopup::Signal_BtOptionsRelease() {
  // At once: the shell runs one exit at a time and the next popup would cut it short.
  HideSelf(false);
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIOptionsPopupIngame>();
  Sound("click", true);
}

void UIPausePopup::Signal_BtQuitRelease() {
  // Asked again here and not read from the label, so a press just before Update changes the text
  // still ends the match the right way.
  endMatch = OpponentLeft();
  quit = !endMatch;
  if (endMatch) {
    HideSelf();
    RemovePauseState();
    ReleaseGameClock();
    // The player's inputs are switched off before the server is told to end the game, so no
    // further shot can be started from them.
    if (auto* inputs = engine::FindObjectOfType<Rerora::Player::PlayerInputs>()) inputs->SetEnabled(false);
    if (ServerConnection* connection = ServerConnection::Instance()) connection->EndGame();
  } else if (Gameplay() == Types::Practice) {
    RemovePauseState();
    // The clock runs again before the match is aborted, so what follows does not start with the
    // hold still on.
    ReleaseGameClock();
    if (GameManager* game = GameManager::Instance()) game->OnAbortMatch("quit");
    HideSelf();
  } else {
    // The player may still decline, so neither the pause state nor the clock is given back here.
    HideSelf(false);
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIQuitConfirmPopup>();
  }
  Sound("click", true);
}

// Acts on the master clock directly and leaves the hold record alone, so ReleaseGameClock does not
// count it as a hold.
void UIPausePopup::Pause() {
  if (TimeSource* clock = MasterClock()) clock->Pause();
}

void UIPausePopup::Unpause() {
  // The match keeps a time of its own, which is released along with the master clock.
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->UnPauseMatchTime();
  if (TimeSource* clock = MasterClock()) clock->Resume();
}

ENGINE_REGISTER_TYPE(UIPausePopup, UIDynamic::UIDynamicPopup);
