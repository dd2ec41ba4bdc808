/*
 * Looks up four shader property ids once and shares them through static accessors. The first
 * accessor call fills them if no component has woken yet; a live component also refreshes them
 * whenever the active scene changes. An engine reset clears them, so the next use looks them up
 * again.
 */
#include "presentation/stage/ShadersProperties.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Shader.h"

ENGINE_REGISTER_TYPE(ShadersProperties, engine::Component);

namespace {

struct Ids {
  int32_t tintColor = 0, color = 0, alpha = 0, frame = 0;
  bool initialized = false;
};

Ids& State() {
  static Ids ids;
  static const bool hooked = (engine::OnEngineReset([] { ids = Ids{}; }), true);
  (void)hooked;
  return ids;
}

const Ids& Looked() {
  if (!State().initialized) ShadersProperties::RefreshIds();
  return State();
}

}  // namespace

int32_t ShadersProperties::tintColorId() { return Looked().tintColor; }
int32_t ShadersProperties::colorId() { return Looked().color; }
int32_t ShadersProperties::alphaId() { return Looked().alpha; }
int32_t ShadersProperties::frameId() { return Looked().frame; }
// Reads State directly, so asking does not itself trigger the lookup.
bool ShadersProperties::initialized() { return State().initialized; }

void ShadersProperties::RefreshIds() {
  // Must not go through Looked, which calls back here while the ids are unset.
  Ids& ids = State();
  ids.tintColor = engine::Shader::PropertyToID("_TintColor");
  ids.color = engine::Shader::PropertyToID("_Color");
  ids.alpha = engine::Shader::PropertyToID("_Alpha");
  ids.frame = engine::Shader::PropertyToID("_Frame");
  ids.initialized = true;
}

void ShadersProperties::Awake() {
  RefreshIds();
  // The callback captures nothing; the stored handle lets OnDestroy remove it.
  sceneChanged_ = engine::SceneManager::activeSceneChanged().Subscribe([](engine::Scene, engine::Scene) { RefreshIds(); });
}

void ShadersProperties::OnDestroy() { engine::SceneManager::activeSceneChanged().Unsubscribe(sceneChanged_); }
