/*
 * Keeps a pool of messages with priorities, shows one of them on a small popup and spins its icon.
 * OnShow adds to the pool and puts the new text up unless a pooled message outranks it; OnHide
 * takes out one text or all of them. When nothing is left to show, BeginExit sets exiting_ and
 * starts the exit animation, and Update deactivates the object once that has ended. Showing a
 * message during the exit clears exiting_ and so cancels it.
 */
#include "ui/panels/UIWaitingMiniPanel.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/PopupAnimator.h"

void UIWaitingMiniPanel::OnShow(const std::string& str, int32_t priority) {
  // Only the text is compared, so repeating the shown message with another priority leaves the
  // pool as it was.
  if (tfFeedback && tfFeedback->text() == str && !exiting_) return;
  msgPool.push_back({str, priority});
  // The new entry is already pooled here; it cannot outrank itself because HasPriority looks for
  // strictly greater ones.
  if (!HasPriority(priority)) return;
  if (tfFeedback) tfFeedback->SetText(str);
  exiting_ = false;
  zRotation_ = 0.0f;
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  enteringAnimation_ = true;
}

void UIWaitingMiniPanel::OnHide(const std::string& str) {
  ClearMsg(str);
  const std::string next = GetHighestPriorityMsg();
  if (!next.empty()) {
    if (tfFeedback) tfFeedback->SetText(next);
    return;
  }
  BeginExit();
}

void UIWaitingMiniPanel::OnHide() {
  if (exiting_) return;
  ClearAllMsg();
  BeginExit();
}

void UIWaitingMiniPanel::BeginExit() {
  if (exiting_) return;
  exiting_ = true;
  if (enteringAnimation_) {
    if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
    enteringAnimation_ = false;
  }
}

void UIWaitingMiniPanel::ClearMsg(const std::string& str) {
  std::erase_if(msgPool, [&](const msgData& m) { return m.msg == str; });
}

std::string UIWaitingMiniPanel::GetHighestPriorityMsg() const {
  // The scan runs from newest to oldest with a strict comparison: for "old" 2 then "new" 2, "new"
  // sets best to 2 and "old" fails 2 > 2.
  int32_t best = -1;
  std::string found;
  for (auto it = msgPool.rbegin(); it != msgPool.rend(); ++it) {
    if (it->priority > best) {
      best = it->priority;
      found = it->msg;
    }
  }
  return found;
}

bool UIWaitingMiniPanel::HasPriority(int32_t priority) const {
  return std::none_of(msgPool.begin(), msgPool.end(), [&](const msgData& m) { return m.priority > priority; });
}

bool UIWaitingMiniPanel::IsActive() const { return gameObject()->activeInHierarchy() && !exiting_; }

std::vector<std::string> UIWaitingMiniPanel::Texts() const {
  std::vector<std::string> out;
  for (const msgData& m : msgPool) out.push_back(m.msg);
  return out;
}

void UIWaitingMiniPanel::Start() {
  exiting_ = false;
  if (engine::Animator* a = anim.get()) a->Play("PopupStart", 0, 0.0f);
}

void UIWaitingMiniPanel::Update() {
  if (exiting_) {
    engine::Animator* a = anim.get();
    // Without an animator there is no exit to wait for.
    if (UIDynamic::PopupExitEnded(a)) {
      if (a != nullptr && a->GetBool("entering")) a->SetBool("entering", false);
      gameObject()->SetActive(false);
      return;
    }
  }
  if (loadingIcon && loadingIcon->activeInHierarchy()) {
    // A delta of 0.02 adds 5 degrees; the sum grows until OnShow resets it.
    zRotation_ += TimeManager::deltaTime() * 250.0f;
    loadingIcon->transform()->SetLocalEulerAngles({0.0f, 0.0f, -zRotation_});
  }
}

void UIWaitingMiniPanel::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("tfFeedback", tfFeedback);
  visitor.Field("loadingIcon", loadingIcon);
  visitor.Field("anim", anim);
}

ENGINE_REGISTER_TYPE(UIWaitingMiniPanel, UIScenePanel);
