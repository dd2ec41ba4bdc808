// Matches against the computer through the client's own start-up: the
// loopback server gives every queue a computer opponent, the in-process fake
// server plays the match, and the seeded headless player swipes for both of
// its roles until the report of the match is answered with its reward.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/HeadlessPlayer.h"
#include "app/JourneyLog.h"
#include "testing/app/RewardJourneySupport.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallAssetReferences.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallPhysics.h"
#include "match/chat/ChatManager.h"
#include "match/control/FakeServer.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "engine/render/Shader.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "match_ui/UIIngamePage.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerShots.h"
#include "presentation/CameraManager.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerConnection.h"
#include "protocol/lifecycle.pb.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "platform/NativeAlert.h"
#include "testing/BotMatchAnswers.h"
#include "career/UICareerUnlockedPopup.h"
#include "engine/Transform.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "testing/ChildProcess.h"
#include "testing/ClientFixture.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/PurchaseAnswers.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr int32_t kCoins = 5000;
using freekick::app::journey::kDeviceStartMs;
// A race runs a minute and its extra times; a duel far less.
using freekick::app::journey::kMatchFrames;
// Seeds of a duel the player wins and of one the player loses.
// A duel the player wins with either compiler's floating point (the
// sanitizer build is clang's; seed 5 was a win with gcc's only).
constexpr uint32_t kWonSeed = 7;
constexpr int32_t kWonMatchSeed = 7;
constexpr uint32_t kLostSeed = 11;
constexpr int32_t kLostMatchSeed = 29;

class BotMatchJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The device's clock follows the frames, so the server time the fake
    // server keeps (extra time starts 4 s on) runs with the match.
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + DeviceMs()); };
    peer_->SetAnswerCreateSession(false);
    purchases_ = std::make_unique<freekick::testing::PurchaseAnswers>(
        (std::filesystem::path(engine::Application::streamingAssetsPath()) / "config" / "GameConfiguration.json").string(),
        kCoins, 0);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      // The store's receipts are judged as the game server would; nothing else of the purchases' answers.
      if (request.type() == req::ValidateTransactionRequest && purchases_->Answer(request, replies)) return;
      if (answers_.Answer(request, replies)) {
        if (request.type() == req::EnterGameQueueRequest) {
          // The main thread waits meanwhile: its queue only grows, and the answer is the next to come.
          const TaskExecutorScript* tasks = TaskExecutorScript::Instance();
          tasksBeforeAnswer_ = tasks != nullptr ? tasks->QueueCount() : 0;
          ++queueAnswers_;
        }
        return;
      }
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      const std::string& token = request.create_session_data().authentication_token();
      reply.mutable_session_state_data()->set_authentication_token(token.empty() ? "bot-journey-token" : token);
      reply.mutable_session_state_data()->set_user_coins(kCoins);
      if (!selectedSlots_.empty()) reply.mutable_session_state_data()->set_equipment_selected_slots(selectedSlots_);
      replies.push_back(reply);
    });
  }

  void TearDown() override {
    ClientFixture::TearDown();
    PlayerData::utcNow = nullptr;
  }

  // Signs in and lets the headless player play one match to its reward.
  HeadlessPlayer* Play(HeadlessPlayer::Mode mode, uint32_t seed,
                       const std::function<void(HeadlessPlayer&)>& configure = {}) {
    // No content host: the packaged configuration and bundles serve, and a
    // minute of match makes no downloads.
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
    options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
    EXPECT_TRUE(freekick::app::CompositionRoot::Start(options));
    if (onStarted_) onStarted_();
    HeadlessPlayer* player = HeadlessPlayer::Create(mode, seed);
    player->quitWhenDone = false;
    if (configure) configure(*player);
    EXPECT_TRUE(RunFramesUntil([player] { return player->Done(); }, kMatchFrames));
    // The reward page follows; leaving it ends the bot match.
    EXPECT_TRUE(RunFramesUntil([player] { return player->RewardOver(); }, 3600));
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
      if (onFrame_) onFrame_();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }
  int64_t DeviceMs() const { return frames_ * 1000 / 60; }

  // A match whose course rests on its seeds alone: the main-thread queue's
  // budget is real time, frozen here, so a frame runs what is waiting however
  // fast the machine is; the start waits follow the measured round trip,
  // frozen so every ping measures 0 however busy the loopback is; and the
  // computer opponent's answer to the queue is handled on the frame after
  // the queue, however long the loopback takes to bring it. Call each frame.
  void HoldSeededTiming() {
    if (TaskExecutorScript* tasks = TaskExecutorScript::Instance(); tasks != nullptr && tasks != frozenTasks_) {
      tasks->SetStopwatchClock([] { return int64_t{0}; });
      frozenTasks_ = tasks;
    }
    if (ServerConnection* connection = ServerConnection::Instance(); connection != nullptr && connection != pinged_) {
      connection->SetPingClock([] { return 1000.0; });
      pinged_ = connection;
    }
    if (seeded_ == nullptr || answered_ || seeded_->QueuedFrame() < 0) return;
    answered_ = true;
    ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, queuesBefore_ + 1));
    for (int32_t i = 0; i < 5000 && queueAnswers_.load() <= queueAnswersBefore_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    TaskExecutorScript* tasks = TaskExecutorScript::Instance();
    ASSERT_NE(tasks, nullptr);
    for (int32_t i = 0; i < 5000 && tasks->QueueCount() <= tasksBeforeAnswer_.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Another task may have come first: the answer is one record on loopback, read and posted well within this.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  // A seeded duel played to its reward with the timing held; `watch` runs after it each frame.
  HeadlessPlayer* PlaySeededDuel(uint32_t seed, int32_t matchSeed, const std::function<void()>& watch = {}) {
    seeded_ = nullptr;
    answered_ = false;
    frozenTasks_ = nullptr;
    pinged_ = nullptr;
    queuesBefore_ = peer_->CountOf(req::EnterGameQueueRequest);
    queueAnswersBefore_ = queueAnswers_.load();
    onFrame_ = [this, watch] {
      HoldSeededTiming();
      if (watch) watch();
    };
    HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, seed, [&](HeadlessPlayer& p) {
      p.startFrame = kSeededStartFrame;
      p.matchSeed = matchSeed;
      seeded_ = &p;
    });
    onFrame_ = nullptr;
    return player;
  }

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
  // The equipment slots the session state says the player wears; none when empty.
  std::string selectedSlots_;
  std::unique_ptr<freekick::testing::PurchaseAnswers> purchases_;
  freekick::testing::ClosedPort noContentHost_;
  int64_t frames_ = 0;
  // Queue requests the server has answered (its thread writes the answer next).
  std::atomic<int32_t> queueAnswers_{0};
  std::atomic<int32_t> tasksBeforeAnswer_{0};
  // Runs once the client has started, before the first frame.
  std::function<void()> onStarted_;
  std::function<void()> onFrame_;
  // Well after sign-in and the packaged configuration.
  static constexpr int32_t kSeededStartFrame = 600;
  HeadlessPlayer* seeded_ = nullptr;
  bool answered_ = false;
  TaskExecutorScript* frozenTasks_ = nullptr;
  ServerConnection* pinged_ = nullptr;
  size_t queuesBefore_ = 0;
  int32_t queueAnswersBefore_ = 0;
};

TEST_F(BotMatchJourneyTest, ADuelAgainstTheComputerIsPlayedToItsDecidedSeriesAndReported) {
  // The in-match chat knows its opponent is the computer (its own phrases answer then).
  bool chatSawTheBot = false;
  // The match camera follows the kicks, and goes off once the reward page is up.
  bool cameraOnInMatch = false, cameraOnUnderRewards = false, rewardsSeen = false;
  // The shaders' level of detail: lowered for the match, full again under the rewards.
  int32_t lodInMatch = -1, lodUnderRewards = -1;
  onFrame_ = [&] {
    const auto& isBot = ChatManager::Hooks::opponentIsBot;
    if (GameManager::BotEnabled && isBot && isBot()) chatSawTheBot = true;
    if (UIManager::ActivePageName() == "IngamePage") lodInMatch = engine::Shader::globalMaximumLOD();
    if (UIManager::ActivePageName() == "RewardPage") lodUnderRewards = engine::Shader::globalMaximumLOD();
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    if (gm == nullptr || !gm->HasStateData() || !gm->GetStateData().cameraManager) return;
    const bool on = gm->GetStateData().cameraManager->enabled();
    if (UIManager::ActivePageName() == "RewardPage") {
      rewardsSeen = true;
      cameraOnUnderRewards = cameraOnUnderRewards || on;
    } else if (!rewardsSeen && on) {
      cameraOnInMatch = true;
    }
  };
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  onFrame_ = nullptr;
  ASSERT_TRUE(player->MatchStarted());
  EXPECT_TRUE(chatSawTheBot);
  EXPECT_TRUE(cameraOnInMatch);
  EXPECT_TRUE(rewardsSeen);
  EXPECT_FALSE(cameraOnUnderRewards);
  EXPECT_EQ(lodUnderRewards, 202) << "the scene's lowest level and the two steps of the menus";
  EXPECT_GE(lodInMatch, 200);
  EXPECT_LT(lodInMatch, lodUnderRewards);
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
  EXPECT_GE(player->Shots(), 1);
  EXPECT_GE(player->Dives(), 1);
  EXPECT_LE(std::abs(player->Shots() - player->Dives()), 1);
  // The series is over, by the same rule the fake server ends it with.
  EXPECT_TRUE(FakeServer::CheckPenaltyEnd(end.player_points(), player->Shots(), end.opponent_points(),
                                          player->Dives(), tier->pointsToWin));
  EXPECT_EQ(player->Result(), std::string(end.player_wins() > 0 ? "won " : "lost ") +
                                  std::to_string(end.player_points()) + "-" + std::to_string(end.opponent_points()));
  EXPECT_FALSE(GameManager::BotEnabled);
}

// Each turn of a duel against the computer waits before the next as its end
// asks: a goal's celebration a second, a time-out a second and a half, any
// other end half of one, whichever side shot and however an earlier turn ended.
TEST_F(BotMatchJourneyTest, EachTurnOfADuelWaitsBeforeTheNextAsItsEndAsks) {
  struct Case {
    const char* name;
    int32_t skipStrikerTurn;
  };
  const Case cases[] = {{"every kick taken", -1}, {"the first kick's time let run out", 0}};
  // A second run starts on a new engine: its device clock follows the frames too.
  onStarted_ = [this] {
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + DeviceMs()); };
  };
  bool first = true;
  int32_t others = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) Restart();
    first = false;
    struct Start {
      bool afterTimeout, afterGoal;
      float wait;
    };
    std::vector<Start> starts;
    bool wasRunning = false;
    int32_t goalsAtLastStart = 0;
    onFrame_ = [&] {
      const ServerConnection* connection = ServerConnection::Instance();
      const UIIngamePage* page = UIIngamePage::Instance();
      if (connection == nullptr || page == nullptr) return;
      const bool running = connection->TurnStartRunning();
      if (running && !wasRunning) {
        const int32_t goals = page->PlayerHits() + page->OpponentHits();
        starts.push_back({connection->isTimeoutExpired, goals > goalsAtLastStart, connection->MinWaitTime()});
        goalsAtLastStart = goals;
      }
      wasRunning = running;
    };
    HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3, [&](HeadlessPlayer& p) {
      p.skipStrikerTurn = c.skipStrikerTurn;
    });
    onFrame_ = nullptr;
    ASSERT_TRUE(player->MatchStarted());
    ASSERT_GE(starts.size(), 2u);
    int32_t timeouts = 0, goals = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
      const Start& s = starts[i];
      (s.afterTimeout ? timeouts : s.afterGoal ? goals : others) += 1;
      EXPECT_FLOAT_EQ(s.wait, s.afterTimeout ? 1.5f : s.afterGoal ? 1.0f : 0.5f) << "turn start " << i;
    }
    EXPECT_EQ(timeouts, c.skipStrikerTurn < 0 ? 0 : 1);
    EXPECT_GT(goals, 0);
  }
  EXPECT_GT(others, 0) << "a save or a miss among the turns";
}

// The computer opponent's charge as an outcome reports it is the charge its
// ball plays with, not a bar value the next frame eases away; a full one arms it.
TEST_F(BotMatchJourneyTest, TheOpponentsReportedChargeIsItsBallsCharge) {
  using S = net::ServerConnectionServices;
  std::optional<float> charged, aFrameLater;
  bool armed = false;
  int32_t step = 0;
  onFrame_ = [&] {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    if (gm == nullptr || !gm->HasStateData() || !gm->IsGameStarted()) return;
    Rerora::Ball::BallBonus* theirs = gm->GetStateData().otherBallBonus.get();
    if (theirs == nullptr || theirs->thunderBonus) return;
    if (step == 0) {
      S::setOpponentThunderProgress(57);
      charged = theirs->GetThunderProgress();
      step = 1;
    } else if (step == 1) {
      aFrameLater = theirs->GetThunderProgress();
      S::setOpponentThunderProgress(100);
      armed = theirs->willHaveThunderBonus;
      // Back to none, so the rest of the match plays as it would have.
      theirs->SetThunderProgress(0);
      step = 2;
    }
  };
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  onFrame_ = nullptr;
  ASSERT_TRUE(player->MatchStarted());
  ASSERT_TRUE(charged.has_value());
  EXPECT_FLOAT_EQ(*charged, 57.0f);
  ASSERT_TRUE(aFrameLater.has_value());
  EXPECT_GT(*aFrameLater, 56.0f) << "the charge drains slowly; it is not eased back to what it was";
  EXPECT_TRUE(armed);
}

// In the player's keeper turns the opponent's speed label reads the bot's kick:
// the km/h its strength gives with the bot's stats, never 0.
TEST_F(BotMatchJourneyTest, TheKeepersSideReadsTheSpeedOfTheComputersKick) {
  int32_t labelsShown = 0;
  std::vector<std::string> mismatches;
  bool wasShown = false;
  onFrame_ = [&] {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    const UIIngamePage* page = UIIngamePage::Instance();
    const engine::GameObject* label = page != nullptr ? page->swipeSpeedOpp.get() : nullptr;
    const bool shown = label != nullptr && label->activeInHierarchy();
    if (shown && !wasShown && gm != nullptr && gm->HasStateData()) {
      const Rerora::Player::PlayerShots* bot = gm->GetStateData().otherPlayerShots.get();
      const Rerora::Player::PlayerAI* ai = gm->GetStateData().otherPlayerAI.get();
      const auto* text = label->GetComponentInChildren<engine::ui::Text>(true);
      ++labelsShown;
      const int32_t expected = bot != nullptr && ai != nullptr
                                   ? Rerora::GameplayManager::calculateSpeed(bot->speedPercent, ai->powerBallStat,
                                                                             ai->accuracyBallStat,
                                                                             gm->GetStateData().gameType)
                                   : -1;
      const std::string want = std::to_string(expected) + "<size=19> km/h</size>";
      if (bot == nullptr || ai == nullptr || text == nullptr || expected <= 0 || bot->lastShot.speed != expected ||
          text->text() != want)
        mismatches.push_back(text != nullptr ? text->text() : std::string("no text"));
    }
    wasShown = shown;
  };
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  onFrame_ = nullptr;
  ASSERT_TRUE(player->MatchStarted());
  EXPECT_GE(player->Dives(), 1);
  EXPECT_GE(labelsShown, 1) << "the bot's kicks show their speed on the keeper's side";
  EXPECT_TRUE(mismatches.empty()) << mismatches.front();
}

// The match's report to analytics describes the player as the game holds
// them: the active character's gender, the equipped emotes (matchmaking ones
// first) and whether the computer borrowed another player's profile.
TEST_F(BotMatchJourneyTest, TheMatchReportCarriesTheBorrowedAvatarTheCharactersGenderAndTheEquippedEmotes) {
  answers_.borrowedAvatarId = "avatar-42";
  // Listening once the client is up: its start-up installs its own log sink.
  std::optional<freekick::testing::PostedAnalyticsEventsInScope> analytics;
  onStarted_ = [&analytics] { analytics.emplace(); };
  // The server's record of the player wears the man's slots (ball, striker, keeper).
  selectedSlots_ = "1,2,3";
  bool wasMale = false;
  nlohmann::json emotes = nlohmann::json::array();
  onFrame_ = [&] {
    const auto* equipment = rerora::PlayerCustomizationDataManager::Get();
    if (equipment == nullptr) return;
    // Read as the match starts, before the reward page can change the look.
    if (!GameManager::BotEnabled) return;
    wasMale = equipment->GetActiveGender() == CharacterFilterFlag::Male;
    emotes = nlohmann::json::array();
    const EmoteSystem& system = EmoteSystem::Instance();
    for (int32_t id : system.GetEquippedEmotes(EmoteSystem::EmoteType::MatchMaking))
      emotes.push_back({{std::to_string(id), "MatchMaking"}});
    for (int32_t id : system.GetEquippedEmotes(EmoteSystem::EmoteType::Victory))
      emotes.push_back({{std::to_string(id), "Victory"}});
  };
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  onFrame_ = nullptr;
  ASSERT_TRUE(player->MatchStarted());
  onStarted_ = nullptr;
  ASSERT_TRUE(analytics.has_value());
  const std::vector<std::string> reports = analytics->posted.OfType("client_match_free_kicks");
  ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(analytics->posted.Types());
  const nlohmann::json match = nlohmann::json::parse(reports[0], nullptr, false);
  ASSERT_TRUE(match.is_object()) << reports[0];
  EXPECT_EQ(match.value("is_fa_match", false), true);
  EXPECT_TRUE(wasMale);
  EXPECT_EQ(match.value("character_gender", ""), "male");
  ASSERT_FALSE(emotes.empty()) << "a new player has the default emotes equipped";
  EXPECT_EQ(match["emotes_equipped"], emotes);
  EXPECT_EQ(match.value("is_c_match", ""), "no opponent in time");
  EXPECT_EQ(match.value("c_difficulty", ""), "medium");
  EXPECT_EQ(match.value("match_id", ""), "journey-1");
}

// The journey's result line counts the kicks and dives the match made, not the swipes: swipes
// too short to be a shot are none, and the player's first turn runs out on them.
TEST_F(BotMatchJourneyTest, TheResultLineCountsTheKicksTheMatchTookNotTheSwipes) {
  const HeadlessPlayer::ScriptedSwipe twitch{0.5f, {0.0f, 0.02f}, 0.2f};
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3, [&twitch](HeadlessPlayer& p) { p.strikerScript = {twitch}; });
  ASSERT_TRUE(player->Done());
  EXPECT_GE(player->Shots(), 1);
  EXPECT_GE(player->Dives(), 1);
  EXPECT_GT(player->Swipes(), player->Shots() + 1) << "the first turn's swipes are all twitches";
  const std::vector<std::string>& steps = Journey()->Steps();
  const auto logged = [&steps](const std::string& line) { return std::find(steps.begin(), steps.end(), line) != steps.end(); };
  EXPECT_TRUE(logged("bot match result: " + player->Result() + " after " + std::to_string(player->Shots()) +
                     " shots and " + std::to_string(player->Dives()) + " dives"))
      << ::testing::PrintToString(steps);
  EXPECT_TRUE(logged("match: " + std::to_string(player->Swipes() - player->Shots()) + " of " +
                     std::to_string(player->Swipes()) + " striker swipes were not taken by the game"))
      << ::testing::PrintToString(steps);
}

// The shipped strikers play their kicks: each of the player's kicks and each
// of the computer's (one per dive the player faced) starts a kick clip of the
// duel's table on that striker's model, and the journey says which.
TEST_F(BotMatchJourneyTest, EachKickOfTheDuelPlaysItsClipOnTheStrikersModel) {
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  ASSERT_TRUE(player->Done());
  const auto played = [](const HeadlessPlayer::ClipCounts& clips) {
    int32_t n = 0;
    for (const auto& entry : clips) {
      // A named copy: clang does not let a lambda capture a structured binding.
      const std::string& clip = entry.first;
      const int32_t times = entry.second;
      const bool duelClip = std::any_of(Rerora::Rerora::shotAnimationsPenalty.begin(),
                                        Rerora::Rerora::shotAnimationsPenalty.end(),
                                        [&clip](const Rerora::Rerora::ShotAnim& row) {
                                          return clip == row.name || clip == row.name + "_Reversed";
                                        });
      EXPECT_TRUE(duelClip) << clip;
      n += times;
    }
    return n;
  };
  EXPECT_GE(played(player->KickClips(0)), player->Shots());
  EXPECT_GE(played(player->KickClips(1)), player->Dives());
  EXPECT_GE(player->Dives(), 1);
  const std::vector<std::string>& steps = Journey()->Steps();
  const auto line = std::find_if(steps.begin(), steps.end(), [](const std::string& s) {
    return s.rfind("match: kick clips played by the player's striker: ", 0) == 0;
  });
  ASSERT_NE(line, steps.end()) << ::testing::PrintToString(steps);
  EXPECT_EQ(line->find("none"), std::string::npos) << *line;
}

TEST_F(BotMatchJourneyTest, TheMatchKeepsTheExperienceItBeganWithForTheRewardPagesBar) {
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Duel, 3);
  ASSERT_TRUE(player->MatchStarted());
  const PlayerData* data = PlayerData::Instance();
  ASSERT_NE(data, nullptr);
  // Without the kept values the bar would start from nothing (0 of 0).
  EXPECT_GT(data->cachedXpToNextLevel, 0.0f);
  EXPECT_LE(data->cachedExp, data->cachedXpToNextLevel);
}

TEST_F(BotMatchJourneyTest, ARaceIsDecidedByItsTargetsAndReportedThenTheQueueLeft) {
  // The analytics hub's match record counts the player's shots and target hits while the race runs.
  int32_t targetHits = 0, shots = 0;
  // Each ball's armed thunder bonus shows its own side's supercharged badge on the page.
  enum class Badge { Unseen, Armed, Shown, Hidden } badge = Badge::Unseen;
  bool badgesBound = false;
  // The player's bar shows, behind its eased fill, the charge the scored targets brought.
  bool backBarShown = false;
  onFrame_ = [&targetHits, &shots, &badge, &badgesBound, &backBarShown] {
    if (const ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) {
      targetHits = std::max(targetHits, hub->matchData.targetHits);
      shots = std::max(shots, hub->matchData.totalShots);
    }
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    const UIIngamePage* page = UIIngamePage::Instance();
    if (gm == nullptr || !gm->HasStateData() || page == nullptr) return;
    Rerora::Ball::BallBonus* mine = gm->GetStateData().ballBonus.get();
    if (mine != nullptr && page->thunderProgressBack &&
        mine->page.thunderProgressUiBack.get() == page->thunderProgressBack.get() &&
        page->thunderProgressBack->fillAmount() > 0)
      backBarShown = true;
    if (badge == Badge::Hidden) return;
    Rerora::Ball::BallBonus* theirs = gm->GetStateData().otherBallBonus.get();
    if (mine == nullptr || theirs == nullptr || !page->SuperChargedOpponent) return;
    badgesBound = badgesBound || (mine->page.thunderModeIndicator.get() == page->SuperChargedPlayer.get() &&
                                  theirs->page.thunderModeIndicator.get() == page->SuperChargedOpponent.get());
    if (!badgesBound) return;
    switch (badge) {
      case Badge::Unseen:
        if (!gm->IsGameStarted() || theirs->willHaveThunderBonus || theirs->thunderBonus) return;
        theirs->willHaveThunderBonus = true;
        badge = Badge::Armed;
        break;
      case Badge::Armed:
        if (page->SuperChargedOpponent->activeSelf() && !page->SuperChargedPlayer->activeSelf()) badge = Badge::Shown;
        theirs->willHaveThunderBonus = false;
        break;
      case Badge::Shown:
        if (!page->SuperChargedOpponent->activeSelf()) badge = Badge::Hidden;
        break;
      case Badge::Hidden:
        break;
    }
  };
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5);
  onFrame_ = nullptr;
  EXPECT_GT(targetHits, 0);
  EXPECT_GT(shots, 0);
  EXPECT_TRUE(badgesBound) << "each ball takes its own side's badge";
  EXPECT_EQ(badge, Badge::Hidden) << "the opponent's badge shows while its bonus is armed and goes with it";
  EXPECT_TRUE(backBarShown) << "the page's back bar follows the player's thunder charge";
  ASSERT_TRUE(player->MatchStarted());
  const GameManager* game = GameManager::Instance();
  const auto tier = ConfigurationManager::Instance()->GetTierData(game->CurrentTierId);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(tier->gameplayType, GameManager::GameplayTypes::TargetRace);
  EXPECT_GE(player->Swipes(), 1);
  EXPECT_EQ(player->KeeperSwipes(), 0);
  // The player aims at a target, and its aim holds: most kicks hit one.
  EXPECT_GT(player->AimedShots(), 0);
  // (Swiped at random, about a third of the kicks hit.)
  EXPECT_GE(2 * targetHits, player->Shots()) << targetHits << " hits of " << player->Shots() << " kicks, "
                                             << player->AimedShots() << " aimed";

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

// Pings that go unanswered in a race hold the computer opponent still; when
// they are answered again it goes on, and the race is still decided.
TEST_F(BotMatchJourneyTest, UnansweredPingsFreezeTheComputerUntilTheyAreAnsweredAgain) {
  enum class Phase { BeforeMatch, Unanswered, Answered, Over } phase = Phase::BeforeMatch;
  bool frozenWhileUnanswered = false, goingOnAfter = false;
  onFrame_ = [&] {
    const ServerConnection* sc = ServerConnection::Instance();
    const TurnManager* turns = TurnManager::Instance();
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    const Rerora::Player::PlayerAI* bot = gm != nullptr ? gm->GetStateData().otherPlayerAI.get() : nullptr;
    if (sc == nullptr || bot == nullptr) return;
    if (phase == Phase::BeforeMatch && GameManager::BotEnabled && turns != nullptr && turns->GameStarted()) {
      peer_->SetAnswerPings(false);
      phase = Phase::Unanswered;
    } else if (phase == Phase::Unanswered && sc->ProblemsWithNetwork()) {
      frozenWhileUnanswered = bot->botFrozen;
      peer_->SetAnswerPings(true);
      phase = Phase::Answered;
    } else if (phase == Phase::Answered && !sc->ProblemsWithNetwork()) {
      goingOnAfter = !bot->botFrozen;
      phase = Phase::Over;
    }
  };
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5);
  onFrame_ = nullptr;
  ASSERT_TRUE(player->MatchStarted());
  EXPECT_EQ(phase, Phase::Over);
  EXPECT_TRUE(frozenWhileUnanswered);
  EXPECT_TRUE(goingOnAfter);
  const std::vector<protocol::bot_match_end> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].quit_requested());
}

// Back on the main page after the race, the headless player opens the shop by
// the footer's button, reports what it offers, buys one cash pack through the
// desktop store (validated by the loopback server) and leaves it again.
TEST_F(BotMatchJourneyTest, AfterARaceTheShopIsOpenedItsOffersReportedAndLeft) {
  Play(HeadlessPlayer::Mode::Race, 5, [](HeadlessPlayer& p) { p.buyCashPack = true; });
  const bool left = RunFramesUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] shop: left"); }, 60 * 90);
  std::string journey;
  for (const auto& entry : log().entries())
    if (entry.message.rfind(freekick::app::JourneyLog::kPrefix, 0) == 0) journey += entry.message + "\n";
  ASSERT_TRUE(left) << "the player's journey:\n" << journey;
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] tutorial: tap the shop button on the footer"), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop: daily offers "), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop: given up"), 0u);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on "), 1u);
  // One pack paid for once, by the server's validation: its amount, and the server's balance.
  std::vector<std::string> bought;
  for (const auto& entry : log().entries())
    if (entry.message.rfind("[journey] purchase: ", 0) == 0) bought.push_back(entry.message);
  ASSERT_EQ(bought.size(), 1u) << journey;
  const std::string prefix = "[journey] purchase: ";
  const std::string pack = bought[0].substr(prefix.size(), bought[0].find(' ', prefix.size()) - prefix.size());
  EXPECT_EQ(pack.rfind("cash_pack_", 0), 0u) << bought[0];
  const std::shared_ptr<ProductData> record = ConfigurationManager::Instance()->GetProductInfo(pack);
  ASSERT_TRUE(record) << pack;
  EXPECT_EQ(bought[0], prefix + pack + " validated, cash +" + std::to_string(record->amount));
  EXPECT_EQ(purchases_->Validations(), 1);
  EXPECT_EQ(static_cast<int64_t>(PlayerData::Instance()->userData.hardCurrency), purchases_->Cash());
  EXPECT_EQ(purchases_->Cash(), record->amount);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  UIManager* pages = UIManager::Instance();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->FrontPopup(), nullptr);
}

// The journey's steps so far, oldest first, without their prefix.
std::vector<std::string> JourneySteps(const LogCapture& log) {
  std::vector<std::string> steps;
  const std::string prefix = freekick::app::JourneyLog::kPrefix;
  for (const auto& entry : log.entries())
    if (entry.message.rfind(prefix, 0) == 0) steps.push_back(entry.message.substr(prefix.size()));
  return steps;
}

std::string Lines(const std::vector<std::string>& steps) {
  std::string lines;
  for (const std::string& step : steps) lines += step + "\n";
  return lines;
}

// The first step starting with `start`, or -1.
int64_t StepAt(const std::vector<std::string>& steps, const std::string& start) {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].rfind(start, 0) == 0) return static_cast<int64_t>(i);
  return -1;
}

// The lucky shot's invitation over the main page, without its close button and, when `backKeyCloses` is
// false, deaf to the back key: a popup with no way out of its own.
void ShowLuckyShotWithoutItsClose(bool backKeyCloses) {
  UIRoot::ShowLuckyShotPopup(false);
  auto* popup = UIDynamic::UIDynamicManager::Instance()->GetElement<UICareerUnlockedPopup>();
  ASSERT_NE(popup, nullptr);
  engine::Transform* quit = popup->transform()->Find("QuitButton");
  ASSERT_NE(quit, nullptr);
  quit->gameObject()->SetActive(false);
  popup->canCloseWithBackButton = backKeyCloses;
}

// What the lobby puts over the main page after the match, which no visit of the player's opened, is
// looked at and left by its own way out (a button that closes it, never the lucky shot's Play, which is
// also named a close button), else by the back key; the visits waiting for the main page then go on.
TEST_F(BotMatchJourneyTest, APopupOverTheMainPageIsLeftByItsOwnWayOutAndTheVisitsGoOn) {
  struct Case {
    const char* name;
    std::function<void()> show;
    const char* popup;
    // The button tapped, or null when the back key goes alone.
    const char* tapped;
    const char* closedBy;
  };
  const Case cases[] = {
      {"the lucky shot's invitation", [] { UIRoot::ShowLuckyShotPopup(false); }, "UICareerUnlockedPopup", "QuitButton",
       "its QuitButton"},
      {"a notice with an info button beside its close",
       [] { UIDynamic::UIDynamicManager::Instance()->ShowElement("UIPiggyBankUnlockPopup"); }, "UIPiggyBankUnlockPopup",
       "CloseButton", "its CloseButton"},
      {"a popup without a button out", [] { ShowLuckyShotWithoutItsClose(true); }, "UICareerUnlockedPopup", nullptr,
       "the back key"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) Restart();
    first = false;
    // The log runs on across the cases: each reads its own lines.
    const size_t before = JourneySteps(log()).size();
    const auto ownSteps = [this, before] {
      const std::vector<std::string> all = JourneySteps(log());
      return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    };
    HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
    c.show();
    const std::string popup = c.popup;
    ASSERT_TRUE(RunFramesUntil([&] { return StepAt(ownSteps(), "shop: left") >= 0; }, 60 * 90)) << Lines(ownSteps());
    const std::vector<std::string> steps = ownSteps();
    const int64_t met = StepAt(steps, "popup over the main page: " + popup);
    const int64_t closed = StepAt(steps, "popup " + popup + " closed by " + c.closedBy);
    ASSERT_GE(met, 0) << Lines(steps);
    ASSERT_GT(closed, met) << Lines(steps);
    if (c.tapped != nullptr) {
      const int64_t tap = StepAt(steps, std::string("tutorial: tap ") + c.tapped + " on the popup " + popup);
      EXPECT_GT(tap, met);
      EXPECT_LT(tap, closed);
      EXPECT_EQ(StepAt(steps, "popup " + popup + ": the back key"), -1);
    } else {
      EXPECT_LT(StepAt(steps, "popup " + popup + ": the back key"), closed);
    }
    // Only its way out was tapped: the lucky shot's Play (named CloseButton) and the notice's info stay untouched.
    EXPECT_EQ(StepAt(steps, "tutorial: tap CloseButton on the popup UICareerUnlockedPopup"), -1);
    EXPECT_EQ(StepAt(steps, "tutorial: tap InfoButton"), -1);
    EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
    // The visits waited for it, then went on in their order.
    EXPECT_GT(StepAt(steps, "tutorial: tap the avatar on the main page"), closed);
    EXPECT_GT(StepAt(steps, "achievements page: left"), closed);
    EXPECT_GT(StepAt(steps, "shop: left"), StepAt(steps, "achievements page: left"));
    EXPECT_TRUE(player->StepsGivenUp().empty()) << ::testing::PrintToString(player->StepsGivenUp());
    EXPECT_EQ(HeadlessPlayer::Verdict(0), 0);
    EXPECT_FALSE(platform::NativeAlert::Shown().has_value()) << "the back key met only the popup";
  }
}

// A popup that neither a button of its own nor the back key takes away is given up after its tries, and
// so are the visits it keeps from the main page; the player ends the run with the give-up's exit code,
// and the run's verdict names each step given up (also for a run that a time limit stopped first).
TEST_F(BotMatchJourneyTest, APopupThatStaysIsGivenUpAndTheRunFailsNamingTheSteps) {
  HeadlessPlayer* player = Play(HeadlessPlayer::Mode::Race, 5, [](HeadlessPlayer& p) { p.quitWhenDone = true; });
  ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  ShowLuckyShotWithoutItsClose(false);
  ASSERT_TRUE(RunFramesUntil([] { return engine::Application::quitRequested(); }, 60 * 120))
      << Lines(JourneySteps(log()));
  const std::vector<std::string> steps = JourneySteps(log());
  EXPECT_GE(StepAt(steps, "popup UICareerUnlockedPopup: still over the main page after the back key; given up"), 0)
      << Lines(steps);
  EXPECT_GE(StepAt(steps, "achievements page: not opened, the main page was never free (UICareerUnlockedPopup)"), 0);
  EXPECT_GE(StepAt(steps, "shop: not opened, the main page was never free (UICareerUnlockedPopup)"), 0);
  EXPECT_EQ(StepAt(steps, "tutorial: tap the avatar on the main page"), -1);
  EXPECT_EQ(player->StepsGivenUp(), (std::vector<std::string>{"popup UICareerUnlockedPopup", "achievements page", "shop"}));
  EXPECT_EQ(engine::Application::exitCode(), HeadlessPlayer::kGivenUpExitCode);
  // The run's own end keeps a failure it already has, and turns a clean end into the give-up's.
  EXPECT_EQ(HeadlessPlayer::Verdict(0), HeadlessPlayer::kGivenUpExitCode);
  EXPECT_EQ(HeadlessPlayer::Verdict(1), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log,
                             "[journey] steps given up: popup UICareerUnlockedPopup, achievements page, shop"));
}

// A won bot match ends as a server match does: the win's triggers go out
// once, with the duel's tier and the mode, and reach the server through the
// packaged rows of that tier; a lost one sends none. Either way the reward
// page opens once.
TEST_F(BotMatchJourneyTest, AWonBotMatchFiresTheWinTriggersOnce) {
  using S = net::ServerConnectionServices;
  std::vector<std::string> fired;
  onStarted_ = [this, &fired] {
    // A second run starts on a new engine: its device clock follows the frames too.
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + DeviceMs()); };
    auto forward = S::clientTrigger;
    S::clientTrigger = [&fired, forward](const std::string& name,
                                         const std::vector<std::pair<std::string, int32_t>>& params) {
      std::string line = name;
      for (const auto& [key, value] : params) line += " " + key + "=" + std::to_string(value);
      fired.push_back(line);
      if (forward) forward(name, params);
    };
  };
  // The ids of the triggers reported for the first time, in order.
  const auto freshTriggers = [this] {
    std::vector<int32_t> ids;
    for (const req& r : peer_->Received())
      if (r.type() == req::ClientTriggerRequest && r.client_trigger_request_data().is_fresh())
        ids.push_back(r.client_trigger_request_data().id());
    return ids;
  };
  struct Case {
    const char* name;
    uint32_t seed;
    int32_t matchSeed;
    bool won;
  };
  const Case cases[] = {{"a won duel", kWonSeed, kWonMatchSeed, true}, {"a lost duel", kLostSeed, kLostMatchSeed, false}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) Restart();
    first = false;
    fired.clear();
    const size_t reportedBefore = freshTriggers().size();
    HeadlessPlayer* player = PlaySeededDuel(c.seed, c.matchSeed);
    ASSERT_EQ(player->Result().rfind(c.won ? "won " : "lost ", 0), 0u) << player->Result();
    const std::string tier = std::to_string(GameManager::Instance()->CurrentTierId);
    const std::string mode = std::to_string(static_cast<int32_t>(GameManager::GameplayTypes::Penaltykick));
    std::vector<int32_t> reported = freshTriggers();
    reported.erase(reported.begin(), reported.begin() + static_cast<std::ptrdiff_t>(reportedBefore));
    if (c.won) {
      EXPECT_EQ(fired, (std::vector<std::string>{"MatchWon tier=" + tier + " mode=" + mode, "MatchTierWon tier=" + tier}));
      // The packaged rows of the duel's tier: the match's, then the tier's.
      EXPECT_EQ(tier, "5");
      EXPECT_EQ(reported, (std::vector<int32_t>{10, 11}));
    } else {
      EXPECT_TRUE(fired.empty());
      EXPECT_TRUE(reported.empty());
    }
    const std::vector<std::string>& steps = Journey()->Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string("page RewardPage")), 1);
  }
}

// ---- the same seeded match in another process ----

// The raw bits of a float, so that positions compare exactly.
std::string Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  char text[9];
  std::snprintf(text, sizeof text, "%08x", u);
  return text;
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Every request the fake server answers, with the frame it came in counted
// from the match's start, and where both balls were at that moment.
class MatchTrace {
 public:
  explicit MatchTrace(const int64_t& frames) : frames_(frames) {
    using S = net::ServerConnectionServices;
    forward_ = S::fakeServerReceive;
    S::fakeServerReceive = [this](const req& request, bool isBot) {
      Note(request, isBot);
      if (forward_) forward_(request, isBot);
    };
  }
  ~MatchTrace() { net::ServerConnectionServices::fakeServerReceive = forward_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  // The engine frame the opponent's answer was handled on.
  int32_t StartFrame() const { return startFrame_; }

 private:
  void Note(const req& request, bool isBot) {
    if (!start_) {
      start_ = frames_;
      startFrame_ = engine::Time::frameCount();
    }
    std::ostringstream line;
    line << "+" << (frames_ - *start_) << " " << (isBot ? "bot " : "player ") << req::type_enum_Name(request.type());
    if (request.type() != req::Ping) {
      // The round trip a request carries is the loopback's, and a shot's match
      // time follows the wall clock: neither is the match's own.
      req match = request;
      match.clear_rtt_data();
      if (match.has_shot_taken_data()) match.mutable_shot_taken_data()->set_timestamp(0);
      line << " " << Hex(match.SerializeAsString());
    }
    // The shared generator's state: the same draws were taken by then.
    const engine::Random::State drawn = engine::Random::state();
    line << " r" << drawn.s0 << "," << drawn.s1 << "," << drawn.s2 << "," << drawn.s3;
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) {
      const Rerora::GameplayManagerStateData& d = gm->GetStateData();
      for (const auto* ball : {d.ballPhysics.get(), d.otherBallPhysics.get()}) {
        if (ball == nullptr) continue;
        const engine::Vector3 at = ball->transform()->position();
        line << " " << Bits(at.x) << Bits(at.y) << Bits(at.z);
      }
    }
    lines_.push_back(line.str());
  }

  const int64_t& frames_;
  std::function<void(const req&, bool)> forward_;
  std::optional<int64_t> start_;
  int32_t startFrame_ = -1;
  std::vector<std::string> lines_;
};

// The bot's match start names its ball, trail, selected slots and a look per
// slot, drawn from the seed alone; the opponent's bodies serve its slots.
TEST_F(BotMatchJourneyTest, ASeededBotIsDressedAlikeInASecondRunAndItsBodiesServeItsSlots) {
  std::vector<std::string> starts;
  onStarted_ = [&starts] {
    using S = net::ServerConnectionServices;
    S::onGameStarting = [next = S::onGameStarting, &starts](const protocol::game_starting& data, bool fake) {
      std::string text = "slots " + data.opponent_selected_slots() + ";";
      for (const auto& info : data.opponent_customization().equipped_items())
        text += " " + std::to_string(info.slot_id()) + ":" + info.equipped_items();
      starts.push_back(text);
      if (next) next(data, fake);
    };
  };
  std::vector<std::string> worn;
  for (int32_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    if (run > 0) Restart();
    PlaySeededDuel(kWonSeed, kWonMatchSeed);
    PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
    auto* opponent = rerora::OpponentCustomizationDataManager::Get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(opponent, nullptr);
    const std::optional<std::vector<int32_t>> ball = holder->GetOpponentDataList(1);
    ASSERT_TRUE(ball.has_value());
    ASSERT_GE(ball->size(), 2u) << "the ball and its trail";
    EXPECT_NE(BallsManager::Get()->GetBallJsonData(ball->front()), nullptr);
    EXPECT_TRUE(BallsCustomizationDataManager::Get()->IsIdInItemList((*ball)[1]));
    const int32_t slot = opponent->GetBestFitActiveSlotForCharacter(CharacterFilterFlag::Striker);
    ASSERT_GT(slot, 1);
    CharacterCustomizationHandler* body = opponent->GetBestFitActiveCustomizationHandlerForCharacter(CharacterFilterFlag::Striker);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject()->name(), "OpponentStriker");
    ASSERT_NE(body->GetEquippedItems(), nullptr);
    const std::optional<std::vector<int32_t>> look = holder->GetOpponentDataList(slot);
    ASSERT_TRUE(look.has_value());
    // Without a content host no item bundle is cached, so the drawn look may be empty here.
    for (int32_t id : *look) EXPECT_TRUE(body->IsEquipped(id, true)) << id;
    std::string text;
    for (int32_t id : *body->GetEquippedItems()) text += std::to_string(id) + ",";
    worn.push_back(text);
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], starts[1]);
  EXPECT_EQ(worn[0], worn[1]);
  EXPECT_NE(starts[0].find(" 1:"), std::string::npos) << starts[0] << " / " << worn[0];
}

// The bot's trail goes on its ball at the match start, the closed reward page
// takes the bot's look and trail off again, and a second after the first main
// page the opponent's bodies wait out of view.
TEST_F(BotMatchJourneyTest, TheClosedRewardPageUndressesTheBotAndTheFirstMainPageWarmsTheBodiesUpOutOfView) {
  using Cosmetics = BallsCustomizationDataManager;
  bool preloading = false, preloaded = false, outOfView = false, trailOn = false;
  std::optional<int32_t> botTrailId;
  std::string botTrailDrawn;
  const auto watch = [&] {
    if (botTrailId && botTrailDrawn.empty())
      if (const auto* balls = engine::Object::FindObjectOfType<BallAssetReferences>())
        for (const auto& ball : balls->OpponentBalls)
          if (ball && ball->trailItem) botTrailDrawn = ball->trailItem->name();
    auto* opponent = rerora::OpponentCustomizationDataManager::Get();
    if (opponent == nullptr || preloaded) return;
    if (opponent->IsPreloading()) {
      preloading = UIManager::ActivePageName() == "MainPage";
      return;
    }
    if (!preloading) return;
    CharacterCustomizationHandler* body = nullptr;
    for (CharacterCustomizationHandler* handler : opponent->MyCharacters->GetAllCustomizationHandlers())
      if (handler->gameObject()->name() == "OpponentStriker") body = handler;
    if (body == nullptr || !body->gameObject()->activeSelf()) return;
    preloaded = true;
    outOfView = body->transform()->position().y == opponent->outOfViewTrans->position().y;
  };
  onStarted_ = [&trailOn, &botTrailId] {
    using S = net::ServerConnectionServices;
    S::onGameStarting = [next = S::onGameStarting, &trailOn, &botTrailId](const protocol::game_starting& data, bool fake) {
      if (next) next(data, fake);
      const Cosmetics* cosmetics = Cosmetics::Get();
      if (cosmetics != nullptr)
        botTrailId = cosmetics->GetEquippedOpponentCustomizationItemId(Cosmetics::BallCustomizationItemType::Trail);
      trailOn = botTrailId.has_value();
    };
  };
  PlaySeededDuel(kWonSeed, kWonMatchSeed, watch);
  // The first main page comes after the reward here.
  onFrame_ = watch;
  EXPECT_TRUE(RunFramesUntil([&preloaded] { return preloaded; }, 600));
  onFrame_ = nullptr;
  EXPECT_TRUE(preloaded) << "the routine ran while the main page showed";
  EXPECT_TRUE(outOfView);
  EXPECT_TRUE(trailOn);
  // The bot's trail was drawn on the opponent's balls of the match scene.
  ASSERT_TRUE(botTrailId.has_value());
  const auto trailAsset = Cosmetics::Get()->GetBallCustomizationItemById(*botTrailId).ballCustomizationItemModelSO;
  ASSERT_NE(trailAsset, nullptr);
  EXPECT_EQ(botTrailDrawn, trailAsset->EffectItemTemplate);
  auto* opponent = rerora::OpponentCustomizationDataManager::Get();
  ASSERT_NE(opponent, nullptr);
  for (CharacterCustomizationHandler* body : opponent->MyCharacters->GetAllCustomizationHandlers()) {
    SCOPED_TRACE(body->gameObject()->name());
    const std::vector<int32_t>* worn = body->GetEquippedItems();
    EXPECT_TRUE(worn == nullptr || worn->empty());
  }
  EXPECT_FALSE(Cosmetics::Get()->GetEquippedOpponentCustomizationItemId(Cosmetics::BallCustomizationItemType::Trail));
}

constexpr const char* kTraceEnv = "FREEKICK_BOT_MATCH_TRACE";
constexpr uint32_t kTracedSeed = 11;
constexpr int32_t kTracedMatchSeed = 29;

}  // namespace

class SeededBotMatchTest : public BotMatchJourneyTest {
 public:
  std::vector<std::string> PlayTraced() {
    MatchTrace* trace = nullptr;
    std::optional<MatchTrace> holder;
    onStarted_ = [&] { trace = &holder.emplace(frames_); };
    HeadlessPlayer* player = PlaySeededDuel(kTracedSeed, kTracedMatchSeed);
    std::vector<std::string> lines = trace != nullptr ? trace->Lines() : std::vector<std::string>{};
    for (const protocol::bot_match_end& end : Reports()) lines.push_back("report " + Hex(end.SerializeAsString()));
    lines.push_back("result " + player->Result());
    lines.push_back("queued on frame " + std::to_string(player->QueuedFrame()));
    lines.push_back("answered on frame " + std::to_string(trace != nullptr ? trace->StartFrame() : -1));
    return lines;
  }
};

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Run as a child by the next test: writes its trace to the file named.
TEST_F(SeededBotMatchTest, DumpSeededDuelForChildProcess) {
  const char* path = std::getenv(kTraceEnv);
  if (path == nullptr) GTEST_SKIP() << "only run as the child of ASeededDuelPlaysTheSameInAnotherProcess";
  std::ofstream out(path, std::ios::trunc);
  for (const std::string& line : PlayTraced()) out << line << "\n";
  ASSERT_TRUE(out.good());
}

TEST_F(SeededBotMatchTest, ASeededDuelPlaysTheSameInAnotherProcess) {
  const std::vector<std::string> mine = PlayTraced();
  // Both sides kicked before the series was decided and reported.
  size_t playerShots = 0, botShots = 0;
  for (const std::string& line : mine) {
    playerShots += line.find(" player ShotOutcome ") != std::string::npos ? 1 : 0;
    botShots += line.find(" bot ShotOutcome ") != std::string::npos ? 1 : 0;
  }
  EXPECT_GE(playerShots, 1u);
  EXPECT_GE(botShots, 1u);
  ASSERT_GE(mine.size(), 4u);
  EXPECT_EQ(mine[mine.size() - 4].rfind("report ", 0), 0u);
  EXPECT_EQ(mine[mine.size() - 2], "queued on frame " + std::to_string(kSeededStartFrame));

  const std::filesystem::path file = std::filesystem::path(persistentPath()).parent_path() /
                                     (std::filesystem::path(persistentPath()).filename().string() + "-trace.txt");
  ASSERT_EQ(freekick::testing::RunTestInChildProcess("SeededBotMatchTest.DumpSeededDuelForChildProcess", kTraceEnv,
                                                      file.string()),
            0);
  const std::vector<std::string> theirs = ReadLines(file);
  std::filesystem::remove(file);
  ASSERT_EQ(mine.size(), theirs.size());
  // Frames count from the opponent's answer; when a busy machine delayed it
  // past the next frame in one process, compare what happened without them.
  const bool sameStart = mine.back() == theirs.back();
  if (!sameStart) std::fprintf(stderr, "the opponent came on other frames: %s / %s\n", mine.back().c_str(), theirs.back().c_str());
  const auto content = [sameStart](const std::string& line) {
    return sameStart || line.empty() || line[0] != '+' ? line : line.substr(line.find(' ') + 1);
  };
  for (size_t i = 0; i + 1 < mine.size(); ++i) ASSERT_EQ(content(mine[i]), content(theirs[i])) << "line " << i;
}

}  // namespace

namespace {

// Back in the lobby after a match the stadium stays loaded, but behind the
// menus nothing films it: every camera that draws a lobby picture is the
// menus' own.
TEST_F(BotMatchJourneyTest, BackInTheLobbyAfterAMatchNoCameraOfTheMatchSceneDraws) {
  Play(HeadlessPlayer::Mode::Duel, 3);
  ASSERT_TRUE(RunFramesUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 1200));
  const Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  ASSERT_NE(match, nullptr);
  const int32_t matchScene = match->gameObject()->sceneHandle();
  // Through the main page's entrance and a while after it.
  for (int32_t second = 0; second < 3; ++second) {
    RunFramesUntil([] { return false; }, 60);
    std::vector<std::string> filming;
    for (engine::Camera* camera : engine::Camera::allCameras())
      if (camera->gameObject()->sceneHandle() == matchScene) filming.push_back(camera->gameObject()->name());
    EXPECT_TRUE(filming.empty()) << "second " << second << ": " << ::testing::PrintToString(filming);
  }
}

}  // namespace
