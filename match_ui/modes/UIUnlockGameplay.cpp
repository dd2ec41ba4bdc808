/*
 * Fills the popup with the caller's texts and opens and closes it through the animator's
 * "entering" flag. OnShow must run for each showing, as it also clears `exiting`. Continue and the
 * back action share ClosePopupInternal, which acts once per showing. Play does not close the
 * popup; it passes the request to the main page.
 */
#include "match_ui/modes/UIUnlockGameplay.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UIMainPage.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

// `exiting` is left out because it is state of the running popup, not scene data.
void UIUnlockGameplay::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfUnlockedDescr", tfUnlockedDescr);
  v.Field("tfGameplayName", tfGameplayName);
  v.Field("tfPlay", tfPlay);
  v.Field("closeBtn", closeBtn);
  v.Field("playBtn", playBtn);
  v.Field("anim", anim);
}

const engine::MessageTable& UIUnlockGameplay::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnPlayRelease", &UIUnlockGameplay::Signal_OnPlayRelease),
       engine::Message("Signal_OnContinueRelease", &UIUnlockGameplay::Signal_OnContinueRelease),
       engine::Message("OnBackButtonAction", &UIUnlockGameplay::OnBackButtonAction)});
  return table;
}

void UIUnlockGameplay::OnShow(const std::string& title, const std::string& unlockedDescr,
                              const std::string& gameplayName) {
  PlaySound("menu_panel");
  PlaySound("menu_congratulation_panel");
  if (tfTitle) tfTitle->SetText(title);
  if (tfUnlockedDescr) tfUnlockedDescr->SetText(unlockedDescr);
  if (tfGameplayName) tfGameplayName->SetText(gameplayName);
  if (tfPlay) tfPlay->SetText(lobby::Localized("menu_play"));
  if (engine::Animator* animator = anim.get()) {
    // Played from time 0, so a popup shown again starts from the beginning and not from where its
    // last animation stopped.
    animator->Play("PopupStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
  exiting = false;
}

void UIUnlockGameplay::Signal_OnPlayRelease() {
  PlaySound("click");
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  // Free kicks start only if the active page carries a UIMainPage. With no manager, no active page
  // or another kind of page, the press makes its sound and nothing more.
  if (UIMainPage* main = page != nullptr ? page->GetComponent<UIMainPage>() : nullptr) main->PlayMultiplayerFreeKicks();
}

void UIUnlockGameplay::Signal_OnContinueRelease() {
  PlaySound("click");
  ClosePopupInternal();
}

void UIUnlockGameplay::ClosePopupInternal() {
  // A second press, or the back key after Continue, finds the popup already closing and changes
  // nothing.
  if (exiting) return;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
}

ENGINE_REGISTER_TYPE(UIUnlockGameplay, engine::Component);
