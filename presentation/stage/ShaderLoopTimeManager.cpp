/*
 * Writes a wrapped time into each registered material every frame, so the shader value stays
 * bounded however long the program runs. Entries come from serialized data or from
 * RegisterMaterial. Only the latter refuses a maximum that cannot loop, so Awake logs such entries
 * from data and Update skips them. The first instance to wake is the one Instance returns.
 */
#include "presentation/stage/ShaderLoopTimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"

ENGINE_REGISTER_TYPE(ShaderLoopTimeManager, engine::Component);

namespace {

engine::Ref<ShaderLoopTimeManager>& Current() {
  static engine::Ref<ShaderLoopTimeManager> current;
  // A static initializer runs once, so the reset callback is registered a single time however
  // often Current is called.
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}

bool Loops(const ShaderLoopTimeManager::ShaderLoopTime& entry) { return entry.maxValue > 0; }

void LogNoLoop(const ShaderLoopTimeManager::ShaderLoopTime& entry) {
  // An entry may have no material, hence the "?" in place of a name.
  engine::Debug::LogError("[ShaderLoopTimeManager] '" + (entry.matInstance ? entry.matInstance->name() : std::string("?")) +
                          "' has a loop maximum of " + std::to_string(entry.maxValue) + "; its time is not fed");
}

}  // namespace

void ShaderLoopTimeManager::ShaderLoopTime::Fields(engine::FieldVisitor& v) {
  v.Field("matInstance", matInstance);
  v.Field("multiplier", multiplier);
  v.Field("maxValue", maxValue);
}

void ShaderLoopTimeManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("shaderLoopers", shaderLoopers);
}

ShaderLoopTimeManager* ShaderLoopTimeManager::Instance() { return Current().get(); }

void ShaderLoopTimeManager::Awake() {
  // A later instance does not take over, but its own Update still feeds its own list.
  if (!Current()) Current() = this;
  for (const ShaderLoopTime& entry : shaderLoopers) {
    if (!Loops(entry)) LogNoLoop(entry);
  }
}

void ShaderLoopTimeManager::OnDestroy() {
  // Only the current instance clears the reference; destroying another one leaves Instance
  // unchanged. Null is then returned until another instance wakes.
  if (Current().get() == this) Current().Reset();
}

bool ShaderLoopTimeManager::AlreadyRegistered(const engine::Material* mat) const {
  return std::any_of(shaderLoopers.begin(), shaderLoopers.end(),
                     [mat](const ShaderLoopTime& e) { return e.matInstance.get() == mat; });
}

void ShaderLoopTimeManager::RegisterMaterial(const std::shared_ptr<engine::Material>& mat, float multiplier,
                                             float maxValue) {
  // Registering again does not update the multiplier or maximum; unregister the material first to
  // change them.
  if (AlreadyRegistered(mat.get())) return;
  ShaderLoopTime entry{mat, multiplier, maxValue};
  if (!Loops(entry)) {
    LogNoLoop(entry);
    return;
  }
  shaderLoopers.push_back(std::move(entry));
}

void ShaderLoopTimeManager::UnRegisterMaterial(const engine::Material* mat) {
  auto it = std::find_if(shaderLoopers.begin(), shaderLoopers.end(),
                         [mat](const ShaderLoopTime& e) { return e.matInstance.get() == mat; });
  // Removes the first match only; an unknown material is ignored.
  if (it != shaderLoopers.end()) shaderLoopers.erase(it);
}

void ShaderLoopTimeManager::Update() {
  const float t = engine::Time::realtimeSinceStartup();
  for (const ShaderLoopTime& entry : shaderLoopers) {
    if (!entry.matInstance || !Loops(entry)) continue;
    // With multiplier 2 and maximum 5, a time of 7 seconds gives 14 modulo 5, which is 4.
    entry.matInstance->SetFloat("_LoopTime", std::fmod(entry.multiplier * t, entry.maxValue));
  }
}
