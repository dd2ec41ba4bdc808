// Lobby frames of the signed-in client with special events against the same
// frames without: an active, a next and an announced event, the active one
// with 100 notices to check. The events step once a second and check their
// notices twice a second, so the two figures should stay within 2%.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/LobbyBenchClient.h"
#include "events/SpecialEventsManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

// 100 notices of event 1, due long after the frames measured.
void AddNotices(ConfigurationManager& config) {
  std::string rows = "[";
  for (int32_t i = 0; i < 100; ++i) {
    rows += (i == 0 ? "" : ",") + std::string(R"({"eventId": 1, "id": )") + std::to_string(i) +
            R"(, "timeAnchor": "BeforeEnd", "timeQuantity": 60, "titleId": "t"})";
  }
  rows += "]";
  config.latestConfiguration.Set("cupEventsNotices", config_test::ToCells(QRT::JSON::Json::Deserialize(rows)));
}

void BM_LobbyFrames(benchmark::State& state) {
  const bool withEvents = state.range(0) != 0;
  freekick::bench::LobbyBenchClient client;
  if (const std::string failed = client.ReachMainPage(); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  ConfigurationManager* config = ConfigurationManager::Instance();
  if (events == nullptr || config == nullptr) {
    state.SkipWithError("the client has no special events");
    return;
  }
  if (withEvents) {
    AddNotices(*config);
    EventProgressData progress;
    progress.lifesRemaining = 3;
    events->SetActiveEvent(1, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
    events->SetNextEvent(2, EventCountdowns{7200, 9000, 12000, 12000, 12000, 13000});
    events->SetVisibleEvent(2, 3600);
    if (events->EventNotices().size() != 100 || !events->HasActiveEvent() || !events->HasVisibleEvent()) {
      state.SkipWithError("the events did not take");
      return;
    }
  }
  for (auto _ : state) client.Step();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LobbyFrames)->ArgName("events")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
