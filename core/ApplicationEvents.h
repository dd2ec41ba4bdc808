#pragma once
// Turns the engine's focus, pause and quit notices into three events. The
// persistence service listens to all three while it is the installed one.

#include <atomic>

#include "core/SingletonComponent.h"
#include "engine/Event.h"

namespace Quillon::Core {

class ApplicationEvents : public SingletonComponent<ApplicationEvents> {
 public:
  // Subscribing and unsubscribing are safe from any thread; the events are
  // raised on the main thread, in subscription order.
  engine::Event<bool> Focused;  // hasFocus
  engine::Event<bool> Paused;   // paused
  engine::Event<> Quitting;

  static bool IsQuitting() { return isQuitting_.load(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The engine's notice that the application is about to quit.
  void OnApplicationQuitting();

  static inline std::atomic<bool> isQuitting_{false};
  engine::EventToken quittingToken_ = 0;
};

}  // namespace Quillon::Core
