// The signed-in client brought up to its main page against loopback hosts, for
// benchmarks that time lobby frames. A player past the lessons, so the lobby
// comes up at once; the walk there waits for the player's own record.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "app/CompositionRoot.h"
#include "app/JourneyLog.h"
#include "engine/GameObject.h"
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

namespace freekick::bench {

class LobbyBenchClient {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  LobbyBenchClient() : contentHost_(content_.Path()), peer_(certificates_.Good()) {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    *session.mutable_session_state_data() = testing::CompleteSessionState();
    session.mutable_session_state_data()->set_authentication_token("bench-token");
    peer_.SetSessionState(session);
    peer_.SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(testing::UserInfoAnswer(request.user_info_request_data(), 5));
      }
    });
  }

  // Starts the client and steps it to the main page, paced so the loopback
  // hosts keep up (bounded in frames and wall time). Empty on success, else
  // why not, with the journey's steps so far.
  std::string ReachMainPage() {
    app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_.Port(), certificates_.CaFile().string()};
    options.contentHost = contentHost_.BaseUrl();
    if (!app::CompositionRoot::Start(options)) return "the client did not start";
    net::ServerConnectionServices::maxPingInactivityTime = [] { return 1000000; };
    net::ServerConnectionServices::minPingInactivityTime = [] { return 1000000; };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int32_t frames = 0;
         UIManager::ActivePageName() != "MainPage" && frames < kMostFrames && std::chrono::steady_clock::now() < giveUp;
         ++frames) {
      harness_.Step(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (UIManager::ActivePageName() == "MainPage") return {};
    std::string steps;
    if (engine::GameObject* go = engine::GameObject::Find("Journey"))
      if (auto* journey = go->GetComponent<app::JourneyLog>())
        for (const auto& step : journey->Steps()) steps += step + "; ";
    return "the client did not reach the main page: " + steps;
  }

  void Step() { harness_.Step(kFrame); }

 private:
  static constexpr int32_t kMostFrames = 20000;

  testing::TestCertificates certificates_;
  const testing::ContentFolder content_;
  testing::HttpTestHost contentHost_;
  testing::GameServerTestPeer peer_;
  EngineHarness harness_;
};

}  // namespace freekick::bench
