// Matches against the computer through the client's own start-up: the
// loopback server gives every queue a computer opponent, the in-process fake
// server plays the match, and the seeded headless player swipes for both of
// its roles until the report of the match is answered with its reward.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "config/ConfigurationManager.h"
#include "core/GameManager.h"
#include "match/control/FakeServer.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr int32_t kCoins = 5000;
constexpr int64_t kDeviceStartMs = 1767000000000;
// A race runs a minute and its extra times; a duel far less.
constexpr int32_t kMatchFrames = 9000;

class BotMatchJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The device's clock follows the frames, so the server time the fake
    // server keeps (extra time starts 4 s on) runs with the match.
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + DeviceMs()); };
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      const std::string& token = request.create_session_data().authentication_token();
      reply.mutable_session_state_data()->set_authentication_token(token.empty() ? "bot-journey-token" : token);
      reply.mutable_session_state_data()->set_user_coins(kCoins);
      replies.push_back(reply);
    });
  }

  void TearDown() override {
    ClientFixture::TearDown();
    PlayerData::utcNow = nullptr;
  }

  // Signs in and lets the headless player play one match to its reward.
  HeadlessPlayer* Play(HeadlessPlayer::Mode mode, uint32_t seed) {
    // No content host: the packaged configuration and bundles serve, and a
    // minute of match makes no downloads.
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
    options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
    EXPECT_TRUE(freekick::app::CompositionRoot::Start(options));
    HeadlessPlayer* player = HeadlessPlayer::Create(mode, seed);
    player->quitWhenDone = false;
    EXPECT_TRUE(RunFramesUntil([player] { return player->Done(); }, kMatchFrames));
    // The leave-queue request that closes the bot match reaches the server.
    EXPECT_TRUE(peer_->WaitForCountOf(req::LeaveGameQueue, 1));
    return player;
  }

  // Frames on the manual clock, counted so the device's clock is exact.
  bool RunFramesUntil(const std::function<bool()>& condition, int32_t maxFrames) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      ++frames_;
      Step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }
  int64_t DeviceMs() const { return frames_ * 1000 / 60; }

  std::vector<req::type_enum> SentKinds() const {
    std::vector<req::type_enum> kinds;
    for (const req& r : peer_->Received()) kinds.push_back(r.type());
    return kinds;
  }
  std::vector<protocol::bot_match_end> Reports() const {
    std::vector<protocol::bot_match_end> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::BotMatchEnd) out.push_back(r.bot_match_end_data());
    return out;
  }
  static int64_t IndexOf(const std::vector<req::type_enum>& kinds, req::type_enum kind) {
    for (size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] == kind) return static_cast<int64_t>(i);
    return -1;
  }

  freekick::testing::BotMatchAnswers answers_{"journey"};
  freekick::testing::ClosedPort noContentHost_;
  int64_t frames_ = 0;
};

TEST_F(BotMatchJourneyTest, ADuelAgainstTheComputerIsPlayedToItsDecidedSeriesAndReported) {
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  ASSERT_TRUE(player->MatchStarted());
  const GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  const auto tier = ConfigurationManager::Instance()->GetTierData(game->CurrentTierId);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(tier->gameplayType, GameManager::GameplayTypes::Penaltykick);

  // Only the queue, the report and the leave reach the real server: the
  // match's own traffic stays with the fake server.
  const std::vector<req::type_enum> kinds = SentKinds();
  EXPECT_EQ(IndexOf(kinds, req::ShotOutcome), -1);
  EXPECT_EQ(IndexOf(kinds, req::TurnEnd), -1);
  EXPECT_EQ(IndexOf(kinds, req::FieldReady), -1);
  EXPECT_LT(IndexOf(kinds, req::EnterGameQueueRequest), IndexOf(kinds, req::BotMatchEnd));

  const std::vector<protocol::bot_match_end> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const protocol::bot_match_end& end = reports[0];
  EXPECT_EQ(end.match_id(), "journey-1");
  EXPECT_EQ(end.tier_id(), tier->id);
  EXPECT_EQ(end.pot(), tier->prize - tier->prize * tier->taxes / 100);
  EXPECT_FALSE(end.quit_requested());
  EXPECT_EQ(end.player_wins(), end.player_points() > end.opponent_points() ? 1 : 0);
  EXPECT_NE(end.player_points(), end.opponent_points());
  EXPECT_LE(end.player_shots(), end.player_points());

  // The roles swap after every kick: the player struck and kept in turn.
  EXPECT_GE(player->Swipes(), 1);
  EXPECT_GE(player->KeeperSwipes(), 1);
  EXPECT_LE(std::abs(player->Swipes() - player->KeeperSwipes()), 1);
  // The series is over, by the same rule the fake server ends it with.
  EXPECT_TRUE(FakeServer::CheckPenaltyEnd(end.player_points(), player->Swipes(), end.opponent_points(),
                                          player->KeeperSwipes(), tier->pointsToWin));
  EXPECT_EQ(player->Result(), std::string(end.player_wins() > 0 ? "won " : "lost ") +
                                  std::to_string(end.player_points()) + "-" + std::to_string(end.opponent_points()));
  EXPECT_FALSE(GameManager::BotEnabled);
}

TEST_F(BotMatchJourneyTest, ARaceIsDecidedByItsTargetsAndReportedThenTheQueueLeft) {
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5);
  ASSERT_TRUE(player->MatchStarted());
  const GameManager* game = GameManager::Instance();
  const auto tier = ConfigurationManager::Instance()->GetTierData(game->CurrentTierId);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(tier->gameplayType, GameManager::GameplayTypes::TargetRace);
  EXPECT_GE(player->Swipes(), 1);
  EXPECT_EQ(player->KeeperSwipes(), 0);

  // The targets score, so the race ends with a winner and nobody quits.
  const std::vector<protocol::bot_match_end> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const protocol::bot_match_end& end = reports[0];
  EXPECT_FALSE(end.quit_requested());
  EXPECT_NE(end.player_points(), end.opponent_points());
  EXPECT_EQ(end.player_wins(), end.player_points() > end.opponent_points() ? 1 : 0);
  EXPECT_EQ(end.tier_id(), tier->id);
  EXPECT_EQ(player->Result(), std::string(end.player_wins() > 0 ? "won " : "lost ") +
                                  std::to_string(end.player_points()) + "-" + std::to_string(end.opponent_points()));
  const std::vector<req::type_enum> kinds = SentKinds();
  EXPECT_LT(IndexOf(kinds, req::EnterGameQueueRequest), IndexOf(kinds, req::BotMatchEnd));
  EXPECT_EQ(IndexOf(kinds, req::QuitGame), -1);
  EXPECT_FALSE(GameManager::BotEnabled);
}

}  // namespace
