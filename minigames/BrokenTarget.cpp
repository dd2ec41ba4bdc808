/*
 * Plays the break of a target with a reusable set of pieces. Awake records data for the piece
 * containers, Animate uses it to reset them before sending them off again, and Free hands the
 * object back to its pool.
 */
#include "minigames/BrokenTarget.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::BrokenTarget, engine::Behaviour);

namespace Rerora::Targets {

void BrokenTarget::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("containers", containers);
  v.Field("particleGood", particleGood);
  v.Field("particlePerfect", particlePerfect);
  v.Field("stationaryMats", stationaryMats);
  v.Field("movingMats", movingMats);
}

void BrokenTarget::Awake() {
  // Entries match containers by index, so an empty container still takes up a default entry.
  brokenTargetDatas.assign(containers.size(), BrokenTargetData{});
  for (size_t i = 0; i < containers.size(); ++i)
    if (containers[i]) TargetsUtils::InitContainer(*containers[i], static_cast<int32_t>(i), brokenTargetDatas[i]);
}

// Keeps the copy alive across scene loads, so the pool does not lose it with the scene.
void BrokenTarget::OnInstantiation() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void BrokenTarget::PreloadParticles() {
  if (particlePerfect) particlePerfect->Play();
  if (particleGood) particleGood->Play();
}

void BrokenTarget::Animate(const TargetHit& hit, bool isPlayer) {
  lastPlayedPerfect = hit.part == TargetPart::Inner;
  for (size_t i = 0; i < containers.size() && i < brokenTargetDatas.size(); ++i) {
    if (!containers[i]) continue;
    // The reset must come before the routine below, since an earlier break may have left the
    // pieces scattered.
    TargetsUtils::ResetContainer(*transform(), *containers[i], stationaryMats, brokenTargetDatas[i]);
    engine::ParticleSystem* particles = lastPlayedPerfect ? particlePerfect.get() : particleGood.get();
    if (particles != nullptr) particles->Play();
    StartRoutine(TargetsUtils::DisableContainer(transform(), containers[i], hit, isPlayer));
  }
}

void BrokenTarget::Free() {
  // Without a pool set, Free does nothing.
  if (!pool_.IsNull()) pool_.Free(this);
}

}  // namespace Rerora::Targets
