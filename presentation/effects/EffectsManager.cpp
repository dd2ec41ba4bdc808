/*
 * Turns the serialized effect list into a table of templates keyed by effect name, then creates or
 * reuses effect objects from it on request. The steal, block and hit calls go through SpawnAndPlay
 * to AddEffect, which looks the name up, lets Spawn supply a placed object, parents it and
 * switches it on. Cached effects keep their instances per name in EffectsCache, where an inactive
 * instance counts as free. The table is empty until Awake has run, so earlier requests find
 * nothing.
 */
#include "presentation/effects/EffectsManager.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/effects/DisableAfterTimeout.h"

ENGINE_REGISTER_TYPE(EffectsManager, engine::Component);

namespace {

engine::Ref<EffectsManager>& CurrentInstance() {
  static engine::Ref<EffectsManager> instance;
  // This static exists for its initialiser, which registers the reset callback a single time. The
  // callback empties the handle when the engine resets, so the static does not carry a manager
  // over.
  static const bool reset = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)reset;
  return instance;
}

// The template's object name, else the last segment of its load name.
std::string EffectName(const engine::Template& source) {
  const nlohmann::json& data = source.data();
  if (data.is_object() && data.contains("name") && data["name"].is_string()) return data["name"].get<std::string>();
  const std::string& name = source.name();
  // For "effects/FX_Steal" the slash is at index 7, so the name is "FX_Steal"; a load name without
  // a slash is used whole.
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void EffectsManager::Effect::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("EffectTemplate", EffectTemplate);
  visitor.Field("IsCached", IsCached);
  visitor.Field("Lifetime", Lifetime);
  visitor.Field("Preload", Preload);
}

EffectsManager* EffectsManager::Instance() { return CurrentInstance().get(); }

void EffectsManager::Awake() {
  // A manager that wakes later replaces the earlier one here.
  CurrentInstance() = engine::Ref<EffectsManager>(this);
  for (const Effect& effect : Effects) {
    std::shared_ptr<engine::Template> source = engine::Template::Load(effect.EffectTemplate);
    if (!source) {
      engine::Debug::LogError("EffectsManager: no template '" + effect.EffectTemplate + "'; effect left out");
      continue;
    }
    const std::string name = EffectName(*source);
    if (EffectsMap.count(name) != 0) {
      engine::Debug::LogError("EffectsManager: a second effect named '" + name + "' (" + effect.EffectTemplate +
                              "); the first is kept");
      continue;
    }
    // The entry holds its own copy of the settings, so emptying the list below takes nothing away
    // from later spawns.
    EffectsMap.emplace(name, Entry{effect, std::move(source)});
  }
  Effects.clear();
  Effects.shrink_to_fit();
}

void EffectsManager::OnDestroy() {
  // An older manager that has been replaced must not clear the handle of the newer one.
  if (CurrentInstance().get() == this) CurrentInstance().Reset();
}

engine::GameObject* EffectsManager::AddEffect(const std::string& strEffectName, engine::Vector3 kPos) {
  auto found = EffectsMap.find(strEffectName);
  if (found == EffectsMap.end()) return nullptr;
  // The holder is searched for once, at the first request for a known name, whether or not it is
  // found.
  if (!parentLookedUp_) {
    parentLookedUp_ = true;
    if (engine::GameObject* holder = engine::GameObject::Find(kParentName))
      m_pParentGlobal = engine::Ref<engine::Transform>(holder->transform());
  }
  engine::GameObject* go = Spawn(found->second, strEffectName, kPos);
  if (go == nullptr) return nullptr;
  if (engine::Transform* parent = m_pParentGlobal.get()) go->transform()->SetParent(parent, true);
  // Switched on last: Spawn has already set the position and, for a cached effect, the timer.
  go->SetActive(true);
  return go;
}

engine::GameObject* EffectsManager::Spawn(const Entry& entry, const std::string& name, engine::Vector3 kPos) {
  const Effect& effect = entry.effect;
  if (!effect.IsCached) {
    engine::GameObject* go = engine::Instantiate(entry.source);
    if (go == nullptr) return nullptr;
    go->transform()->SetPositionAndRotation(kPos, engine::Quaternion::identity());
    // The delayed destroy ends an uncached object, so it needs no DisableAfterTimeout and is not
    // recorded in EffectsCache.
    engine::Destroy(go, effect.Lifetime);
    return go;
  }
  std::vector<engine::Ref<engine::GameObject>>& instances = EffectsCache[name];
  // References to destroyed instances go first, because the loop below dereferences each one that
  // is left.
  std::erase_if(instances, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  engine::GameObject* go = nullptr;
  for (const engine::Ref<engine::GameObject>& instance : instances) {
    if (!instance->activeInHierarchy()) {
      go = instance.get();
      break;
    }
  }
  if (go == nullptr) {
    go = engine::Instantiate(entry.source);
    if (go == nullptr) return nullptr;
    go->transform()->SetPositionAndRotation(kPos, engine::Quaternion::identity());
    go->SetName(name);
    instances.emplace_back(go);
  }
  go->transform()->SetPosition(kPos);
  auto* timeout = go->GetComponent<DisableAfterTimeout>();
  // Added only when absent, so an instance gets one timer component however often it is reused.
  if (timeout == nullptr) timeout = go->AddComponent<DisableAfterTimeout>();
  // Restarted on every reuse: a reused instance still holds the spent timer.
  timeout->Init(effect.Lifetime);
  return go;
}

void EffectsManager::SpawnAndPlay(const std::string& name, engine::Vector3 kPos) {
  engine::GameObject* go = AddEffect(name, kPos);
  if (go == nullptr) return;
  if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void EffectsManager::AddStealFX(engine::Vector3 kPos) { SpawnAndPlay("FX_Steal", kPos); }
void EffectsManager::AddBlockFX(engine::Vector3 kPos) { SpawnAndPlay("FX_Block", kPos); }

void EffectsManager::OnTableHit(engine::Vector3 collisionPoint, engine::Vector3 collisionNormal) {
  // The object is moved 0.05 against the normal: point (0, 1, 0) with normal (0, 0, -1) gives (0,
  // 1, 0.05).
  SpawnAndPlay("Fx_dustImpact", collisionPoint - collisionNormal * kImpactDepth);
}

void EffectsManager::OnRingHit(const engine::ContactPoint& collisionPoint) {
  SpawnAndPlay("Fx_dustImpact", collisionPoint.point - collisionPoint.normal * kImpactDepth);
}

void EffectsManager::OnBounceTargetHit(engine::Vector3 collisionPoint) { SpawnAndPlay("Fx_goalWave", collisionPoint); }

// Counts running and switched-off instances alike. A destroyed one stays in the count until the
// next spawn of its name prunes it.
int32_t EffectsManager::GetTotalCachedEffectsCount() const {
  size_t total = 0;
  for (const auto& [name, instances] : EffectsCache) total += instances.size();
  return static_cast<int32_t>(total);
}

void EffectsManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("Effects", Effects);
}
