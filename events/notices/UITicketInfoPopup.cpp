/*
 * Runs a popup's entrance and exit through one animator and pops it from the page manager only
 * after the exit has played. OnEnter, called by the popup watch, starts the entrance.
 * ClosePopupInternal lowers the animator's entering flag and sets exiting, which makes Update poll
 * the animator each frame until it is back at rest.
 */
#include "events/notices/UITicketInfoPopup.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UITicketInfoPopup, engine::MonoBehaviour);

namespace {
void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}
}  // namespace

int32_t UITicketInfoPopup::pageExitId() {
  // The hash is compared with fullPathHash, so the name needs its layer prefix; the bare state
  // name would give another value.
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UITicketInfoPopup::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
}

const engine::MessageTable& UITicketInfoPopup::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_BtQuitRelease", &UITicketInfoPopup::Signal_BtQuitRelease),
       engine::Message("OnBackButtonAction", &UITicketInfoPopup::OnBackButtonAction)});
  return table;
}

void UITicketInfoPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* shown) { OnEnter(shown); });
}

void UITicketInfoPopup::OnDestroy() {
  // The watch's callback holds a raw pointer to this component, so it must be let go before the
  // component is gone.
  popupWatch_.Release();
}

void UITicketInfoPopup::OnEnter(UIPopup* /*popup*/) {
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupEnter", 0, 0.1f);
    a->SetBool("entering", true);
  }
  exiting = false;
  Sound("menu_panel");
}

void UITicketInfoPopup::Signal_BtQuitRelease() {
  Sound("click");
  ClosePopupInternal();
}

void UITicketInfoPopup::ClosePopupInternal() {
  if (exiting) return;
  Sound("menu_panel");
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UITicketInfoPopup::Update() {
  if (!exiting) return;
  // Without an animator the exit has nothing to play.
  const engine::Animator* a = anim.get();
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  // Cleared before the pop so that one exit pops one popup; left true, a later Update could pop
  // another.
  exiting = false;
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
}
