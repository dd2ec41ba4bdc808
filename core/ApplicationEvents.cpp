#include "core/ApplicationEvents.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::Core::ApplicationEvents, engine::Behaviour);

namespace Quillon::Core {

void ApplicationEvents::Awake() {
  SingletonComponent<ApplicationEvents>::Awake();
  isQuitting_.store(false);
}

void ApplicationEvents::OnApplicationFocus(bool hasFocus) {
  if (!Focused.Empty()) Focused(hasFocus);
}

void ApplicationEvents::OnApplicationPause(bool paused) {
  if (!Paused.Empty()) Paused(paused);
}

void ApplicationEvents::OnApplicationQuit() {
  // The engine has one quit notice for components; the flag goes up first so
  // that quitting handlers already read it.
  isQuitting_.store(true);
  if (!Quitting.Empty()) Quitting();
}

}  // namespace Quillon::Core
