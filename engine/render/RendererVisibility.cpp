/*
 * Polls watched renderers at the end of each frame and calls a handler when its renderer's seen
 * state flips. Watches live in one process-wide state, which an engine reset empties; the first
 * watch made under an engine adds the polling system to it.
 */
#include "engine/render/RendererVisibility.h"

#include <algorithm>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct WatchEntry {
  RendererVisibility::WatchId id = 0;
  Ref<Renderer> renderer;
  RendererVisibility::Handler handler;
  bool seen = false;
};

struct State {
  std::vector<WatchEntry> watches;
  RendererVisibility::WatchId lastId = 0;
  const Engine* registeredWith = nullptr;
};

State& S() {
  static State state;
  // A static initializer runs once, so the reset hook is added a single time however often S() is
  // called.
  static const bool hooked = (OnEngineReset([] { state = State{}; }), true);
  (void)hooked;
  return state;
}

void EnsureSystem() {
  State& s = S();
  Engine* engine = Engine::Current();
  // Remembering the engine stops a second watch from adding the check twice; a reset clears it, so
  // the next watch registers again.
  if (engine == nullptr || s.registeredWith == engine) return;
  s.registeredWith = engine;
  engine->AddSystem(FramePhase::EndOfFrame, 100, [] { RendererVisibility::CheckAll(); });
}

}  // namespace

RendererVisibility::WatchId RendererVisibility::Watch(Renderer* renderer, Handler handler) {
  if (renderer == nullptr || !handler) return 0;
  EnsureSystem();
  State& s = S();
  WatchEntry entry;
  entry.id = ++s.lastId;
  entry.renderer = renderer;
  entry.handler = std::move(handler);
  s.watches.push_back(std::move(entry));
  return s.lastId;
}

void RendererVisibility::Unwatch(WatchId id) {
  if (id == 0) return;
  std::erase_if(S().watches, [id](const WatchEntry& e) { return e.id == id; });
}

bool RendererVisibility::IsSeen(const Renderer& renderer) {
  for (const Camera* camera : Camera::allCameras()) {
    if (camera->CanSee(renderer)) return true;
  }
  return false;
}

void RendererVisibility::CheckAll() {
  State& s = S();
  std::erase_if(s.watches, [](const WatchEntry& e) { return !e.renderer; });
  // Handlers may watch or unwatch: walk the ids known now, each looked up again.
  std::vector<WatchId> ids;
  ids.reserve(s.watches.size());
  for (const WatchEntry& e : s.watches) ids.push_back(e.id);
  for (WatchId id : ids) {
    auto it = std::find_if(s.watches.begin(), s.watches.end(), [id](const WatchEntry& e) { return e.id == id; });
    if (it == s.watches.end() || !it->renderer) continue;
    const bool seen = IsSeen(*it->renderer);
    if (seen == it->seen) continue;
    // Stored before the call, so a handler that calls CheckAll itself is not told the same change
    // again.
    it->seen = seen;
    // Called through a copy, because the handler may erase its own entry or grow the vector,
    // leaving `it` dangling.
    Handler handler = it->handler;
    handler(seen);
  }
}

}  // namespace engine
