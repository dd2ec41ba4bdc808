/*
 * Checks that totals recorded in PlayerHoldings reach the player's next session state. The helpers
 * build an answer carrying product totals and a session with three products, and read a quantity
 * back. One test records through Observe, the other through Keep; both then let IntoSession
 * rewrite a session built afresh.
 */
#include "testing/PlayerHoldings.h"

#include <gtest/gtest.h>

namespace freekick::testing {
namespace {

// With `withCoins` a coin update goes in ahead of the products, which Observe has to pass over
// because of its type. The delta is 1 whatever the total, since only the final amount is kept.
protocol::req Validation(std::initializer_list<std::pair<int32_t, int32_t>> products, bool withCoins) {
  protocol::req reply;
  reply.set_type(protocol::req::ValidateTransactionResponse);
  protocol::validate_transaction_result* result = reply.mutable_validate_transaction_response_data();
  if (withCoins) {
    protocol::user_info_update* coins = result->add_product_updates();
    coins->set_type(protocol::user_info_update::Coins);
    coins->set_delta_amount(100);
    coins->set_final_amount(900);
  }
  for (const auto& [id, total] : products) {
    protocol::user_info_update* update = result->add_product_updates();
    update->set_type(protocol::user_info_update::Product);
    update->set_product_id(id);
    update->set_delta_amount(1);
    update->set_final_amount(total);
  }
  return reply;
}

protocol::session_state Session(const std::string& userId) {
  protocol::session_state session;
  session.set_user_id(userId);
  for (const auto& [id, quantity] : {std::pair{30007, 1}, std::pair{50013, 2}, std::pair{25001, 1}}) {
    protocol::product_info* product = session.add_products();
    product->set_id(id);
    product->set_quantity(quantity);
  }
  return session;
}

// Gives 0 for a product that is absent as well as for one held at zero; only the session's size
// tells the two apart.
int32_t QuantityIn(const protocol::session_state& session, int32_t id) {
  for (const protocol::product_info& product : session.products())
    if (product.id() == id) return product.quantity();
  return 0;
}

TEST(PlayerHoldingsTest, TheProductTotalsOfAnAnswerAreThePlayersCountsAtTheNextSignIn) {
  PlayerHoldings holdings;
  const std::vector<PlayerHoldings::Change> changed =
      holdings.Observe("u-1", {Validation({{50013, 0}, {15076, 1}}, true)});
  // Stops the test here on a wrong count, as the next line indexes the list. Product 50013 is in
  // it although its total is 0, because a first total always counts as a change.
  ASSERT_EQ(changed.size(), 2u) << "the coins are the wallet's";
  EXPECT_EQ(changed[0].productId, 50013);
  EXPECT_EQ(holdings.Of("u-1", 15076), 1);
  // -1 means no total is held, unlike a kept total of 0.
  EXPECT_EQ(holdings.Of("u-1", 8000), -1);
  EXPECT_TRUE(holdings.Observe("u-1", {Validation({{15076, 1}}, false)}).empty()) << "the same total changes nothing";

  protocol::session_state session = Session("u-1");
  holdings.IntoSession(session);
  EXPECT_EQ(QuantityIn(session, 50013), 0) << "a ticket spent to none leaves the session";
  EXPECT_EQ(QuantityIn(session, 15076), 1) << "a pass bought joins it";
  EXPECT_EQ(QuantityIn(session, 30007), 1) << "what no answer counted stays as the session has it";
  // Three products, less the spent 50013, plus the new 15076, make three again.
  EXPECT_EQ(session.products_size(), 3);

  protocol::session_state other = Session("u-2");
  // Nothing was recorded for this player, so IntoSession returns without touching the session.
  holdings.IntoSession(other);
  EXPECT_EQ(QuantityIn(other, 50013), 2) << "another player's counts are his own";
}

// An upgrade's answer names no total: the level the server's upgrades keep is
// kept beside the answers' totals, and the next sign-in's ball carries it.
TEST(PlayerHoldingsTest, ALevelAnUpgradeBoughtIsTheBallsQuantityAtTheNextSignIn) {
  PlayerHoldings holdings;
  EXPECT_TRUE(holdings.Keep("u-1", 5000, 2));
  EXPECT_FALSE(holdings.Keep("u-1", 5000, 2)) << "the same level changes nothing";
  EXPECT_FALSE(holdings.Keep("", 5000, 3)) << "no player before the sign-in";
  protocol::session_state session = Session("u-1");
  // The session already lists the ball at level 1, so IntoSession overwrites that entry with the
  // kept 2 instead of adding a second one.
  protocol::product_info* ball = session.add_products();
  ball->set_id(5000);
  ball->set_quantity(1);
  holdings.IntoSession(session);
  EXPECT_EQ(QuantityIn(session, 5000), 2);
  EXPECT_EQ(QuantityIn(session, 30007), 1);
}

}  // namespace
}  // namespace freekick::testing
