/*
 * Asks for confirmation before a match is left and routes the answer. Show installs the pause
 * override and words the popup by gameplay type. Keep playing, unpause and the back key all end in
 * Signal_BtKeepPlayingRelease, while quitting goes on to abort the match. Both answers drop the
 * override and release the game clock at the press, without waiting for the exit animation.
 */
#include "lobby/UIQuitConfirmPopup.h"

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "match/control/GameplayManager.h"
#include "match_ui/pause/UIPausePopup.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

void SetText(engine::ui::Text* text, const std::string& key) {
  if (text != nullptr) text->SetText(lobby::Localized(key));
}

// Counterpart of the SetOverridingState call in Show; both answers go through it.
void RemovePauseState() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->RemoveOverridingState();
}

}  // namespace

void UIQuitConfirmPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfDescr", tfDescr);
  v.Field("tfQuit", tfQuit);
  v.Field("tfKeepPlaying", tfKeepPlaying);
  v.Field("tfTitle", tfTitle);
}

const engine::MessageTable& UIQuitConfirmPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_BtKeepPlayingRelease", &UIQuitConfirmPopup::Signal_BtKeepPlayingRelease),
       engine::Message("Signal_BtUnPauseRelease", &UIQuitConfirmPopup::Signal_BtUnPauseRelease),
       engine::Message("Signal_BtQuitRelease", &UIQuitConfirmPopup::Signal_BtQuitRelease),
       engine::Message("OnBackButtonAction", &UIQuitConfirmPopup::OnBackButtonAction),
       engine::Message("Pause", &UIQuitConfirmPopup::Pause),
       engine::Message("Unpause", &UIQuitConfirmPopup::Unpause)});
  return table;
}

void UIQuitConfirmPopup::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->SetOverridingState(StateManagement::State::Ingame_Pause, "QuitConfirmation");
  using Types = GameManager::GameplayTypes;
  const GameManager* game = GameManager::Instance();
  // Without a game manager the type falls back to Practice, and so to the practice wording.
  const Types type = game != nullptr ? game->CurrentGameplay() : Types::Practice;
  // Three types count as practice and the rest get the match wording. MiniGame, for example, takes
  // quitconfirm_descr_practice and quitconfirm_quit.
  const bool practice = type == Types::Tutorial || type == Types::Practice || type == Types::MiniGame;
  SetText(tfDescr.get(), practice ? "quitconfirm_descr_practice" : "quitconfirm_descr");
  SetText(tfQuit.get(), practice ? "quitconfirm_quit" : "quitconfirm_quit_match");
  SetText(tfKeepPlaying.get(), "quitconfirm_keep_playing");
  SetText(tfTitle.get(), "quitconfirm_quit");
  UIDynamic::UIDynamicPopup::Show();
}

void UIQuitConfirmPopup::Hide(bool animate) { UIDynamic::UIDynamicPopup::Hide(animate); }

// The back key and the unpause signal land here too, so a change to this method changes them all.
void UIQuitConfirmPopup::Signal_BtKeepPlayingRelease() {
  RemovePauseState();
  UIPausePopup::ReleaseGameClock();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIQuitConfirmPopup>(true);
  Sound("click", true);
}

void UIQuitConfirmPopup::Signal_BtQuitRelease() {
  RemovePauseState();
  UIPausePopup::ReleaseGameClock();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIQuitConfirmPopup>(true);
  UIRoot::RemoveContinuePlayPanel();
  Sound("click", true);
  // The abort comes last: by now the override is gone, the clock is released and the hide has been
  // requested, so OnAbortMatch does not start under this popup's pause.
  if (GameManager* game = GameManager::Instance()) game->OnAbortMatch("quit");
}

// Touches the master time source alone; with no time manager or no source it does nothing.
void UIQuitConfirmPopup::Pause() {
  TimeManager* clock = TimeManager::Instance();
  if (TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr) master->Pause();
}

// Does more than undo Pause, since it also resumes the match time through the gameplay manager.
// The two steps are independent: the master source resumes even when no match exists.
void UIQuitConfirmPopup::Unpause() {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->UnPauseMatchTime();
  TimeManager* clock = TimeManager::Instance();
  if (TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr) master->Resume();
}

ENGINE_REGISTER_TYPE(UIQuitConfirmPopup, UIDynamic::UIDynamicPopup);
