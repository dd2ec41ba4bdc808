/*
 * Runs a cycle of waiting and sliding on the game clock. FlagA shows the current flag at basePos
 * and FlagB holds the next one at outerPos; a slide moves both, then the images return to their
 * places and the sprites move on by one. Of the start and end times at most one is set, and it
 * tells Update whether a slide or a wait is under way.
 */
#include "ui/widgets/FlagSwapper.h"

#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using QRT::Math::QRTEasing;

ENGINE_REGISTER_TYPE(FlagSwapper, engine::Component);

namespace {

engine::ui::RectTransform* RectOf(const engine::ui::Image* image) {
  return image != nullptr ? engine::ui::RectTransform::Of(image->gameObject()) : nullptr;
}

}  // namespace

void FlagSwapper::Show(engine::ui::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image != nullptr && sprite) image->SetSprite(sprite);
}

void FlagSwapper::Place(engine::ui::Image* image, Vector2 at) {
  if (auto* rect = RectOf(image)) rect->SetAnchoredPosition(at);
}

std::shared_ptr<engine::Sprite> FlagSwapper::GetNextFlag() {
  const auto count = static_cast<int32_t>(allFlags.size());
  if (count == 0) return nullptr;
  // From -1 the first flag in order is 0, and after the last one it wraps to 0. A random pick may
  // repeat the current flag.
  currentFlagIdx = randomizeNext ? engine::Random::Range(0, count) : (currentFlagIdx + 1) % count;
  return allFlags[static_cast<size_t>(currentFlagIdx)];
}

void FlagSwapper::Awake() {
  // The places come from the layout, so they must be read before a slide moves the images.
  if (auto* a = RectOf(FlagA.get())) basePos = a->anchoredPosition();
  if (auto* b = RectOf(FlagB.get())) outerPos = b->anchoredPosition();
  swapAnimationStartTime = swapAnimationEndTime = -1.0f;
  currentFlagIdx = -1;
}

void FlagSwapper::OnEnable() {
  if (!autoStart || allFlags.empty()) return;
  // The order matters: FlagA takes the earlier flag and FlagB the one that slides in next.
  Show(FlagA.get(), GetNextFlag());
  Show(FlagB.get(), GetNextFlag());
  // Starts the first wait. Without this time Update has nothing to do.
  swapAnimationEndTime = TimeManager::time();
}

void FlagSwapper::OnDisable() {
  // Ends a slide halfway without handing over sprites. The flag index is kept, so enabling again
  // goes on with the following two flags.
  Place(FlagA.get(), basePos);
  Place(FlagB.get(), outerPos);
  swapAnimationStartTime = swapAnimationEndTime = -1.0f;
}

void FlagSwapper::Update() {
  const float now = TimeManager::time();
  // Times are kept from 0 on, -1 meaning none: the game clock starts at 0.
  if (swapAnimationStartTime >= 0.0f) {
    const float t = now - swapAnimationStartTime;
    if (t < SwapAnimationDuration) {
      const auto ease = [&](float from, float change) { return QRTEasing::EaseInOutExpo(t, from, change, SwapAnimationDuration); };
      // With basePos 0 and outerPos 100, FlagA moves by -100 to -100 while FlagB moves from 100 to
      // 0. The shared easing keeps them 100 apart.
      const Vector2 away = basePos - outerPos;
      Place(FlagA.get(), Vector2{ease(basePos.x, away.x), ease(basePos.y, away.y)});
      Place(FlagB.get(), Vector2{ease(outerPos.x, basePos.x - outerPos.x), ease(outerPos.y, basePos.y - outerPos.y)});
    } else {
      Place(FlagA.get(), basePos);
      // FlagA takes over the flag that has just arrived, so the jump back to basePos does not
      // show. This must come before FlagB gets its next sprite.
      if (FlagA && FlagB) FlagA->SetSprite(FlagB->sprite());
      Place(FlagB.get(), outerPos);
      Show(FlagB.get(), GetNextFlag());
      swapAnimationStartTime = -1.0f;
      swapAnimationEndTime = now;
    }
  } else if (swapAnimationEndTime >= 0.0f && now - swapAnimationEndTime >= TimeBetweenSwaps) {
    // The wait ends and the slide starts at the same time value, which keeps the two phases from
    // overlapping.
    swapAnimationEndTime = -1.0f;
    swapAnimationStartTime = now;
  }
}

void FlagSwapper::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("FlagA", FlagA);
  v.Field("FlagB", FlagB);
  v.Field("SwapAnimationDuration", SwapAnimationDuration);
  v.Field("TimeBetweenSwaps", TimeBetweenSwaps);
  v.Field("allFlags", allFlags);
  v.Field("randomizeNext", randomizeNext);
  v.Field("autoStart", autoStart);
}
