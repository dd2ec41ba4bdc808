// Product ownership: the catalogue's id ranges, the session's product list,
// product updates from the server, items granted by passes and owned bags.

#include <gtest/gtest.h>

#include "app/ConfigurationSheetsBindings.h"
#include "app/ProfileBindings.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "persistence/PlayerData.h"
#include "protocol/session_state.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using Type = protocol::user_info_update;
using P = PlayerData;

// Checks each predicate at both ends of its range and one step outside, so a shifted bound or a
// wrong comparison fails with the name of its row. The probe with -1 covers the value used for ids
// that are not configured.
TEST(ProductIdRanges, EveryRangeHoldsBothEndsAndNothingBeyond) {
  struct Case {
    const char* name;
    // The predicates are static members, so a plain function pointer holds them. Its int32_t
    // parameter also picks the right overload of ProductIsKnockoutCupVipPass, which exists for
    // strings as well.
    bool (*test)(int32_t);
    int32_t first, last;
  };
  // Some ranges lie inside others: event tickets within event items, 15076 within the VIP passes,
  // 50013 within the tickets. Code that branches on these predicates therefore depends on the
  // order in which it asks them.
  const Case cases[] = {
      {"customisation", &P::ProductIsCustomizationItem, 0, 2999},
      {"ball", &P::ProductIsBall, 5000, 5999},
      {"ball cards", &P::ProductIsBallQuantity, 6000, 6999},
      {"skill", &P::ProductIsSkill, 9000, 9499},
      {"skill cards", &P::ProductIsSkillQuantity, 9500, 9999},
      {"season badge", &P::ProductIsSeasonPassBadge, 10000, 14999},
      {"vip pass", &P::ProductIsVipPass, 15000, 19999},
      {"cross promo", &P::ProductIsCrossPromoPlaceholder, 20001, 20500},
      {"sticker", &P::ProductIsSticker, 25000, 29999},
      {"ball customisation", &P::ProductIsBallCustomization, 30000, 32000},
      {"emote", &P::ProductIsEmote, 35000, 39999},
      {"promotion item", &P::ProductIsPomItem, 40000, 49999},
      {"event item", &P::ProductIsSpecialEventItem, 50000, 59999},
      {"event ticket", &P::ProductIsSpecialEventTicket, 50000, 50999},
      {"promotion", &P::ProductIsPromotion, 60000, 61999},
      {"random placeholder", &P::ProductIsRandomPlaceholder, 70000, 70099},
      {"cup item", &P::ProductIsCupItem, 5000001, 5099999},
      {"coins", &P::ProductIsSoftCurrency, 8000, 8000},
      {"cash", &P::ProductIsHardCurrency, 8001, 8001},
      {"daily spin", &P::ProductIsDailySpin, 99990, 99990},
      {"premium lucky shot", &P::ProductIsPremiumLuckyShot, 99991, 99991},
      {"knockout vip pass", &P::ProductIsKnockoutCupVipPass, 15076, 15076},
      {"knockout ticket", &P::ProductIsKnockoutCupTicket, 50013, 50013},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.test(c.first)) << c.name;
    EXPECT_TRUE(c.test(c.last)) << c.name;
    EXPECT_FALSE(c.test(c.first - 1)) << c.name;
    EXPECT_FALSE(c.test(c.last + 1)) << c.name;
    EXPECT_FALSE(c.test(-1)) << c.name;
  }
  // Bags are two ranges with a gap.
  for (int32_t id : {3000, 3002, 3100, 3200}) EXPECT_TRUE(P::ProductIsBag(id)) << id;
  // The misses are the direct neighbours of both ranges; 2999 is the last customisation id, so it
  // also shows that the two kinds do not overlap.
  for (int32_t id : {2999, 3003, 3099, 3201, -1}) EXPECT_FALSE(P::ProductIsBag(id)) << id;
  // The string overload compares catalogue ids, and a shared beginning is not enough.
  EXPECT_TRUE(P::ProductIsKnockoutCupVipPass("vip_pass_kc"));
  EXPECT_FALSE(P::ProductIsKnockoutCupVipPass("vip_pass"));
  // Unconfigured ticket and piggy-bank ids match nothing, not even -1.
  EXPECT_FALSE(P::ProductIsTrickshotTicket(-1));
  EXPECT_FALSE(P::ProductIsPiggyBank(-1));
}

// The profile with a configuration of one bag product, two skills and two balls.
class ProductOwnershipTest : public config_test::SheetsFixture {
 protected:
  // Builds the world from the bottom up: bindings first, then the parsed sheets, the skills and
  // balls, and last the two managers that the tests talk to. PlayerData reaches skills, balls and
  // the catalogue only through the hooks, so without the bindings most updates would be skipped.
  void SetUp() override {
    SheetsFixture::SetUp();
    // The parsed balls reach the balls manager as the client binds it.
    freekick::app::BindConfigurationHandOffs();
    freekick::app::UnwiredList waiting;
    freekick::app::BindProfileServices(waiting);
    // The textual ids are what a server update may name, and productId is the number the product
    // is owned under: vip_pass_gold becomes 15010.
    Load(R"({"purchasesList": [
               {"id": "bag_vip", "productId": 3002, "amount": 1, "price": 80, "currency": "cash", "productType": "type_bag"},
               {"id": "vip_pass_gold", "productId": 15010, "amount": 1, "price": 80, "currency": "cash", "productType": "type_pass"},
               {"id": "event_ticket_3", "productId": 50003, "amount": 1, "price": 5, "currency": "cash", "productType": "type_ticket"}],
             "productsPlaceholders": [], "purchasesOtherList": [], "purchasesExtraProducts": [], "priceMatrix": []})");
    manager->ParseOtherProductsList();
    manager->ParsePriceMatrix();
    manager->ParseProductsList();
    manager->ParseExtraProductslList();
    // Skills are set directly, with card ids 500 above the skill ids, so cards 9501 belong to
    // skill 9001.
    manager->skillList = {Skill(9001, 9501), Skill(9002, 9502)};
    for (int32_t ball : {5001, 5002}) {
      auto data = std::make_shared<BallJsonData>();
      data->id = ball;
      // Card ids lie 1000 above the ball ids: 5001 has cards 6001, and 5002 has 6002.
      data->QuantityId = ball + 1000;
      manager->ballsJsonsDictionary[ball] = data;
    }
    // Created only after the dictionary above is filled, so the two balls are already there when
    // the manager starts.
    balls = CreateWith<BallsManager>("balls");
    player = CreateWith<PlayerData>("player");
  }
  // A skill with four levels.
  static std::shared_ptr<Rerora::Skill> Skill(int32_t id, int32_t cards) {
    // The four comma-separated values are what gives the skill its four levels, the limit that the
    // session test runs into with 12.
    auto data = std::make_shared<Rerora::SkillData>(id, Rerora::SkillTypes::POWER, "10,20,30,40", "icon", "title", "desc",
                                                    engine::Color{}, std::make_shared<OtherProductData>());
    data->QuantityId = cards;
    return std::make_shared<Rerora::Skill>(data, 0, 1);
  }
  // Keeps the order and the duplicates of the given pairs, since the tests depend on which of two
  // entries for one id wins.
  static protocol::session_state Session(std::initializer_list<std::pair<int32_t, int32_t>> products) {
    protocol::session_state session;
    for (const auto& [id, quantity] : products) {
      protocol::product_info* p = session.add_products();
      p->set_id(id);
      p->set_quantity(quantity);
    }
    return session;
  }
  // Reads from the skills manager itself, so a check through it shows that the player's update
  // went through the hook.
  Rerora::Skill* SkillOf(int32_t id) { return Rerora::SkillsManager::Instance().GetSkill(id); }

  BallsManager* balls = nullptr;
  PlayerData* player = nullptr;
};

// Feeds one list that mixes ordinary entries with duplicates, levels out of range and unknown ids.
// The checks show that duplicates are not treated alike: for products and bags the first entry
// counts, for cards the last.
TEST_F(ProductOwnershipTest, TheSessionListFillsOwnershipSkillsBallsAndCounts) {
  player->InitializeAllProducts(Session({{120, 1},        // customisation item
                                         {120, 9},        // a second record of it: the first wins
                                         {9001, 0},       // skill level 0: level 1
                                         {9501, 3},       // its cards
                                         {9501, 7},       // the last entry of the cards wins
                                         {9002, 12},      // above the highest level
                                         {5001, 2},       // ball level 2
                                         {6001, 11},      // its cards
                                         {3002, 1},       // a bag
                                         {3002, 4},       // listed twice: the first wins
                                         {99990, 3},      // daily spins
                                         {99991, 2},      // premium lucky shots
                                         {9003, 2},       // a skill the configuration does not have
                                         {5999, 1}}));    // a ball the balls manager does not know
  EXPECT_EQ(player->GetProductInfo(120)->quantity, 1);
  EXPECT_FALSE(player->GetProductInfo(120)->isNew);
  // The listed level 0 is raised to 1, the lowest a skill can have.
  EXPECT_EQ(SkillOf(9001)->Level, 1);
  EXPECT_EQ(SkillOf(9001)->Quantity, 7);
  // The listed level 12 is cut to 4, the highest level of the fixture's skills.
  EXPECT_EQ(SkillOf(9002)->Level, 4);
  EXPECT_EQ(SkillOf(9002)->Quantity, 0);  // no entry for its cards
  EXPECT_EQ(balls->GetBall(5001)->level, 2);
  // Level and cards come from two entries, 5001 with 2 and 6001 with 11; different numbers would
  // expose the two being swapped on the way to the manager.
  EXPECT_EQ(balls->GetBall(5001)->Quantity, 11);
  EXPECT_EQ(player->GetBagsInfo(3002)->quantity, 1);
  EXPECT_EQ(player->bagsOwned.size(), 1u);
  EXPECT_EQ(player->GetDailySpinLeft(), 3);
  EXPECT_EQ(player->GetPremiumLuckyShotOwned(), 2);
  // Skills, balls, cards, spins and bags are not kept as products.
  for (int32_t id : {9001, 9501, 5001, 6001, 3002, 99990, 9003, 5999}) EXPECT_FALSE(player->OwnProduct(id)) << id;
  // Unknown ids must leave a warning that names them, as nothing else shows that an entry was
  // skipped.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "skill 9003"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "ball 5999"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "bag 3002 twice"));

  // A new session starts over.
  player->InitializeAllProducts(Session({}));
  EXPECT_TRUE(player->productsOwned.empty());
  EXPECT_TRUE(player->bagsOwned.empty());
  EXPECT_EQ(player->GetDailySpinLeft(), 0);
}

// Starts from a session with one skill, one ball, a promotion item and a customisation item, then
// sends updates that meet each of them as already owned, plus some for ids not owned yet.
TEST_F(ProductOwnershipTest, ProductUpdatesFollowTheKindOfTheId) {
  player->InitializeAllProducts(Session({{9001, 1}, {5001, 1}, {41000, 2}, {130, 1}}));
  // Cards add up.
  player->UpdateProduct("9501", Type::Product, 4);
  player->UpdateProduct("9501", Type::Product, 4);
  // The session has no entry for 9501, so the cards start at 0 and the two updates of 4 add up to
  // 8.
  EXPECT_EQ(SkillOf(9001)->Quantity, 8);
  player->UpdateProduct("6001", Type::Product, 5);
  EXPECT_EQ(balls->GetBall(5001)->Quantity, 5);
  // A new item is new; an owned promotion item takes the amount; other owned items keep theirs.
  player->UpdateProduct("140", Type::Product, 1);
  // Item 140 was not in the session, so this update creates its record, and only records created
  // by an update are marked new.
  EXPECT_TRUE(player->GetProductInfo(140)->isNew);
  player->UpdateProduct("41000", Type::Product, 9);
  EXPECT_EQ(player->GetProductInfo(41000)->quantity, 9);
  player->UpdateProduct("130", Type::Product, 9);
  // 130 is a customisation item, a kind whose quantity stays fixed once owned, so the 9 is
  // ignored.
  EXPECT_EQ(player->GetProductInfo(130)->quantity, 1);
  // Catalogue products: a VIP pass ends at the amount, a first event ticket at 1.
  player->UpdateProduct("vip_pass_gold", Type::Product, 6);
  // A catalogued VIP pass is first added at 1 and then set to the amount within the same update.
  EXPECT_EQ(player->GetProductInfo(15010)->quantity, 6);
  player->UpdateProduct("event_ticket_3", Type::Product, 6);
  // The ticket is handled once per update: the first only adds it at 1, and the second, finding it
  // owned, stores the 6.
  EXPECT_EQ(player->GetProductInfo(50003)->quantity, 1);
  EXPECT_TRUE(player->GetProductInfo(50003)->isNew);
  player->UpdateProduct("event_ticket_3", Type::Product, 6);
  EXPECT_EQ(player->GetProductInfo(50003)->quantity, 6);
}

// Every product update of a ball trail or goal effect is reported first, as
// acquired; other kinds and other ids are not.
TEST_F(ProductOwnershipTest, BallCosmeticProductUpdatesAreReported) {
  player->InitializeAllProducts(Session({}));
  std::vector<int32_t> acquired;
  // The callback is static and holds a reference to a local vector, so it has to be unset before
  // the test returns.
  PlayerData::onBallCustomizationAcquired = [&acquired](int32_t id) { acquired.push_back(id); };
  player->UpdateProduct("30000", Type::Product, 1);
  player->UpdateProduct("32000", Type::Product, 1);
  // 32001 and 29999 lie one step outside the range on either side; the Coins update and the
  // textual id after them are refused for their type and their form.
  player->UpdateProduct("32001", Type::Product, 1);
  player->UpdateProduct("29999", Type::Product, 1);
  player->UpdateProduct("30001", Type::Coins, 10);
  player->UpdateProduct("trail", Type::Product, 1);
  // A granted item takes the same path as a server update, so it is reported too, and the check
  // below shows it is owned as well.
  player->OnNewItemReceived(30005, 1, false);
  EXPECT_EQ(acquired, (std::vector<int32_t>{30000, 32000, 30005}));
  EXPECT_TRUE(player->OwnProduct(30005));
  PlayerData::onBallCustomizationAcquired = nullptr;
}

// Sends ids that cannot be applied and expects a warning and unchanged ownership instead of a
// stray product record.
TEST_F(ProductOwnershipTest, UpdatesWithNothingBehindThemAreLoggedAndSkipped) {
  player->InitializeAllProducts(Session({}));
  const size_t before = player->productsOwned.size();
  // Each id fails for its own reason: trailing text, no text, a number beyond 32 bits, and cards
  // in the skill and ball ranges that belong to nothing configured.
  for (const char* id : {"12x", "", "99999999999", "9599", "6999"}) {
    player->UpdateProduct(id, Type::Product, 3);
  }
  EXPECT_EQ(player->productsOwned.size(), before);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "'12x'"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "skill cards 9599"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "ball cards 6999"));
  // Granted cards are looked up on a different path from server updates, so the unknown ball cards
  // 6500 and skill cards 9700 are tried there as well.
  player->OnNewItemReceived(6500, 2, false);
  player->OnNewItemReceived(9700, 2, false);
  EXPECT_EQ(player->productsOwned.size(), before);
}

// Grants one item of each kind and checks that it arrives at its own keeper: ball and skill cards
// at the managers, the emote among the products, the bag among the bags and the coins in the user
// data.
TEST_F(ProductOwnershipTest, PassItemsGoWhereTheirKindBelongs) {
  player->InitializeAllProducts(Session({{5001, 1}, {6001, 2}}));
  std::vector<int32_t> collected;
  PlayerData::onBallCollected = [&](int32_t ball) { collected.push_back(ball); };
  player->OnNewItemReceived(6001, 3, false);  // ball cards
  player->OnNewItemReceived(5001, 1, false);  // a ball: cards through its card id
  player->OnNewItemReceived(9502, 2, false);  // skill cards
  player->OnNewItemReceived(36000, 5, false);  // an emote
  player->OnNewItemReceived(3100, 7, false);   // a bag: one, whatever the quantity
  player->OnNewItemReceived(8000, 50, false);
  player->OnNewItemReceived(8001, 5, true);   // currencies skipped
  PlayerData::onBallCollected = nullptr;
  // 2 cards from the session, 3 granted as cards and 1 granted as the ball itself make 6.
  EXPECT_EQ(balls->GetBall(5001)->Quantity, 6);
  // The ball is reported once per grant, and by its own id even when the grant named its cards.
  EXPECT_EQ(collected, (std::vector<int32_t>{5001, 5001}));
  EXPECT_EQ(SkillOf(9002)->Quantity, 2);
  EXPECT_TRUE(player->OwnProduct(36000));
  EXPECT_EQ(player->GetBagsInfo(3100)->quantity, 1);
  // The 50 coins were granted with the skip flag off, while the cash carried the flag and left its
  // balance at 0.
  EXPECT_EQ(player->userData.softCurrency, 50u);
  EXPECT_EQ(player->userData.hardCurrency, 0u);
}

// Owns three bags and sends a list that leaves one out, changes one, repeats one unchanged and
// names one that is not owned.
TEST_F(ProductOwnershipTest, BagsFollowTheServersList) {
  player->UpdateBagsOwned(3000, 1);
  player->UpdateBagsOwned(3000, 2);
  player->UpdateBagsOwned(3001, 1);
  player->UpdateBagsOwned(3002, 1);
  // UpdateBagsOwned adds to what is there, so 1 and 2 make 3.
  EXPECT_EQ(player->GetBagsInfo(3000)->quantity, 3);
  protocol::product_info changed;
  changed.set_id(3001);
  changed.set_quantity(5);
  protocol::product_info same;
  same.set_id(3002);
  same.set_quantity(1);
  protocol::product_info notOwned;
  notOwned.set_id(3100);
  notOwned.set_quantity(1);
  // 3000 is missing from the list and goes, 3001 changes from 1 to 5, 3002 stays at 1, and 3100 is
  // not added, because this list never creates a bag.
  player->UpdateBags({changed, same, notOwned});
  EXPECT_FALSE(player->GetBagsInfo(3000).has_value());
  EXPECT_EQ(player->GetBagsInfo(3001)->quantity, 5);
  EXPECT_EQ(player->GetBagsInfo(3002)->quantity, 1);
  EXPECT_FALSE(player->GetBagsInfo(3100).has_value());
  // An empty list means that the player has no bags, not that there is nothing to update.
  player->UpdateBags({});
  EXPECT_TRUE(player->bagsOwned.empty());
}

// Follows one product down to nothing and beyond, then both counts, to show that neither a
// negative number nor an empty record is left behind.
TEST_F(ProductOwnershipTest, ConsumingAndCountsNeverGoBelowNothing) {
  player->AddProduct(41000, 2);
  player->ConsumeProduct(41000, 1);
  EXPECT_EQ(player->GetProductInfo(41000)->quantity, 1);
  // The second unit brings the quantity to 0, which erases the record, so OwnProduct turns false.
  player->ConsumeProduct(41000, 1);
  EXPECT_FALSE(player->OwnProduct(41000));
  player->ConsumeProduct(41000, 1);  // not owned: nothing
  EXPECT_FALSE(player->OwnProduct(41000));
  // An increase needs an existing record and must not bring the consumed product back.
  player->IncreaseProductQuantity(41000, 3);
  EXPECT_FALSE(player->OwnProduct(41000));

  player->SetDailySpinOwned(3);
  // 3 - 5 would be -2; the count stops at 0.
  player->UpdateDailySpinOwned(-5);
  EXPECT_EQ(player->GetDailySpinLeft(), 0);
  player->UpdateLuckyShotOwned(2);
  // The count starts at 0, so 2 and then -1 leave 1, which shows that a decrease is applied
  // exactly as long as the result stays above 0.
  player->UpdateLuckyShotOwned(-1);
  EXPECT_EQ(player->GetPremiumLuckyShotOwned(), 1);
}

}  // namespace
