// Lobby frames of the signed-in client with a promotion engine of 200 offers
// against the same frames without an engine. Every frame pushes the clock into
// each offer once, so the two figures should stay within 5%.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/LobbyBenchClient.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/TriggerConfig.h"

namespace {

using namespace Quillon::PromoSystem;

// Offers of the usual shapes: active with a badge end, waiting for an event, waiting for a date.
std::vector<std::shared_ptr<OfferConfig>> Offers(int32_t count) {
  auto badge = std::make_shared<TriggerOnDeltaTimeConfig>();
  badge->DeltaTime = 86400;
  auto event = std::make_shared<TriggerOnEventConfig>();
  event->activationEventConfig.EventsNames = {"NEVER_PUBLISHED"};
  auto date = std::make_shared<TriggerOnDateConfig>();
  date->ActivationDates = {4102444800};
  std::vector<std::shared_ptr<OfferConfig>> configs;
  for (int32_t i = 0; i < count; ++i) {
    auto config = std::make_shared<OfferConfig>();
    config->name = "BenchOffer" + std::to_string(i);
    config->campaignId = "BenchCampaign";
    config->badgeEndTriggerConfig = badge;
    if (i % 3 == 1) config->startTriggerConfig = event;
    if (i % 3 == 2) config->startTriggerConfig = date;
    configs.push_back(config);
  }
  return configs;
}

void BM_LobbyFramesWithPromotions(benchmark::State& state) {
  const int32_t offers = static_cast<int32_t>(state.range(0));
  freekick::bench::LobbyBenchClient client;
  if (const std::string failed = client.ReachMainPage(); !failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  if (PromoManager::Instance() == nullptr) {
    state.SkipWithError("the client has no promotion engine");
    return;
  }
  if (offers == 0) {
    PromoSystem::SetInstance(nullptr);
    PromoManager::SetInstance(nullptr);
  } else {
    PromoManager::Instance()->LoadCampaign(Offers(offers));
    client.Step();
    if (PromoManager::Instance()->TotalActiveOffers() == 0) {
      state.SkipWithError("no offer became active");
      return;
    }
  }
  for (auto _ : state) client.Step();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LobbyFramesWithPromotions)->ArgName("offers")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
