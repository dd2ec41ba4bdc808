/*
 * Fills a popup with a title and a message and runs its entrance and exit through the animator's
 * "entering" flag. Showing it again resets the exiting flag, so it can be closed once per showing.
 * Closing only starts the exit; the pop is left to others.
 */
#include "ui/panels/UIServiceMessage.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIElement.h"

void UIServiceMessage::OnShow(const std::string& title, const std::string& message) {
  if (tfTitle) tfTitle->SetText(title);
  if (tfMessage) tfMessage->SetText(message);
  if (anim) {
    anim->Play("PopupStart");
    anim->SetBool("entering", true);
  }
  exiting = false;
}

void UIServiceMessage::Close() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  // The click is heard on a repeated press too, but the exit is started once.
  if (exiting) return;
  exiting = true;
  if (anim) anim->SetBool("entering", false);
}

void UIServiceMessage::Signal_OnCloseRelease() { Close(); }
void UIServiceMessage::OnBackButtonAction() { Close(); }

void UIServiceMessage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfMessage", tfMessage);
  visitor.Field("anim", anim);
}

const engine::MessageTable& UIServiceMessage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(), {engine::Message("Signal_OnCloseRelease", &UIServiceMessage::Signal_OnCloseRelease),
                                          engine::Message("OnBackButtonAction", &UIServiceMessage::OnBackButtonAction)});
  return table;
}

ENGINE_REGISTER_TYPE(UIServiceMessage, engine::MonoBehaviour);
