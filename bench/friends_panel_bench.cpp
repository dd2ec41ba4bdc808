// The friends panel built for 1,000 friends: the build is spread over frames
// (a few rows a frame, only the rows that fit plus a margin), so its longest
// frame, the drawing of the first rows included, should stay close to an
// ordinary frame once it is built (aim: at most twice). Reported as counters, in microseconds, with their ratio.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "social/PlayWithFriendsManager.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "testing/EngineFixture.h"

namespace {

std::vector<protocol::friend_info> Friends(int32_t count) {
  std::vector<protocol::friend_info> out;
  for (int32_t i = 0; i < count; ++i) {
    protocol::friend_info f;
    f.set_user_id("u-" + std::to_string(i));
    f.set_display_name("Friend " + std::to_string(count - i));
    f.set_level(1 + i % 40);
    f.set_total_winnings(static_cast<uint64_t>(i) * 977u);
    f.set_is_online(i % 7 == 0);
    f.set_challengeable(i % 3 != 0);
    f.set_country_code("ES");
    out.push_back(std::move(f));
  }
  return out;
}

double FrameMicros(EngineHarness& harness) {
  const auto begin = std::chrono::steady_clock::now();
  harness.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

void BM_FriendsPanelBuild(benchmark::State& state) {
  EngineHarness harness;
  const auto canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  PlayWithFriendsManager::Instance().FriendsResponseReceived(Friends(static_cast<int32_t>(state.range(0))));
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/friends/UIPlayWithFriendsPanel"), canvas.go);
  UIPlayWithFriendsPanel* panel = go != nullptr ? go->GetComponent<UIPlayWithFriendsPanel>() : nullptr;
  if (panel == nullptr) {
    state.SkipWithError("no friends panel template");
    return;
  }
  // The interface shows the panel by activating it.
  go->SetActive(true);
  double longest = 0.0, after = 0.0;
  for (auto _ : state) {
    panel->OnShow();
    double frameMax = 0.0;
    for (int32_t i = 0; i < 1000 && panel->fillingScroller; ++i) frameMax = std::max(frameMax, FrameMicros(harness));
    // The rows are drawn for their friends on the frames right after the build.
    for (int32_t i = 0; i < 2; ++i) frameMax = std::max(frameMax, FrameMicros(harness));
    longest = frameMax;
    for (int32_t i = 0; i < 5; ++i) harness.Step();
    after = FrameMicros(harness);
  }
  state.counters["longest_build_frame_us"] = longest;
  state.counters["frame_after_us"] = after;
  state.counters["ratio"] = after > 0.0 ? longest / after : 0.0;
}
BENCHMARK(BM_FriendsPanelBuild)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
