// The dev server's lucky shot counts its golden shots in the player's
// holdings: what a kick's answer carries is what the next sign-in's session
// carries, and the status the next session carries is the player's own.

#include "testing/devserver/DevServerLuckyShot.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/PurchaseAnswers.h"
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

std::string PackagedConfiguration() {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/data/config/GameConfiguration.json";
}

// A dev server's sign-in in the order main.cpp builds it: the sample session,
// the holdings, then the lucky shot.
struct Server {
  TutorialProgress tutorials;
  PlayerWallets wallets = freekick::testing::DevServerWallets();
  PlayerHoldings holdings;
  DevServerLuckyShot lucky{holdings};
  freekick::testing::PurchaseAnswers purchases{PackagedConfiguration(), 0, 0};

  // The store's purchase of `product` validated for `userId` as main.cpp answers
  // it: from the player's holdings, which then keep the totals the answer carries.
  std::vector<req> Buy(const std::string& userId, const std::string& product, const std::string& token) {
    req validate;
    validate.set_type(req::ValidateTransactionRequest);
    validate.mutable_validate_transaction_request_data()->set_transaction_id(7);
    validate.mutable_validate_transaction_request_data()->set_receipt(
        R"({"orderId": "order-)" + token + R"(", "productId": "com.quillon.freekick.)" + product +
        R"(", "purchaseToken": ")" + token + R"("})");
    std::vector<req> replies;
    const AnsweringFor answering(&wallets.Of(userId));
    EXPECT_TRUE(purchases.Answer(validate, replies, [&](int32_t id) { return holdings.Of(userId, id); }));
    holdings.Observe(userId, replies);
    return replies;
  }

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
  EXPECT_EQ(WonIn(again.lucky_shot_status()), (std::vector<int32_t>{1, 0, 1}));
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

// A circle the free kick went through is won, as the kick's answer told the
// client: the status the client asks for next, and the next sign-in's, list
// it, and a second kick through it wins nothing.
TEST(DevServerLuckyShotTest, TheFreeKicksCircleStaysWon) {
  Server server;
  const std::string user = server.SignIn("guest-free-kick").user_id();
  const int64_t coins = server.wallets.Of(user).Coins();
  const AnsweringFor answering(&server.wallets.Of(user));
  const auto kick = [&](int32_t circle) {
    req result;
    result.set_type(req::MinigameResult);
    result.mutable_minigame_result_data()->set_result(circle);
    std::vector<req> replies;
    std::optional<int32_t> shotsLeft;
    EXPECT_TRUE(server.lucky.Answer(user, result, replies, shotsLeft));
    return replies.empty() ? protocol::minigame_response::NotEligible : replies.back().minigame_response_data().result();
  };
  EXPECT_EQ(kick(1), protocol::minigame_response::Success) << "the free kick";
  req ask;
  ask.set_type(req::LuckyShotUpdateRequest);
  std::vector<req> replies;
  std::optional<int32_t> shotsLeft;
  ASSERT_TRUE(server.lucky.Answer(user, ask, replies, shotsLeft));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(WonIn(replies[0].lucky_shot_update_response_data()), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(server.lucky.CirclesWon(), 1);

  EXPECT_EQ(kick(1), protocol::minigame_response::NotEligible) << "won once";
  EXPECT_EQ(server.wallets.Of(user).Coins(), coins + 100);
  EXPECT_EQ(WonIn(server.SignIn("guest-free-kick").lucky_shot_status()), (std::vector<int32_t>{0, 1, 0}));
}

// A golden shots' pack bought at the store: its validation adds the
// configuration's amount to the holdings the lucky shot spends from, once per
// receipt, and the next sign-in carries what is left.
TEST(DevServerLuckyShotTest, ABoughtGoldenShotsPackIsCountedInTheHoldingsTheKicksSpend) {
  Server server;
  const std::string user = server.SignIn("guest-golden").user_id();
  ASSERT_EQ(server.holdings.Of(user, kGoldenShot), 0);

  const std::vector<req> paid = server.Buy(user, "golden_shot_0", "token-1");
  ASSERT_EQ(paid.size(), 1u);
  const auto& result = paid[0].validate_transaction_response_data();
  EXPECT_EQ(result.result(), protocol::validate_transaction_result::Success);
  ASSERT_EQ(result.product_updates_size(), 1);
  EXPECT_EQ(result.product_updates(0).type(), protocol::user_info_update::Product);
  EXPECT_EQ(result.product_updates(0).product_id(), kGoldenShot);
  EXPECT_EQ(result.product_updates(0).delta_amount(), 3) << "the configuration's amount";
  EXPECT_EQ(result.product_updates(0).final_amount(), 3);
  EXPECT_EQ(server.holdings.Of(user, kGoldenShot), 3);

  // The same receipt again (an answer lost, a restart): its total as it stands.
  const std::vector<req> again = server.Buy(user, "golden_shot_0", "token-1");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].validate_transaction_response_data().result(), protocol::validate_transaction_result::Duplicated);
  EXPECT_EQ(again[0].validate_transaction_response_data().product_updates(0).final_amount(), 3);
  EXPECT_EQ(server.holdings.Of(user, kGoldenShot), 3);

  std::optional<int32_t> shotsLeft;
  EXPECT_EQ(server.Kick(user, -1, shotsLeft), 3u) << "the free kick";
  EXPECT_EQ(server.Kick(user, -1, shotsLeft), 2u) << "a bought shot spent";
  const std::vector<req> second = server.Buy(user, "golden_shot_0", "token-2");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].validate_transaction_response_data().product_updates(0).final_amount(), 5)
      << "a second pack adds to what is left";
  EXPECT_EQ(ShotsIn(server.SignIn("guest-golden")), 5);
}

}  // namespace
