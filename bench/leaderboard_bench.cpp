// The leaderboard page's list while it scrolls: a frame of a 10,000-entry
// board against a 20-entry one. The list recycles the rows in sight, so the
// long board should cost about as much as the short one (aim: at most 1.5x).

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "ranks/LeaderboardListAdapter.h"
#include "ranks/UILeaderboardPage.h"
#include "testing/EngineFixture.h"
#include "testing/LeaderboardAnswers.h"

namespace {

void BM_LeaderboardScrollFrame(benchmark::State& state) {
  const int32_t entries = static_cast<int32_t>(state.range(0));
  EngineHarness harness;
  auto canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/pages/LeaderboardPage"), canvas.go);
  root->SetActive(true);
  harness.Step();
  auto* page = root->GetComponent<UILeaderboardPage>();
  auto* list = root->GetComponentInChildren<LeaderboardListAdapter>(true);
  list->gameObject()->SetActive(true);
  harness.Step();
  list->leaderboardPage = page;
  page->scrollerEntries.clear();
  for (int32_t i = 1; i <= entries; ++i)
    page->scrollerEntries.push_back(freekick::testing::LeaderboardAnswers::Entry("u-bench", static_cast<uint32_t>(i), 2));
  list->Initialize();
  harness.Step();
  // The same finger speed on both boards: 40 units a frame, back and forth.
  const float range = list->maxScrollPosition();
  float position = 0.0f, step = 40.0f;
  for (auto _ : state) {
    position += step;
    if (position > range || position < 0.0f) {
      step = -step;
      position += 2 * step;
    }
    list->SetNormalizedOffset(range > 0.0f ? position / range : 0.0f);
    harness.Step();
  }
  state.counters["entries"] = entries;
  state.counters["holders"] = list->createdHoldersCount();
}
BENCHMARK(BM_LeaderboardScrollFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
