/*
 * Feeds the deals manager hand-built server messages and checks the offers, counts, balance and
 * toasts that follow. Tests install a status made of cards where they need offers, bind the static
 * hooks they rely on, then call the manager as the server, the store or the player would. Purchase
 * answers are passed in directly, so a refusal, a repeat or a late arrival happens exactly where
 * the test puts it.
 */
#include "economy/CorvellDailyDealsManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "testing/EngineFixture.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"

namespace corvell_deals_test {

using Card = protocol::shop_deal_card;

// Costs run by purchase step: {100, 200} asks 100 for the first purchase and 200 for the second.
// With remaining equal to max nothing has been bought yet. The card holds one item, 8000 with
// quantity 5000; a test that cares about the id replaces it with set_items(0, ...).
Card MakeCard(const std::string& id, Card::box_enum box, std::vector<std::string> currencies, std::vector<int32_t> costs,
              int32_t remaining = 3, int32_t max = 3) {
  Card card;
  card.set_id(id);
  card.set_box_type(box);
  for (const std::string& c : currencies) card.add_currencies(c);
  for (int32_t c : costs) card.add_costs(c);
  card.add_items(8000);
  card.add_quantities(5000);
  card.set_remaining(remaining);
  card.set_max_buyable(max);
  return card;
}

// Googletest builds a new fixture object for each test, and SetUp creates the player and the
// manager anew, so offers and counts do not carry over. The hooks are static and belong to no
// single manager, so a test that depends on one binds it itself.
class CorvellDailyDealsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    deals = CreateWith<CorvellDailyDealsManager>("deals");
    // The toast text is read through a static call; it is overwritten here so that a message from
    // elsewhere cannot satisfy an expectation.
    UIFeedbackNegativeMessage::Setup("");
  }
  // Uses the entry point of a real server message, so a second Install within a test replaces the
  // offers of the first.
  void Install(const std::vector<Card>& cards) {
    protocol::shop_deal_status status;
    status.set_seconds_remaining(600);
    status.set_creation_timestamp(-5);
    for (const Card& c : cards) *status.add_cards() = c;
    deals->ReceivedDataFromServer(&status);
  }
  PlayerData* player = nullptr;
  CorvellDailyDealsManager* deals = nullptr;
};

TEST_F(CorvellDailyDealsTest, StatusCardsBecomeOffersByIdCurrencyAndBox) {
  // The card with the id "none" is dropped, which leaves 4 offers from 5 cards. "deal_daily"
  // becomes SMALL although its box says Big, so the id outranks the box; a card with box None is
  // SMALL too. The currency "deal_pack_1" is neither coin nor cash and makes its card a store deal
  // under that product id.
  Install({MakeCard("none", Card::Big, {"coin"}, {1}),
           MakeCard("deal_daily", Card::Big, {"coin"}, {100}),
           MakeCard("store", Card::Small, {"deal_pack_1"}, {}),
           MakeCard("mixed", Card::Big, {"coin", "cash"}, {100, 20, 30}, 3, 3),
           MakeCard("plain", Card::None, {"cash"}, {10}, 1, 3)});
  ASSERT_EQ(deals->GetThisDealNumberOfCards(), 4);
  EXPECT_EQ(deals->GetCurrentOfferById("none"), nullptr);
  EXPECT_EQ(deals->GetDealsGenerationTimestamp(), -5);

  struct Row {
    const char* id;
    DailyDeals::DailyDealType type;
    bool store;
    std::string storeId;
  };
  for (const Row& row : {Row{"deal_daily", DailyDeals::DailyDealType::SMALL, false, ""},
                         Row{"store", DailyDeals::DailyDealType::MEDIUM, true, "deal_pack_1"},
                         Row{"mixed", DailyDeals::DailyDealType::BIG, false, ""},
                         Row{"plain", DailyDeals::DailyDealType::SMALL, false, ""}}) {
    SCOPED_TRACE(row.id);
    const auto offer = deals->GetCurrentOfferById(row.id);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->offerData->OfferType, row.type);
    EXPECT_EQ(offer->offerData->IsInappPurchase, row.store);
    EXPECT_EQ(offer->offerData->InappPurchaseId, row.storeId);
    // quantity is what was bought before this status: 3 - 1 = 2 for "plain", 3 - 3 = 0 for the
    // others.
    EXPECT_EQ(offer->offerData->quantity, offer->offerData->max_buyable - offer->offerData->remaining);
    ASSERT_EQ(offer->offerData->items.size(), 1u);
    EXPECT_EQ(offer->offerData->items[0].productQuantity, 5000);
  }
  // Coin first, cash on every later step.
  const auto mixed = deals->GetCurrentOfferById("mixed");
  // Nothing of "mixed" is bought yet, so its first step applies. "plain" is already at its third
  // step with a single cost, and that cost still holds.
  EXPECT_EQ(mixed->GetCurrency(), "coin");
  // Remaining 1 of 3: the third step.
  EXPECT_EQ(deals->GetCurrentOfferById("plain")->GetPrice(), 10);
  EXPECT_TRUE(deals->AreOffersAvaiableAndBuyable());
}

TEST_F(CorvellDailyDealsTest, AnAbsentStatusEmptiesTheOffersWithoutTellingAnyone) {
  // Two offers go in first, so a count of zero afterwards proves a removal.
  Install({MakeCard("a", Card::Big, {"coin"}, {100}), MakeCard("b", Card::Big, {"coin"}, {100})});
  deals->ReceivedDataFromServer(nullptr);
  EXPECT_EQ(deals->GetThisDealNumberOfCards(), 0);
  EXPECT_FALSE(deals->AreOffersAvaiableAndBuyable());
}

TEST_F(CorvellDailyDealsTest, OnlyTheDailyBallDealOrSoldOutOffersAreNotBuyable) {
  // "deal_daily" still has 3 of 3 left and does not count, while "sold" has none left. One other
  // offer with something left, "open" with 1 of 3, is enough to turn the result.
  Install({MakeCard("deal_daily", Card::Big, {"coin"}, {100}), MakeCard("sold", Card::Big, {"coin"}, {100}, 0, 3)});
  EXPECT_FALSE(deals->AreOffersAvaiableAndBuyable());
  Install({MakeCard("deal_daily", Card::Big, {"coin"}, {100}), MakeCard("sold", Card::Big, {"coin"}, {100}, 0, 3),
           MakeCard("open", Card::Small, {"coin"}, {100}, 1, 3)});
  EXPECT_TRUE(deals->AreOffersAvaiableAndBuyable());
}

TEST_F(CorvellDailyDealsTest, ARefusedAnswerChangesNeitherCountNorBalance) {
  Install({MakeCard("a", Card::Big, {"coin"}, {100, 200})});
  player->userData.softCurrency = 1000;
  // The refused answer carries a balance all the same: its 6000 must not reach the account.
  protocol::user_info_update coins;
  coins.set_type(protocol::user_info_update::Coins);
  coins.set_product_id(PlayerData::SOFT_CURRENCY_PRODUCT_ID);
  coins.set_delta_amount(5000);
  coins.set_final_amount(6000);
  int32_t heard = 0;
  deals->OnDealBought.Subscribe([&heard](const std::string&) { ++heard; });

  deals->OnPurchaseAnswer("a", false, {coins}, "deal:refused-1");
  EXPECT_EQ(deals->GetCurrentOfferById("a")->boughtInThisSession, 0);
  EXPECT_EQ(deals->GetCurrentOfferById("a")->GetPrice(), 100);
  EXPECT_EQ(player->userData.softCurrency, 1000u);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(UIFeedbackNegativeMessage::feedback(), "purchase_negative");

  // A success counts once and sets the balance the server sent; its repeat changes nothing.
  for (int i = 0; i < 2; ++i) deals->OnPurchaseAnswer("a", true, {coins}, "deal:refused-2");
  // One counted purchase moves the price from 100 to 200. A balance of 5900 would mean that the
  // price was also taken off the final amount, which the server had already settled.
  EXPECT_EQ(deals->GetCurrentOfferById("a")->GetPrice(), 200);
  EXPECT_EQ(deals->GetCurrentOfferById("a")->boughtInThisSession, 1);
  EXPECT_EQ(player->userData.softCurrency, 6000u);
  EXPECT_EQ(heard, 1);
}

TEST_F(CorvellDailyDealsTest, AStoreDealTheStoreDoesNotSellIsRefused) {
  Install({MakeCard("store", Card::Small, {"deal_pack_1"}, {})});
  int32_t started = 0;
  // Counts instead of opening a store, so started tells whether the purchase got past the
  // storeKnows check.
  CorvellDailyDealsManager::hooks().purchaseShopDeal = [&started](const std::string&, const std::string&) { ++started; };
  CorvellDailyDealsManager::hooks().storeKnows = [](const std::string&) { return false; };
  EXPECT_FALSE(deals->TryBuyDeal("store"));
  EXPECT_EQ(started, 0);
  EXPECT_EQ(UIFeedbackNegativeMessage::feedback(), "deal_not_available");
  EXPECT_EQ(deals->GetWaitingInAppDealId(), "");

  CorvellDailyDealsManager::hooks().storeKnows = [](const std::string& id) { return id == "deal_pack_1"; };
  EXPECT_TRUE(deals->TryBuyDeal("store"));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(deals->GetWaitingInAppDealId(), "store");
}

// The items of a store deal answered late, once another deal waits, are those
// of its own offer: worn as expected, not filed as random items of the other.
TEST_F(CorvellDailyDealsTest, AStoreDealsLateItemsAreMatchedToItsOwnOffer) {
  // The two deals hold different items, 1200 and 1300; with the same item a match against the
  // wrong offer would go unnoticed.
  Card first = MakeCard("store_a", Card::Small, {"deal_pack_1"}, {});
  first.set_items(0, 1200);
  Card second = MakeCard("store_b", Card::Small, {"deal_pack_2"}, {});
  second.set_items(0, 1300);
  Install({first, second});
  CorvellDailyDealsManager::hooks().purchaseShopDeal = [](const std::string&, const std::string&) {};
  CorvellDailyDealsManager::hooks().storeKnows = [](const std::string&) { return true; };
  std::vector<int32_t> worn;
  CorvellDailyDealsManager::hooks().equipItem = [&worn](int32_t id) {
    worn.push_back(id);
    return true;
  };
  ASSERT_TRUE(deals->TryBuyDeal("store_a"));
  ASSERT_TRUE(deals->TryBuyDeal("store_b"));  // store_a's purchase timed out meanwhile
  protocol::user_info_update item;
  item.set_type(protocol::user_info_update::Product);
  item.set_product_id(1200);
  item.set_delta_amount(1);
  item.set_final_amount(1);
  // "store_b" is the waiting deal by now, so the offer has to be found by the deal id passed in.
  deals->ProcessInAppResult("store_a", {item}, "deal:purchase:token-a");
  EXPECT_EQ(worn, std::vector<int32_t>{1200});
  // The late answer leaves the newer wait alone.
  EXPECT_EQ(deals->GetWaitingInAppDealId(), "store_b");
}

TEST_F(CorvellDailyDealsTest, ReceivedRandomItemsComeOutOncePerKindAndRarity) {
  FakeProductData vipBall;
  vipBall.type = FakeProductData::FakeProductType::ball;
  vipBall.filter = FakeProductData::FakeProductFilter::vip;
  deals->AddRandomItem(vipBall, 6001);
  deals->AddRandomItem(vipBall, 6002);
  FakeProductData other = vipBall;
  // The id is no part of the key: another id with the same type and filter still gets 6001, the
  // ball filed first.
  other.id = 70003;
  EXPECT_EQ(deals->GetReceivedItemFromRandom(other), 6001);
  EXPECT_EQ(deals->GetReceivedItemFromRandom(vipBall), 6002);
  EXPECT_EQ(deals->GetReceivedItemFromRandom(vipBall), -1);
}

TEST_F(CorvellDailyDealsTest, AnItemThatCannotBeWornSaysWhy) {
  struct Case {
    const char* name;
    bool kitWorn;
    const char* toast;
  };
  const Case cases[] = {{"no slot fits", false, "unequippable_on_character_toast"},
                        {"an official kit is worn", true, "unequippable_with_ok_toast"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card card = MakeCard("kit", Card::Small, {"coin"}, {100});
    card.set_items(0, 1200);
    Install({card});
    CorvellDailyDealsManager::hooks().equipItem = [](int32_t) { return false; };
    CorvellDailyDealsManager::hooks().itemBlockedByOfficialKit = [&c](int32_t id) { return c.kitWorn && id == 1200; };
    // Overwritten for each case, so the second cannot pass on the toast left by the first.
    UIFeedbackNegativeMessage::Setup("");
    protocol::user_info_update item;
    item.set_type(protocol::user_info_update::Product);
    item.set_product_id(1200);
    item.set_final_amount(1);
    // Called directly because only the display of a paid purchase is tested; price, count and key
    // play no part in it.
    deals->ProcessResult("kit", {item});
    EXPECT_EQ(UIFeedbackNegativeMessage::feedback(), c.toast);
  }
}

}  // namespace corvell_deals_test
