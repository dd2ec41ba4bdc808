// The dev server's lucky shot counts its golden shots in the player's
// holdings: what a kick's answer carries is what the next sign-in's session
// carries, and the status the next session carries is the player's own.

#include "testing/devserver/DevServerLuckyShot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/devserver/DevServerSession.h"

namespace {

using freekick::testing::AnsweringFor;
using freekick::testing::DevServerLuckyShot;
using freekick::testing::PlayerHoldings;
using freekick::testing::PlayerWallets;
using freekick::testing::TutorialProgress;
using protocol::req;

constexpr int32_t kGoldenShot = DevServerLuckyShot::kGoldenShot;

int32_t ShotsIn(const protocol::session_state& session) {
  for (const protocol::product_info& product : session.products())
    if (product.id() == kGoldenShot) return product.quantity();
  return 0;
}

std::vector<int32_t> WonIn(const protocol::lucky_shot& status) {
  return {status.already_won().begin(), status.already_won().end()};
}

// A dev server's sign-in in the order main.cpp builds it: the sample session,
// the holdings, then the lucky shot.
struct Server {
  TutorialProgress tutorials;
  PlayerWallets wallets = freekick::testing::DevServerWallets();
  PlayerHoldings holdings;
  DevServerLuckyShot lucky{holdings};

  protocol::session_state SignIn(const std::string& token) {
    protocol::create_session create;
    create.set_realm(protocol::create_session::Guest);
    create.set_authentication_token(token);
    bool newGuest = false;
    protocol::session_state session = DevServerSessionState(create, tutorials, newGuest, wallets).session_state_data();
    holdings.IntoSession(session);
    lucky.IntoSession(session, wallets.Of(session.user_id()));
    return session;
  }

  // A kick through `circle`, answered for `userId`; the answer's golden shots left.
  uint32_t Kick(const std::string& userId, int32_t circle, std::optional<int32_t>& shotsLeft) {
    req kick;
    kick.set_type(req::MinigameResult);
    kick.mutable_minigame_result_data()->set_result(circle);
    std::vector<req> replies;
    const AnsweringFor answering(&wallets.Of(userId));
    EXPECT_TRUE(lucky.Answer(userId, kick, replies, shotsLeft));
    EXPECT_EQ(replies.size(), 1u);
    return replies.empty() ? 0 : replies.back().minigame_response_data().attempts_left();
  }
};

TEST(DevServerLuckyShotTest, AKicksGoldenShotsAndCirclesAreTheNextSignInsCounts) {
  Server server;
  const protocol::session_state first = server.SignIn("guest-lucky");
  const std::string user = first.user_id();
  ASSERT_TRUE(first.has_lucky_shot_status()) << "the client reads the status from the session";
  EXPECT_EQ(first.lucky_shot_status().secs_until_next_free_lucky_shot(), 0) << "the free shot is ready";
  EXPECT_EQ(WonIn(first.lucky_shot_status()), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(ShotsIn(first), 0);
  const int64_t coins = server.wallets.Of(user).Coins();

  // Two golden shots paid by some answer (a purchase, a spin): the holdings keep its total.
  req paid;
  paid.set_type(req::ValidateTransactionResponse);
  protocol::user_info_update* shots = paid.mutable_validate_transaction_response_data()->add_product_updates();
  shots->set_type(protocol::user_info_update::Product);
  shots->set_product_id(kGoldenShot);
  shots->set_delta_amount(2);
  shots->set_final_amount(2);
  server.holdings.Observe(user, {paid});

  std::optional<int32_t> shotsLeft;
  EXPECT_EQ(server.Kick(user, 0, shotsLeft), 2u) << "the free kick spends no golden shot, and carries the server's two";
  EXPECT_FALSE(shotsLeft);
  EXPECT_EQ(server.Kick(user, 2, shotsLeft), 1u) << "a kick after the free one spends one";
  EXPECT_EQ(shotsLeft, 1);
  EXPECT_EQ(server.holdings.Of(user, kGoldenShot), 1);
  EXPECT_EQ(server.wallets.Of(user).Coins(), coins + 200) << "both circles' coins are the player's wallet's";

  const protocol::session_state again = server.SignIn("guest-lucky");
  ASSERT_EQ(again.user_id(), user);
  EXPECT_EQ(ShotsIn(again), 1) << "the sign-in carries the golden shot left";
  EXPECT_EQ(WonIn(again.lucky_shot_status()), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_GT(again.lucky_shot_status().secs_until_next_free_lucky_shot(), 0) << "the free shot stays spent";
  EXPECT_EQ(again.user_coins(), static_cast<uint64_t>(coins + 200));

  // The last golden shot, then none: the answer never counts below nothing.
  EXPECT_EQ(server.Kick(user, 1, shotsLeft), 0u);
  shotsLeft.reset();
  EXPECT_EQ(server.Kick(user, -1, shotsLeft), 0u);
  EXPECT_FALSE(shotsLeft);
  EXPECT_EQ(ShotsIn(server.SignIn("guest-lucky")), 0);

  const protocol::session_state other = server.SignIn("guest-other");
  EXPECT_EQ(WonIn(other.lucky_shot_status()), (std::vector<int32_t>{0, 0, 0})) << "another player's circles are his own";
  EXPECT_EQ(other.lucky_shot_status().secs_until_next_free_lucky_shot(), 0);
}

}  // namespace
