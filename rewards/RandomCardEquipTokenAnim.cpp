/*
 * Cross-fades two groups of glow sprites in one endless routine. Update starts it while animating
 * is false, and the routine raises that flag itself, which keeps Update from starting another. A
 * round fades the first group in and the second out, holds, reverses the fade and holds again.
 */
#include "rewards/RandomCardEquipTokenAnim.h"

#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_TYPE(RandomCardEquipTokenAnim, engine::Component);

using engine::Color;

namespace {

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

}  // namespace

void RandomCardEquipTokenAnim::Update() {
  if (!animating) StartRoutine(AnimateRandomCardParticlesWithTwoGlows());
}

void RandomCardEquipTokenAnim::StopAnimating() {
  StopAllRoutines();
  // The routine does not clear this flag itself; clearing it lets the next Update start the cycle
  // anew.
  animating = false;
}

void RandomCardEquipTokenAnim::ChangeCardGlowColor(Color c) {
  // The routine paints this group in vipColor and the other in premiumColor. Empty references are
  // skipped.
  for (const auto& renderer : premiumObjects)
    if (engine::SpriteRenderer* r = renderer.get()) r->SetColor(c);
}

void RandomCardEquipTokenAnim::ChangeSecondCardGlowColor(Color c) {
  for (const auto& renderer : vipObjects)
    if (engine::SpriteRenderer* r = renderer.get()) r->SetColor(c);
}

void RandomCardEquipTokenAnim::SetTwoEffectColor(Color c1, Color c2) {
  ChangeCardGlowColor(c1);
  ChangeSecondCardGlowColor(c2);
}

engine::Routine RandomCardEquipTokenAnim::AnimateRandomCardParticlesWithTwoGlows() {
  animating = true;
  ChangeCardGlowColor(WithAlpha(vipColor, 0));
  ChangeSecondCardGlowColor(premiumColor);
  auto ease = [this](float t, float from, float to) {
    // The easing takes a start and a change, not an end: fading from 1 to 0 passes -1.
    return QRT::Math::QRTEasing::EaseOutCubic(t, from, to - from, timeForFade);
  };
  for (;;) {
    // Read anew each round, so changed colours take effect at the next one. Their own alpha is the
    // peak of the fade.
    const Color P = premiumColor, V = vipColor;
    const float P0 = P.a, V0 = V.a;
    float t = 0;
    bool halfChecked = false;
    while (t <= timeForFade) {
      ChangeCardGlowColor(WithAlpha(V, ease(t, 0, V0)));
      ChangeSecondCardGlowColor(WithAlpha(P, ease(t, P0, 0)));
      // Looked at once per fade, in the first frame past 35 percent: about 0.47 of 1.35 seconds.
      if (!halfChecked && t / timeForFade >= 0.35f) {
        halfChecked = true;
        if (!gameObject()->activeInHierarchy()) co_return;
      }
      co_await engine::NextFrame{};
      t += engine::Time::deltaTime();
    }
    // The loop stops after overshooting its time, so the last eased value may fall short; this
    // sets the exact end.
    ChangeCardGlowColor(V);
    ChangeSecondCardGlowColor(WithAlpha(P, 0));
    // A wait of 0 still holds for one frame.
    for (t = 0; t <= waitBeforeChangeColor; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    t = 0;
    halfChecked = false;
    while (t <= timeForFade) {
      ChangeCardGlowColor(WithAlpha(V, ease(t, V0, 0)));
      ChangeSecondCardGlowColor(WithAlpha(P, ease(t, 0, P0)));
      if (!halfChecked && t / timeForFade >= 0.35f) {
        halfChecked = true;
        if (!gameObject()->activeInHierarchy()) co_return;
      }
      co_await engine::NextFrame{};
      t += engine::Time::deltaTime();
    }
    ChangeCardGlowColor(WithAlpha(V, 0));
    ChangeSecondCardGlowColor(P);
    // The colours held here are those the next round fades from, so it starts without a jump.
    for (t = 0; t <= waitBeforeChangeColor; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
  }
}

void RandomCardEquipTokenAnim::Fields(engine::FieldVisitor& v) {
  v.Field("premiumObjects", premiumObjects);
  v.Field("vipObjects", vipObjects);
  v.Field("waitBeforeChangeColor", waitBeforeChangeColor);
  v.Field("timeForFade", timeForFade);
  v.Field("premiumColor", premiumColor);
  v.Field("vipColor", vipColor);
}
