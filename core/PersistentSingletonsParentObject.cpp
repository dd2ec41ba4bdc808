/*
 * Holds a reference to one shared parent object and creates it again when the reference is empty.
 * Adopt goes through Get, so the first adoption can also create the parent.
 */
#include "core/PersistentSingletonsParentObject.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace Quillon::Core {

namespace {

engine::Ref<engine::GameObject> g_parent;

// Registered during static initialization; the reset drops the reference so the next engine gets
// its own object.
const bool g_resetRegistered = (engine::OnEngineReset([] { g_parent.Reset(); }), true);

}  // namespace

engine::GameObject* PersistentSingletonsParentObject::Get() {
  if (engine::GameObject* existing = g_parent.get()) return existing;
  if (engine::Engine::Current() == nullptr) return nullptr;
  engine::GameObject* created = engine::GameObject::Create(kName);
  engine::SceneManager::DontDestroyOnLoad(created);
  g_parent = created;
  return created;
}

void PersistentSingletonsParentObject::Adopt(engine::GameObject* child) {
  if (child == nullptr) return;
  engine::GameObject* parent = Get();
  // The parent cannot become its own child.
  if (parent == nullptr || parent == child) return;
  if (child->transform()->parent() == parent->transform()) return;
  child->transform()->SetParent(parent->transform(), true);
}

}  // namespace Quillon::Core
