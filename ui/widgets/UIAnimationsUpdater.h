#pragma once
// Keeps the legacy animations under it playing while the game clock is
// paused (or always, with AvoidPause), on a time source of its own.

#include <cstdint>
#include <vector>

#include "core/TimeSource.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animation.h"

class UIAnimationsUpdater : public engine::MonoBehaviour {
 public:
  // The time source the animations follow; without one, the engine's unscaled frame time.
  engine::Ref<TimeSource> interpTimeEffects;
  bool AvoidPause = false;

  int32_t Count() const { return m_iCount; }

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::Animation>> m_aAnims;
  int32_t m_iCount = 0;
};
