/*
 * Shows a message with a second line, an optional cancel label and an optional close button.
 * Continue hides the panel and runs the callback at once, while the exit is still to play; close
 * hides it without running the callback. When the exit animation ends, the app state manager is
 * told to go back, whichever button started the exit.
 */
#include "ui/panels/UIFeedbackMessageDoubleLine.h"

#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

// An unbound label is skipped, so a layout may leave out widgets it does not need.
void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// Hides by panel type through the manager, and does nothing when the manager does not exist.
void HideThePanel() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide<UIFeedbackMessageDoubleLine>(true);
  }
}

}  // namespace

void UIFeedbackMessageDoubleLine::Setup(const std::string& title, const std::string& msg, const std::string& msgLow,
                                        const std::string& continueLabel, const std::string& cancelLabel,
                                        float bgAlpha, Callback pFun, bool innerBgActive, bool hasCash,
                                        bool hasCloseBtn) {
  action_ = std::move(pFun);
  SetLabel(tfTitle, title);
  SetLabel(tfMessage, msg);
  SetLabel(tfMessageLow, msgLow);
  SetLabel(tfContinue, continueLabel);
  SetLabel(tfCancel, cancelLabel);
  if (engine::ui::Image* image = bgImage.get()) {
    engine::Color color = image->color();
    color.a = bgAlpha;
    image->SetColor(color);
  }
  // An empty second line switches its whole object off, rather than leaving a blank label in the
  // layout.
  if (tfMessageLow) tfMessageLow->gameObject()->SetActive(!msgLow.empty());
  if (tfCancel) {
    // Switches the label's parent, so that whatever surrounds the label goes with it when there is
    // no cancel text.
    if (engine::Transform* parent = tfCancel->transform()->parent()) parent->gameObject()->SetActive(!cancelLabel.empty());
  }
  SetActive(cashImage, hasCash);
  SetActive(closeButtonGO, hasCloseBtn);
  SetActive(innerBg, innerBgActive);
}

// Closed or continued already, the panel on its way out takes no other answer.
void UIFeedbackMessageDoubleLine::Signal_OnContinueRelease() {
  if (exiting) return;
  // Hidden before the callback runs, so a callback that shows this panel again is not undone by a
  // later hide. The callback is moved out first for the same reason: a Setup() made inside it
  // keeps its new one.
  HideThePanel();
  Callback action = std::move(action_);
  action_ = {};
  if (action) action();
}

// Leaves the stored callback uncalled; the next Setup() overwrites it.
void UIFeedbackMessageDoubleLine::Signal_OnCloseButtonRelease() { HideThePanel(); }

void UIFeedbackMessageDoubleLine::OnExitAnimationEnded() {
  UIDynamicPanel::OnExitAnimationEnded();
  // Runs after the callback on the continue path, so a state change made there comes before this
  // step back.
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->Back(false, false, false);
}

void UIFeedbackMessageDoubleLine::Fields(engine::FieldVisitor& visitor) {
  UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfMessage", tfMessage);
  visitor.Field("tfMessageLow", tfMessageLow);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("tfCancel", tfCancel);
  visitor.Field("bgImage", bgImage);
  visitor.Field("innerBg", innerBg);
  visitor.Field("cashImage", cashImage);
  visitor.Field("closeButtonGO", closeButtonGO);
}

const engine::MessageTable& UIFeedbackMessageDoubleLine::Messages() const {
  // Adds the three button messages to those of the base panel, which stay reachable by name.
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIFeedbackMessageDoubleLine::Signal_OnContinueRelease),
          engine::Message("Signal_OnCloseButtonRelease", &UIFeedbackMessageDoubleLine::Signal_OnCloseButtonRelease),
          engine::Message("OnBackButtonAction", &UIFeedbackMessageDoubleLine::OnBackButtonAction),
      });
  return table;
}

ENGINE_REGISTER_TYPE(UIFeedbackMessageDoubleLine, UIDynamic::UIDynamicPanel);
