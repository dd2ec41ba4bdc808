/*
 * Switches the parts of a card's reveal effects on and off by kind. Awake indexes the scene's list
 * of records, and the public calls look their record up through Find, so before Awake they find
 * nothing. Stopping the random card's animation is left to a hook that other code fills in.
 */
#include "presentation/effects/RevealEffectsElement.h"

#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(RevealEffectsElement::RevealEffectsTypes, Premium, Vip, Random, None);
ENGINE_REGISTER_TYPE(RevealEffectsElement, engine::Component);

RevealEffectsElement::Hooks& RevealEffectsElement::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  // Built on first use and dropped at an engine reset, so a reference kept across a reset would
  // dangle.
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void RevealEffectsElement::EffectStruct::Fields(engine::FieldVisitor& v) {
  v.Field("effectType", effectType);
  v.Field("parent", parent);
  v.Field("particleSystem", particleSystem);
  v.Field("shakeDispatcher", shakeDispatcher);
  v.Field("toDisableWhenTurned", toDisableWhenTurned);
}

void RevealEffectsElement::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("effectList", effectList);
}

void RevealEffectsElement::Awake() {
  // The map holds positions in effectList, not copies. Edits to a record show at once, but adding,
  // removing or reordering records needs Awake to run again.
  effectDictionary.clear();
  for (size_t i = 0; i < effectList.size(); ++i) {
    const RevealEffectsTypes type = effectList[i].effectType;
    // emplace leaves an existing entry alone: with kinds Premium, Vip, Premium the map keeps 0 and
    // 1, and the record at 2 is logged and never found.
    if (!effectDictionary.emplace(type, i).second) {
      // The rest of the records still count.
      engine::Debug::LogError("RevealEffectsElement on " + gameObject()->name() + ": a second record of kind " +
                              std::to_string(static_cast<int32_t>(type)) + "; the first is kept");
    }
  }
}

const RevealEffectsElement::EffectStruct* RevealEffectsElement::Find(RevealEffectsTypes effectType) const {
  auto found = effectDictionary.find(effectType);
  return found == effectDictionary.end() ? nullptr : &effectList[found->second];
}

void RevealEffectsElement::SetActiveEffectByType(RevealEffectsTypes effectType, bool val) {
  const EffectStruct* effect = Find(effectType);
  if (effect == nullptr || !effect->parent) return;
  effect->parent->SetActive(val);
  // Only switching the random effect off stops its animation, after its object is already
  // inactive; an empty hook is skipped.
  if (effectType == RevealEffectsTypes::Random && !val && hooks().stopRandomCardAnimation) {
    hooks().stopRandomCardAnimation(*effect->parent);
  }
}

void RevealEffectsElement::SetBackOverEnable(RevealEffectsTypes effectType, bool val) {
  const EffectStruct* effect = Find(effectType);
  if (effect == nullptr) return;
  // The value is passed on as it is: false hides these objects, true shows them again. Empty
  // references are skipped.
  for (const auto& go : effect->toDisableWhenTurned)
    if (go) go->SetActive(val);
}

void RevealEffectsElement::SetShakeDispatcherEnable(RevealEffectsTypes effectType, bool val) {
  const EffectStruct* effect = Find(effectType);
  if (effect != nullptr && effect->shakeDispatcher) effect->shakeDispatcher->isEnabled = val;
}

std::vector<engine::ParticleSystem*> RevealEffectsElement::GetParticleSystems(RevealEffectsTypes effectType) const {
  std::vector<engine::ParticleSystem*> systems;
  if (const EffectStruct* effect = Find(effectType)) {
    // Empty references are left out, so the result can be shorter than the record's list and its
    // positions need not match.
    for (const auto& ps : effect->particleSystem)
      if (ps) systems.push_back(ps.get());
  }
  return systems;
}

ShakeDispatcher* RevealEffectsElement::GetShakeDispatcher(RevealEffectsTypes effectType) const {
  const EffectStruct* effect = Find(effectType);
  // Null stands both for a kind without a record and for a record without a dispatcher.
  return effect != nullptr ? effect->shakeDispatcher.get() : nullptr;
}
