/*
 * Exercises the upgrade answers in two ways: the static answer, which needs no prices, and the
 * charging answer, which reads a price sheet and takes money from a wallet. The charging tests
 * share a fixture that writes a small configuration to a temporary folder, builds the answers from
 * it and attaches a wallet. Requests go in through one helper that returns the verdict, and the
 * tests then read the wallet and the level to see what the request changed. Levels start at 1 and
 * pick the price, so the order of requests within a test matters.
 */
#include "testing/UpgradeAnswers.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/PlayerWallets.h"

namespace upgrade_answers_test {

using freekick::testing::AnsweringFor;
using freekick::testing::UpgradeAnswers;
using freekick::testing::Wallet;
using Result = protocol::purchase_other_result;

TEST(UpgradeAnswersTest, TheAnswerNamesTheBallOrTheStatOfTheCardsAndOnlyUpgradesAreAnswered) {
  struct Case {
    const char* id;
    const char* extra;
    const char* named;
  };
  // A ball is named by the additional data, so row 100 with "5000" answers "5000". Card ids map to
  // the stat 500 below them: 9501 gives 9001 and 9504 gives 9004. An id that is already a stat, or
  // that is unknown here, comes back unchanged.
  for (const Case& c : {Case{"100", "5000", "5000"}, Case{"9501", nullptr, "9001"}, Case{"9504", nullptr, "9004"},
                        Case{"9001", nullptr, "9001"}, Case{"12345", nullptr, "12345"}}) {
    protocol::req request;
    request.set_type(protocol::req::PurchaseOtherRequest);
    protocol::purchase_other* asked = request.mutable_purchase_other_request_data();
    asked->set_id(c.id);
    asked->set_quantity(1);
    if (c.extra != nullptr) asked->add_additional_data(c.extra);
    std::vector<protocol::req> replies;
    ASSERT_TRUE(UpgradeAnswers::Answer(request, replies)) << c.id;
    // Fatal on purpose: the lines below index replies[0], which must exist.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].type(), protocol::req::PurchaseOtherResponse);
    EXPECT_EQ(replies[0].purchase_other_response_data().purchase_id(), c.named) << c.id;
    EXPECT_EQ(replies[0].purchase_other_response_data().result(), protocol::purchase_other_result::Success);
  }
  protocol::req other;
  other.set_type(protocol::req::UserInfoRequest);
  // A fresh list, so that its being empty afterwards shows the refused request added nothing.
  std::vector<protocol::req> replies;
  EXPECT_FALSE(UpgradeAnswers::Answer(other, replies));
  EXPECT_TRUE(replies.empty());
}


// Builds a purchase request for one unit. The ball's product id travels as additional data and is
// added only when given, so a stat's request carries none.
protocol::req Upgrade(const std::string& id, const std::string& ball = {}) {
  protocol::req request;
  request.set_type(protocol::req::PurchaseOtherRequest);
  request.mutable_purchase_other_request_data()->set_id(id);
  request.mutable_purchase_other_request_data()->set_quantity(1);
  if (!ball.empty()) request.mutable_purchase_other_request_data()->add_additional_data(ball);
  return request;
}

// A ball (bought through purchase row 100) and a stat, priced per level.
class ChargedUpgradesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so different tests of this fixture do not
    // overwrite each other's sheet.
    folder_ = std::filesystem::temp_directory_path() /
              ("upgrades-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // answers open the file by its path. The sheet covers both id forms, wrapped in "_value" and
    // plain. Row 201 lists two prices but a single currency, and the steps below expect its second
    // level to be paid in coins as well.
    std::ofstream(folder_ / "GameConfiguration.json") << R"({"gameConfig": {
        "purchasesOtherList": [
          {"id": {"_value": 100}, "productId": 5000, "priceList": "100,250,500", "currencyList": "coins,coins,cash"},
          {"id": 201, "productId": 9001, "priceList": "200,400", "currencyList": "coins"}],
        "ballsList": [{"id": 5000, "purchaseId": 100}]}})";
    answers_ = std::make_unique<UpgradeAnswers>((folder_ / "GameConfiguration.json").string());
    answers_->UseWallet(wallet_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Sends one request through the charging path. A refusal is still an answer, so true and exactly
  // one reply are expected whatever the verdict. The checks are non-fatal because gtest's ASSERT
  // macros cannot be used in a function that returns a value; the empty case therefore returns
  // Error instead of indexing.
  Result::result_enum Ask(const protocol::req& request) {
    std::vector<protocol::req> replies;
    EXPECT_TRUE(answers_->Charge(request, replies));
    EXPECT_EQ(replies.size(), 1u);
    return replies.empty() ? Result::Error : replies[0].purchase_other_response_data().result();
  }

  std::filesystem::path folder_;
  // 1000 coins and 600 cash, the balances the expected amounts below count down from. Declared
  // before the answers, so it is destroyed after them.
  Wallet wallet_{1000, 600};
  std::unique_ptr<UpgradeAnswers> answers_;
};

// The level's price leaves the wallet in the level's currency, and the next
// upgrade costs the next level's price.
TEST_F(ChargedUpgradesTest, EachUpgradeChargesItsLevelsPriceAndRaisesTheLevel) {
  struct Step {
    protocol::req request;
    Result::result_enum verdict;
    int64_t coins, cash;
  };
  // The balances carry over from step to step: 1000 - 100 = 900, 900 - 250 = 650, then the stat's
  // first level leaves 450. The ball's third level takes 500 of the 600 cash and no coins. The
  // fifth request finds no fourth price and changes nothing, and the stat's second level takes 400
  // of the remaining 450 coins.
  const std::vector<Step> steps = {
      {Upgrade("100", "5000"), Result::Success, 900, 600},
      {Upgrade("100", "5000"), Result::Success, 650, 600},
      {Upgrade("9501"), Result::Success, 450, 600},   // the stat named by its cards
      {Upgrade("100", "5000"), Result::Success, 450, 100},  // level 3 is paid in cash
      {Upgrade("100", "5000"), Result::InvalidPurchase, 450, 100},  // past the sheet
      {Upgrade("9001"), Result::Success, 50, 100},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(Ask(steps[i].request), steps[i].verdict) << i;
    EXPECT_EQ(wallet_.Coins(), steps[i].coins) << i;
    EXPECT_EQ(wallet_.Cash(), steps[i].cash) << i;
  }
  // Three paid upgrades from level 1 give 4, one past the ball's last price; the refused one did
  // not count. The stat was paid twice, once under its card id and once under its own, and both
  // raised the same level to 3.
  EXPECT_EQ(answers_->Level(5000), 4);
  EXPECT_EQ(answers_->Level(9001), 3);
}

// Short of the price, nothing is taken and the level stays; a product no
// sheet prices is refused.
TEST_F(ChargedUpgradesTest, AShortWalletOrAnUnknownProductIsRefusedAndChargesNothing) {
  // 150 coins would cover the ball's first level at 100, so the refusal below also proves that the
  // level came from the session.
  wallet_.Set(150, 0);
  protocol::session_state session;
  protocol::product_info* ball = session.add_products();
  ball->set_id(5000);
  // The product's quantity in the session is read as its level.
  ball->set_quantity(2);
  answers_->StartFrom(session);
  EXPECT_EQ(Ask(Upgrade("100", "5000")), Result::InsufficientFunds) << "level 2 costs 250";
  EXPECT_EQ(Ask(Upgrade("9501")), Result::InsufficientFunds) << "level 1 costs 200";
  EXPECT_EQ(Ask(Upgrade("12345")), Result::InvalidPurchase);
  EXPECT_EQ(wallet_.Coins(), 150);
  EXPECT_EQ(answers_->Level(5000), 2);
  EXPECT_EQ(answers_->Level(9001), 1);
}

// Answering for another player, the levels and the charge are that player's.
TEST_F(ChargedUpgradesTest, LevelsAreKeptPerPlayer) {
  Wallet other(1000, 0);
  EXPECT_EQ(Ask(Upgrade("100", "5000")), Result::Success);
  {
    // The other player is in effect only while this object lives, so the inner block marks exactly
    // which requests are theirs.
    const AnsweringFor answering(&other);
    EXPECT_EQ(answers_->Level(5000), 1);
    EXPECT_EQ(Ask(Upgrade("100", "5000")), Result::Success);
    EXPECT_EQ(other.Coins(), 900);
  }
  // Back to the fixture's own player: one upgrade at 100, untouched by the one the other player
  // bought.
  EXPECT_EQ(answers_->Level(5000), 2);
  EXPECT_EQ(wallet_.Coins(), 900);
}

}  // namespace upgrade_answers_test
