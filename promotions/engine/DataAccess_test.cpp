#include "promotions/engine/DataAccess.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "promotions/engine/PromoDelegates.h"
#include "testing/PromoTestSupport.h"

namespace promo_data_access_test {

using namespace Quillon::PromoSystem;

// Answers every method with whatever the test set last.
class ScriptedGame : public IDataAccessDelegate {
 public:
  std::string GetEnumType() override { return "TestMethods"; }
  std::any Execute(int32_t methodId, const std::vector<std::any>&) override {
    ++asked;
    lastMethod = methodId;
    return answer;
  }
  std::any answer;
  int asked = 0;
  int32_t lastMethod = -1;
};

DataNode Leaf(DataValue value, std::shared_ptr<UserPropertyInfo> test = nullptr) {
  DataNode node(std::move(value));
  node.UserPropertyInfo = std::move(test);
  return node;
}

// 1..5 -> A, 6..10 -> B, otherwise C.
std::shared_ptr<DataNode> LevelTree() {
  auto root = std::make_shared<DataNode>();
  root->MethodId = 4;
  root->Entries.push_back(Leaf(std::string("A"), std::make_shared<IntUserPropertyInfo>(1, 5)));
  root->Entries.push_back(Leaf(std::string("B"), std::make_shared<IntUserPropertyInfo>(6, 10)));
  root->Default = std::make_unique<DataNode>(std::string("C"));
  return root;
}

class DataAccessTest : public promo_test::PromoEngineFixture {
 protected:
  DataAccessTest() { dataAccessDelegate_ = game_; }
  std::shared_ptr<ScriptedGame> game_ = std::make_shared<ScriptedGame>();
};

TEST_F(DataAccessTest, IntegerBranchesWithInclusiveEndsAndDefault) {
  const auto tree = LevelTree();
  const struct {
    std::any answer;
    std::string expected;
  } cases[] = {{int32_t{7}, "B"}, {int32_t{11}, "C"}, {int32_t{5}, "A"}, {int32_t{1}, "A"},
               {int32_t{0}, "C"}, {int32_t{10}, "B"}, {std::any{}, "C"}};
  for (const auto& c : cases) {
    game_->answer = c.answer;
    EXPECT_EQ(std::get<std::string>(tree->Resolve()), c.expected);
  }
  EXPECT_EQ(game_->lastMethod, 4);
}

TEST_F(DataAccessTest, FloatsCompareAtTwoDecimals) {
  const FloatUserPropertyInfo range(0.11f, 0.12f);
  EXPECT_EQ(range.Check(0.125f), true);   // 12.5 goes to 12
  EXPECT_EQ(range.Check(0.375f), false);  // 37.5 goes to 38
  EXPECT_EQ(range.Check(0.11f), true);
  EXPECT_FALSE(range.Check(int32_t{0}).has_value());
}

TEST_F(DataAccessTest, DatesReadTheCalendarWhateverTheKind) {
  const DateTimeUserPropertyInfo day(1'700'000'000, 1'700'086'400);
  for (const auto kind : {platform::DateTimeKind::Utc, platform::DateTimeKind::Local, platform::DateTimeKind::Unspecified}) {
    EXPECT_EQ(day.Check(platform::DateTime(2023, 11, 14, 22, 13, 20, kind)), true);
    EXPECT_EQ(day.Check(platform::DateTime(2023, 11, 15, 22, 13, 20, kind)), true);
    EXPECT_EQ(day.Check(platform::DateTime(2023, 11, 15, 22, 13, 21, kind)), false);
    EXPECT_EQ(day.Check(platform::DateTime(2023, 11, 14, 22, 13, 19, kind)), false);
  }
}

TEST_F(DataAccessTest, StringsAndBoolsMatchExactly) {
  const StringUserPropertyInfo gold("Gold");
  EXPECT_EQ(gold.Check(std::string("Gold")), true);
  EXPECT_EQ(gold.Check(std::string("gold")), false);
  const BoolUserPropertyInfo payer(true);
  EXPECT_EQ(payer.Check(true), true);
  EXPECT_EQ(payer.Check(false), false);
  EXPECT_FALSE(payer.Check(std::string("true")).has_value());
}

TEST_F(DataAccessTest, AnswerOfWrongKindCountsAsNoMatch) {
  const auto tree = LevelTree();
  game_->answer = std::string("7");
  bool logged = false;
  EXPECT_EQ(std::get<std::string>(tree->Resolve(&logged)), "C");
  EXPECT_TRUE(logged);
  game_->answer = 3.5;  // a kind no tree carries
  EXPECT_EQ(std::get<std::string>(tree->Resolve(&logged)), "C");
}

TEST_F(DataAccessTest, FrozenAnswerHoldsUntilItsResetEvent) {
  auto tree = LevelTree();
  tree->PersistenceKey = "level";
  tree->PersistenceResetEvents = {"LEVEL_UP"};
  game_->answer = int32_t{3};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "A");
  game_->answer = int32_t{8};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "A");
  EXPECT_EQ(game_->asked, 1);
  PromoEventDispatcher::PublishPromoEvent("LEVEL_UP");
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "B");
}

TEST_F(DataAccessTest, FrozenTextsReadBack) {
  for (const DataValue& value : {DataValue(int32_t{-3}), DataValue(true), DataValue(0.25f), DataValue(std::string("x:y")),
                                 DataValue(platform::DateTime(2024, 1, 2, 3, 4, 5, platform::DateTimeKind::Utc))})
    EXPECT_EQ(FromFrozenText(FrozenText(value)).index(), value.index());
  for (const std::string bad : {"", "7", "i:", "i:7x", "i:99999999999", "b:yes", "q:1", "d:-5"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(FromFrozenText(bad))) << bad;
}

TEST_F(DataAccessTest, BindingWritesOnlyKnownPropertiesOfTheirKind) {
  auto config = promo_test::PromoEngineFixture::NewConfig("Bound");
  config->badgePriority = 1;
  auto priority = std::make_shared<DataNode>();
  priority->Entries.push_back(Leaf(int32_t{50}, std::make_shared<BoolUserPropertyInfo>(true)));
  priority->Default = std::make_unique<DataNode>(int32_t{5});
  DataAccess binding(config.get(), "OfferPriority", priority);
  game_->answer = true;
  EXPECT_TRUE(binding.Process());
  EXPECT_EQ(config->badgePriority, 50);

  DataAccess unknown(config.get(), "badgePriority", priority);  // not a bindable name
  EXPECT_FALSE(unknown.Process());
  EXPECT_EQ(config->badgePriority, 50);

  DataAccess wrongKind(config.get(), "IsEnabled", priority);
  EXPECT_FALSE(wrongKind.Process());
  EXPECT_TRUE(config->isEnabled);

  DataAccess nothing(config.get(), "OfferPriority", std::make_shared<DataNode>());
  EXPECT_FALSE(nothing.Process());
  EXPECT_EQ(config->badgePriority, 50);
}

TEST_F(DataAccessTest, EmptyListClearsAndListsAreWrittenWhole) {
  auto config = promo_test::PromoEngineFixture::NewConfig("Lists");
  config->storeChanges = {{"a", "b"}};
  DataAccess clear(config.get(), "StoreChanges", std::make_shared<DataNode>(std::vector<StoreChanges>{}));
  EXPECT_TRUE(clear.Process());
  EXPECT_TRUE(config->storeChanges.empty());
  DataAccess set(config.get(), "StoreChanges",
                 std::make_shared<DataNode>(std::vector<StoreChanges>{{"x", "y"}, {"p", "q"}, {"m", "n"}}));
  EXPECT_TRUE(set.Process());
  EXPECT_EQ(config->storeChanges.size(), 3u);
}

TEST_F(DataAccessTest, OfferReadsItsBoundPriority) {
  auto config = NewConfig("Priced");
  auto tree = LevelTree();
  tree->Entries[0].Value = int32_t{10};
  tree->Entries[1].Value = int32_t{20};
  tree->Default = std::make_unique<DataNode>(int32_t{0});
  config->dataAccessDictionary["OfferPriority"] = std::make_shared<DataAccess>(config.get(), "OfferPriority", tree);
  Load({config});
  game_->answer = int32_t{8};
  Get("Priced")->UpdateOfferPriority();
  EXPECT_EQ(Get("Priced")->OfferPriority, 20);
}

}  // namespace promo_data_access_test

namespace promo_data_access_test {

TEST_F(DataAccessTest, TreesReadFromCampaignText) {
  const auto tree = DataNode::FromJsonText(R"({"MethodId": 4, "Entries": [
      {"UserPropertyInfo": {"Kind": "Int", "Min": 1, "Max": 5}, "Value": {"String": "A"}},
      {"UserPropertyInfo": {"Kind": "Int", "Min": 6, "Max": 10}, "Value": {"String": "B"}}],
      "Default": {"Value": {"String": "C"}}, "Parameters": [1, "x", true]})");
  game_->answer = int32_t{7};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "B");
  EXPECT_EQ(tree->Parameters.size(), 3u);
  game_->answer = int32_t{11};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "C");

  std::string deep = R"({"Value": {"Int": 1}})";
  for (int i = 0; i < 40; ++i) deep = R"({"Default": )" + deep + "}";
  for (const std::string& bad :
       {std::string("not json"), std::string("[]"), std::string(R"({"Value": {"Int": 1, "Bool": true}})"),
        std::string(R"({"Value": {"Int": 4294967296}})"), std::string(R"({"Value": {"Rect": 1}})"),
        std::string(R"({"Entries": [{"UserPropertyInfo": {"Kind": "Method"}}]})"),
        std::string(R"({"Entries": {"a": 1}})"), std::string(R"({"Parameters": [null]})"), deep})
    EXPECT_THROW(DataNode::FromJsonText(bad), std::invalid_argument) << bad;
}

TEST_F(DataAccessTest, ARefusedBindingTextLeavesTheProperty) {
  auto config = NewConfig("Refused");
  config->badgePriority = 3;
  DataAccess binding(config.get(), "OfferPriority", nullptr);
  binding.SetJsonSerializedData("{\"Value\": ");
  EXPECT_EQ(binding.RootNode, nullptr);
  EXPECT_FALSE(binding.Process());
  binding.SetJsonSerializedData(R"({"Value": {"Int": 9}})");
  EXPECT_TRUE(binding.Process());
  EXPECT_EQ(config->badgePriority, 9);
}

}  // namespace promo_data_access_test
