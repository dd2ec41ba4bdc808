/*
 * Shows a waiting panel that can stay transparent for a delay before fading in, and tells the
 * active page when it comes and goes. Setup fills in the content and picks the starting alpha,
 * Show takes a guard with a deadline, and Update counts the delay down and then raises the alpha.
 * Hide and OnDisable both release the guard and reset the delay and the visible flag.
 */
#include "ui/panels/UIWaitingPanel.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// Sends the message by name to the active page's object; a page without a handler for it is fine,
// and with no manager or page nothing is sent.
void NotifyActivePage(const char* method) {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr) return;
  if (UIPage* page = pages->ActivePage()) {
    page->gameObject()->SendMessage(method, engine::SendMessageOptions::DontRequireReceiver);
  }
}

}  // namespace

void UIWaitingPanel::Setup(const std::string& text, bool showBG, float visibilityDelay) {
  visibilityDelay_ = visibilityDelay;
  if (tfFeedback) tfFeedback->SetText(text);
  if (BGObject) BGObject->SetActive(showBG);
  if (!firstInitDone_) {
    firstInitDone_ = true;
    // Looked up on the first Setup only, and only if the field was not already filled.
    if (!myCanvasGroup) myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  }
  if (myCanvasGroup) myCanvasGroup->SetAlpha(visibilityDelay <= 0.0f ? 1.0f : 0.0f);
}

void UIWaitingPanel::Show() {
  UIDynamicPanel::Show();
  isVisible_ = true;
  engine::Ref<UIWaitingPanel> self(this);
  // At the deadline the panel is hidden through the manager, provided both still exist.
  guard_.Hold("waiting panel", WaitGuard::kDefaultDeadline, [self] {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (self && dynamic != nullptr) dynamic->Hide(self.get(), false);
  });
  NotifyActivePage("OnWaitingPanelAppeared");
}

void UIWaitingPanel::Hide(bool /*animate*/) {
  guard_.Release();
  UIDynamicPanel::Hide(false);
  NotifyActivePage("OnWaitingPanelRemoved");
  visibilityDelay_ = 0.0f;
  isVisible_ = false;
}

// Covers a panel that is deactivated without Hide; the page gets no removal notice from here.
void UIWaitingPanel::OnDisable() {
  guard_.Release();
  visibilityDelay_ = 0.0f;
  isVisible_ = false;
}

void UIWaitingPanel::Update() {
  if (myCanvasGroup && isVisible_ && myCanvasGroup->alpha() < 1.0f) {
    if (visibilityDelay_ > 0.0f) {
      visibilityDelay_ -= engine::Time::deltaTime();
    } else {
      // Alpha rises by 8 per second, so a full fade takes 0.125 s: a 0.01 s frame adds 0.08 and
      // the 13th frame reaches the cap of 1. The frame that uses up the delay does not fade yet.
      myCanvasGroup->SetAlpha(std::min(1.0f, myCanvasGroup->alpha() + 8.0f * engine::Time::deltaTime()));
    }
  }
  if (loadingIcon && loadingIcon->activeInHierarchy()) {
    UIRoot::SetLoadingRotZ(UIRoot::loadingRotZ() + std::fmod(TimeManager::deltaTime() * 150.0f, 360.0f));
    loadingIcon->transform()->SetLocalEulerAngles({0.0f, 0.0f, -UIRoot::loadingRotZ()});
  }
}

void UIWaitingPanel::Fields(engine::FieldVisitor& visitor) {
  UIDynamicPanel::Fields(visitor);
  visitor.Field("tfFeedback", tfFeedback);
  visitor.Field("loadingIcon", loadingIcon);
  visitor.Field("BGObject", BGObject);
  visitor.Field("myCanvasGroup", myCanvasGroup);
}

const engine::MessageTable& UIWaitingPanel::Messages() const {
  static const engine::MessageTable table(UIDynamicPanel::Messages(),
                                          {engine::Message("OnBackButton", &UIWaitingPanel::OnBackButton)});
  return table;
}

ENGINE_REGISTER_TYPE(UIWaitingPanel, UIDynamic::UIDynamicPanel);
