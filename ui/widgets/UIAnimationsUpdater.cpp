/*
 * Start gathers the Animation components once, and Update moves their time forward by hand while
 * the master clock is paused.
 */
#include "ui/widgets/UIAnimationsUpdater.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIAnimationsUpdater, engine::Component);

void UIAnimationsUpdater::Start() {
  m_aAnims.clear();
  // Inactive children are included; animations added later are not picked up.
  for (engine::Animation* a : GetComponentsInChildren<engine::Animation>(true)) m_aAnims.emplace_back(a);
  m_iCount = static_cast<int32_t>(m_aAnims.size());
}

void UIAnimationsUpdater::Update() {
  // Without a time manager the game counts as running.
  const TimeSource* master = TimeManager::Get() != nullptr ? TimeManager::Get()->MasterSource() : nullptr;
  const bool paused = master != nullptr && master->IsPaused();
  if (!AvoidPause && !paused) return;  // the engine plays them
  const float dt = interpTimeEffects ? interpTimeEffects->DeltaTime() : engine::Time::unscaledDeltaTime();
  for (const auto& ref : m_aAnims) {
    engine::Animation* a = ref.get();
    if (a == nullptr || !a->isPlaying() || !a->clip()) continue;
    // The state's own speed still applies: 0.1 seconds at speed 2 adds 0.2.
    if (engine::AnimationState* state = a->GetState(a->clip()->name)) state->time += dt * state->speed;
  }
}

void UIAnimationsUpdater::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("interpTimeEffects", interpTimeEffects);
  v.Field("AvoidPause", AvoidPause);
}
