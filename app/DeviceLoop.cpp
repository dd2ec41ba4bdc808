#include "app/DeviceLoop.h"

#include "app/Explorer.h"
#include "engine/Application.h"
#include "engine/Engine.h"

namespace freekick::app {

bool DeviceLoop::Tick(engine::Engine& engine, double seconds) {
  // The pause is read before the frame: a game paused by the device stays
  // unstepped for the whole of its pause, whatever its frame would have done.
  const bool paused = engine::Application::isPaused();
  if (!paused) engine.Step(seconds);
  if (Explorer* explorer = Explorer::Instance()) explorer->BetweenFrames(seconds);
  return !paused;
}

}  // namespace freekick::app
