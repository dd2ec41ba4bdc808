/*
 * Checks how product records sort ids and currencies into kinds, and how they compare and copy.
 * The BagsProduct tests run on the engine fixture and replace the class's event ticket hook with
 * small lambdas; the other records are tested as plain values.
 */
#include <memory>
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "config/records/BagsProduct.h"
#include "config/records/CostData.h"
#include "config/records/FakeProductData.h"
#include "config/records/ProductExtraData.h"
#include "testing/EngineFixture.h"

namespace product_records_test {

using Type = BagsProduct::BagsProductType;

class BagsProductTest : public EngineFixture {};

TEST_F(BagsProductTest, KindsByIdAndTheEventTicket) {
  const struct {
    int32_t id;
    Type type;
  } cases[] = {{0, Type::customization},    {2999, Type::customization}, {30000, Type::ballCustomization},
               {35000, Type::emote},        {6000, Type::ball},          {9500, Type::skill},
               {8000, Type::softCurr},      {8001, Type::hardCurr},      {99990, Type::genericPrize},
               {99991, Type::genericPrize}, {70000, Type::none},         {-1, Type::none}};
  // The id is added to the message so that a failure names its row of the table.
  for (const auto& c : cases) EXPECT_EQ(BagsProduct(c.id, 1, 0).type, c.type) << c.id;
  // The running event's ticket wins over every range.
  BagsProduct::eventTicketProductId = [] { return std::optional<int32_t>(8000); };
  EXPECT_EQ(BagsProduct(8000, 1, 0).type, Type::eventTicket);
  // With no ticket from the hook, a newly built product with id 8000 gets its usual kind back.
  BagsProduct::eventTicketProductId = [] { return std::optional<int32_t>(); };
  EXPECT_EQ(BagsProduct(8000, 1, 0).type, Type::softCurr);
}

TEST_F(BagsProductTest, TheDuplicatesKindLeavesTheEntryAlone) {
  // The third argument is the duplicate's id. Asking for its kind must not overwrite the entry's
  // own, so type is still ball afterwards.
  BagsProduct emote(6001, 2, 35010);
  EXPECT_EQ(emote.GetDuplicateIdType(), Type::emote);
  EXPECT_EQ(emote.type, Type::ball);
  EXPECT_EQ(BagsProduct(6001, 1, 99990).GetDuplicateIdType(), Type::genericPrize);
  EXPECT_EQ(BagsProduct(6001, 1, 0).GetDuplicateIdType(), Type::none);
  // Zero and negative duplicate ids both give none.
  EXPECT_EQ(BagsProduct(6001, 1, -4).GetDuplicateIdType(), Type::none);
  BagsProduct::eventTicketProductId = [] { return std::optional<int32_t>(77777); };
  // 77777 counts as the event ticket only because the hook names it; the duplicate's kind asks the
  // hook as well.
  EXPECT_EQ(BagsProduct(6001, 1, 77777).GetDuplicateIdType(), Type::eventTicket);
  EXPECT_EQ(emote.ToString(), "ball: 6001 x 2 duplicate id 35010");
}

TEST(CostDataTest, CurrencyKinds) {
  EXPECT_EQ(CostData(10, "coins").currencyType(), CostData::CurrencyType::SoftCurrency);
  EXPECT_EQ(CostData(10, "cash").currencyType(), CostData::CurrencyType::HardCurrency);
  EXPECT_EQ(CostData(1, "").currencyType(), CostData::CurrencyType::Matrix);
  // A tier such as "2" is told by its currency text; the amount plays no part in the kind.
  EXPECT_EQ(CostData(2, "2").currencyType(), CostData::CurrencyType::Matrix);
}

TEST(FakeProductDataTest, PlaceholdersOfOneKindAndRarityKeyTheSameEntry) {
  FakeProductData a;
  a.id = 70001;
  a.type = FakeProductData::FakeProductType::ball;
  a.filter = FakeProductData::FakeProductFilter::vip;
  // The copy differs from a only in its id, and c below only in its filter, so each comparison
  // tests one field.
  FakeProductData b = a;
  b.id = 70002;
  FakeProductData c = a;
  c.filter = FakeProductData::FakeProductFilter::premium;
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a.Equals(c));
  // The hash is that of the type's name followed by the filter's, here "ball" and "vip", with the
  // id left out.
  EXPECT_EQ(a.GetHashCode(), std::hash<std::string>()("ballvip"));
  // As a map key, equal records must also hash alike. a and b therefore share one entry, counted
  // up to 2, while c gets its own, which makes two entries for three records.
  std::unordered_map<FakeProductData, int> given;
  ++given[a];
  ++given[b];
  ++given[c];
  EXPECT_EQ(given.size(), 2u);
  EXPECT_EQ(given[a], 2);
}

TEST(ProductExtraDataTest, CloneCopiesThePackAndCreatesTheTarget) {
  ProductExtraData pack;
  pack.ID = "pack_starter";
  pack.NumberOfProducts = 1;
  pack.ExtraProducts["8000"] = 500;
  // Left null on purpose, to take the path where Clone creates the target.
  std::shared_ptr<ProductExtraData> clone;
  pack.Clone(clone);
  // ASSERT ends the test here on null, before the lines below would dereference it.
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->ID, "pack_starter");
  EXPECT_EQ(clone->NumberOfProducts, 1);
  EXPECT_EQ(clone->ExtraProducts["8000"], 500);
}

}  // namespace product_records_test
