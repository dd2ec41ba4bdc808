// The club search tab's list while it scrolls: a frame with 300 clubs
// against one with 10. Rows are recycled, so the long list should cost about
// as much as the short one (aim: at most 1.2x).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "clubs/ClubEntryItem.h"
#include "clubs/pages/ClubsSearchListAdapter.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

void BM_ClubSearchScrollFrame(benchmark::State& state) {
  const int32_t entries = static_cast<int32_t>(state.range(0));
  EngineHarness harness;
  auto canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubPage"), canvas.go);
  root->SetActive(true);
  harness.Step();
  auto* tab = root->GetComponentInChildren<UIClubsSearchTab>(true);
  auto* list = root->GetComponentInChildren<ClubsSearchListAdapter>(true);
  if (tab == nullptr || list == nullptr) {
    state.SkipWithError("no search tab in the club page");
    return;
  }
  tab->gameObject()->SetActive(true);
  list->gameObject()->SetActive(true);
  harness.Step();
  list->Init(tab);
  for (int32_t i = 0; i < entries; ++i) {
    auto club = std::make_shared<RYClubs::ClubSearchItemJoin>();
    club->id = "club-" + std::to_string(i);
    club->name = "Club " + std::to_string(i);
    club->countryCode = i % 2 == 0 ? "ES" : "FR";
    club->members = 1 + i % 30;
    list->AddUniqueAtEnd({club});
  }
  harness.Step();
  // The same finger speed on both lists: 40 units a frame, back and forth.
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
BENCHMARK(BM_ClubSearchScrollFrame)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
