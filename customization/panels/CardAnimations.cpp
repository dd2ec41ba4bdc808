/*
 * Starts card animations and tells callers when playback has reached a given point, falling back
 * on their own elapsed time when the clip can't be used; nothing is stored between calls.
 */
#include "customization/panels/CardAnimations.h"

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "ui/shell/UIManager.h"

// Looks at the direct parent only, not further up; null means no part, no parent or no Animation
// there.
engine::Animation* CardAnimations::ParentAnimation(const engine::Component* part) {
  if (part == nullptr) return nullptr;
  engine::Transform* parent = part->transform()->parent();
  return parent != nullptr ? parent->gameObject()->GetComponent<engine::Animation>() : nullptr;
}

void CardAnimations::Restart(engine::Animation* clip, std::string_view state) {
  if (clip == nullptr) return;
  if (state.empty()) {
    clip->Rewind();
    clip->Stop();
    clip->Play();
    return;
  }
  // An unknown state leaves whatever is playing untouched.
  if (clip->GetState(state) == nullptr) return;
  clip->Rewind(state);
  clip->Stop(state);
  clip->Play(state);
}

// A disabled state passes at once, even at time zero, so start the clip before polling.
bool CardAnimations::Reached(const engine::Animation* clip, std::string_view state, float normalized, float elapsed,
                             float fallbackLength) {
  const engine::AnimationState* s = clip != nullptr ? clip->GetState(state) : nullptr;
  if (s == nullptr || s->length() <= 0.0f || !clip->gameObject()->activeInHierarchy()) {
    // With normalized 0.5 and fallbackLength 0.4, this turns true once elapsed reaches 0.2.
    return elapsed >= normalized * fallbackLength;
  }
  // A clip that has played out counts as past every point.
  return !s->enabled || s->normalizedTime() >= normalized;
}

float CardAnimations::GameDelta() { return TimeManager::deltaTime(); }

float CardAnimations::UIDelta() {
  const UIManager* pages = UIManager::Instance();
  const TimeSource* ui = pages != nullptr ? pages->UITimeSource() : nullptr;
  // Without a UI manager or time source, engine delta keeps timers advancing.
  return ui != nullptr ? ui->DeltaTime() : engine::Time::deltaTime();
}
