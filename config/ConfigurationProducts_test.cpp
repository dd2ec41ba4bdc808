/*
 * Loads small JSON sheets into a ConfigurationManager, runs its parsers and checks what the
 * lookups return. Two helpers build the sheet text, and the fixture runs the product parsers in
 * one fixed sequence, so a test spells out only the cells it is about. Tests that depend on
 * outside state, such as the purchase history, test groups, balls or tier prices, set it up
 * through components and the AB test object. Shop sections are handled apart, as they are built in
 * a later pass.
 */
#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "economy/ZeviveDoVari.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using Type = protocol::user_info_update;

// The extra text goes after the default cells, so a key given again there, such as "amount": 50,
// is meant to replace the default. It has to begin with a comma.
std::string Product(const std::string& id, int32_t productId, const std::string& extra = "") {
  return R"({"id": ")" + id + R"(", "productId": )" + std::to_string(productId) +
         R"(, "amount": 1, "price": 10, "currency": "coins", "productType": "type_bag")" + extra + "}";
}

// The sheets a product parse needs, with these products.
std::string Catalogue(const std::string& products, const std::string& more = "") {
  // The lists default to empty because the parsers throw when one of these sheets is missing.
  // Sheets in the second argument follow them and take over from an empty default of the same
  // name.
  return R"({"purchasesList": [)" + products + R"(], "productsPlaceholders": [], "purchasesOtherList": [],
             "purchasesExtraProducts": [], "priceMatrix": [])" + more + "}";
}

class ProductsTest : public config_test::HandOffSheetsFixture {
 protected:
  // Leaves out UpdateProductsListShopSection and ParseShopSections, so after this call products
  // have only the section written in their row.
  void ParseAll() {
    manager->ParseOtherProductsList();
    manager->ParsePriceMatrix();
    manager->ParseProductsList();
    manager->ParseProductsPlaceholder();
    manager->ParseExtraProductslList();
    manager->ParseIncrementalPrices();
  }
};

TEST_F(ProductsTest, TheNumericLookupPrefersAProductThatIsNoABCopy) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    const char* expected;
  };
  const Case cases[] = {
      {"copy first", {"bag_abtest", "bag"}, "bag"},
      {"copy last", {"bag", "bag_abtest"}, "bag"},
      {"both copies", {"a_abtest", "b_abtest"}, "a_abtest"},
      {"no copy", {"a", "b"}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both products share the number 3001, which the catalogue accepts since their text ids
    // differ. Loading again for each case also relies on the parser clearing the products of the
    // case before.
    Load(Catalogue(Product(c.ids[0], 3001) + "," + Product(c.ids[1], 3001)));
    ParseAll();
    ASSERT_NE(manager->GetProductInfo(3001), nullptr);
    EXPECT_EQ(manager->GetProductInfo(3001)->id, c.expected);
  }
  EXPECT_EQ(manager->GetProductInfo(4242), nullptr);
}

TEST_F(ProductsTest, IncrementalPricesByPurchaseCount) {
  auto* player = CreateObject("player")->AddComponent<PlayerData>();
  // Product 3003 gets usable brackets at 0, 3 and 10. The rows at 20 and 30 must be skipped, one
  // for its test name and one for its plain price; if the row at 20 were kept, a count of 40 would
  // cost 999 instead of 300.
  Load(Catalogue(Product("bag_common", 3000, R"(, "previousPrice": "none")") + "," + Product("bag_common_promo", 3003),
                 R"(, "incrementalPrices": [
      {"productId": 3003, "bracket": 0, "price": {"name": "x_incremental_price-bag_common", "a": 100, "b": 90},
       "previousPrice": {"name": "x_incremental_price-bag_common", "a": 120}, "freePercentage": 15},
      {"productId": 3003, "bracket": 3, "price": {"name": "x_incremental_price-bag_common", "a": 200}},
      {"productId": 3003, "bracket": 10, "currency": "cash", "price": {"name": "x_incremental_price-bag_common", "a": 300}},
      {"productId": 3003, "bracket": 20, "price": {"name": "another_test", "a": 999}},
      {"productId": 3003, "bracket": 30, "price": 5},
      {"productId": 3000, "bracket": 5, "price": {"name": "x_incremental_price-bag_common", "a": 77}}])"));
  ParseAll();
  EXPECT_EQ(manager->GetProductInfo("bag_common")->previousPrice, 0);
  // Without a bag price group nothing changes.
  EXPECT_EQ(manager->GetProductInfo("bag_common_promo")->price, 10);
  ConfigurationManager::IncrementalPriceData data;
  EXPECT_FALSE(manager->GetIncrementalPriceData(3003, 0, data));

  // The group is set after the parse and takes effect at once, since the prices of all groups are
  // already stored.
  ReroraABTests::Instance()->SetBagPriceGroup("bag_common", "a");
  struct Case {
    int32_t bought3000, bought3003;
    int32_t price;
  };
  // The sums sit on both sides of each bracket start: 2 stays at 100, 3 moves to 200, 9 stays at
  // 200 and 10 moves to 300. The purchases are split over both ids to show that they are added up.
  for (const Case& c : {Case{0, 0, 100}, Case{1, 1, 100}, Case{2, 1, 200}, Case{5, 4, 200}, Case{6, 4, 300}, Case{40, 0, 300}}) {
    SCOPED_TRACE(c.bought3000 + c.bought3003);
    player->userData.purchaseHistory = {{3000, c.bought3000}, {3003, c.bought3003}};
    EXPECT_EQ(manager->GetIncrementalPriceBracketValue(3003), static_cast<uint32_t>(c.bought3000 + c.bought3003));
    auto product = manager->GetProductInfo("bag_common_promo");
    EXPECT_EQ(product->price, c.price);
    EXPECT_EQ(manager->productsDictionary.Find("bag_common_promo")->get()->price, 10);  // the stored record stays
  }
  // An empty history gives a count of 0, needed for the last check: the only bracket of 3000
  // starts at 5 and must still apply.
  player->userData.purchaseHistory = {};
  ASSERT_TRUE(manager->GetIncrementalPriceData(3003, 0, data));
  EXPECT_EQ(data.previousPrice, 120u);
  EXPECT_EQ(data.freePercentage, 15u);
  // The count is passed in directly, so the history plays no part. 12 lies past the last start,
  // 10, and selects that record, whose currency is "cash".
  ASSERT_TRUE(manager->GetIncrementalPriceData(3003, 12, data));
  EXPECT_EQ(data.currency, CostData::CurrencyType::HardCurrency);
  // A single bracket applies to every count, 0 included.
  EXPECT_EQ(manager->GetProductInfo(3000)->price, 77);
}

TEST_F(ProductsTest, PackGrantsAndTheBallOfItsCards) {
  // The pack's own product is of type cash, so its 50 arrive as currency with id 0 and 20001
  // appears in no grant.
  Load(Catalogue(Product("pack", 20001, R"(, "amount": 50, "productType": "type_cash")"),
                 R"(, "purchasesExtraProducts": [{"id": "pack", "numberOfProducts": 2, "bundleProductID1": "coins",
       "bundleProductAmount1": 500, "bundleProductID2": "6001", "bundleProductAmount2": 10}])"));
  manager->latestConfiguration.Set("purchasesOtherList", QRT::JSON::Json::Deserialize("[]"));
  ParseAll();
  auto grants = [&] {
    std::vector<std::tuple<int32_t, int32_t, Type::type_enum>> out;
    for (const auto& g : manager->GetPromoPackItem("pack")) out.emplace_back(g.product_id(), g.delta_amount(), g.type());
    return out;
  };
  using G = std::vector<std::tuple<int32_t, int32_t, Type::type_enum>>;
  EXPECT_EQ(grants(), (G{{0, 500, Type::Coins}, {6001, 10, Type::Product}, {0, 50, Type::Cash}}));

  auto ball = std::make_shared<BallJsonData>();
  ball->id = 5003;
  ball->QuantityId = 6001;
  // Card 6001 now belongs to a ball the player does not have. The same call then ends with one
  // extra grant for ball 5003, and no new parse is needed.
  CreateObject("balls")->AddComponent<BallsManager>()->initialize({{5003, ball}});
  EXPECT_EQ(grants(), (G{{0, 500, Type::Coins}, {6001, 10, Type::Product}, {0, 50, Type::Cash}, {5003, 1, Type::Product}}));
  EXPECT_THROW(manager->GetPromoPackItem("nothing"), ConfigurationFormatError);
}

TEST_F(ProductsTest, ShopSectionsAfterTheABPass) {
  ClientVersionId(41);
  // Product a names its section directly, b names one that does not exist, and c gets "bags" only
  // through the layout test. Section "old" ends at client 40 and is dropped for client 41.
  Load(Catalogue(Product("a", 1, R"(, "shopSection": "bags")") + "," + Product("b", 2, R"(, "shopSection": "gone")") + "," +
                     Product("c", 3, R"(, "abTestedShopSection": {"name": "layout", "default": "", "b": "bags"})"),
                 R"(, "shopSections": [{"id": 1, "sectionID": "bags", "sectionName": "shop_bags"},
                                       {"id": 2, "sectionID": "old", "maxClientVersion": 40}], "bagsList": [], "socialConfig": [])"));
  ParseAll();
  // No section list exists until the AB pass, which is different from an empty list, and an index
  // lookup has to cope with that.
  EXPECT_FALSE(manager->GetAllShopSections().has_value());
  EXPECT_EQ(manager->GetShopSection(0), nullptr);
  // The group must be chosen before the pass, because c's section is resolved and its product
  // attached during it.
  Groups({{"layout", "b"}});
  manager->ParseABTestedTabs();
  ASSERT_TRUE(manager->GetAllShopSections().has_value());
  ASSERT_EQ(manager->GetAllShopSections()->size(), 1u);
  const auto& bags = manager->GetShopSection(0);
  EXPECT_FLOAT_EQ(bags->forceSize, 400.0f);
  // Product b is missing from the shop without causing an error, and c comes after a as in the
  // sheet.
  ASSERT_EQ(bags->purchases.size(), 2u);
  EXPECT_EQ(bags->purchases[0]->id, "a");
  EXPECT_EQ(bags->purchases[1]->id, "c");
  EXPECT_EQ(manager->GetShopSection(1), nullptr);
  EXPECT_EQ(manager->GetShopSection(-1), nullptr);
  EXPECT_GT(Warnings("shop section -1"), 0u);
}

TEST_F(ProductsTest, CatalogueFaultsFailTheParse) {
  const std::pair<const char*, std::string> broken[] = {
      {"a repeated id", Catalogue(Product("a", 1) + "," + Product("a", 2))},
      {"a price that is no number", Catalogue(Product("a", 1, R"(, "price": "cheap")"))},
      {"an unknown placeholder kind", Catalogue("", R"(, "productsPlaceholders": [{"id": 1, "type": "hat"}])")},
  };
  for (const auto& [what, sheets] : broken) {
    SCOPED_TRACE(what);
    Load(sheets);
    EXPECT_THROW(ParseAll(), ConfigurationFormatError);
  }
  // With only the purchases sheet present, ParseAll already fails in its first step, which
  // requires purchasesOtherList.
  Load(R"({"purchasesList": []})");
  EXPECT_THROW(ParseAll(), ConfigurationFormatError);  // required sheets missing
}

TEST_F(ProductsTest, OtherProductsPlaceholdersAndThePriceMatrix) {
  // The component has to exist before ParseAll, as tier prices are handed over during the parse
  // and not stored in the manager.
  auto* purchases = CreateObject("purchases")->AddComponent<ZeviveDoVari>();
  Load(Catalogue(Product("x", 1, R"(, "purchaseType": "inapp_purchase")") + "," + Product("y", 2),
                 R"(, "purchasesOtherList": [{"id": 101, "productId": 5001, "priceList": "100,200", "currencyList": "coins,cash"},
                                           {"id": 102, "productId": 5001}],
             "productsPlaceholders": [{"id": 60001, "type": "ball", "filter": "vip"}, {"id": 60002}],
             "priceMatrix": [{"tier": 1, "trackablePrice": 0.99}, {"tier": 1, "trackablePrice": 1.49}])"));
  ParseAll();
  EXPECT_EQ(manager->GetOtherProductInfoByProductId(5001)->id, 101);  // the first row of a product id
  EXPECT_EQ(manager->GetOtherProductInfo(101)->currencyList, (std::vector<std::string>{"coins", "cash"}));
  EXPECT_TRUE(manager->GetOtherProductInfo(102)->priceList.empty());
  EXPECT_THROW(manager->GetOtherProductInfo(999), ConfigurationFormatError);
  EXPECT_EQ(manager->GetProductPlaceholderInfo(60001)->filter, FakeProductData::FakeProductFilter::vip);
  EXPECT_EQ(manager->GetProductPlaceholderInfo(60002)->type, FakeProductData::FakeProductType::item);
  // Tier 1 is listed twice, and the later row's price is the one that remains.
  EXPECT_FLOAT_EQ(purchases->TrackablePrice(1).value_or(0), 1.49f);
  EXPECT_EQ(manager->GetAllInappProductIds(), (std::vector<std::string>{"x"}));
  EXPECT_EQ(manager->GetProductCost("y").cost, 10);
  EXPECT_THROW(manager->GetProductCost("z"), ConfigurationFormatError);
}

}  // namespace
