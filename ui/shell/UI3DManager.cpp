/*
 * Adds a shared instance and menu lighting to the 3D scene manager. Get returns the instance kept
 * by Awake or, when there is none, searches the loaded scenes, so it can work before Awake has
 * run.
 */
#include "ui/shell/UI3DManager.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "presentation/LightingManager.h"

ENGINE_REGISTER_TYPE(UI3DManager, engine::Component);

namespace {
engine::Ref<UI3DManager>& Current() {
  static engine::Ref<UI3DManager> current;
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}
}  // namespace

UI3DManager* UI3DManager::Get() {
  if (!Current()) Current() = engine::FindObjectOfType<UI3DManager>();
  return Current().get();
}

void UI3DManager::Awake() {
  Current() = this;
  UI3DManagerBase::Awake();
}

void UI3DManager::OnDestroy() {
  if (Current().get() == this) Current().Reset();
}

// The base shows a queued scene through this same virtual call, so the lighting state is set again
// when that scene really comes in.
void UI3DManager::ShowScene(const std::string& sceneName, bool forceExit,
                            bool dontPlayEnterAnimIfNoOtherSceneIsShowing) {
  UI3DManagerBase::ShowScene(sceneName, forceExit, dontPlayEnterAnimIfNoOtherSceneIsShowing);
  using Rerora::Lighting::LightingManager;
  if (LightingManager* lighting = LightingManager::Instance()) lighting->SetState(Rerora::Lighting::LightStates::Scene3D);
}
