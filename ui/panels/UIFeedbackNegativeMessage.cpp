/*
 * Keeps the message's text in one store shared by all instances and copies it to the label in
 * OnShow. Setup must come before OnShow: a later Setup changes the store, but not the label until
 * the next OnShow. Continue and the back key end in the same handler, which leaves the removal to
 * UIRoot.
 */
#include "ui/panels/UIFeedbackNegativeMessage.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIElement.h"

namespace {

// The local statics are built on the first call, which also registers the reset hook exactly once.
// The hook empties the text so that it does not outlive an engine reset.
std::string& Stored() {
  static std::string text;
  static const bool registered = (engine::OnEngineReset([] { text.clear(); }), true);
  (void)registered;
  return text;
}

}  // namespace

void UIFeedbackNegativeMessage::Setup(const std::string& text) { Stored() = text; }
const std::string& UIFeedbackNegativeMessage::feedback() { return Stored(); }

void UIFeedbackNegativeMessage::OnShow() {
  if (tfFeedback) tfFeedback->SetText(Stored());
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_continue"));
}

void UIFeedbackNegativeMessage::Signal_OnContinueRelease() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  UIRoot::RemoveFeedbackNegativeMessage();
}

void UIFeedbackNegativeMessage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfFeedback", tfFeedback);
  visitor.Field("tfContinue", tfContinue);
}

const engine::MessageTable& UIFeedbackNegativeMessage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {
          engine::Message("Signal_OnContinueRelease", &UIFeedbackNegativeMessage::Signal_OnContinueRelease),
          engine::Message("OnBackButtonAction", &UIFeedbackNegativeMessage::OnBackButtonAction),
      });
  return table;
}

ENGINE_REGISTER_TYPE(UIFeedbackNegativeMessage, engine::Component);
