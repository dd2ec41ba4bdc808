// The dev server's session state is one the client can read whole: every
// required field is there, the free-coins bonus falls due soon after the
// player signs in, so a run by hand reaches it, and the stadium shows adverts.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "net/ServerProps.h"
#include "testing/devserver/DevServerSession.h"
#include "testing/FeatureTrafficAnswers.h"

namespace {

using freekick::testing::DevServerSessionState;
using freekick::testing::DevServerWallets;
using freekick::testing::PlayerWallets;
using freekick::testing::TutorialProgress;

TEST(DevServerSessionStateTest, EverySignInCanBuyOneLevelOfBall5000AndOfPower) {
  TutorialProgress tutorials;
  protocol::create_session guest;
  guest.set_realm(protocol::create_session::Guest);
  guest.set_authentication_token("guest-known");
  bool newGuest = true;
  PlayerWallets wallets = DevServerWallets();
  const protocol::session_state session = DevServerSessionState(guest, tutorials, newGuest, wallets).session_state_data();
  ASSERT_FALSE(newGuest);
  auto quantity = [&](int32_t id) {
    int32_t n = -1, seen = 0;
    for (const protocol::product_info& p : session.products())
      if (p.id() == id) n = p.quantity(), ++seen;
    return seen == 1 ? n : -seen;  // each product once
  };
  EXPECT_EQ(quantity(5000), 1);
  EXPECT_EQ(quantity(6000), 5);
  EXPECT_EQ(quantity(9001), 1);
  EXPECT_EQ(quantity(9501), 20);
  EXPECT_GE(session.user_coins(), 20000u);
}

TEST(DevServerSessionStateTest, ANewGuestAndAKnownTokenGetAWholeStateWithTheFreeBonusDueSoon) {
  TutorialProgress tutorials;
  protocol::create_session guest;
  guest.set_realm(protocol::create_session::Guest);
  bool newGuest = false;
  PlayerWallets wallets = DevServerWallets();
  const protocol::req first = DevServerSessionState(guest, tutorials, newGuest, wallets);
  ASSERT_TRUE(newGuest);
  const std::string token = first.session_state_data().authentication_token();
  ASSERT_FALSE(token.empty());

  protocol::create_session known = guest;
  known.set_authentication_token(token);
  const protocol::req again = DevServerSessionState(known, tutorials, newGuest, wallets);
  EXPECT_FALSE(newGuest);
  EXPECT_EQ(again.session_state_data().user_id(), first.session_state_data().user_id());

  for (const protocol::req* reply : {&first, &again}) {
    EXPECT_EQ(reply->type(), protocol::req::SessionState);
    const protocol::session_state& session = reply->session_state_data();
    EXPECT_TRUE(session.IsInitialized()) << session.InitializationErrorString();
    // A new player starts the guided tutorial at its first state.
    EXPECT_EQ(session.tutorial_data().index(), 0);
    const protocol::free_coins_bonus& bonus = session.free_coins_bonus();
    const int32_t dueIn = bonus.interval_in_secs() - bonus.secs_since_last();
    EXPECT_GT(dueIn, 0);
    EXPECT_LE(dueIn, 5 * 60);
    EXPECT_GT(bonus.delta_amount(), 0);
    // The stadium's boards show adverts.
    const auto& tests = session.user_abtests();
    EXPECT_TRUE(std::any_of(tests.begin(), tests.end(), [](const protocol::abtest_registration& r) {
      return r.test_id() == "frameplay" && r.test_group() == "A";
    }));
  }
}

// The player's club logo shows in matchmaking, beside whatever else the server's properties say.
TEST(DevServerSessionStateTest, TheClubLogoShowsInMatchmakingAndTheOtherServerPropertiesStay) {
  struct Case {
    const char* props;
    const char* serverId;
  };
  for (const Case& c : {Case{"", "0"}, Case{"{}", "0"}, Case{" { } ", "0"}, Case{R"({"server_id": "eu-1"})", "eu-1"}}) {
    SCOPED_TRACE(c.props);
    protocol::session_state session = freekick::testing::CompleteSessionState();
    session.set_server_props(c.props);
    freekick::testing::DevServerJoinClub(session);
    const net::ServerProps props = net::ServerProps::Parse(session.server_props());
    EXPECT_TRUE(props.clubsLogoInMatchmaking);
    EXPECT_FALSE(props.disableClubs);
    EXPECT_EQ(props.serverId, c.serverId);
    EXPECT_EQ(session.club_id(), freekick::testing::kDevServerClubId);
  }
}

// Every request of the club, club league, advert, mission, achievement, event
// and leaderboard families gets a whole answer, and the player, in no event,
// is told so.
TEST(DevServerSessionStateTest, EveryFeatureRequestIsAnsweredWholeAndThePlayerIsInNoEvent) {
  using protocol::req;
  freekick::testing::FeatureTrafficAnswers answers(freekick::testing::DevServerFeatureTraffic());
  answers.Identify(1, "u-dev");
  size_t kinds = 0;
  for (int32_t value = req::type_enum_MIN; value <= req::type_enum_MAX; ++value) {
    if (!req::type_enum_IsValid(value)) continue;
    const auto type = static_cast<req::type_enum>(value);
    if (!freekick::testing::FeatureTrafficAnswers::Handles(type)) continue;
    ++kinds;
    SCOPED_TRACE(req::type_enum_Name(type));
    req request;
    request.set_type(type);
    if (type == req::ClubRequest) request.mutable_clubs_wrapper_request_data()->set_inner_type(protocol::clubs_wrapper_request::ReqGetClubDataForUser);
    std::vector<req> replies;
    ASSERT_TRUE(answers.Answer(1, request, replies));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].IsInitialized()) << replies[0].InitializationErrorString();
    if (type == req::CupEventStatusRequest || type == req::CupEventTicketRequest) {
      EXPECT_FALSE(replies[0].has_cup_event_status_update_data());
    }
    if (type == req::ClubRequest) {
      EXPECT_FALSE(replies[0].clubs_wrapper_response_data().get_club_data_for_user_response().has_club_data());
    }
  }
  EXPECT_EQ(kinds, 21u);
}

// The holdings a sign-in gets are the player's wallet at the server: a second
// sign-in finds what the first session's answers left, another player the
// starting holdings.
TEST(DevServerSessionStateTest, TheHoldingsAreThePlayersWalletAcrossSignIns) {
  TutorialProgress tutorials;
  PlayerWallets wallets = DevServerWallets();
  protocol::create_session known;
  known.set_realm(protocol::create_session::Guest);
  known.set_authentication_token("guest-known");
  bool newGuest = false;
  const protocol::session_state first = DevServerSessionState(known, tutorials, newGuest, wallets).session_state_data();
  EXPECT_EQ(first.user_coins(), 20000u);
  EXPECT_EQ(first.user_bucks(), freekick::testing::CompleteSessionState().user_bucks());

  wallets.Of(first.user_id()).Add(freekick::testing::Wallet::Currency::Coins, -17400);
  wallets.Of(first.user_id()).Add(freekick::testing::Wallet::Currency::Cash, 5);
  const protocol::session_state again = DevServerSessionState(known, tutorials, newGuest, wallets).session_state_data();
  EXPECT_EQ(again.user_coins(), 2600u);
  EXPECT_EQ(again.user_bucks(), first.user_bucks() + 5);

  protocol::create_session guest;
  guest.set_realm(protocol::create_session::Guest);
  const protocol::session_state other = DevServerSessionState(guest, tutorials, newGuest, wallets).session_state_data();
  ASSERT_TRUE(newGuest);
  EXPECT_NE(other.user_id(), first.user_id());
  EXPECT_EQ(other.user_coins(), 20000u);
}

// The league week's end is the next Monday 06:00 UTC after now, never now
// itself and never further than a week.
TEST(DevServerSessionStateTest, TheLeagueWeekEndsAtTheNextMondaySixUtc) {
  struct Case {
    int64_t now;
    uint32_t end;
  };
  for (const Case& c : {
           Case{1767225600, 1767592800},  // Thursday 2026-01-01 00:00 -> Monday 2026-01-05 06:00
           Case{1767592799, 1767592800},  // a second before the boundary
           Case{1767592800, 1768197600},  // at the boundary: the following week
           Case{1767589200, 1767592800},  // Monday 05:00, same day
           Case{1768132800, 1768197600},  // Sunday 2026-01-11 12:00
       }) {
    EXPECT_EQ(freekick::testing::DevServerLeagueWeekEnd(c.now), c.end) << c.now;
  }
}

}  // namespace
