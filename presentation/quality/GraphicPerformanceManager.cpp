/*
 * Turns the device's performance mark into the global maximum shader level of detail. Starting a
 * game and going to the menus both pass a mark range to Apply, which reads the evaluator, holds
 * the mark to that range and sets the level. The first manager to awake is the shared instance.
 */
#include "presentation/quality/GraphicPerformanceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Shader.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"

namespace {

engine::Ref<GraphicPerformanceManager>& Current() {
  static engine::Ref<GraphicPerformanceManager> instance;
  // The static makes the reset hook register once, on first use, however often this is called.
  static const bool registered = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)registered;
  return instance;
}

}  // namespace

GraphicPerformanceManager* GraphicPerformanceManager::Instance() { return Current().get(); }

void GraphicPerformanceManager::Awake() {
  if (!Current()) Current() = this;
}

void GraphicPerformanceManager::OnDestroy() {
  // A manager that is not the current one must leave the reference alone when it goes.
  if (Current().get() == this) Current().Reset();
}

int32_t GraphicPerformanceManager::ShaderLodFor(float mark, float minMark, float maxMark) const {
  // Rounds halves to even, as the engine's whole-number rounding does.
  const int32_t step =
      static_cast<int32_t>(std::nearbyint(std::clamp(mark, minMark, maxMark) * maxShaderLodVariation));
  // The step counts from one: with a minimum of 3, mark 0.5 gives 1.5, rounded to 2, and level 4.
  // Step 0 would fall to 2, so the minimum is enforced.
  return std::max(minShaderLOD, minShaderLOD + step - 1);
}

void GraphicPerformanceManager::Apply(float minMark, float maxMark) {
  DevicePerformanceEvaluator* evaluator = DevicePerformanceEvaluator::Instance();
  // While the app shuts down there is no evaluator: assume the best device.
  const float mark = evaluator != nullptr ? evaluator->GetPerformanceMark() : 1.0f;
  engine::Shader::SetGlobalMaximumLOD(ShaderLodFor(mark, minMark, maxMark));
}

void GraphicPerformanceManager::OnStartGame() { Apply(minInGameMark, maxInGameMark); }

void GraphicPerformanceManager::OnSetupForOffGame(bool value) {
  // False changes nothing; the in-game level is set by OnStartGame.
  if (value) Apply(minOffGameMark, maxOffGameMark);
}

void GraphicPerformanceManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("minShaderLOD", minShaderLOD);
}

ENGINE_REGISTER_TYPE(GraphicPerformanceManager, engine::Component);
