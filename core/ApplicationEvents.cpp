#include "core/ApplicationEvents.h"

#include "engine/Application.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillon::Core::ApplicationEvents, engine::Behaviour);

namespace Quillon::Core {

void ApplicationEvents::Awake() {
  SingletonComponent<ApplicationEvents>::Awake();
  // At creation rather than at the first frame, so a quit in that frame is
  // not missed and no earlier run's flag is read.
  isQuitting_.store(false);
  quittingToken_ = engine::Application::quitting().Subscribe([this] { OnApplicationQuitting(); });
}

void ApplicationEvents::OnDestroy() {
  SingletonComponent<ApplicationEvents>::OnDestroy();
  if (quittingToken_ != 0) engine::Application::quitting().Unsubscribe(quittingToken_);
  quittingToken_ = 0;
}

void ApplicationEvents::OnApplicationQuitting() { isQuitting_.store(true); }

void ApplicationEvents::OnApplicationFocus(bool hasFocus) {
  if (!Focused.Empty()) Focused(hasFocus);
}

void ApplicationEvents::OnApplicationPause(bool paused) {
  if (!Paused.Empty()) Paused(paused);
}

void ApplicationEvents::OnApplicationQuit() {
  // The engine's quitting notice came first, so handlers already read the flag.
  if (!Quitting.Empty()) Quitting();
}

}  // namespace Quillon::Core
