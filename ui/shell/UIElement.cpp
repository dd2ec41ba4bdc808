/*
 * Keeps the application state in step with elements as they show and hide, and runs the enter and
 * exit animations of the animated ones. Show changes the state and may save the one it replaces;
 * Hide restores that saved state, or else asks the state manager to go back. An animated exit
 * spans frames: Hide marks the element as exiting, Update waits for the animator to come to rest,
 * and then the exit event goes out. Without animation the event is raised within Hide.
 */
#include "ui/shell/UIElement.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIDynamicPanel.h"
#include "ui/shell/UIDynamicPopup.h"

namespace UIDynamic {

namespace {

StateManagement::AppStateManager* States() { return StateManagement::AppStateManager::GetOrCreate(true); }

}  // namespace

// typeid on *this gives the run-time class, so this base method yields the derived element's
// registered name, which Show then uses as a state name.
std::string UIElement::TypeName() const {
  return engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(*this)));
}

void UIElement::Sound(const std::string& name, bool playInPause) {
  if (playSound) playSound(name, playInPause);
}

// The shown flag is set before the manager check, so IsShown is right even with no state manager.
// A popup only changes the minor state and saves nothing here.
void UIElement::Show() {
  const bool wasShown = shown_;
  shown_ = true;
  StateManagement::AppStateManager* states = States();
  if (states == nullptr) return;
  const std::string name = TypeName();
  if (kind() == Kind::Popup) {
    states->ChangeMinorState(name);
    return;
  }
  // A name that parses as a State becomes the new major state; other names become a minor state
  // under the current one.
  if (std::optional<StateManagement::State> state = StateManagement::ParseState(name)) {
    // Shown again while up: the state it first replaced is still the one to go back to.
    if (!wasShown || !previousAppState) previousAppState = states->CurrentState();
    states->ChangeState(*state, std::nullopt);
  } else {
    states->ChangeMinorState(name);
  }
}

void UIElement::OnInstantiate() {
  canvas = GetComponent<engine::ui::Canvas>();
  // The canvas stays off after creation until a Show turns it on.
  if (canvas) canvas->SetEnabled(false);
}

// The base ignores animate: the state goes back at once, even while a derived element is still
// playing its exit.
void UIElement::Hide(bool /*animate*/) {
  shown_ = false;
  StateManagement::AppStateManager* states = States();
  if (states == nullptr) return;
  if (previousAppState) {
    // Copied first because reset() destroys the stored value, which the ChangeState call below
    // still needs.
    const StateManagement::AppState previous = *previousAppState;
    previousAppState.reset();
    states->ChangeState(previous.MajorState(), previous.MinorState());
  } else {
    states->Back(false, false, false);
  }
}

void UIElement::ManageBackButton() {
  if (!canCloseWithBackButton) return;
  if (UIDynamicManager* manager = UIDynamicManager::Instance()) manager->HideLatest(true);
}

void UIElement::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("sortingType", sortingType);
  visitor.Field("layerOffset", layerOffset);
  visitor.Field("initializeOnStart", initializeOnStart);
  visitor.Field("destroyOnHide", destroyOnHide);
  visitor.Field("canCloseWithBackButton", canCloseWithBackButton);
}

// ---------------------------------------------------------------- panels and popups

void UIAnimatedElement::Show() {
  UIElement::Show();
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (canvas) canvas->SetEnabled(true);
  EnterAnimation();
}

void UIAnimatedElement::EnterAnimation() {
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupEnter", 0, 0.1f);
    a->SetBool("entering", true);
  }
  // Showing the element again in the middle of an exit cancels that exit: Update then returns
  // early and the exit event is not raised for it.
  exiting = false;
  Sound("menu_panel", false);
}

void UIAnimatedElement::Hide(bool animate) {
  UIElement::Hide(animate);
  if (animate) {
    ClosePopupInternal();
  } else {
    OnExitAnimationEnded();
  }
}

void UIAnimatedElement::ClosePopupInternal() {
  // A second close during the exit is dropped, so the click sound plays once.
  if (exiting) return;
  Sound("click", false);
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIAnimatedElement::Update() {
  if (!exiting) return;
  engine::Animator* a = anim.get();
  if (a == nullptr) return;
  if (a->GetCurrentAnimatorStateInfo(0).fullPathHash == UIDynamic::PopupRestingStateHash()) {
    // Cleared before the event goes out, so a handler that shows and hides the element again can
    // start a new exit without this line wiping its flag.
    exiting = false;
    OnExitAnimationEnded();
  }
}

void UIAnimatedElement::OnExitAnimationEnded() { RaiseExitEnded(); }

void UIAnimatedElement::Signal_OnButtonClose() {
  UIDynamicManager* manager = UIDynamicManager::Instance();
  if (manager == nullptr) return;
  // A panel drawn over a page shown after it still closes itself, not the page above it in the stack.
  const std::vector<UIElement*> stack = manager->ElementStack();
  if (std::find(stack.begin(), stack.end(), this) != stack.end()) {
    manager->Hide(this, true);
  } else {
    // An element that is not on the manager's stack passes the request on to the latest one.
    manager->HideLatest(true);
  }
}

void UIAnimatedElement::Fields(engine::FieldVisitor& visitor) {
  UIElement::Fields(visitor);
  visitor.Field("anim", anim);
}

const engine::MessageTable& UIAnimatedElement::Messages() const {
  // Built on the first call and then shared by all instances, on top of the table from UIElement.
  static const engine::MessageTable table(UIElement::Messages(),
                                          {
                                              engine::Message("Signal_OnButtonClose", &UIAnimatedElement::Signal_OnButtonClose),
                                          });
  return table;
}

}  // namespace UIDynamic

ENGINE_REGISTER_ENUM(UIDynamic::SortingType, Back, Middle, Front);
// TypeName looks its names up in the registry that these entries go into.
ENGINE_REGISTER_TYPE(UIDynamic::UIElement, engine::Component);
ENGINE_REGISTER_TYPE(UIDynamic::UIAnimatedElement, UIDynamic::UIElement);
ENGINE_REGISTER_TYPE(UIDynamic::UIDynamicPanel, UIDynamic::UIAnimatedElement);
ENGINE_REGISTER_TYPE(UIDynamic::UIDynamicPopup, UIDynamic::UIAnimatedElement);
