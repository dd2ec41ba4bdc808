// A shooting race against the computer through the client's own start-up:
// seeded waves stand in the goal, hits score, freed targets come back in new
// waves, and the race is decided instead of staying level.

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "controller/GameManager.h"
#include "minigames/TargetsManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/app/RewardJourneySupport.h"

namespace {

using freekick::app::HeadlessPlayer;
using protocol::req;

using freekick::app::journey::kDeviceStartMs;
using freekick::app::journey::kMatchFrames;

// Runs the client on a clock that moves only with the frames the test steps, against a peer that
// answers the session and the bot match.
class TargetsJourneyTest : public freekick::testing::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // Sixty frames make one second: frame 90 reads 1500 ms after the start. Multiplying before
    // dividing keeps the rounding under a millisecond, where adding a rounded 16 ms per frame
    // would drift.
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + frames_ * 1000 / 60); };
    peer_->SetAnswerCreateSession(false);
    // The match answers get each request first. Of what they leave, only CreateSession is answered
    // here, with a session state holding a token and coins; other requests get no reply from this
    // responder.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      reply.mutable_session_state_data()->set_authentication_token("targets-journey-token");
      reply.mutable_session_state_data()->set_user_coins(5000);
      replies.push_back(reply);
    });
  }
  void TearDown() override {
    ClientFixture::TearDown();
    // The clock is static and its lambda holds this fixture, so it is cleared before the fixture
    // is destroyed; otherwise a later reader would call into a dead object.
    PlayerData::utcNow = nullptr;
  }

  freekick::testing::BotMatchAnswers answers_{"targets"};
  freekick::testing::ClosedPort noContentHost_;
  // Stays 0 until the race loop runs, so the start-up sees the clock standing at kDeviceStartMs.
  int64_t frames_ = 0;
};

TEST_F(TargetsJourneyTest, ABotRaceShowsSeededWavesScoresHitsAndIsDecided) {
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
  options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
  ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 5);
  player->quitWhenDone = false;

  // Every target id seen in any frame, beside the largest number standing in a single frame.
  std::set<int32_t> ids;
  int32_t most = 0;
  // The frame limit ends a race that is never decided, which then fails at the Done() check
  // instead of hanging.
  for (int32_t i = 0; i < kMatchFrames && !player->Done(); ++i) {
    // Counted before the step, so code running inside the step already reads the new time.
    ++frames_;
    Step(kFrame);
    // Looked up again each frame, because the manager may not exist before the match is set up.
    if (const auto* targets = Rerora::Targets::TargetsManager::Get()) {
      const std::vector<Rerora::Targets::TargetBase*> active = targets->GetActiveTargets();
      most = std::max(most, static_cast<int32_t>(active.size()));
      for (const auto* t : active) ids.insert(t->uniqueId);
    }
    // Steps advance game time without waiting, while the connection to the peer needs real time;
    // the short sleep lets its messages get through.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  ASSERT_TRUE(player->Done());
  ASSERT_TRUE(player->MatchStarted());

  // Waves of three to five stood in the goal, and broken targets came back.
  EXPECT_GE(most, 3);
  EXPECT_LE(most, 5);
  // With at most five standing at once, a sixth id can only come from a target that appeared after
  // another had gone.
  EXPECT_GT(ids.size(), static_cast<size_t>(most)) << "freed targets were replaced by new waves";

  // The report may still be on its way when the loop ends, so wait for it before reading what the
  // peer received.
  ASSERT_TRUE(peer_->WaitForCountOf(req::BotMatchEnd, 1));
  std::vector<protocol::bot_match_end> reports;
  for (const req& r : peer_->Received())
    if (r.type() == req::BotMatchEnd) reports.push_back(r.bot_match_end_data());
  ASSERT_EQ(reports.size(), 1u);
  const protocol::bot_match_end& end = reports[0];
  // Hits scored, and the race ended on them.
  EXPECT_GT(end.player_points() + end.opponent_points(), 0);
  EXPECT_NE(end.player_points(), end.opponent_points());
  EXPECT_FALSE(end.quit_requested());
  // The winner flag has to agree with the points: 7 to 5 gives 1, and 5 to 7 gives 0.
  EXPECT_EQ(end.player_wins(), end.player_points() > end.opponent_points() ? 1 : 0);
}

}  // namespace
