/*
 * Fills a message panel and holds the caller's callback until the panel has left. Setup() stores
 * the callback and sets whichever widgets are bound; the continue button and the back button both
 * ask the dynamic manager to hide the panel. The callback runs from OnExitAnimationEnded(), not
 * from the button press.
 */
#include "ui/panels/UIFeedbackMessage.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

void UIFeedbackMessage::Setup(const std::string& title, const std::string& message, float bgAlpha, Callback callback,
                              bool useContinueOutline, bool showInnerBg, const std::string& continueText) {
  // A second Setup() before the exit ends replaces the earlier callback, which then does not run.
  action_ = std::move(callback);
  if (tfTitle) tfTitle->SetText(title);
  if (tfMessage) tfMessage->SetText(message);
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText(continueText));
  if (engine::ui::Image* image = bgImage.get()) {
    if (image->sprite() != bgGradient) image->SetSprite(bgGradient);
    // Read, changed and written back so that the image keeps its tint and takes just the new
    // alpha.
    engine::Color color = image->color();
    color.a = bgAlpha;
    image->SetColor(color);
  }
  if (innerBg && innerBg->activeSelf() != showInnerBg) innerBg->SetActive(showInnerBg);
  if (continueOutline) continueOutline->SetEnabled(useContinueOutline);
}

void UIFeedbackMessage::Setup(const std::string& title, const std::string& message, bool useGradientBg, float bgAlpha,
                              Callback callback, bool useContinueOutline, bool showInnerBg,
                              const std::string& continueText) {
  Setup(title, message, bgAlpha, std::move(callback), useContinueOutline, showInnerBg, continueText);
  // Must follow the shared Setup(), which puts the gradient sprite in place. With `useGradientBg`
  // false, that sprite is swapped here for the plain one.
  if (bgImage) bgImage->SetSprite(useGradientBg ? bgGradient : bgNoGradient);
}

void UIFeedbackMessage::Signal_OnContinueRelease() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide<UIFeedbackMessage>(true);
  }
}

void UIFeedbackMessage::OnExitAnimationEnded() {
  UIDynamicPanel::OnExitAnimationEnded();
  // Cleared before the call: a callback that shows the message again keeps its new one.
  Callback action = std::move(action_);
  // A moved-from std::function is valid but unspecified, so it is emptied explicitly to keep the
  // callback from running twice.
  action_ = {};
  if (action) action();
}

void UIFeedbackMessage::Fields(engine::FieldVisitor& visitor) {
  UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfMessage", tfMessage);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("continueOutline", continueOutline);
  visitor.Field("bgImage", bgImage);
  visitor.Field("innerBg", innerBg);
  visitor.Field("bgGradient", bgGradient);
  visitor.Field("bgNoGradient", bgNoGradient);
}

const engine::MessageTable& UIFeedbackMessage::Messages() const {
  // Built once, on the first call, and extends the base panel's table so that inherited messages
  // still arrive.
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIFeedbackMessage::Signal_OnContinueRelease),
          engine::Message("OnBackButtonAction", &UIFeedbackMessage::OnBackButtonAction),
      });
  return table;
}

ENGINE_REGISTER_TYPE(UIFeedbackMessage, UIDynamic::UIDynamicPanel);
