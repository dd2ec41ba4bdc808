/*
 * Runs the leaderboard page's own model as a popup, driven by its object being switched on and
 * off. Enabling it sets the title, shows the boards through the base and remembers the state
 * before it; disabling it hides the boards. The back button starts the inherited exit and at once
 * asks for the remembered state, while OnExitEnded later takes the popup off the stack.
 */
#include "ranks/UILeaderboardPopup.h"

#include "core/state/AppStateManager.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UILeaderboardPopup, UILeaderboardPage);

UILeaderboardPopup::UILeaderboardPopup() {
  asPopup_ = true;
  // NoEnterAnim here is the popup's own static, which hides the page's one of the same name, so
  // each form skips its enter animation by its own flag.
  noEnterAnim_ = &NoEnterAnim;
  // The static local registers the reset once, however many popups are built.
  static const bool reset = (engine::OnEngineReset([] { NoEnterAnim = false; }), true);
  (void)reset;
}

UILeaderboardPopup* UILeaderboardPopup::Shown() {
  UILeaderboardPopup* popup = engine::FindObjectOfType<UILeaderboardPopup>();
  return popup != nullptr && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
}

void UILeaderboardPopup::Fields(engine::FieldVisitor& visitor) {
  UILeaderboardPage::Fields(visitor);
  visitor.Field("tfPopupTitle", tfPopupTitle);
}

const engine::MessageTable& UILeaderboardPopup::Messages() const {
  static const engine::MessageTable table(
      UILeaderboardPage::Messages(),
      {engine::Message("Signal_OnBackRelease", &UILeaderboardPopup::Signal_OnBackRelease),
       engine::Message("OnBackButtonAction", &UILeaderboardPopup::OnBackButtonAction)});
  return table;
}

void UILeaderboardPopup::Awake() {
  hooks();
  popup_ = GetComponent<UIPopup>();
}

// The stack shows and covers a popup by switching its object on and off.
void UILeaderboardPopup::OnEnable() { Signal_OnShow(popup_.get()); }

void UILeaderboardPopup::OnDisable() {
  Signal_OnHide(popup_.get());
  UILeaderboardPage::OnDisable();
}

// The empty body keeps the base's OnDestroy from running for the popup.
void UILeaderboardPopup::OnDestroy() {}

void UILeaderboardPopup::Signal_OnShow(UIPopup*) {
  if (tfPopupTitle) tfPopupTitle->SetText(UIDynamic::LocalizedText("leaderboards"));
  ShowBoards();
  // Without a state manager, prevState keeps whatever it held before.
  if (const auto* states = StateManagement::AppStateManager::Get()) prevState = states->GetPreviousMajorState(false);
}

void UILeaderboardPopup::Signal_OnHide(UIPopup*) {
  HideBoards();
}

void UILeaderboardPopup::Signal_OnBackRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
  ClosePopupInternal();
  // With no remembered state the popup still closes, and the app state stays as it is.
  if (prevState) {
    if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeState(prevState->MajorState(), prevState->MinorState());
  }
}

void UILeaderboardPopup::OnBackButtonAction() {
  if (!exiting) Signal_OnBackRelease();
}

// Off the screen at the end of the exit, once.
void UILeaderboardPopup::OnExitEnded() {
  if (ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get()) unloader->RequestUnloadUnusedAssetsNow(false);
  UIManager* pages = UIManager::Instance();
  // Lacking a manager or a popup component, the object is switched off directly, which leads to
  // OnDisable and the hiding there.
  if (pages != nullptr && popup_) pages->RemovePopupFromStack(popup_.get());
  else gameObject()->SetActive(false);
}
