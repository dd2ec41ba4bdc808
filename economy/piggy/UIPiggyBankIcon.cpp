/*
 * Draws the piggy's eyes with two images, of which the open one is also squeezed or stretched in
 * height. SetState jumps straight to a state, glow included, while the two routines move the
 * height frame by frame and swap the images at the end. Both take their pace from the speed that
 * Awake derives, and neither touches the glow.
 */
#include "economy/piggy/UIPiggyBankIcon.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

void Show(const engine::Ref<engine::ui::Image>& image, bool visible) {
  if (image) image->gameObject()->SetActive(visible);
}

}  // namespace

void UIPiggyBankIcon::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("glow", glow);
  v.Field("eyesClosed", eyesClosed);
  v.Field("eyesOpen", eyesOpen);
  v.Field("animDuration", animDuration);
  v.Field("fullColorGlow", fullColorGlow);
  v.Field("emptyColorGlow", emptyColorGlow);
  v.Field("eyesOpenHeight", eyesOpenHeight);
}

const engine::MessageTable& UIPiggyBankIcon::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("AnimateCloseEyes", &UIPiggyBankIcon::AnimateCloseEyes),
       engine::Message("AnimateOpenEyes", &UIPiggyBankIcon::AnimateOpenEyes)});
  return table;
}

// A duration of 0.4 gives a speed of 2.5 per second; zero or less falls back to 1, a one second
// animation. A duration changed after Awake has no effect on speed.
void UIPiggyBankIcon::Awake() { speed = animDuration > 0 ? 1.0f / animDuration : 1.0f; }

bool UIPiggyBankIcon::EyesOpen() const { return eyesOpen && eyesOpen->gameObject()->activeSelf(); }

float UIPiggyBankIcon::EyesHeight() const {
  return eyesOpen ? eyesOpen->rectTransform()->sizeDelta().y : 0.0f;
}

void UIPiggyBankIcon::SetEyesHeight(float height) {
  if (!eyesOpen) return;
  engine::ui::RectTransform* rect = eyesOpen->rectTransform();
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void UIPiggyBankIcon::SetState(bool eyesAreOpen) {
  Show(eyesOpen, eyesAreOpen);
  Show(eyesClosed, !eyesAreOpen);
  if (glow) glow->SetColor(eyesAreOpen ? emptyColorGlow : fullColorGlow);
  // Closed eyes are left at height 0, so a later opening grows from nothing.
  SetEyesHeight(eyesAreOpen ? eyesOpenHeight : 0.0f);
}

void UIPiggyBankIcon::AnimateCloseEyes() { StartRoutine(CloseEyes()); }
void UIPiggyBankIcon::AnimateOpenEyes() { StartRoutine(OpenEyes()); }

// Shrinks in proportion to the starting height, so closing takes the same time from any height:
// from 35 at speed 2.5, a 0.02 second frame removes 1.75, which makes 0.4 seconds in all. A height
// of 0, or no open image, goes straight to the swap.
engine::Routine UIPiggyBankIcon::CloseEyes() {
  Show(eyesOpen, true);
  Show(eyesClosed, false);
  const float start = EyesHeight();
  float height = start;
  while (height > 0.0f) {
    height -= start * engine::Time::deltaTime() * speed;
    SetEyesHeight(height > 0.0f ? height : 0.0f);
    if (start <= 0.0f) break;
    co_await engine::NextFrame{};
  }
  Show(eyesOpen, false);
  Show(eyesClosed, true);
}

engine::Routine UIPiggyBankIcon::OpenEyes() {
  Show(eyesOpen, true);
  float height = EyesHeight();
  while (height < eyesOpenHeight) {
    height += eyesOpenHeight * engine::Time::deltaTime() * speed;
    // Capped so that a long frame cannot stretch the eyes past their full height.
    SetEyesHeight(height < eyesOpenHeight ? height : eyesOpenHeight);
    co_await engine::NextFrame{};
  }
  Show(eyesOpen, true);
  Show(eyesClosed, false);
}

ENGINE_REGISTER_TYPE(UIPiggyBankIcon, engine::Behaviour);
