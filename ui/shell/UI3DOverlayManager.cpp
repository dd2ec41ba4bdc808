/*
 * Keeps one shared reference to the overlay manager, set by Awake or a scene search and dropped on
 * destruction or engine reset.
 */
#include "ui/shell/UI3DOverlayManager.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UI3DOverlayManager, engine::Component);

namespace {
engine::Ref<UI3DOverlayManager>& Current() {
  static engine::Ref<UI3DOverlayManager> current;
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}
}  // namespace

UI3DOverlayManager* UI3DOverlayManager::Get() {
  if (!Current()) Current() = engine::FindObjectOfType<UI3DOverlayManager>();
  return Current().get();
}

void UI3DOverlayManager::Awake() {
  Current() = this;
  UI3DManagerBase::Awake();
}

void UI3DOverlayManager::OnDestroy() {
  // Another instance may have taken the slot since, so only its holder clears it.
  if (Current().get() == this) Current().Reset();
}

