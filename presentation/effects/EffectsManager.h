#pragma once
// Short-lived effect objects spawned by name (steals, blocks, impacts), each
// switched off or destroyed after its lifetime; cached effects reuse the
// instances that have switched off.
//
// The match reaches it through these plain calls:
//   EffectsManager::Instance()->AddStealFX(position);

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class Template;
}

class EffectsManager : public engine::MonoBehaviour {
 public:
  struct Effect {
    // Template name; the template's object name is the effect's name.
    std::string EffectTemplate;
    bool IsCached = false;
    float Lifetime = 1.0f;
    bool Preload = false;

    void Fields(engine::FieldVisitor& visitor);
  };

  static EffectsManager* Instance();

  static constexpr float kImpactDepth = 0.05f;
  // Parent of every spawned effect, kept across scene loads.
  static constexpr const char* kParentName = "DontDestroyOnLoad";

  void Awake() override;
  void OnDestroy() override;

  // The effect's object, placed and active; null for an unknown name.
  engine::GameObject* AddEffect(const std::string& strEffectName, engine::Vector3 kPos);

  void AddStealFX(engine::Vector3 kPos);
  void AddBlockFX(engine::Vector3 kPos);
  void OnTableHit(engine::Vector3 collisionPoint, engine::Vector3 collisionNormal);
  void OnRingHit(const engine::ContactPoint& collisionPoint);
  void OnBounceTargetHit(engine::Vector3 collisionPoint);

  int32_t GetTotalEffectsCount() const { return static_cast<int32_t>(EffectsMap.size()); }
  int32_t GetTotalCachedEffectsCount() const;
  const std::vector<Effect>& GetEffectsEditor() const { return Effects; }

  std::vector<Effect> Effects;

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  struct Entry {
    Effect effect;
    std::shared_ptr<engine::Template> source;
  };

  void SpawnAndPlay(const std::string& name, engine::Vector3 kPos);
  engine::GameObject* Spawn(const Entry& entry, const std::string& name, engine::Vector3 kPos);

  std::map<std::string, Entry> EffectsMap;
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> EffectsCache;
  engine::Ref<engine::Transform> m_pParentGlobal;
  bool parentLookedUp_ = false;
};
