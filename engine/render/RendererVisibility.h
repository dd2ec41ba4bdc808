#pragma once
// Became-visible callbacks: a watched renderer is told when some enabled camera starts to see it
// and when none sees it any more, checked at the end of every frame. A new watch counts the
// renderer as unseen, so one already in view is told at the next frame's end.

#include <cstdint>
#include <functional>

namespace engine {

class Renderer;

class RendererVisibility {
 public:
  using Handler = std::function<void(bool visible)>;
  using WatchId = uint64_t;  // 0 is never a watch

  static WatchId Watch(Renderer* renderer, Handler handler);
  static void Unwatch(WatchId id);
  // Seen by some enabled camera now.
  static bool IsSeen(const Renderer& renderer);
  // The end-of-frame check, also for callers that must not wait for it.
  static void CheckAll();
};

}  // namespace engine
