// The analytics body: 20 events of about 1 KB spliced into one signed batch,
// against concatenating the same texts (the least any body could cost).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "analytics/Halvard.h"

namespace {

std::vector<Quillon::Halvard::Event> AnalyticsBenchEvents() {
  std::vector<Quillon::Halvard::Event> events;
  for (int32_t i = 0; i < 20; ++i) {
    Quillon::Halvard::Event event;
    event.userId = "user-0123456789";
    event.sessionId = "987654321";
    event.type = i % 3 == 0 ? "shop_visit" : (i % 3 == 1 ? "achievement" : "client_match_free_kicks");
    event.json = "{\"payload\":\"" + std::string(1000, static_cast<char>('a' + i)) + "\"}";
    event.brace = 0;
    event.timeCreated = 638'000'000'000'000'000 + i;
    events.push_back(event);
  }
  return events;
}

void BM_AnalyticsBuildBody(benchmark::State& state) {
  const std::vector<Quillon::Halvard::Event> events = AnalyticsBenchEvents();
  for (auto _ : state) {
    std::vector<Quillon::Halvard::Event> package = events;
    benchmark::DoNotOptimize(Quillon::Halvard::Instance().BuildBody(package));
  }
}
BENCHMARK(BM_AnalyticsBuildBody);

void BM_AnalyticsConcatenateTexts(benchmark::State& state) {
  const std::vector<Quillon::Halvard::Event> events = AnalyticsBenchEvents();
  for (auto _ : state) {
    std::vector<Quillon::Halvard::Event> package = events;  // the same copy as above
    std::string body;
    for (const Quillon::Halvard::Event& event : package) body += event.json;
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_AnalyticsConcatenateTexts);

}  // namespace
