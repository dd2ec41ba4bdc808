#pragma once
// The device's side of the frame loop. A phone runs no frames of a paused
// (backgrounded) game: no routines, no engine clocks, no answers applied until
// it resumes; what arrives meanwhile waits in the queues for the first frame
// after. The device's own doings (the explorer pausing and resuming the game,
// as a phone's system does) come between frames, never inside one.

namespace engine {
class Engine;
}

namespace freekick::app {

class DeviceLoop {
 public:
  // `seconds` of the device's clock since the last tick: the frame they make,
  // unless the game is paused, then the device's own work. True when a frame ran.
  static bool Tick(engine::Engine& engine, double seconds);
};

}  // namespace freekick::app
