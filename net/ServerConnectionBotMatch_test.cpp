// The connection's bot-match side against a loopback server: the start only
// while queued, the report, the reward, and the pending records that settle
// a match cut off earlier.

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using freekick::testing::LoopbackServerFixture;
using protocol::req;
using Services = net::ServerConnectionServices;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

class BotMatchConnectionTest : public LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The shared store, loaded: the pending records live there.
    Prefs::Initialize();
    for (int32_t i = 0; i < 5000 && !Prefs::IsInitialized(); ++i) {
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Prefs::IsInitialized());
    CreateWith<TaskExecutorScript>("TaskExecutor");
    player = CreateWith<PlayerData>("PlayerData");
    StartPeer();
    Services::onConnectionLost = [](bool, bool) {};
    Services::currentTierId = [] { return 7; };
    Services::tierFacts = [this](int32_t id) -> std::optional<Services::TierFacts> {
      if (id == 404) return std::nullopt;
      return Services::TierFacts{900 + id, 100 + id, 3};
    };
    Services::fakeServerPlayerShotsScored = [] { return 4; };
    Services::fakeServerReset = [this] { ++fakeResets; };
    Services::setBotEnabled = [this](bool on) { botEnabled = on; };
    Services::botEnabled = [this] { return botEnabled; };
    Services::fakeServerReceive = [this](const req& r, bool isBot) { toFake.emplace_back(r, isBot); };
    Services::prepareBotOpponent = [this](const protocol::bot_match_start& d, int32_t lock) {
      prepared.push_back(d.type());
      levelLock = lock;
    };
    connection = AddConnection(peer_->Port());
    connection->LoginToServer();
    EXPECT_TRUE(StepUntil([this] { return connection->SessionStateArrived(); }));
    // The session state fills the player's record; the account is this one.
    player->userData.id = "owner-1";
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(connection->gameObject());
    Step(0.0);
    peer_.reset();
    EngineFixture::TearDown();
  }
  // What reached the server, once `expected` reports have (bounded).
  std::vector<protocol::bot_match_end> Reports(size_t expected) {
    auto count = [this] {
      size_t n = 0;
      for (const req& r : peer_->Received()) n += r.type() == req::BotMatchEnd ? 1 : 0;
      return n;
    };
    StepUntil([&] { return count() >= expected; }, 2000);
    // A moment more shows nothing else is on its way.
    StepUntil([] { return false; }, 50);
    std::vector<protocol::bot_match_end> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::BotMatchEnd) out.push_back(r.bot_match_end_data());
    return out;
  }
  static protocol::bot_match_start Start(const std::string& matchId) {
    protocol::bot_match_start start;
    start.set_type("hard");
    start.set_motivation("no opponent");
    start.set_match_id(matchId);
    return start;
  }

  ServerConnection* connection = nullptr;
  PlayerData* player = nullptr;
  bool botEnabled = false;
  int32_t fakeResets = 0;
  int32_t levelLock = 0;
  std::vector<std::string> prepared;
  std::vector<std::pair<req, bool>> toFake;
};

TEST_F(BotMatchConnectionTest, ABotMatchStartsOnlyWhileQueuedAndHandsTheQueueToTheFakeServer) {
  connection->BotMatchStartResponse(Start("m-0"));
  EXPECT_FALSE(botEnabled);
  EXPECT_TRUE(toFake.empty());
  EXPECT_FALSE(connection->BotMatchStarted());
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "");

  connection->EnterGameQueue(7);
  EXPECT_EQ(connection->CurrentState(), ClientState::Matching);
  connection->BotMatchStartResponse(Start("m-1"));
  EXPECT_TRUE(botEnabled);
  EXPECT_TRUE(connection->BotMatchStarted());
  EXPECT_EQ(connection->BotMatchId(), "m-1");
  EXPECT_EQ(prepared, std::vector<std::string>{"hard"});
  EXPECT_EQ(levelLock, 3);
  ASSERT_EQ(toFake.size(), 1u);
  EXPECT_TRUE(toFake[0].second);
  EXPECT_EQ(toFake[0].first.type(), req::EnterGameQueueRequest);
  EXPECT_EQ(toFake[0].first.enter_game_queue_request_data().tier_id(), -1);
  EXPECT_TRUE(toFake[0].first.enter_game_queue_request_data().use_cash_conversion());
  // The record of the match so far, with its owner.
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "0,0,0,0,7,-1,m-1,owner-1");
}

TEST_F(BotMatchConnectionTest, TheReportReachesTheRealServerWithItsTierPotShotsAndMatchId) {
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-2"));
  connection->SendBotMatchEnded(1, 5, 3, 5, 3, false, -1, -1, false);
  // Kind 404 has no tier: nothing is sent, but the fake server resets all the same.
  connection->SendBotMatchEnded(0, 1, 2, 1, 2, true, 404, -1, false);
  const std::vector<protocol::bot_match_end> reports = Reports(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].player_wins(), 1);
  EXPECT_EQ(reports[0].player_points(), 5);
  EXPECT_EQ(reports[0].opponent_points(), 3);
  EXPECT_EQ(reports[0].pot(), 907);
  EXPECT_EQ(reports[0].player_shots(), 4);
  EXPECT_EQ(reports[0].tier_id(), 7);
  EXPECT_EQ(reports[0].career_stage(), -1);
  EXPECT_EQ(reports[0].match_id(), "m-2");
  EXPECT_FALSE(reports[0].quit_requested());
  EXPECT_EQ(fakeResets, 2);
  EXPECT_EQ(connection->BotMatchId(), "");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "tier 404"));
}

// The career mini-game's end carries the match clock in whole seconds.
TEST_F(BotMatchConnectionTest, TheCareerMiniGameEndCarriesTheMatchClockInWholeSeconds) {
  struct Case {
    float clock;
    int32_t seconds;
  };
  const Case cases[] = {{95.9f, 95}, {0.4f, 0}, {-3.0f, 0}, {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), 0}};
  for (const Case& c : cases) {
    Services::matchTime = [&c] { return c.clock; };
    connection->SendCareerSPEnded(1, -1);
  }
  auto ends = [this] {
    std::vector<protocol::career_sp_end> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::CareerSpEnd) out.push_back(r.career_sp_end_data());
    return out;
  };
  ASSERT_TRUE(StepUntil([&] { return ends().size() >= std::size(cases); }, 2000));
  const auto sent = ends();
  ASSERT_EQ(sent.size(), std::size(cases));
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(cases[i].clock);
    EXPECT_EQ(sent[i].match_duration(), cases[i].seconds);
    EXPECT_EQ(sent[i].player_wins(), 1);
  }
}

TEST_F(BotMatchConnectionTest, PendingBotRecordsAreSettledOnceByTheirOwnAccountAndBrokenOnesDropped) {
  struct Case {
    const char* name;
    const char* record;
    bool reported;
    bool kept;
  } cases[] = {
      {"an older record without its owner", "3,1,2,0,12,-1,abc", true, false},
      {"this account's record", "3,1,2,0,12,-1,abc,owner-1", true, false},
      {"another account's record", "3,1,2,0,12,-1,abc,someone-else", false, true},
      {"a score that is no number", "3,x,2,0,12,-1,abc", false, false},
      {"too few fields", "3,1,2", false, false},
  };
  size_t reportsBefore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->userData.softCurrency = 5000;
    Prefs::SaveSharedString(ServerConnection::kBotMatchDataId, std::string(c.record));
    connection->CheckForPendingMatch(ServerConnection::PendingMatch::Bot);
    const std::vector<protocol::bot_match_end> reports = Reports(reportsBefore + (c.reported ? 1 : 0));
    EXPECT_EQ(reports.size(), reportsBefore + (c.reported ? 1 : 0));
    if (c.reported) {
      const protocol::bot_match_end& r = reports.back();
      EXPECT_EQ(r.player_wins(), 0);
      EXPECT_EQ(r.player_points(), 3);
      EXPECT_EQ(r.opponent_points(), 1);
      EXPECT_EQ(r.player_points_for_best(), 2);
      EXPECT_EQ(r.opponent_points_for_best(), 0);
      EXPECT_TRUE(r.quit_requested());
      EXPECT_EQ(r.tier_id(), 12);
      EXPECT_EQ(r.career_stage(), -1);
      EXPECT_EQ(r.match_id(), "abc");
    }
    // The session that settles it has set the wallet to the server's, which took the fee already.
    EXPECT_EQ(player->userData.softCurrency, 5000u);
    reportsBefore = reports.size();
    EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, "") == c.record, c.kept);
  }
}

TEST_F(BotMatchConnectionTest, TheRewardClosesTheMatchAndDropsItsRecord) {
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-3"));
  ASSERT_NE(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "");
  int32_t results = 0, turnsReset = 0, botMatchesEnded = 0;
  std::vector<bool> eligible;
  Services::activePageName = [] { return std::string("IngamePage"); };
  Services::resetTurn = [&turnsReset] { ++turnsReset; };
  Services::analyticsBotMatchEnded = [&botMatchesEnded] { ++botMatchesEnded; };
  Services::setEligibleForLeaderboardPrize = [&eligible](bool e) { eligible.push_back(e); };
  Services::startReward = [&results](std::function<void()>) {
    ++results;
    return engine::RoutineHandle{};
  };
  protocol::bot_match_reward reward;
  reward.set_eligible_for_leaderboard_winnings(false);
  // The fake server reports the end; the server's reward answers it.
  connection->SendBotMatchEnded(1, 5, 3, 5, 3, false, -1, -1, false);
  connection->BotMatchRewardResponse(reward);
  EXPECT_FALSE(connection->BotMatchStarted());
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "");
  // The results run as a server match's do, and start the reward sequence once.
  StepUntil([&results] { return results > 0; }, 120);
  StepSeconds(0.5);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(turnsReset, 1);
  EXPECT_EQ(botMatchesEnded, 1);
  EXPECT_EQ(eligible, std::vector<bool>{false});
  EXPECT_FALSE(connection->IsMultiplayerMatchPlaying());

  // Off the in-match page the reward only closes the bot match's books.
  Services::activePageName = [] { return std::string("RewardPage"); };
  connection->BotMatchRewardResponse(reward);
  StepSeconds(0.5);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(botMatchesEnded, 1);
}

// The reward of a quit match that comes while the next bot match runs pays
// its bag but neither ends that match nor drops its record: the running
// match has not been reported yet, so nothing can reward it.
TEST_F(BotMatchConnectionTest, ALateRewardOfAQuitMatchLeavesTheRunningMatchAlone) {
  int32_t results = 0, bags = 0;
  Services::activePageName = [] { return std::string("IngamePage"); };
  Services::onTimedBagInfo = [&bags](const protocol::timed_bag_info&) { ++bags; };
  Services::startReward = [&results](std::function<void()>) {
    ++results;
    return engine::RoutineHandle{};
  };
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-quit"));
  connection->SendBotMatchEnded(0, 1, 2, 1, 2, true, -1, -1, false);
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-next"));
  const std::string record = Prefs::GetSharedString(ServerConnection::kBotMatchDataId, "");
  ASSERT_NE(record.find("m-next"), std::string::npos);

  protocol::bot_match_reward late;
  late.mutable_timed_bag_info()->set_would_have_won_timed_bag(false);
  connection->BotMatchRewardResponse(late);
  StepSeconds(0.5);
  EXPECT_EQ(bags, 1);
  EXPECT_EQ(results, 0);
  EXPECT_TRUE(connection->BotMatchStarted());
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), record);

  // Its own end and reward close it.
  connection->SendBotMatchEnded(1, 5, 3, 5, 3, false, -1, -1, false);
  connection->BotMatchRewardResponse(late);
  StepUntil([&results] { return results > 0; }, 120);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(bags, 2);
  EXPECT_FALSE(connection->BotMatchStarted());
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "");
}

// A match the error path cuts off is kept as far as it got, so the next
// session settles the scores reached and the event's stage, not the start's.
TEST_F(BotMatchConnectionTest, TheErrorPathKeepsACutOffBotMatchWithTheScoresItReached) {
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-4"));
  ASSERT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "0,0,0,0,7,-1,m-4,owner-1");
  Services::ingameScores = [] { return std::optional<std::array<int32_t, 4>>(std::array<int32_t, 4>{3, 2, 3, 1}); };
  Services::specialEventStage = [] { return std::optional<int32_t>(5); };
  connection->SetCurrentState(ClientState::Playing);
  connection->CatchExceptionEvent("PING : 11", "ping timeout");
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "3,2,3,1,7,5,m-4,owner-1");
  // The record outlives the lost session: only a live one may drop it.
  connection->RemovePendingMatch(ServerConnection::PendingMatch::Bot);
  EXPECT_NE(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "");
}

// A bot match whose start came before the connection was lost is over for the
// next session: it no longer counts as started, whatever it left to settle.
TEST_F(BotMatchConnectionTest, ANewSessionEndsTheBotMatchTheLastOneStarted) {
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-6"));
  ASSERT_TRUE(connection->BotMatchStarted());
  connection->CatchExceptionEvent("PING : 11", "ping timeout");
  ASSERT_FALSE(connection->SessionStateArrived());
  connection->LoginToServer();
  ASSERT_TRUE(StepUntil([this] { return connection->SessionStateArrived(); }));
  EXPECT_FALSE(connection->BotMatchStarted());
}

// The record of a match under way is on the disk without another save, and so
// is its removal once settled: a run that ends abruptly neither loses an
// unsettled match nor settles one twice.
TEST_F(BotMatchConnectionTest, APendingRecordAndItsSettlingReachTheDiskAtOnce) {
  const std::filesystem::path file = std::filesystem::path(engine::Application::persistentDataPath()) /
                                     "com.quillon.player-data" / "shared_prefs" / "pp_shared_prefs.json";
  // Runs only the store's own queue (its save completions), never a frame.
  auto onDisk = [&](const std::string& text, bool present) {
    for (int32_t i = 0; i < 5000; ++i) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      if ((all.str().find(text) != std::string::npos) == present) return true;
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  };
  connection->EnterGameQueue(7);
  connection->BotMatchStartResponse(Start("m-disk"));
  EXPECT_TRUE(onDisk("m-disk", true));
  connection->CheckForPendingMatch(ServerConnection::PendingMatch::Bot);
  EXPECT_TRUE(onDisk("m-disk", false));

  Services::miniGameChallengeOnGoing = [] { return false; };
  Services::currentCareerStageId = [] { return 31; };
  Services::lastMinigameResult = [] { return 2; };
  connection->SetPendingMatch(ServerConnection::PendingMatch::Minigame);
  EXPECT_TRUE(onDisk("\"2,31\"", true));
  connection->CheckForPendingMatch(ServerConnection::PendingMatch::Minigame);
  EXPECT_TRUE(onDisk("\"2,31\"", false));
}

TEST_F(BotMatchConnectionTest, AMiniGameRecordCarriesItsResultAndOnlyForACareerStage) {
  struct Case {
    const char* name;
    bool challenge;
    int32_t stage;
    int32_t result;
    const char* stored;
  } cases[] = {
      {"a career stage's start", false, 12, 0, "0,12"},
      {"its end with two stars", false, 12, 2, "2,12"},
      {"a lucky-shot challenge", true, 12, 3, ""},
      {"no career stage", false, -1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteSharedKeyIfPresent(ServerConnection::kMinigameDataId);
    Services::miniGameChallengeOnGoing = [&c] { return c.challenge; };
    Services::currentCareerStageId = [&c] { return c.stage; };
    Services::lastMinigameResult = [&c] { return c.result; };
    connection->SetPendingMatch(ServerConnection::PendingMatch::Minigame);
    EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kMinigameDataId, ""), c.stored);
  }
  // The stored result is what the next session reports.
  Prefs::SaveSharedString(ServerConnection::kMinigameDataId, std::string("2,12"));
  connection->CheckForPendingMatch(ServerConnection::PendingMatch::Minigame);
  auto ends = [this] {
    std::vector<protocol::career_sp_end> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::CareerSpEnd) out.push_back(r.career_sp_end_data());
    return out;
  };
  ASSERT_TRUE(StepUntil([&] { return !ends().empty(); }, 2000));
  EXPECT_EQ(ends()[0].player_wins(), 2);
  EXPECT_EQ(ends()[0].career_stage(), 12);
}

// An event's bot match is reported against the event's stage, except in the
// career, whose stage stands.
TEST_F(BotMatchConnectionTest, AnEventsBotMatchIsReportedWithTheEventsStageOutsideTheCareer) {
  struct Case {
    const char* name;
    bool career;
    std::optional<int32_t> eventStage;
    int32_t careerStage;
    int32_t reported;
  } cases[] = {
      {"an event outside the career", false, 5, -1, 5},
      {"an event in the career", true, 5, 3, 3},
      {"no event played", false, std::nullopt, -1, -1},
  };
  size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services::isInCareerMode = [&c] { return c.career; };
    Services::specialEventStage = [&c] { return c.eventStage; };
    connection->SendBotMatchEnded(1, 2, 1, 2, 1, false, 7, c.careerStage, false);
    const std::vector<protocol::bot_match_end> reports = Reports(before + 1);
    ASSERT_EQ(reports.size(), before + 1);
    EXPECT_EQ(reports.back().career_stage(), c.reported);
    before = reports.size();
  }
}

}  // namespace
