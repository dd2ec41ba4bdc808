#pragma once
// A connection with its session open against the loopback game server, for
// the tests of what the connection does once signed in. Header only.

#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "missions/AchievementsManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"

class OpenSessionFixture : public freekick::testing::LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutor");
    StartPeer();
    // Nothing signs in again on its own here.
    net::ServerConnectionServices::onConnectionLost = [](bool, bool) {};
    // The achievements' requests reach the connection as the root binds them.
    net::FeatureServices::achievementLevelUpRequests = [] {
      return &AchievementsManager::Instance().OnAchievementLevelUpRequest;
    };
    net::FeatureServices::achievementRewardCollectRequests = [] {
      return &AchievementsManager::Instance().OnAchievementRewardCollectRequest;
    };
    sc = AddConnection(peer_->Port());
    sc->LoginToServer();
    ASSERT_TRUE(StepUntil([this] { return sc->SessionStateArrived(); }));
  }

  // The requests of `type` the server has received so far.
  size_t CountOf(protocol::req::type_enum type) const {
    size_t n = 0;
    for (const protocol::req& r : peer_->Received()) n += r.type() == type ? 1 : 0;
    return n;
  }
  // The requests of `type` the server has received so far, in order.
  std::vector<protocol::req> SentOf(protocol::req::type_enum type) const {
    std::vector<protocol::req> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == type) out.push_back(r);
    }
    return out;
  }
  // Waits until the server has `count` requests of `type`.
  bool Reaches(protocol::req::type_enum type, size_t count) {
    return StepUntil([&] { return CountOf(type) >= count; });
  }

  ServerConnection* sc = nullptr;
};
