/*
 * Slides a text strip between a resting and an out position and changes its text only while it is
 * out. Show and Hide record what is wanted in visible and pendingText; Update then moves
 * enterAnimTime between 0 (out) and 1 (at rest) to get there. A pending text sends even a visible
 * strip out first, and clearing it lets the strip return. Reset skips the slide and puts the strip
 * out at once.
 */
#include "match_ui/ingame/SimpleNotificationArea.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SimpleNotificationArea, engine::Component);

void SimpleNotificationArea::Initialize() {
  rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  // Must be read before MoveTo(0) below displaces the strip, or the out position would become the
  // resting one.
  if (engine::ui::RectTransform* rect = rectTransform.get()) basePosition = rect->anchoredPosition();
  textField = gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  pendingText.reset();
  enterAnimTime = 0;
  visible = false;
  MoveTo(0);
}

void SimpleNotificationArea::MoveTo(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // With rest at y -300 and an offset of 200, t = 0 gives -100, 0.25 gives -150 and 1 gives -300.
  if (engine::ui::RectTransform* rect = rectTransform.get()) rect->SetAnchoredPosition(OutPosition() + (basePosition - OutPosition()) * t);
}

void SimpleNotificationArea::Show(const std::string& text) {
  if (!Initialized()) Initialize();
  const engine::ui::Text* label = textField.get();
  // A non-empty text already on the label queues nothing, so the strip does not slide out and back
  // for it.
  if (label == nullptr || label->text().empty() || label->text() != text) pendingText = text;
  visible = true;
  gameObject()->SetActive(true);
}

void SimpleNotificationArea::Hide() {
  if (!Initialized()) Initialize();
  pendingText.reset();
  visible = false;
}

void SimpleNotificationArea::Reset() {
  if (!Initialized()) {
    Initialize();
  } else {
    MoveTo(0);
    pendingText.reset();
    enterAnimTime = 0;
    visible = false;
  }
  gameObject()->SetActive(false);
}

void SimpleNotificationArea::Update() {
  if (!Initialized()) return;
  const float dt = engine::Time::deltaTime();
  const float duration = EnterExitAnimationDuration;
  if (!pendingText && visible) {
    if (enterAnimTime < 1) {
      enterAnimTime = duration > 0 ? std::min(1.0f, enterAnimTime + dt / duration) : 1.0f;
      MoveTo(enterAnimTime);
    }
    return;
  }
  // A duration of zero or less skips both the slide and the division, and goes on to the swap in
  // this same frame. Otherwise the swap waits for the Update after the one that reached 0.
  if (enterAnimTime > 0 && duration > 0) {
    enterAnimTime = std::max(0.0f, enterAnimTime - dt / duration);
    MoveTo(enterAnimTime);
    return;
  }
  // Fully out: swap the text or go.
  enterAnimTime = 0;
  MoveTo(0);
  if (!visible) {
    gameObject()->SetActive(false);
  } else if (pendingText) {
    if (engine::ui::Text* label = textField.get()) label->SetText(*pendingText);
    pendingText.reset();
  }
}

void SimpleNotificationArea::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("outPositionOffset", outPositionOffset);
  v.Field("EnterExitAnimationDuration", EnterExitAnimationDuration);
}
