/*
 * Checks that a granted prize changes the player's holdings once, returns the right kind and, for
 * a bag, leaves a reward to show. The fixture joins a PlayerData and a BallsManager through the
 * PlayerData hooks, so cards paid as product 6003 end up in the Quantity of ball 5003. It also
 * collects the key of each payout the applier reports, which lets a test tell a repeated answer
 * from a second payment.
 */
#include "rewards/GenericPrizeHandler.h"

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "economy/UIShopPopup.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "testing/EngineFixture.h"

namespace {

using PrizeType = GenericPrizeHandler::PrizeType;
using protocol::user_info_update;

protocol::item_won Won(int32_t id, int32_t quantity) {
  protocol::item_won won;
  won.set_items_id(id);
  won.set_quantity(quantity);
  return won;
}

// Leaves product_id unset when no product is passed, which is not the same as product 0; the
// silent reward test needs both. The final amount is 0 here, so a test about totals sets its own.
user_info_update Record(user_info_update::type_enum type, int32_t delta, std::optional<int32_t> product = std::nullopt) {
  user_info_update u;
  u.set_type(type);
  u.set_delta_amount(delta);
  u.set_final_amount(0);
  if (product) u.set_product_id(*product);
  return u;
}

class GenericPrizeHandlerTest : public EngineFixture {
 protected:
  // The base fixture comes first because the objects are created through it. The catalogue is
  // handed over before any prize is given, or 6003 would name no ball.
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    balls = CreateWith<BallsManager>("balls");
    BallsManager::Catalogue catalogue;
    auto ball = std::make_shared<BallJsonData>();
    ball->id = 5003;
    ball->QuantityId = 6003;
    // The level, power, accuracy, curve, price and currency lists all have four entries; keep
    // their lengths equal when changing this ball.
    ball->levelValueList = {1, 5, 15, 35};
    ball->PowerLevelString = ball->AccuracyLevelString = ball->CurveLevelString = {1, 2, 3, 4};
    ball->productData = std::make_shared<OtherProductData>();
    ball->productData->priceList = {100, 250, 500, 1000};
    ball->productData->currencyList = {"coins", "coins", "coins", "coins"};
    ball->UpgradeCosts = ball->productData->priceList;
    catalogue[ball->id] = ball;
    balls->initialize(catalogue);
    // The ball keeper the composition root gives the player record.
    PlayerData::Hooks& keepers = PlayerData::hooks();
    keepers.ballByCardsId = [this](int32_t cardsId) -> std::optional<PlayerData::CardsHolding> {
      const BallObj* ball = balls->GetBallByQuantityIdForDataAccess(cardsId);
      // An unknown cards id answers with no holding at all, not with a holding of zero cards, so
      // the caller can tell that no ball takes them.
      if (ball == nullptr) return std::nullopt;
      PlayerData::CardsHolding held;
      held.cards = ball->Quantity;
      return held;
    };
    keepers.setBallCards = [this](int32_t cardsId, int32_t cards) { balls->UpdateBallQuantityByQuantityId(cardsId, cards); };
    GrantApplier::OnGranted().Subscribe([this](const Payout& payout, const GrantReport&) { granted.push_back(payout.key); });
  }
  // The hooks are static and their lambdas capture this fixture, so they are cleared before the
  // objects they reach are torn down.
  void TearDown() override {
    PlayerData::hooks().ballByCardsId = nullptr;
    PlayerData::hooks().setBallCards = nullptr;
    EngineFixture::TearDown();
  }
  static GenericPrizeHandler::Grant Paid(const std::string& key) { return {"prize", key}; }
  // Follows the pointer without a check, so the id must be in the catalogue, as 5003 is.
  int32_t Cards(int32_t ballId) { return balls->GetBallForDataAccess(ballId)->Quantity; }
  PlayerData* player = nullptr;
  BallsManager* balls = nullptr;
  std::vector<std::string> granted;
};

TEST_F(GenericPrizeHandlerTest, BagIdsAreOnlyTheBagRanges) {
  struct Case {
    int32_t id;
    PrizeType type;
  };
  // The ids sit on both sides of the range edges: 3002 and 3003, 3099 and 3100, 3200 and 3201. The
  // negative id must fall through to undefined as well.
  for (const Case& c : {Case{3000, PrizeType::bag}, Case{3002, PrizeType::bag}, Case{3003, PrizeType::undefined},
                        Case{3099, PrizeType::undefined}, Case{3100, PrizeType::bag}, Case{3200, PrizeType::bag},
                        Case{3201, PrizeType::undefined}, Case{-5, PrizeType::undefined}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(GenericPrizeHandler::GivePrize(c.id, 1, Paid("")), c.type);
  }
  // Giving a bag id only names its kind; the bag itself does not become an owned product.
  EXPECT_TRUE(player->productsOwned.empty());
}

TEST_F(GenericPrizeHandlerTest, SilentRewardsApplyEachRecordOnceToItsOwnProduct) {
  player->userData.softCurrency = 100;
  player->userData.hardCurrency = 10;
  GenericPrizeHandler::SilentHandlePrizes({
      Record(user_info_update::Coins, 50, 8000),
      Record(user_info_update::Cash, 3, 0),  // a cash record naming item 0 gives no item 0
      Record(user_info_update::Product, 2, 6003),
      Record(user_info_update::Product, 1),  // no product: skipped, not item 0
  }, Paid("silent:1"));
  // 100 + 50 coins and 10 + 3 cash: each currency record pays its delta, whatever product it
  // names.
  EXPECT_EQ(player->userData.softCurrency, 150u);
  EXPECT_EQ(player->userData.hardCurrency, 13u);
  EXPECT_EQ(Cards(5003), 2);
  // An unset product_id reads as 0, so this would fail if the record without a product were
  // applied by its default value.
  EXPECT_FALSE(player->OwnProduct(0));
  EXPECT_FALSE(player->OwnProduct(8000));
}

// A silent reward names no cause; its records carry the totals they leave.
// Sent again, its totals are held already and it pays nothing; the next
// reward leaves new totals and pays.
TEST_F(GenericPrizeHandlerTest, ASilentRewardWhoseTotalsAreHeldIsACopyAndPaysNothing) {
  player->userData.softCurrency = 100;
  // Replaces the final amount of 0 from Record with the total the player should hold after the
  // reward.
  auto total = [](user_info_update::type_enum type, int32_t delta, int32_t final, std::optional<int32_t> product) {
    user_info_update u = Record(type, delta, product);
    u.set_final_amount(final);
    return u;
  };
  const std::vector<user_info_update> first = {total(user_info_update::Coins, 50, 150, 8000),
                                               total(user_info_update::Product, 2, 2, 6003)};
  GenericPrizeHandler::SilentHandlePrizes(first, Paid("silent:1"));
  // The key differs from the first call, so the key cannot be what stops the payment. The player
  // already holds 150 coins and 2 cards, exactly the totals the records name.
  GenericPrizeHandler::SilentHandlePrizes(first, Paid("silent:2"));
  EXPECT_EQ(player->userData.softCurrency, 150u);
  EXPECT_EQ(Cards(5003), 2);
  GenericPrizeHandler::SilentHandlePrizes({total(user_info_update::Coins, 50, 200, 8000)}, Paid("silent:3"));
  EXPECT_EQ(player->userData.softCurrency, 200u);
  // One record not held yet: no copy, the whole reward pays.
  GenericPrizeHandler::SilentHandlePrizes({total(user_info_update::Coins, 50, 200, 8000), total(user_info_update::Product, 1, 3, 6003)},
                                          Paid("silent:4"));
  // The coin total of 200 was held, but the card total of 3 was not, with 2 cards held. The whole
  // reward therefore pays its deltas, and the coins go to 200 + 50, past the total named in the
  // record.
  EXPECT_EQ(player->userData.softCurrency, 250u);
  EXPECT_EQ(Cards(5003), 3);
}

TEST_F(GenericPrizeHandlerTest, AnOpenedBagGivesBallCardsOnceAndAnUnknownBallNothing) {
  const TimedBagReward reward = GenericPrizeHandler::HandleOpenedBag(3000, {Won(6003, 3), Won(6999, 4)}, Paid("bag:1"));
  EXPECT_EQ(Cards(5003), 3);
  // 6999 names no ball: no fallback ball takes its cards.
  for (const auto& [id, ball] : balls->balls())
    if (id != 5003) { EXPECT_EQ(ball.Quantity, 0) << id; }
  // The reward lists both items, including the cards that no ball took.
  ASSERT_EQ(reward.products.size(), 2u);
  EXPECT_EQ(reward.products[0].type, BagsProduct::BagsProductType::ball);
  EXPECT_TRUE(reward.IsTimed);
}

TEST_F(GenericPrizeHandlerTest, ABagNoSheetDescribesKeepsItsGrantedContents) {
  // A value set beforehand shows whether handling a bag without a sheet touches the selected
  // category.
  UIShopPopup::SelectedBagCategory = 2;
  std::optional<TimedBagReward> reward;
  const std::vector<protocol::item_won> items = {Won(8000, 150)};
  EXPECT_EQ(GenericPrizeHandler::HandlePrizes(Record(user_info_update::Product, 1, 3150), &items, reward, Paid("bag:2")), PrizeType::bag);
  ASSERT_TRUE(reward);
  // Shown as they are: the bag page never asks the server for a second bag.
  EXPECT_TRUE(reward->IsTimed);
  EXPECT_EQ(reward->products.size(), 1u);
  EXPECT_EQ(UIShopPopup::SelectedBagCategory, 2);
  // The log entry carries the bag id, so the missing sheet can be found.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "3150"));
  // An empty list: the empty reward, the category left alone.
  EXPECT_EQ(GenericPrizeHandler::HandlePrizes(Record(user_info_update::Product, 1, 3150), nullptr, reward, Paid("bag:3")), PrizeType::bag);
  // The same optional is passed again, so this also shows that the earlier reward is replaced
  // rather than kept.
  EXPECT_FALSE(reward->IsTimed);
  EXPECT_TRUE(reward->products.empty());
}

TEST_F(GenericPrizeHandlerTest, CurrencyRecordsChangeOnlyTheCurrency) {
  player->userData.softCurrency = 0;
  std::optional<TimedBagReward> reward;
  // The record names the ball's cards as its product, yet its type decides: 40 coins are paid and
  // no card is added.
  EXPECT_EQ(GenericPrizeHandler::HandlePrizes(Record(user_info_update::Coins, 40, 6003), nullptr, reward, Paid("coins:1")), PrizeType::coins);
  EXPECT_EQ(player->userData.softCurrency, 40u);
  EXPECT_EQ(Cards(5003), 0);
  EXPECT_FALSE(reward);
}

// Every entry point pays through the grant applier: a second answer with the
// same key changes nothing and is reported once.
TEST_F(GenericPrizeHandlerTest, EachPrizeIsPaidOnceUnderItsKey) {
  player->userData.softCurrency = 100;
  player->userData.hardCurrency = 10;
  const std::vector<protocol::item_won> bag = {Won(6003, 2), Won(8000, 500)};
  // The second round repeats each call with the same keys, as a repeated server answer would.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::optional<TimedBagReward> reward;
    GenericPrizeHandler::HandlePrizes(Record(user_info_update::Cash, 5), nullptr, reward, Paid("claim:1"));
    GenericPrizeHandler::GivePrize(6003, 1, Paid("card:1"));
    GenericPrizeHandler::SilentHandlePrizes({Record(user_info_update::Coins, 50, 8000)}, Paid("silent:1"));
    // The bag's own item list pays its coins here.
    GenericPrizeHandler::HandlePrizes(Record(user_info_update::Product, 1, 3000), &bag, reward, Paid("bag:1"));
    // An opened bag leaves currencies to its caller, who pays them in the same pay-out.
    GenericPrizeHandler::HandleOpenedBag(3000, {Won(6003, 4)}, Paid("piggy:1"),
                                         {GrantLine::Delta(GrantLine::Target::Coins, 7)});
    // The optional is new in each round, so the second round proves that a bag still builds its
    // reward when nothing is paid.
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->products.size(), 2u) << "shown either way";
  }
  // 10 + 5 cash, paid in the first round only; a second payment would make it 20.
  EXPECT_EQ(player->userData.hardCurrency, 15u);
  EXPECT_EQ(player->userData.softCurrency, 100u + 50 + 500 + 7);
  // One card from the single prize, two from the bag record and four from the opened bag, all for
  // the same ball.
  EXPECT_EQ(Cards(5003), 1 + 2 + 4);
  // Five keys in the order of the calls, each once, although ten calls were made.
  EXPECT_EQ(granted, (std::vector<std::string>{"claim:1", "card:1", "silent:1", "bag:1", "piggy:1"}));
}

}  // namespace
