/*
 * Gathers the renderers and particle systems below the object on each enable, then turns them all
 * on or off by one comparison of the device's mark with toggleMark.
 */
#include "presentation/quality/PerformanceRendererToggle.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"

void PerformanceRendererToggle::OnEnable() {
  // The lists are rebuilt each time, so children added or removed since the last enable are
  // accounted for. Passing true includes inactive children.
  renderers_.clear();
  particles_.clear();
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) renderers_.emplace_back(r);
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true)) particles_.emplace_back(p);

  DevicePerformanceEvaluator* evaluator = DevicePerformanceEvaluator::Instance();
  // While the app shuts down there is no evaluator; leave things as they are.
  if (evaluator == nullptr) return;
  // The comparison is strict: a mark equal to toggleMark turns everything off.
  const bool on = evaluator->GetPerformanceMark() > toggleMark;
  for (const auto& r : renderers_) r->SetEnabled(on);
  for (const auto& p : particles_) p->SetEmissionEnabled(on);
}

void PerformanceRendererToggle::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("toggleMark", toggleMark);
}

ENGINE_REGISTER_TYPE(PerformanceRendererToggle, engine::Component);
