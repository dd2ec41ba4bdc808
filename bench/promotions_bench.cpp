// Lobby frames of the signed-in client with a promotion engine of 200 offers
// against the same frames without an engine. Every frame pushes the clock into
// each offer once, so the two figures should stay within 5%.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CompositionRoot.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/TriggerConfig.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"
#include "testing/GameServerTestPeer.h"
#include "testing/HttpTestHost.h"
#include "testing/SessionStateSample.h"
#include "testing/TestCertificates.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

namespace {

using namespace Quillon::PromoSystem;

constexpr double kPromoBenchFrame = 1.0 / 60.0;
constexpr int32_t kPromoBenchMostFrames = 20000;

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
  freekick::testing::TestCertificates certificates;
  const freekick::testing::ContentFolder content;
  freekick::testing::HttpTestHost contentHost(content.Path());
  freekick::testing::GameServerTestPeer peer(certificates.Good());
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
  session.mutable_session_state_data()->set_authentication_token("bench-token");
  peer.SetSessionState(session);
  peer.SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 5));
    }
  });
  EngineHarness harness;
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer.Port(), certificates.CaFile().string()};
  options.contentHost = contentHost.BaseUrl();
  if (!freekick::app::CompositionRoot::Start(options)) {
    state.SkipWithError("the client did not start");
    return;
  }
  net::ServerConnectionServices::maxPingInactivityTime = [] { return 1000000; };
  net::ServerConnectionServices::minPingInactivityTime = [] { return 1000000; };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int32_t frames = 0; UIManager::ActivePageName() != "MainPage" && frames < kPromoBenchMostFrames &&
                           std::chrono::steady_clock::now() < giveUp;
       ++frames) {
    harness.Step(kPromoBenchFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (UIManager::ActivePageName() != "MainPage" || PromoManager::Instance() == nullptr) {
    state.SkipWithError("the client did not reach the main page with a promotion engine");
    return;
  }
  if (offers == 0) {
    PromoSystem::SetInstance(nullptr);
    PromoManager::SetInstance(nullptr);
  } else {
    PromoManager::Instance()->LoadCampaign(Offers(offers));
    harness.Step(kPromoBenchFrame);
    if (PromoManager::Instance()->TotalActiveOffers() == 0) {
      state.SkipWithError("no offer became active");
      return;
    }
  }
  for (auto _ : state) harness.Step(kPromoBenchFrame);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LobbyFramesWithPromotions)->ArgName("offers")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
