// The club league board of a whole league: the longest frame while a board of
// 200 clubs is built (rows come in slices) against a steady frame of the
// built board. Aim: the build's longest frame at most 2x a steady one.
// The tab was shown before the board comes, as in the game, so its rows'
// objects exist by then.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "clubs/ClubTestSupport.h"
#include "clubs/league/ClubsLeagueListAdapter.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/shell/UIData.h"

namespace {

class LeagueMember : public club_test_support::ScriptedClubManager {
 public:
  void Join() {
    userClub = club_test_support::MakeClub("club-7", "Mine", {{"me", RYClubs::MemberRole::Captain}});
    userClub->CurrentLeague = 0;
  }
};

struct Board {
  EngineHarness harness;
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  UIClubsLeagueTab* tab = nullptr;
  LeagueMember* clubs = nullptr;
  std::vector<RYClubs::ClubLeagueItem> rows;

  explicit Board(int32_t count) {
    // Its own start-up would swap these sheets for the packaged ones after a
    // wall-clock wait, and the board would lose a divider.
    ConfigurationManager* config =
        config_test::AddSheetsConfigurationManager(*engine::GameObject::Create("configuration"));
    ConfigValue sheets = QRT::JSON::Json::Deserialize(
        R"({"clubLeaguesList": [{"id": 0, "promotionThreshold": 20, "demotionThreshold": 40, "clubsCount": 200,)"
        R"( "promotionActive": "true", "demotionActive": "true"}]})");
    config->latestConfiguration = config_test::SheetsToCells(*sheets.AsObject());
    config->ParseClubLeagueData();
    // The interface data (flags, default pictures) stands beside the page, as in the client.
    engine::GameObject::Create("UIData")->AddComponent<UIData>();
    clubs = engine::GameObject::Create("Clubs")->AddComponent<LeagueMember>();
    clubs->Join();
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubPage"), canvas.go);
    root->SetActive(true);
    harness.Step();
    tab = dynamic_cast<UIClubsLeagueTab*>(root->GetComponent<UIClubPage>()->leagueTab.get());
    for (int32_t i = 0; i < count; ++i) {
      RYClubs::ClubLeagueItem row;
      row.id = "club-" + std::to_string(i);
      row.name = "Club " + std::to_string(i);
      row.rank = static_cast<uint32_t>(i);
      row.winnings = static_cast<uint64_t>(200000 - i * 500);
      row.members = 1 + i % 20;
      rows.push_back(row);
    }
    if (tab != nullptr) {
      tab->OnShow();
      harness.Step();
    }
  }
  void Raise() { clubs->SaveLeaderboardFromServer(rows, rows[7], {}, 2000000000u, false); }
  bool Built() const {
    const ClubsLeagueListAdapter* list = tab->scroller->leaderboardScroller.get();
    return list->Count() == static_cast<int32_t>(rows.size()) + 2;
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One board raised and built per iteration, the frame it arrives in counted
// with the board's arrival; then a few frames of the built board standing
// still. Counters: the median over builds of a build's longest frame, the
// worst of them, the median steady frame, and the first against the third
// (aim: at most 2). The median keeps one preempted frame of a busy machine
// from standing for the build.
void BM_ClubLeagueBuildLongestFrame(benchmark::State& state) {
  Board board(static_cast<int32_t>(state.range(0)));
  if (board.tab == nullptr) {
    state.SkipWithError("no league tab in the club page");
    return;
  }
  std::vector<double> longest, steady;
  for (auto _ : state) {
    double worst = 0.0;
    bool raised = false;
    for (int32_t frame = 0; frame < 400 && !(raised && board.Built()); ++frame) {
      const auto start = std::chrono::steady_clock::now();
      if (!raised) board.Raise();
      raised = true;
      board.harness.Step();
      worst = std::max(worst, Seconds(std::chrono::steady_clock::now() - start));
    }
    // A board that never completes would time the cap, not a build.
    if (!board.Built()) {
      state.SkipWithError("the board was not built within 400 frames");
      break;
    }
    longest.push_back(worst);
    for (int32_t frame = 0; frame < 20; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      board.harness.Step();
      steady.push_back(Seconds(std::chrono::steady_clock::now() - start));
    }
  }
  if (longest.empty()) return;
  const double steadyFrame = Median(steady);
  state.counters["longest_frame_us"] = Median(longest) * 1e6;
  state.counters["worst_build_frame_us"] = *std::max_element(longest.begin(), longest.end()) * 1e6;
  state.counters["steady_frame_us"] = steadyFrame * 1e6;
  state.counters["longest_over_steady"] = steadyFrame > 0.0 ? Median(longest) / steadyFrame : 0.0;
}
BENCHMARK(BM_ClubLeagueBuildLongestFrame)->Arg(200)->Unit(benchmark::kMillisecond);

// A frame of the built board standing still.
void BM_ClubLeagueSteadyFrame(benchmark::State& state) {
  Board board(static_cast<int32_t>(state.range(0)));
  if (board.tab == nullptr) {
    state.SkipWithError("no league tab in the club page");
    return;
  }
  board.Raise();
  for (int32_t frame = 0; frame < 400 && !board.Built(); ++frame) board.harness.Step();
  if (!board.Built()) {
    state.SkipWithError("the board was not built within 400 frames");
    return;
  }
  for (auto _ : state) board.harness.Step();
}
BENCHMARK(BM_ClubLeagueSteadyFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
