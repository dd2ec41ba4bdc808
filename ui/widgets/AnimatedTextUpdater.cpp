/*
 * Counts a label toward a requested number, one unit per pop. The public setters only store the
 * counter, the target and the start time; Update does the counting, growing the text, changing the
 * number at full size and shrinking back before the next unit. Initialize must run first, because
 * both scales come from it.
 */
#include "ui/widgets/AnimatedTextUpdater.h"

#include "core/GameUtils.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(AnimatedTextUpdater, engine::Component);

// Run this with the label at rest, since the scale read here becomes the base that each pop
// returns to. Without a text the base scales keep their earlier values.
void AnimatedTextUpdater::Initialize() {
  currentCounter = 0;
  requestedValue = 0;
  isAnimatingDown = false;
  if (engine::ui::Text* text = TextBox.get()) {
    const engine::Vector3 scale = text->transform()->localScale();
    baseScaleX = scale.x;
    baseScaleY = scale.y;
  }
  bigScaleX = baseScaleX * XScaleFactor;
  bigScaleY = baseScaleY * YScaleFactor;
}

void AnimatedTextUpdater::SetScale(float x, float y) {
  if (engine::ui::Text* text = TextBox.get()) {
    const engine::Vector3 scale = text->transform()->localScale();
    text->transform()->SetLocalScale(engine::Vector3{x, y, scale.z});
  }
}

void AnimatedTextUpdater::ShowCounter() {
  if (engine::ui::Text* text = TextBox.get()) text->SetText(std::to_string(currentCounter));
}

void AnimatedTextUpdater::SetText(const std::string& value) {
  if (engine::ui::Text* text = TextBox.get()) text->SetText(value);
  // Equal counter and target leave Update nothing to count, so it does not overwrite the free text
  // with a number.
  currentCounter = requestedValue = 0;
  isAnimatingDown = false;
  SetScale(baseScaleX, baseScaleY);
}

void AnimatedTextUpdater::SetIntegerCounter(int32_t value) {
  currentCounter = requestedValue = value;
  ShowCounter();
  isAnimatingDown = false;
  SetScale(baseScaleX, baseScaleY);
}

void AnimatedTextUpdater::AnimateIntegerCounter(int32_t value, float delay) {
  // Written as a negated comparison so that NaN is caught along with zero and negative durations.
  // The flag limits the warning to one per component.
  if (!(AnimationDuration > 0.0f) && !durationReported) {
    durationReported = true;
    engine::Debug::LogWarning("AnimatedTextUpdater " + name() + ": no pop duration, each unit steps at once");
  }
  // The current number is left alone, so a call in the middle of a count redirects it from where
  // it stands.
  requestedValue = value;
  animationTime = TimeManager::time() + delay;
  engine::ParticleSystem* source = IncrementParticleTemplate.get();
  engine::Transform* parent = ParticleSystemParent.get();
  // One copy serves all later units and calls; OnDisable drops it and the next call makes a new
  // one.
  if (source != nullptr && parent != nullptr && !incrementParticleInstance) {
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), parent->gameObject());
    if (copy != nullptr) {
      copy->SetActive(true);  // templates kept in a page are inactive children
      incrementParticleInstance = copy->GetComponent<engine::ParticleSystem>();
      if (incrementParticleInstance) incrementParticleInstance->Stop();
    }
  }
}

bool AnimatedTextUpdater::Grow(float step, float& x, float& y) const {
  // No duration pops at once.
  if (!(AnimationDuration > 0.0f)) {
    x = bigScaleX;
    y = bigScaleY;
    return true;
  }
  // With base 1.0, factor 1.3 and duration 0.1, a frame of 0.02 s adds 0.02 * 0.3 / 0.1 = 0.06, so
  // full size takes about 0.1 s.
  x += step * (bigScaleX - baseScaleX) / AnimationDuration;
  y += step * (bigScaleY - baseScaleY) / AnimationDuration;
  return x >= bigScaleX || y >= bigScaleY;
}

void AnimatedTextUpdater::Update() {
  engine::ui::Text* text = TextBox.get();
  if (text == nullptr) return;
  const float step = engine::Time::deltaTime();
  const float now = TimeManager::time();
  float x = text->transform()->localScale().x;
  float y = text->transform()->localScale().y;

  // Shrinking comes first and returns, so the next unit cannot begin before the text is back at
  // its base size. With no duration a unit therefore takes two updates, one out and one back.
  if (isAnimatingDown) {
    if (AnimationDuration > 0.0f) {
      x -= step * (bigScaleX - baseScaleX) / AnimationDuration;
      y -= step * (bigScaleY - baseScaleY) / AnimationDuration;
    }
    if (!(AnimationDuration > 0.0f) || x <= baseScaleX || y <= baseScaleY) {
      x = baseScaleX;
      y = baseScaleY;
      isAnimatingDown = false;
    }
    SetScale(x, y);
    return;
  }
  const bool up = currentCounter < requestedValue;
  const bool down = currentCounter > requestedValue;
  // The delay runs on the TimeManager clock, while the growth step uses the engine's frame time.
  if (!(up || down) || !(now > animationTime)) return;
  if (Grow(step, x, y)) {
    isAnimatingDown = true;
    if (up) {
      // The sound hangs on the particle instance: without a template or a parent, counting up is
      // silent.
      if (engine::ParticleSystem* effect = incrementParticleInstance.get()) {
        effect->Play();
        if (GameAudioManager* audio = GameAudioManager::Instance(); audio != nullptr && !IncrementSoundName.empty()) {
          audio->PlaySound(IncrementSoundName, false);
        }
      }
      ++currentCounter;
    } else {
      --currentCounter;
    }
    ShowCounter();
    // Drops any overshoot, so the shrink starts from the exact popped size.
    x = bigScaleX;
    y = bigScaleY;
  }
  SetScale(x, y);
}

void AnimatedTextUpdater::OnDisable() {
  if (engine::ParticleSystem* effect = incrementParticleInstance.get()) {
    effect->Stop();
    GameUtils::DestroyChildrenRecursive(effect->transform(), true);
    engine::Object::Destroy(effect->gameObject());
  }
  // Counter and target survive disabling. An unfinished count goes on when enabled again, but
  // without effect or sound until AnimateIntegerCounter makes a new instance.
  incrementParticleInstance = nullptr;
}

void AnimatedTextUpdater::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TextBox", TextBox);
  v.Field("AnimationDuration", AnimationDuration);
  v.Field("XScaleFactor", XScaleFactor);
  v.Field("YScaleFactor", YScaleFactor);
  v.Field("IncrementParticleTemplate", IncrementParticleTemplate);
  v.Field("ParticleSystemParent", ParticleSystemParent);
  v.Field("IncrementSoundName", IncrementSoundName);
}
