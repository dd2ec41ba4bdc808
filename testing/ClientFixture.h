#pragma once
// Starts the client as the app does, through the composition root, with only
// the outside world replaced: a loopback game server (TLS under the test CA),
// a loopback content host that announces the packaged configuration version,
// holds an empty customisation bundle category and the sample kit's banner, and the desktop sign-in stand-ins of the platform layer. Frames run on the
// manual clock; the connection's threads are real, so a frame also gives them
// a moment of real time.
//
// Header only: the suites that use it link the composition root and the game.

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/CompositionRoot.h"
#include "app/JourneyLog.h"
#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "protocol/RequiredFields.h"
#include "testing/BundlePacker.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"
#include "testing/OfficialKitsSample.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"

namespace freekick::testing {

// A loopback port that refuses every connection: bound, never listening, so
// nothing else can take it while the test runs.
class ClosedPort {
 public:
  ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      socklen_t length = sizeof address;
      if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) port_ = ntohs(address.sin_port);
    }
  }
  ~ClosedPort() {
    if (socket_ >= 0) ::close(socket_);
  }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  uint16_t Port() const { return port_; }

 private:
  int socket_;
  uint16_t port_ = 0;
};

class ClientFixture : public LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartPeer();
    const std::filesystem::path content = std::filesystem::path(persistentPath()).parent_path() /
                                          (std::filesystem::path(persistentPath()).filename().string() + "-content");
    std::filesystem::create_directories(content);
    contentRoot_ = content;
    std::ofstream(content / "latest.txt") << ConfigurationManager::DEFAULT_LATEST;
    // The customisation bundles' category, with no bundle: the walk to the main page waits for it.
    BundlePacker::PackCategory(content / "gfx-4", "Linux", {});
    // The sample kit's banner, for the shop's kits pager.
    PackOfficialKitsSample(content);
    contentHost_ = std::make_unique<HttpTestHost>(content);
  }

  void TearDown() override {
    peer_.reset();
    contentHost_.reset();
    EngineFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(contentRoot_, ec);
  }

  // The game server the client is sent to; the peer unless a test says otherwise.
  uint16_t GameServerPort() const { return gameServerPort_ ? *gameServerPort_ : peer_->Port(); }
  void UseGameServerPort(uint16_t port) { gameServerPort_ = port; }

  bool StartClient() {
    app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    return app::CompositionRoot::Start(options);
  }

  // A new run of the app on the same device: the engine starts again on the
  // same persistent folder.
  bool RestartClient() {
    Restart();
    return StartClient();
  }

  // Runs frames of `dt` until the condition holds (bounded).
  bool RunUntil(const std::function<bool()>& condition, int32_t maxFrames = 6000, double dt = kFrame) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      Step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }

  // The desktop advertising stand-in of the started client, put on a clock that
  // PumpUntil moves; false when the client runs another one.
  bool UseManualAdvertClock() {
    sdk_ = std::dynamic_pointer_cast<platform::DesktopAdvertisingSdk>(platform::AdvertisingSdk::Current());
    if (sdk_ == nullptr) return false;
    sdk_->UseManualTime();
    return true;
  }
  // Frames and the advertising stand-in's clock move together.
  bool PumpUntil(const std::function<bool()>& condition, int32_t maxFrames = 3000) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      if (sdk_ != nullptr) sdk_->Advance(kFrame);
      Step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return condition();
  }
  void PumpSeconds(double seconds) { PumpUntil([] { return false; }, static_cast<int32_t>(seconds / kFrame)); }

  // A returning guest: the server's session state names the user and its token
  // (`more` adds to it); the feature's `answers` go first, then each user-info
  // request is answered at `level`.
  void ReturningGuest(const std::string& userId, const std::string& token, int32_t level,
                      const std::function<void(protocol::session_state&)>& more = {},
                      std::function<bool(const protocol::req&, std::vector<protocol::req>&)> answers = {}) {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    protocol::session_state* data = session.mutable_session_state_data();
    data->set_user_id(userId);
    data->set_authentication_token(token);
    // The free spin is not due: a due one opens the wheel on the main page.
    data->set_secs_until_next_free_bonus_spin(3600);
    if (more) more(*data);
    protocol::RequiredFields::FillDefaults(session);
    peer_->SetSessionState(session);
    peer_->SetResponder([level, answers = std::move(answers)](const protocol::req& request,
                                                             std::vector<protocol::req>& replies) {
      if (answers && answers(request, replies)) return;
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), level));
      }
    });
  }

  // A player whose session is the complete sample as `edit` leaves it; the
  // feature's `answers` go first, then each user-info request is answered at `level`.
  void CompleteSessionPlayer(int32_t level, const std::function<void(protocol::session_state&)>& edit,
                             std::function<bool(const protocol::req&, std::vector<protocol::req>&)> answers) {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    protocol::session_state* data = session.mutable_session_state_data();
    *data = CompleteSessionState();
    if (edit) edit(*data);
    peer_->SetSessionState(session);
    peer_->SetResponder([level, answers = std::move(answers)](const protocol::req& request,
                                                             std::vector<protocol::req>& replies) {
      if (answers && answers(request, replies)) return;
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), level));
    });
  }

  // The tutorial reports the game server received, in order.
  std::vector<protocol::tutorial_shown> TutorialReports() const {
    std::vector<protocol::tutorial_shown> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::TutorialShown) out.push_back(r.tutorial_shown_data());
    }
    return out;
  }

  // Registers the player in `group` of the A/B test `test`; no group, no registration.
  static void JoinAbTest(protocol::session_state& data, const std::string& test, const std::string& group) {
    if (group.empty()) return;
    protocol::abtest_registration* registration = data.add_user_abtests();
    registration->set_test_id(test);
    registration->set_test_group(group);
  }

  // Where a picture of the screen goes: FREEKICK_SNAPSHOTS when set, else the test's own folder.
  std::filesystem::path PicturePath(const std::string& name) const {
    const char* pictures = std::getenv("FREEKICK_SNAPSHOTS");
    return std::filesystem::path(pictures != nullptr ? pictures : persistentPath()) / name;
  }

  // The sign-ins the game server received, in order.
  std::vector<protocol::create_session> CreateSessions() const {
    std::vector<protocol::create_session> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::CreateSession) out.push_back(r.create_session_data());
    }
    return out;
  }

  static bool SessionOpen() {
    const ServerConnection* connection = ServerConnection::Instance();
    return connection != nullptr && connection->SessionStateArrived();
  }
  // The running configuration once its main parse is done; null before.
  static ConfigurationManager* ParsedConfiguration() {
    ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr && config->dataReady ? config : nullptr;
  }

  // Writes a general configuration cell as the sheets hold it ({"_value": text}).
  static void SetGeneralCell(const std::string& key, const std::string& text) {
    ConfigurationManager* config = ParsedConfiguration();
    ASSERT_TRUE(config != nullptr && config->generalDictionary.has_value());
    ConfigRow cell;
    cell.Set("_value", ConfigValue(text));
    config->generalDictionary->Set(key, ConfigValue(std::move(cell)));
  }

  static app::JourneyLog* Journey() {
    engine::GameObject* go = engine::GameObject::Find("Journey");
    return go != nullptr ? go->GetComponent<app::JourneyLog>() : nullptr;
  }
  static bool Reached(const std::string& step) {
    const app::JourneyLog* journey = Journey();
    return journey != nullptr && journey->Reached(step);
  }

  // A file the content host serves from now on ("ServerDownInfo.json", ...).
  void PublishContent(const std::string& name, const std::string& body) {
    std::ofstream(contentRoot_ / name, std::ios::trunc) << body;
  }

  // The content host's folder: "<root>/gfx-4/<category>/..." for bundles.
  const std::filesystem::path& ContentRoot() const { return contentRoot_; }

  std::unique_ptr<HttpTestHost> contentHost_;
  // Set by UseManualAdvertClock.
  std::shared_ptr<platform::DesktopAdvertisingSdk> sdk_;

 private:
  std::filesystem::path contentRoot_;
  std::optional<uint16_t> gameServerPort_;
};

}  // namespace freekick::testing
