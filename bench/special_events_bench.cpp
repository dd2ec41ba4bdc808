// Lobby frames of the signed-in client with special events against the same
// frames without: an active, a next and an announced event, the active one
// with 100 notices to check. The events step once a second and check their
// notices twice a second, so the two figures should stay within 2%.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/CompositionRoot.h"
#include "app/JourneyLog.h"
#include "engine/GameObject.h"
#include "config/ConfigSheetsFixture.h"
#include "events/SpecialEventsManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"
#include "testing/GameServerTestPeer.h"
#include "testing/HttpTestHost.h"
#include "testing/SessionStateSample.h"
#include "testing/TestCertificates.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int32_t kMostFrames = 20000;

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
  freekick::testing::TestCertificates certificates;
  const freekick::testing::ContentFolder content;
  freekick::testing::HttpTestHost contentHost(content.Path());
  freekick::testing::GameServerTestPeer peer(certificates.Good());
  // A player past the lessons, so the lobby comes up at once.
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
  session.mutable_session_state_data()->set_authentication_token("bench-token");
  peer.SetSessionState(session);
  // The walk to the lobby waits for the player's own record.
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
  // Up to the lobby, paced so the loopback hosts keep up (bounded in wall time).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int32_t frames = 0; UIManager::ActivePageName() != "MainPage" && frames < kMostFrames &&
                           std::chrono::steady_clock::now() < giveUp;
       ++frames) {
    harness.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  ConfigurationManager* config = ConfigurationManager::Instance();
  if (UIManager::ActivePageName() != "MainPage" || events == nullptr || config == nullptr) {
    std::string steps;
    if (engine::GameObject* go = engine::GameObject::Find("Journey"))
      if (auto* journey = go->GetComponent<freekick::app::JourneyLog>())
        for (const auto& step : journey->Steps()) steps += step + "; ";
    state.SkipWithError(("the client did not reach the main page: " + steps).c_str());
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
  for (auto _ : state) harness.Step(kFrame);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LobbyFrames)->ArgName("events")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
