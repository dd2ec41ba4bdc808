#pragma once
// The effects of a card's reveal, one record per kind (premium, VIP, random):
// what carries it, its particles, its shake and what hides when the card turns.

#include <functional>
#include <map>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/camera/ShakeDispatcher.h"

class RevealEffectsElement : public engine::MonoBehaviour {
 public:
  enum class RevealEffectsTypes : int32_t { Premium = 0, Vip = 1, Random = 2, None = 3 };

  struct EffectStruct {
    RevealEffectsTypes effectType = RevealEffectsTypes::None;
    engine::Ref<engine::GameObject> parent;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystem;
    engine::Ref<ShakeDispatcher> shakeDispatcher;
    std::vector<engine::Ref<engine::GameObject>> toDisableWhenTurned;

    void Fields(engine::FieldVisitor& v);
  };

  struct Hooks {
    FK_HOOKS_OF("RevealEffectsElement::Hooks", Quillon::Core::Area::kPresentation);
    // Stops the random card's token animation on the effect's object (the rewards').
    FK_HOOK(stopRandomCardAnimation, void(engine::GameObject& effect));
  };
  static Hooks& hooks();

  std::vector<EffectStruct> effectList;

  void Awake() override;

  // Each does nothing (or answers nothing) for a kind without a record.
  void SetActiveEffectByType(RevealEffectsTypes effectType, bool val);
  void SetBackOverEnable(RevealEffectsTypes effectType, bool val);
  void SetShakeDispatcherEnable(RevealEffectsTypes effectType, bool val);
  std::vector<engine::ParticleSystem*> GetParticleSystems(RevealEffectsTypes effectType) const;
  ShakeDispatcher* GetShakeDispatcher(RevealEffectsTypes effectType) const;

  void Fields(engine::FieldVisitor& v) override;

 private:
  const EffectStruct* Find(RevealEffectsTypes effectType) const;

  // Kind to its record in effectList.
  std::map<RevealEffectsTypes, size_t> effectDictionary;
};
