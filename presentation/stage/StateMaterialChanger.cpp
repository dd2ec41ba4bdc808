/*
 * Swaps the material on the object's renderer by index or by name, and can put back the one found
 * at the start. The public operations initialize on first use, which captures the renderer, its
 * original material and a name lookup. Changes by name resolve to an index and then take the same
 * path as changes by index.
 */
#include "presentation/stage/StateMaterialChanger.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(StateMaterialChanger, engine::Component);

void StateMaterialChanger::StateMaterial::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("stateName", stateName);
  visitor.Field("stateMaterial", stateMaterial);
}

void StateMaterialChanger::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("allStateMaterials", allStateMaterials);
  visitor.Field("useShared", useShared);
}

void StateMaterialChanger::Initialize() {
  myRenderer = GetComponent<engine::Renderer>();
  // Captured before the first change, since this is what Reset puts back; initializing again after
  // a change would capture the state's material instead.
  if (engine::Renderer* r = myRenderer.get()) myMaterial = useShared ? r->sharedMaterial() : r->material();
  stateMaterialByName.clear();
  for (size_t i = 0; i < allStateMaterials.size(); ++i) {
    // emplace leaves an existing key alone, so for "locked", "open", "locked" the name "locked"
    // stays at 0 and the third entry is reachable by index 2 alone.
    stateMaterialByName.emplace(allStateMaterials[i].stateName, static_cast<int32_t>(i));
  }
  initialized = true;
}

void StateMaterialChanger::Apply(const std::shared_ptr<engine::Material>& material) {
  engine::Renderer* r = myRenderer.get();
  // Without a renderer nothing is drawn differently, yet the callers still update currentState.
  if (r == nullptr) return;
  if (useShared) {
    r->SetSharedMaterial(material);
  } else {
    r->SetMaterial(material);
  }
}

void StateMaterialChanger::Reset() {
  if (!initialized) Initialize();
  Apply(myMaterial);
  currentState = -1;
}

bool StateMaterialChanger::ChangeState(int32_t stateMaterialId) {
  if (!initialized) Initialize();
  // A rejected index leaves both material and state as they were.
  if (stateMaterialId < 0 || static_cast<size_t>(stateMaterialId) >= allStateMaterials.size()) return false;
  Apply(allStateMaterials[static_cast<size_t>(stateMaterialId)].stateMaterial);
  currentState = stateMaterialId;
  return true;
}

bool StateMaterialChanger::ChangeState(const std::string& stateMaterialName) {
  const int32_t id = GetIdOfStateMaterial(stateMaterialName);
  return id >= 0 && ChangeState(id);
}

int32_t StateMaterialChanger::GetIdOfStateMaterial(const std::string& stateMaterialName) {
  if (!initialized) Initialize();
  auto it = stateMaterialByName.find(stateMaterialName);
  return it == stateMaterialByName.end() ? -1 : it->second;
}

std::optional<std::string> StateMaterialChanger::GetNameOfStateMaterial(int32_t id) {
  if (!initialized) Initialize();
  if (id < 0 || static_cast<size_t>(id) >= allStateMaterials.size()) return std::nullopt;
  return allStateMaterials[static_cast<size_t>(id)].stateName;
}
