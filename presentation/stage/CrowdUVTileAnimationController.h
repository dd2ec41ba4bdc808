#pragma once
// One crowd group: its tile animation switches between sitting and cheering
// (sub-sequences 0 sitting loop, 1 sit-to-stand, 2 cheering loop), it rises
// a little while it cheers and jiggles while it sits.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class TransformShaker;
class UVTileSequencerControllable;

namespace Rerora {

class CrowdUVTileAnimationController : public engine::MonoBehaviour {
 public:
  static constexpr float kStep = 0.05f;

  // ---- scene data ----
  int32_t crowdGroupId = 0;
  float exultYOffset = 0;
  // Seconds to rise or sink; 0 or less moves at once (logged).
  float exultStandUpDuration = 0.5f;

  // ---- state ----
  engine::Ref<UVTileSequencerControllable> tileSequencer;
  engine::Ref<TransformShaker> transformShaker;
  bool isExulting = false;
  float exultStandUpSpeed = 0;
  float baseYValue = 0, highYValue = 0;

  // With autoSitDown the group stands, cheers and sits down by itself.
  void Exult(bool autoSitDown);
  void SitDown();
  bool IsExulting() const { return isExulting; }

  // One step of the rise-and-sink routine, dt since the previous one.
  void RiseOrSink(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetShaking(bool on);
  static engine::Routine RiseAndSink(engine::Ref<CrowdUVTileAnimationController> self);
  engine::RoutineHandle routine_;
};

}  // namespace Rerora
