#include "engine/ui/UISystem.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {

struct SystemsState {
  bool registered = false;
  std::vector<std::function<bool()>> tweens;
};

SystemsState& S() {
  static SystemsState s;
  return s;
}
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { S() = SystemsState{}; }), true);

void RunTweens() {
  auto& tweens = S().tweens;
  if (tweens.empty()) return;
  auto running = std::move(tweens);
  tweens.clear();
  std::vector<std::function<bool()>> keep;
  for (auto& t : running) {
    if (t()) keep.push_back(std::move(t));
  }
  // Tweens started while these ran go after the ones kept.
  for (auto& t : tweens) keep.push_back(std::move(t));
  tweens = std::move(keep);
}

}  // namespace

void EnsureUISystems() {
  auto& s = S();
  if (s.registered) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  s.registered = true;
  // After input (which runs at -1000), before game updates.
  engine->AddSystem(FramePhase::EarlyUpdate, 0, [] {
    // A copy, as placing a canvas may enable or disable one; kept between frames.
    static std::vector<Canvas*> canvases;
    canvases.assign(Canvas::activeCanvases().begin(), Canvas::activeCanvases().end());
    for (Canvas* c : canvases) c->UpdateRootRect();
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  engine->AddSystem(FramePhase::AfterUpdate, 0, [] { RunTweens(); });
  engine->AddSystem(FramePhase::EndOfFrame, 0, [] { LayoutRebuilder::RebuildPending(); });
}

void AddUITween(std::function<bool()> step) {
  EnsureUISystems();
  S().tweens.push_back(std::move(step));
}

}  // namespace engine::ui
