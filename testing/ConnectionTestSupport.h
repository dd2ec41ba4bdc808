#pragma once
// For tests that run the game's server connection against a loopback game
// server over TLS: certificates shared by a suite, the peer, and a connection
// component pointed at it. Header only: the suites that use it link the game.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "net/ServerConnection.h"
#include "testing/GameServerTestPeer.h"
#include "testing/TestCertificates.h"

namespace freekick::testing {

// Every server category at one host and port.
inline std::vector<ServerData> ServersAt(uint16_t port, const std::string& host = "localhost") {
  std::vector<ServerData> list(ServerData::kCategoryCount);
  for (int32_t i = 0; i < ServerData::kCategoryCount; ++i) {
    const auto category = static_cast<ServerData::ServerCategory>(i);
    ServerData& entry = list[static_cast<size_t>(i)];
    entry.category = category;
    entry.url = host;
    entry.server_port = port;
    entry.display_name = std::string(ServerData::CategoryName(category));
  }
  return list;
}

// `Base` is EngineFixture or a fixture built on it. Tests start the peer
// themselves, so they can script it first or do without.
template <typename Base>
class LoopbackServerFixture : public Base {
 protected:
  // Generating certificates is the slow part; one set serves the suite.
  static void SetUpTestSuite() { certificates_ = new TestCertificates(); }
  static void TearDownTestSuite() {
    delete certificates_;
    certificates_ = nullptr;
  }

  void StartPeer() { peer_ = std::make_unique<GameServerTestPeer>(certificates_->Good()); }

  // Trusts the test CA and reaches host:port for every category; it does not
  // log in until asked.
  ServerConnection* AddConnection(uint16_t port, const std::string& host = "localhost") {
    engine::GameObject* go = this->CreateObject("ServerConnection");
    go->SetActive(false);
    auto* connection = go->AddComponent<ServerConnection>();
    connection->serverDataList = ServersAt(port, host);
    connection->extraCaFile = certificates_->CaFile().string();
    // Loopback connects at once; a busy machine must not turn a slow handshake into a failure.
    connection->connectTimeoutSeconds = 30.0f;
    go->SetActive(true);
    return connection;
  }

  // Runs frames that advance no game time until the condition holds; the
  // connection's threads are real, so their tasks need a moment of real time.
  bool StepUntil(const std::function<bool()>& condition, int32_t maxFrames = 10000) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      this->Step(0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  static inline TestCertificates* certificates_ = nullptr;
  std::unique_ptr<GameServerTestPeer> peer_;
};

}  // namespace freekick::testing
