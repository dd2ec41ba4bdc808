/*
 * Runs the like panel through opening, open and closing, with Update moving it on by watching the
 * animator. OnShow arms the wait for the opening animation; when that has ended, Update sets the
 * like mark and starts checking each frame whether it should still be visible. Both buttons end in
 * ClosePopupInternal, which clears the mark and starts the exit, and Update deactivates the object
 * once the animator is back in its start state. Alongside this, Update checks the network about
 * once a second.
 */
#include "social/panels/UILikeFbPanel.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/notifications/NotificationsManager.h"
#include "social/ReroraFacebook.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIElement.h"

namespace {

// Hashes of the full "layer.state" path, the form that fullPathHash is compared in. Renaming the
// layer or a state in the animator would stop Update from noticing the end of the opening or the
// exit.
const int32_t kEnterStateHash = engine::StringToHash("Base Layer.PopupEnter");
const int32_t kStartStateHash = engine::StringToHash("Base Layer.PopupStart");

void Click() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
}

void HideLikeMark() {
  if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->HideFBLikeButton();
}

bool ChallengeNoticeShowing() {
  const ReroraNotification::NotificationsManager* queue = ReroraNotification::NotificationsManager::Instance();
  return queue != nullptr && queue->IsShowingNotificationOfType(ReroraNotification::NotificationType::FriendChallange);
}

}  // namespace

UILikeFbPanel::Hooks& UILikeFbPanel::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

// Reached through OnEnable on each activation, so it puts back whatever the last showing changed:
// the like button disabled by a press, the exit flag and the animator's state.
void UILikeFbPanel::OnShow() {
  UIScenePanel::OnShow();
  checkIfEnterFinished = true;
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("fb_like_title"));
  if (tfDescr) tfDescr->SetText(UIDynamic::LocalizedText("fb_like_descr"));
  if (likeBtn) likeBtn->SetInteractable(true);
  if (anim) {
    anim->Play("PopupStart");
    anim->SetBool("entering", true);
  }
  exiting = false;
  // Counting starts now, so the first network check comes one second after opening.
  timeBefore = engine::Time::realtimeSinceStartup();
}

void UILikeFbPanel::OnHide() {
  UIScenePanel::OnHide();
  // Needed as well as the call in ClosePopupInternal, because the object can be deactivated from
  // outside without the exit ever starting.
  HideLikeMark();
  isNeedToCheckUIElements = false;
}

// Compares places among siblings, where a lower index lies underneath. At index 3 with popups at 5
// the panel is covered: a visible mark stays unless a challenge notice is showing, and a hidden
// one stays hidden until the panel is on top again.
void UILikeFbPanel::CheckUIElements() {
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  if (facebook == nullptr) return;
  const int32_t index = transform()->GetSiblingIndex();
  if (index < UIRoot::SiblingIndexPopup() || index < UIRoot::SiblingIndexPanel()) {
    // Under a popup or a panel: only a friend's challenge takes the mark away.
    if (facebook->LikeIsVisible && ChallengeNoticeShowing()) facebook->HideFBLikeButton();
  } else if (!facebook->LikeIsVisible) {
    facebook->ShowFBLikeButton();
  }
}

void UILikeFbPanel::Update() {
  if (isNeedToCheckUIElements) CheckUIElements();

  const float now = engine::Time::realtimeSinceStartup();
  // With a check passed at 10.0 the next is due at 11.0. If that fails, timeBefore stays at 10.0,
  // so the condition holds again on the very next frame.
  if (now - timeBefore >= 1.0f) {
    const bool reachable = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (reachable && (!hooks().serverCanSend || hooks().serverCanSend())) {
      timeBefore = now;
    } else {
      // Asked again every frame until the network is back.
      if (hooks().networkNotReachable) hooks().networkNotReachable();
      // Leaves the rest of the frame undone, so while the network is away neither the end of the
      // opening nor the end of the exit is handled.
      return;
    }
  }

  if (checkIfEnterFinished && !exiting && anim) {
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // A normalizedTime of 1 means the state has played through once. Both flags change together
    // below, so this step runs once per showing.
    if (state.fullPathHash == kEnterStateHash && state.normalizedTime >= 1.0f) {
      if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->ShowFBLikeButton();
      checkIfEnterFinished = false;
      isNeedToCheckUIElements = true;
    }
  }

  // The exit has run back to rest: the panel goes (its hide notification clears the mark again).
  if (exiting && (!anim || anim->GetCurrentAnimatorStateInfo(0).fullPathHash == kStartStateHash)) {
    exiting = false;
    gameObject()->SetActive(false);
  }
}

void UILikeFbPanel::Signal_OnCloseRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  Click();
  ClosePopupInternal();
}

void UILikeFbPanel::Signal_OnLikeRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  if (likeBtn) likeBtn->SetInteractable(false);
  Click();
  ClosePopupInternal();
}

// The per-frame check is switched off along with the mark; left on, CheckUIElements would find the
// mark hidden on the next frame and show it again. Setting exiting also stops Update from setting
// the mark when the panel is closed while still opening.
void UILikeFbPanel::ClosePopupInternal() {
  if (exiting) return;
  isNeedToCheckUIElements = false;
  HideLikeMark();
  exiting = true;
  if (anim) anim->SetBool("entering", false);
}

void UILikeFbPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfLike", tfLike);
  v.Field("closeBtn", closeBtn);
  v.Field("likeBtn", likeBtn);
  v.Field("anim", anim);
}

const engine::MessageTable& UILikeFbPanel::Messages() const {
  using P = UILikeFbPanel;
  static const engine::MessageTable table(UIScenePanel::Messages(),
                                          {engine::Message("Signal_OnCloseRelease", &P::Signal_OnCloseRelease),
                                           engine::Message("Signal_OnLikeRelease", &P::Signal_OnLikeRelease),
                                           engine::Message("OnBackButtonAction", &P::OnBackButtonAction)});
  return table;
}

ENGINE_REGISTER_TYPE(UILikeFbPanel, UIScenePanel);
