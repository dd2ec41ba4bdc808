/*
 * Checks which server messages may change the player's profile, balances, clock and hooks, within
 * a session opened by OpenSessionFixture. SetUp gives the player known balances and points the
 * static service hooks at fixture fields, so a test steers the code through page and reads the
 * outcome from broadcasts and heard. The balance and profile tests call the connection's handlers
 * directly, while the last two go through the peer: one reads what it received, the other lets it
 * reply.
 */
#include <cstdlib>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "net/SeasonPassServices.h"
#include "persistence/PlayerData.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using protocol::user_info_update;
using Services = net::ServerConnectionServices;

class UserInfoTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    player->userData.id = "me";
    // Start values of 100 coins and 7 cash, different from each other and from the amounts sent,
    // so a write to the wrong balance shows.
    player->userData.softCurrency = player->userData.prevSoftCurrency = 100;
    player->userData.hardCurrency = player->userData.prevHardCurrency = 7;
    // Reads page at the moment of the call, so a test can change pages by assigning the field
    // without installing the hook again.
    Services::activePageName = [this] { return page; };
    Services::broadcastPlayerDataReceived = [this] { ++broadcasts; };
    Services::onUserInfoUpdate = [this](const user_info_update& u) { heard.push_back(u.type()); };
  }
  // Leaves the origin unset and fixes the delta at 1, so a test can tell code that reads the delta
  // from code that reads the final amount.
  static user_info_update Update(user_info_update::type_enum type, int32_t finalAmount) {
    user_info_update u;
    u.set_type(type);
    u.set_final_amount(finalAmount);
    u.set_delta_amount(1);
    return u;
  }
  PlayerData* player = nullptr;
  std::string page = "MainPage";
  int32_t broadcasts = 0;
  // Types of the updates the listener heard, in order of arrival.
  std::vector<user_info_update::type_enum> heard;
};

// Coins wait on the match and reward pages (and for a gift flow); season
// points are heard wherever the player is.
TEST_F(UserInfoTest, BalanceUpdatesFollowThePageRules) {
  // The coins, cash and broadcasts fields hold what is expected after the update; amount is the
  // final balance the server sends.
  struct Case {
    const char* name;
    std::string page;
    bool giftFlow;
    user_info_update::type_enum type;
    int32_t amount;
    uint64_t coins;
    uint64_t cash;
    int32_t broadcasts;
  };
  // A held page and a gift flow both keep the coins at 100 but differ in the broadcast: the page
  // skips the whole step and gives 0, the flow skips just the coins and gives 1. The refused -5
  // also still broadcasts.
  const std::vector<Case> cases = {
      {"coins on the main page", "MainPage", false, user_info_update::Coins, 150, 150, 7, 1},
      {"coins in a match", "IngamePage", false, user_info_update::Coins, 150, 100, 7, 0},
      {"coins on the reward page", "RewardPage", false, user_info_update::Coins, 150, 100, 7, 0},
      {"coins in a gift flow", "MainPage", true, user_info_update::Coins, 150, 100, 7, 1},
      {"cash", "MainPage", false, user_info_update::Cash, 9, 100, 9, 1},
      {"a negative balance", "MainPage", false, user_info_update::Coins, -5, 100, 7, 1},
      {"season points in a match", "IngamePage", false, user_info_update::SeasonPoints, 3, 100, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so balances, counters and heard types go back to their start
    // values before each update.
    player->userData.softCurrency = player->userData.prevSoftCurrency = 100;
    player->userData.hardCurrency = player->userData.prevHardCurrency = 7;
    page = c.page;
    // Copies the flag into the hook, which stays installed after this pass of the loop has ended.
    Services::giftFlowInProgress = [gift = c.giftFlow] { return gift; };
    broadcasts = 0;
    heard.clear();
    sc->UserInfoUpdated(Update(c.type, c.amount));
    EXPECT_EQ(player->userData.softCurrency, c.coins);
    EXPECT_EQ(player->userData.prevSoftCurrency, c.coins);
    EXPECT_EQ(player->userData.hardCurrency, c.cash);
    EXPECT_EQ(broadcasts, c.broadcasts);
    // Every update reaches its listeners (season points among them).
    EXPECT_EQ(heard, std::vector<user_info_update::type_enum>{c.type});
  }
  // The warning comes from the case with -5; unchanged coins alone would not show that the value
  // was refused aloud.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "refused a negative coins balance"));
}

// An advert's record is the rewarded links' alone: its listeners hear it, but
// it moves no balance and no season points. A record without an origin is a
// purchase's and counts.
TEST_F(UserInfoTest, AnAdvertsRecordCountsOnlyForItsListeners) {
  int32_t seasonPoints = 0;
  net::SeasonPassServices::hooks().seasonPoints = [&](int32_t delta) { seasonPoints += delta; };
  struct Case {
    const char* name;
    // An empty optional leaves the field unset in the message, which is a different case from
    // setting some origin.
    std::optional<user_info_update::origin_enum> origin;
    user_info_update::type_enum type;
    uint64_t coins;
    int32_t seasonPoints;
    int32_t broadcasts;
  };
  // The purchased season points expect 1, the delta, although the final amount is 150. The coins
  // stay at 100 because that type has no balance in the switch, yet the main page still gives one
  // broadcast.
  const std::vector<Case> cases = {
      {"advert coins", user_info_update::AdsReward, user_info_update::Coins, 100, 0, 0},
      {"advert season points", user_info_update::AdsReward, user_info_update::SeasonPoints, 100, 0, 0},
      {"coins without an origin", std::nullopt, user_info_update::Coins, 150, 0, 1},
      {"purchased season points", user_info_update::Purchase, user_info_update::SeasonPoints, 100, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->userData.softCurrency = player->userData.prevSoftCurrency = 100;
    seasonPoints = 0;
    broadcasts = 0;
    heard.clear();
    user_info_update update = Update(c.type, 150);
    if (c.origin) update.set_origin(*c.origin);
    sc->UserInfoUpdated(update);
    EXPECT_EQ(heard, std::vector<user_info_update::type_enum>{c.type});
    EXPECT_EQ(player->userData.softCurrency, c.coins);
    EXPECT_EQ(seasonPoints, c.seasonPoints);
    EXPECT_EQ(broadcasts, c.broadcasts);
  }
}

TEST_F(UserInfoTest, OnlyTheOwnSuccessfulAnswerFillsTheProfileAndMovesTheWaitPanel) {
  protocol::user_info_result result;
  // Carries the player's own id, so it is the failed result alone that keeps the profile from
  // being filled.
  result.set_result(protocol::user_info_result::Failure);
  result.mutable_user_data()->set_user_id("me");
  result.mutable_user_data()->set_level(4);
  sc->UserInfoReceived(result);
  EXPECT_FALSE(player->userInfoReady);

  result.set_result(protocol::user_info_result::Success);
  // Now the result is a success and the id is the one thing that does not fit.
  result.mutable_user_data()->set_user_id("someone-else");
  sc->UserInfoReceived(result);
  EXPECT_FALSE(player->userInfoReady);
  EXPECT_EQ(broadcasts, 0);

  // The same message is used again, so the level of 4 set at the start is still in it and is
  // expected below.
  result.mutable_user_data()->set_user_id("me");
  result.mutable_user_data()->set_games_won(12);
  sc->UserInfoReceived(result);
  EXPECT_TRUE(player->userInfoReady);
  EXPECT_EQ(player->userData.level(), 4);
  EXPECT_EQ(player->userData.gamesWon, 12);
  EXPECT_EQ(broadcasts, 1);
}

TEST_F(UserInfoTest, TheOwnUserInfoIsAskedForByTheAccountsId) {
  sc->GetUserInfo();
  // Has to be an ASSERT: with no request received, the loop below would check nothing and still
  // pass.
  ASSERT_TRUE(Reaches(req::UserInfoRequest, 1));
  for (const req& r : peer_->Received()) {
    if (r.type() == req::UserInfoRequest) {
      EXPECT_EQ(r.user_info_request_data(), "me");
    }
  }
}

// The server's own notices, through the connection's dispatch: a clock of 0
// is no clock, a newer configuration and a trigger's acknowledgement reach
// their owners; an acknowledgement without its uid does not.
TEST_F(UserInfoTest, ServerNoticesReachTheClockTheConfigurationAndTheTriggers) {
  int32_t version = 0;
  std::vector<int32_t> acknowledged;
  Services::onConfigurationChanged = [&](int32_t v) { version = v; };
  Services::onTriggerAcknowledged = [&](int32_t uid) { acknowledged.push_back(uid); };
  const uint64_t serverNow = 1'800'000'000'000;  // milliseconds, early 2027
  // One clock request sets off five replies: the time, a zero time, a configuration version, an
  // acknowledgement without a uid and one with uid 5.
  peer_->SetResponder([serverNow](const req& request, std::vector<req>& replies) {
    if (request.type() != req::ServerTimeRequest) return;
    req time;
    time.set_type(req::ServerTimeResponse);
    time.set_server_timestamp(serverNow);
    replies.push_back(time);
    req zero;
    zero.set_type(req::ServerTimeResponse);
    zero.set_server_timestamp(0);
    replies.push_back(zero);
    req changed;
    changed.set_type(req::ConfigurationChanged);
    changed.mutable_configuration_changed_data()->set_new_configuration_version(107);
    replies.push_back(changed);
    // An answer without its number acknowledges nothing (report 0 least of all).
    req bare;
    bare.set_type(req::ClientTriggerResponse);
    replies.push_back(bare);
    req ack;
    ack.set_type(req::ClientTriggerResponse);
    ack.mutable_client_trigger_response_data()->set_uid(5);
    replies.push_back(ack);
  });
  sc->SendServerTimeRequest();
  // Waits for the acknowledgement because it is the last reply queued; the others come before it.
  ASSERT_TRUE(StepUntil([&] { return !acknowledged.empty(); }));
  // Exact equality also covers the bare acknowledgement: had it been read with its defaults, a 0
  // would stand before the 5.
  EXPECT_EQ(acknowledged, std::vector<int32_t>{5});
  EXPECT_EQ(version, 107);
  // The zero after it left no trace: the clock is the server's.
  const int64_t offset = player->currentServerDateTime().ToUnixTimeMilliseconds() - static_cast<int64_t>(serverNow);
  // A minute of tolerance covers the time the test itself takes, while a clock set to zero would
  // be off by decades.
  EXPECT_LT(std::abs(offset), 60'000);
}

}  // namespace
