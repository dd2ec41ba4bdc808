/*
 * Fills one slider cup from a content record and runs its two timed effects, the cup's fade-in and
 * the light sweep. SetNewContent is the way in: it records the layout positions on first use,
 * stores the content and pushes it into the images and the text. SetLogoCentered then chooses
 * between the recorded positions, so it depends on that first call. Both effects are routines
 * stepped by frame time, and animatingLight_ keeps AnimateLight from starting a sweep over a
 * running one.
 */
#include "ui/widgets/UISliderElement.h"

#include <string>

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

using engine::Vector2;
using QRT::Math::QRTEasing;

ENGINE_REGISTER_TYPE(UISliderElement, engine::Component);

// The normal and centred places differ only in x, 30 against 22. The y comes from the scene layout
// and falls back to 0 when an image or its rectangle is missing.
void UISliderElement::Initialize() {
  const auto y = [](const engine::ui::Image* image) {
    const auto* rect = image != nullptr ? engine::ui::RectTransform::Of(image->gameObject()) : nullptr;
    return rect != nullptr ? rect->anchoredPosition().y : 0.0f;
  };
  const float badgeY = y(badgeCircle.get());
  const float cupY = y(eventImage.get());
  badgePosition = Vector2{kNormalX, badgeY};
  eventImagePosition = Vector2{kNormalX, cupY};
  badgeCenteredPosition = Vector2{kCentredX, badgeY};
  eventImageCenteredPosition = Vector2{kCentredX, cupY};
  // Has to be read before a sweep moves the light: it is both the sweep's target and the place
  // StopAnimateLight restores.
  if (auto* light = lightEffectContainer.get()) lightContainerStartPosition = light->anchoredPosition();
  initialized = true;
}

void UISliderElement::SetNewContent(UISliderElementContent newContent, int32_t index) {
  if (!initialized) Initialize();
  currentContent = std::move(newContent);
  Index = index;
  SetShinyEffectActive(currentContent.useSparkles);
  SetValues();
}

void UISliderElement::SetValues() {
  engine::ui::Image* cup = eventImage.get();
  // Stays false without a sprite, which switches the cup's object off and keeps the fade from
  // starting.
  bool show = false;
  if (cup != nullptr) {
    if (currentContent.eventSprite) {
      cup->SetSprite(currentContent.eventSprite);
      show = true;
    }
    if (cup->gameObject()->activeSelf() != show) cup->gameObject()->SetActive(show);
  }
  for (engine::ui::Image* tinted : {backgroundImage.get(), upBorder.get(), downBorder.get(), badgeCircle.get()}) {
    if (tinted != nullptr) tinted->SetColor(currentContent.color);
  }
  if (auto* text = elementText.get()) text->SetText(std::to_string(currentContent.eventId));
  // The fade runs only for a shown cup in an active hierarchy; otherwise the cup keeps the alpha
  // it has.
  if (gameObject()->activeInHierarchy() && show) StartRoutine(FadeIn());
}

void UISliderElement::SetLogoCentered(bool centered) {
  const auto place = [](engine::ui::Image* image, Vector2 at) {
    if (auto* rect = image != nullptr ? engine::ui::RectTransform::Of(image->gameObject()) : nullptr) {
      rect->SetAnchoredPosition(at);
    }
  };
  place(badgeCircle.get(), centered ? badgeCenteredPosition : badgePosition);
  place(eventImage.get(), centered ? eventImageCenteredPosition : eventImagePosition);
}

void UISliderElement::SetShinyEffectActive(bool active) {
  if (auto* shiny = shinyEffectImage.get()) shiny->gameObject()->SetActive(active);
}

void UISliderElement::AnimateLight() {
  if (animatingLight_) return;
  StartRoutine(LightSweep());
}

void UISliderElement::StopAnimateLight() {
  // Cutting the sweep short skips its own closing lines, so the alpha, the flag and the mask are
  // reset here as well.
  StopAllRoutines();
  if (auto* group = lightCanvasGroup.get()) group->SetAlpha(0.0f);
  if (auto* light = lightEffectContainer.get()) light->SetAnchoredPosition(lightContainerStartPosition);
  animatingLight_ = false;
  if (auto* mask = iconMask.get()) mask->SetEnabled(false);
}

void UISliderElement::Signal_OnElementClicked() { ElementClickedListeners.Invoke(currentContent); }

engine::Routine UISliderElement::FadeIn() {
  float t = 0.0f;
  const auto setAlpha = [this](float a) {
    if (auto* cup = eventImage.get()) {
      engine::Color c = cup->color();
      c.a = a;
      cup->SetColor(c);
    }
  };
  setAlpha(0.0f);
  // A fade of no length shows the cup at once.
  while (timeToCupFadeIn > 0.0f && t <= timeToCupFadeIn) {
    setAlpha(QRTEasing::EaseInCubic(t, 0.0f, 1.0f, timeToCupFadeIn));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop's last step can fall short of the full duration, so full opacity is set outright.
  setAlpha(1.0f);
}

engine::Routine UISliderElement::LightSweep() {
  if (auto* mask = iconMask.get()) mask->SetEnabled(true);
  animatingLight_ = true;
  float t = 0.0f;
  const auto setX = [this](float x) {
    if (auto* light = lightEffectContainer.get()) light->SetAnchoredPosition(Vector2{x, light->anchoredPosition().y});
  };
  setX(kLightStartX);
  if (auto* group = lightCanvasGroup.get()) group->SetAlpha(0.8f);
  // With the light resting at x 40 the change is 40 - (-60) = 100, so the sweep runs from -60 and
  // slows into 40.
  const float change = lightContainerStartPosition.x - kLightStartX;
  while (lightAnimationDuration > 0.0f && t <= lightAnimationDuration) {
    setX(QRTEasing::EaseOutCubic(t, kLightStartX, change, lightAnimationDuration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Hidden before it is moved back to the start. A duration of 0 or less skips the loop and comes
  // straight here.
  if (auto* group = lightCanvasGroup.get()) group->SetAlpha(0.0f);
  setX(kLightStartX);
  animatingLight_ = false;
  if (auto* mask = iconMask.get()) mask->SetEnabled(false);
}

void UISliderElement::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("eventImage", eventImage);
  v.Field("backgroundImage", backgroundImage);
  v.Field("upBorder", upBorder);
  v.Field("downBorder", downBorder);
  v.Field("badgeCircle", badgeCircle);
  v.Field("clickableCircle", clickableCircle);
  v.Field("shinyEffectImage", shinyEffectImage);
  v.Field("lightEffectContainer", lightEffectContainer);
  v.Field("lightCanvasGroup", lightCanvasGroup);
  v.Field("iconMask", iconMask);
  v.Field("elementText", elementText);
  v.Field("lightAnimationDuration", lightAnimationDuration);
  v.Field("timeToCupFadeIn", timeToCupFadeIn);
}

const engine::MessageTable& UISliderElement::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnElementClicked", &UISliderElement::Signal_OnElementClicked),
  });
  return table;
}
