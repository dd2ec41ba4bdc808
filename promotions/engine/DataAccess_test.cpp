/*
 * Checks decision trees, their tests, frozen answers and bindings against a scripted game. The
 * fixture installs the fake as the data-access delegate, so an answer set by a test is seen at the
 * next Resolve or Process, not when the tree is built. Later tests read trees from JSON and XML
 * text, hold both forms to the same values and list the texts that must be refused. The last one
 * drives a whole component over interface parts, including a second reload after one part is
 * destroyed.
 */
#include "promotions/engine/DataAccess.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/FieldsJson.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "promotions/engine/DataAccessComponent.h"
#include "promotions/engine/PromoDelegates.h"
#include "testing/PromoTestSupport.h"

namespace promo_data_access_test {

using namespace Quillon::PromoSystem;

// Answers every method with whatever the test set last.
class ScriptedGame : public IDataAccessDelegate {
 public:
  std::string GetEnumType() override { return "TestMethods"; }
  // Ignores the parameters. Counting the calls is what lets a test tell a frozen answer from a
  // fresh one.
  std::any Execute(int32_t methodId, const std::vector<std::any>&) override {
    ++asked;
    lastMethod = methodId;
    return answer;
  }
  std::any answer;
  int asked = 0;
  // Starts at -1 because 0 is a node's default MethodId and would look like a call.
  int32_t lastMethod = -1;
};

// Builds one entry of a parent node: `test` judges the answer the parent got, and `value` is what
// the entry yields when it passes. DataNode is move-only because its Default is a unique_ptr, so
// nodes are returned by value and pushed one at a time; an initializer list for Entries would need
// copies.
DataNode Leaf(DataValue value, std::shared_ptr<UserPropertyInfo> test = nullptr) {
  DataNode node(std::move(value));
  node.UserPropertyInfo = std::move(test);
  return node;
}

// 1..5 -> A, 6..10 -> B, otherwise C.
std::shared_ptr<DataNode> LevelTree() {
  auto root = std::make_shared<DataNode>();
  root->MethodId = 4;
  // The ranges touch without overlapping: 5 fits only this entry and 6 only the next, so the order
  // of the two entries does not affect the result.
  root->Entries.push_back(Leaf(std::string("A"), std::make_shared<IntUserPropertyInfo>(1, 5)));
  root->Entries.push_back(Leaf(std::string("B"), std::make_shared<IntUserPropertyInfo>(6, 10)));
  root->Default = std::make_unique<DataNode>(std::string("C"));
  return root;
}

class DataAccessTest : public promo_test::PromoEngineFixture {
 protected:
  // game_ is declared below but already exists here, since member initializers run before the
  // constructor's body.
  DataAccessTest() { dataAccessDelegate_ = game_; }
  std::shared_ptr<ScriptedGame> game_ = std::make_shared<ScriptedGame>();
};

TEST_F(DataAccessTest, IntegerBranchesWithInclusiveEndsAndDefault) {
  const auto tree = LevelTree();
  // Both ends of each range are covered, with 0 and 11 one step outside. For example, 7 fails
  // 1..5, passes 6..10 and gives B, while 11 fails both and falls to the default C. An empty
  // answer passes no test, so it takes the default as well.
  const struct {
    std::any answer;
    std::string expected;
  } cases[] = {{int32_t{7}, "B"}, {int32_t{11}, "C"}, {int32_t{5}, "A"}, {int32_t{1}, "A"},
               {int32_t{0}, "C"}, {int32_t{10}, "B"}, {std::any{}, "C"}};
  for (const auto& c : cases) {
    game_->answer = c.answer;
    EXPECT_EQ(std::get<std::string>(tree->Resolve()), c.expected);
  }
  // Had a matched leaf asked the game in its turn, this would be 0, the MethodId the entries are
  // left with.
  EXPECT_EQ(game_->lastMethod, 4);
}

TEST_F(DataAccessTest, FloatsCompareAtTwoDecimals) {
  // 0.125 and 0.375 are exact in binary, so a hundred times each is a true half and the rounding
  // rule decides. Rounding halves upward would turn 0.125 into 0.13 and push it out of the range;
  // going to the even neighbour gives 0.12, which is the included upper end.
  const FloatUserPropertyInfo range(0.11f, 0.12f);
  EXPECT_EQ(range.Check(0.125f), true);   // 12.5 goes to 12
  EXPECT_EQ(range.Check(0.375f), false);  // 37.5 goes to 38
  EXPECT_EQ(range.Check(0.11f), true);
  // An int is not widened to a float: the result is empty, which differs from false. The
  // comparisons above would fail on an empty result too, since an optional equals true or false
  // only when it holds that value.
  EXPECT_FALSE(range.Check(int32_t{0}).has_value());
}

TEST_F(DataAccessTest, DatesReadTheCalendarWhateverTheKind) {
  // Read as UTC, the bounds are 2023-11-14 22:13:20 and the same time one day later. Both ends
  // pass and one second beyond either fails. The results must be equal for the three kinds:
  // shifting a Local date by the machine's zone would make them depend on where the test runs.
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
  // The text is not parsed into a bool, so this is a kind the test cannot read, not a failed
  // match.
  EXPECT_FALSE(payer.Check(std::string("true")).has_value());
}

TEST_F(DataAccessTest, AnswerOfWrongKindCountsAsNoMatch) {
  const auto tree = LevelTree();
  // The text is not turned into the number 7, which would have given B. Neither range can read it,
  // so both count as unmatched and the default is taken.
  game_->answer = std::string("7");
  bool logged = false;
  EXPECT_EQ(std::get<std::string>(tree->Resolve(&logged)), "C");
  EXPECT_TRUE(logged);
  // The literal is a double, and DataValue has only float, so the answer becomes absent instead of
  // being narrowed. The flag is already up from the call before.
  game_->answer = 3.5;  // a kind no tree carries
  EXPECT_EQ(std::get<std::string>(tree->Resolve(&logged)), "C");
}

// The first Resolve asks the game, gets 3 and keeps that answer under the key. The second reads
// the kept answer, so it still gives A although the game would now say 8, and the call count stays
// at 1. Publishing LEVEL_UP erases the record, so the third asks again and 8 gives B. The erase
// goes through PromoSystem::Instance(), so the engine must be up for the reset to work.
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
  const platform::DateTime date(2024, 1, 2, 3, 4, 5, platform::DateTimeKind::Local);
  // The values are picked for what a text form can easily lose. INT32_MIN has no positive
  // counterpart in 32 bits, so reading the digits first and negating afterwards would overflow.
  // The floats need up to nine significant digits to come back exactly. The string x:y contains
  // the colon that also ends the kind's prefix, so only the first colon may split the text.
  for (const DataValue& value :
       {DataValue(int32_t{-3}), DataValue(INT32_MIN), DataValue(true), DataValue(false), DataValue(0.25f),
        DataValue(3.14159265f), DataValue(1e-7f), DataValue(-1234.5678f), DataValue(std::string("x:y")),
        DataValue(std::string()), DataValue(date)}) {
    const DataValue back = FromFrozenText(FrozenText(value));
    // Stops the test on a kind mismatch, because the std::get calls below throw for another
    // alternative.
    ASSERT_EQ(back.index(), value.index()) << FrozenText(value);
    // The same value, not only the same kind: a float keeps every bit, a date its calendar reading.
    if (const auto* f = std::get_if<float>(&value))
      EXPECT_EQ(std::get<float>(back), *f) << FrozenText(value);
    else if (const auto* d = std::get_if<platform::DateTime>(&value))
      EXPECT_EQ(std::get<platform::DateTime>(back).Ticks(), d->Ticks());
    else if (const auto* i = std::get_if<int32_t>(&value))
      EXPECT_EQ(std::get<int32_t>(back), *i);
    else if (const auto* b = std::get_if<bool>(&value))
      EXPECT_EQ(std::get<bool>(back), *b);
    else
      EXPECT_EQ(std::get<std::string>(back), std::get<std::string>(value));
  }
  // A text must have a known prefix and a payload that is read to its end. 7 has no prefix, q is
  // not a known one, i:7x and f:1.5x have a letter left over, and 99999999999 is beyond int32.
  // Each gives the absent value instead of an exception or a partly read number.
  for (const std::string bad : {"", "7", "i:", "i:7x", "i:99999999999", "b:yes", "q:1", "d:-5", "f:", "f:1.5x"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(FromFrozenText(bad))) << bad;
}

TEST_F(DataAccessTest, BindingWritesOnlyKnownPropertiesOfTheirKind) {
  auto config = promo_test::PromoEngineFixture::NewConfig("Bound");
  config->badgePriority = 1;
  // This root keeps MethodId 0 and its entry wants true: the answer true gives 50, and another
  // answer would give the default 5.
  auto priority = std::make_shared<DataNode>();
  priority->Entries.push_back(Leaf(int32_t{50}, std::make_shared<BoolUserPropertyInfo>(true)));
  priority->Default = std::make_unique<DataNode>(int32_t{5});
  DataAccess binding(config.get(), "OfferPriority", priority);
  game_->answer = true;
  EXPECT_TRUE(binding.Process());
  EXPECT_EQ(config->badgePriority, 50);

  // The lookup goes by the listed name, not the C++ field: OfferPriority is the name that writes
  // badgePriority, and the field's own name is no key.
  DataAccess unknown(config.get(), "badgePriority", priority);  // not a bindable name
  EXPECT_FALSE(unknown.Process());
  EXPECT_EQ(config->badgePriority, 50);

  // The tree still yields the int 50 while IsEnabled takes a bool. No conversion is tried, so
  // Process reports false and the flag keeps its value.
  DataAccess wrongKind(config.get(), "IsEnabled", priority);
  EXPECT_FALSE(wrongKind.Process());
  EXPECT_TRUE(config->isEnabled);

  // A node with no value, no entries and no default yields nothing, and the priority written
  // earlier stays.
  DataAccess nothing(config.get(), "OfferPriority", std::make_shared<DataNode>());
  EXPECT_FALSE(nothing.Process());
  EXPECT_EQ(config->badgePriority, 50);
}

TEST_F(DataAccessTest, EmptyListClearsAndListsAreWrittenWhole) {
  auto config = promo_test::PromoEngineFixture::NewConfig("Lists");
  config->storeChanges = {{"a", "b"}};
  // An empty list is a value of its own kind, unlike the absent monostate, so it is written and
  // removes the one entry seeded above.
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
  // Keeps the ranges of the level tree but swaps its letters for ints, since the priority takes an
  // int and would refuse a string.
  auto tree = LevelTree();
  tree->Entries[0].Value = int32_t{10};
  tree->Entries[1].Value = int32_t{20};
  tree->Default = std::make_unique<DataNode>(int32_t{0});
  // The binding is owned by the configuration it writes to and points back with a raw pointer, so
  // the two live and die together without an ownership cycle.
  config->dataAccessDictionary["OfferPriority"] = std::make_shared<DataAccess>(config.get(), "OfferPriority", tree);
  Load({config});
  // Set only after loading, so the update has to resolve the binding itself: 8 lies in 6..10,
  // which now yields 20.
  game_->answer = int32_t{8};
  Get("Priced")->UpdateOfferPriority();
  EXPECT_EQ(Get("Priced")->OfferPriority, 20);
}

}  // namespace promo_data_access_test

namespace promo_data_access_test {

TEST_F(DataAccessTest, TreesReadFromCampaignText) {
  // The same tree as LevelTree, written as campaign data. The fake ignores parameters, so they are
  // checked on the tree and not through a call.
  const auto tree = DataNode::FromJsonText(R"({"MethodId": 4, "Entries": [
      {"UserPropertyInfo": {"Kind": "Int", "Min": 1, "Max": 5}, "Value": {"String": "A"}},
      {"UserPropertyInfo": {"Kind": "Int", "Min": 6, "Max": 10}, "Value": {"String": "B"}}],
      "Default": {"Value": {"String": "C"}}, "Parameters": [1, "x", true]})");
  game_->answer = int32_t{7};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "B");
  EXPECT_EQ(tree->Parameters.size(), 3u);
  game_->answer = int32_t{11};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "C");

  // A valid leaf under forty nested defaults: its depth is the only thing wrong with it.
  std::string deep = R"({"Value": {"Int": 1}})";
  for (int i = 0; i < 40; ++i) deep = R"({"Default": )" + deep + "}";
  // Refused in turn: text that is not JSON, a root that is not an object, a value of two kinds at
  // once, an int that does not fit (4294967296 is 2 to the 32nd and would wrap to 0), a rectangle
  // that is not a list, an unknown test kind, entries that are not a list, a null parameter and
  // the over-deep tree.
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
  // The text is cut off after the colon. The refusal does not reach the caller as an exception:
  // the binding is left without a tree and Process returns false. The object stays usable, as the
  // next text shows by building a new tree and writing 9.
  binding.SetJsonSerializedData("{\"Value\": ");
  EXPECT_EQ(binding.RootNode, nullptr);
  EXPECT_FALSE(binding.Process());
  binding.SetJsonSerializedData(R"({"Value": {"Int": 9}})");
  EXPECT_TRUE(binding.Process());
  EXPECT_EQ(config->badgePriority, 9);
}

}  // namespace promo_data_access_test

namespace promo_data_access_test {

// A value as its field's data would write it: values compared, not kinds.
nlohmann::json FormOf(const DataValue& value) {
  // Compares through the JSON that the field writer produces, so no kind needs an equality
  // operator. The kinds listed below share one marker text and would compare equal whatever they
  // hold; callers must check those another way.
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        // The types are tested with if constexpr so that the writer is not instantiated for kinds
        // it has no form for; an ordinary if would still compile that call for each of them.
        if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, std::shared_ptr<const DataNode>> ||
                      std::is_same_v<V, std::vector<std::shared_ptr<const DataNode>>> ||
                      std::is_same_v<V, std::shared_ptr<const UserPropertyInfo>> || std::is_same_v<V, platform::DateTime>) {
          return "<no field form>";
        } else {
          // v is const, whereas the Fields methods that a writer visits are not const members, so
          // it works on a copy.
          V copy = v;
          return engine::JsonFieldWriter().Write(copy);
        }
      },
      value);
}

std::string Xml(const std::string& value) {
  // Declares the i prefix, without which i:type and i:nil would be unbound names. The argument
  // becomes the whole content of the node, so it may hold Entries, Default or other members as
  // well as a single Value.
  return R"(<DataNode xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)" + value + "</DataNode>";
}

TEST_F(DataAccessTest, EveryValueKindReadsTheSameFromTheJsonAndTheXmlForm) {
  // Only the fields named in the texts are set on these samples. The rest keep their defaults, so
  // the comparison also shows that a member left out of the text reads as its default.
  engine::ui::ColorBlock colours;
  colours.normalColor = {1, 0, 0, 1};
  colours.fadeDuration = 0.25f;
  PromotionDisplayConfig display;
  display.displayType = 20;
  // The stored name differs from the member: the texts call this layoutName.
  display.AssetPath = "Layout";
  display.sendAnalyticsEvents = TernaryBoolean::No;
  ActionConfig action;
  action.ActionId = "buy";
  action.MethodName = "Purchase";
  action.ActionLimit = 2;
  NotificationConfig notice;
  notice.Identifier = "soon";
  notice.DeltaTime = 60;
  std::string error;
  // Loaded once here so that the pointer can be compared later with what the readers return.
  const auto backdrop =
      std::static_pointer_cast<engine::Sprite>(engine::kSpriteAsset.load(nlohmann::json("samples/backdrop"), error));
  ASSERT_NE(backdrop, nullptr) << error;
  // JSON lists are read by position and XML members by name, so the XML rows may use another
  // order. The quaternion is x, y, z, w as a list but has w first in XML, and the rectangle's list
  // is x, y, width, height while its XML starts with height. Mixing up two members would show,
  // since the numbers in such rows mostly differ.
  const struct {
    const char* json;
    const char* xml;
    DataValue expected;
  } cases[] = {
      {R"({"Int": -7})", R"(<Value i:type="int">-7</Value>)", int32_t{-7}},
      {R"({"Bool": true})", R"(<Value i:type="boolean">true</Value>)", true},
      {R"({"Float": 0.5})", R"(<Value i:type="float">0.5</Value>)", 0.5f},
      {R"({"String": "A"})", R"(<Value i:type="string">A</Value>)", std::string("A")},
      {R"({"Strings": ["a", "b"]})", R"(<Value i:type="ArrayOfstring"><string>a</string><string>b</string></Value>)",
       std::vector<std::string>{"a", "b"}},
      {R"({"Rect": [1, 2, 30, 40]})",
       R"(<Value i:type="Rect"><height>40</height><width>30</width><x>1</x><y>2</y></Value>)", engine::Rect{1, 2, 30, 40}},
      {R"({"Color": [1, 0.5, 0, 1]})", R"(<Value i:type="Color"><a>1</a><b>0</b><g>0.5</g><r>1</r></Value>)",
       engine::Color{1, 0.5f, 0, 1}},
      {R"({"Vector2": [3, 4]})", R"(<Value i:type="Vector2"><y>4</y><x>3</x></Value>)", engine::Vector2{3, 4}},
      {R"({"Vector3": [1, 2, 3]})", R"(<Value i:type="Vector3"><x>1</x><y>2</y><z>3</z></Value>)",
       engine::Vector3{1, 2, 3}},
      {R"({"Vector4": [1, 2, 3, 4]})", R"(<Value i:type="Vector4"><w>4</w><x>1</x><y>2</y><z>3</z></Value>)",
       engine::Vector4{1, 2, 3, 4}},
      {R"({"Quaternion": [0, 0.6, 0, 0.8]})",
       R"(<Value i:type="Quaternion"><w>0.8</w><x>0</x><y>0.6</y><z>0</z></Value>)", engine::Quaternion{0, 0.6f, 0, 0.8f}},
      {R"({"ColorBlock": {"normalColor": [1, 0, 0, 1], "fadeDuration": 0.25}})",
       R"(<Value i:type="ColorBlock"><fadeDuration>0.25</fadeDuration><normalColor><a>1</a><b>0</b><g>0</g><r>1</r></normalColor></Value>)",
       colours},
      {R"({"Navigation": {"mode": "Vertical", "wrapAround": true}})",
       R"(<Value i:type="Navigation"><mode>Vertical</mode><wrapAround>true</wrapAround></Value>)",
       engine::ui::Navigation{engine::ui::Navigation::Mode::Vertical, true}},
      {R"({"TextAnchor": "LowerRight"})", R"(<Value i:type="TextAnchor">LowerRight</Value>)",
       engine::ui::TextAnchor::LowerRight},
      {R"({"OfferType": "Triggered"})", R"(<Value i:type="OfferType">Triggered</Value>)", OfferType::Triggered},
      {R"({"StoreChanges": [{"ProductToActivate": "a", "ProductToDeactivate": "b"}]})",
       R"(<Value i:type="ArrayOfStoreChanges"><StoreChanges><ProductToActivate>a</ProductToActivate><ProductToDeactivate>b</ProductToDeactivate></StoreChanges></Value>)",
       std::vector<StoreChanges>{{"a", "b"}}},
      {R"({"ProductInfoOperation": "GetAmount"})", R"(<Value i:type="ProductInfoOperation">GetAmount</Value>)",
       ProductInfoOperation::GetAmount},
      {R"({"DisplayType": 20})", R"(<Value i:type="DisplayType"><layoutType>20</layoutType></Value>)", DisplayType{20}},
      {R"({"DisplayConfigs": [{"displayType": 20, "layoutName": "Layout", "SendAnalyticsEvents": "No"}]})",
       R"(<Value i:type="ArrayOfPromotionDisplayConfig"><PromotionDisplayConfig><SendAnalyticsEvents>No</SendAnalyticsEvents><displayType>20</displayType><layoutName>Layout</layoutName></PromotionDisplayConfig></Value>)",
       std::vector<PromotionDisplayConfig>{display}},
      {R"({"ActionConfigs": [{"ActionId": "buy", "MethodName": "Purchase", "ActionLimit": 2}]})",
       R"(<Value i:type="ArrayOfActionConfig"><ActionConfig><ActionId>buy</ActionId><ActionLimit>2</ActionLimit><MethodName>Purchase</MethodName></ActionConfig></Value>)",
       std::vector<ActionConfig>{action}},
      {R"({"NotificationConfigs": [{"Identifier": "soon", "DeltaTime": 60}]})",
       R"(<Value i:type="ArrayOfNotificationConfig"><NotificationConfig><DeltaTime>60</DeltaTime><Identifier>soon</Identifier></NotificationConfig></Value>)",
       std::vector<NotificationConfig>{notice}},
      {R"({"Sprite": "samples/backdrop"})", R"(<Value i:type="Sprite">samples/backdrop</Value>)", backdrop},
  };
  for (const auto& c : cases) {
    const DataValue fromJson = DataNode::FromJsonText(std::string(R"({"Value": )") + c.json + "}")->Resolve();
    const DataValue fromXml = DataNode::FromXmlText(Xml(c.xml))->Resolve();
    // The kind is checked by index because FormOf compares only what was written, not which
    // alternative it came from.
    EXPECT_EQ(fromJson.index(), c.expected.index()) << c.json;
    EXPECT_EQ(fromXml.index(), c.expected.index()) << c.xml;
    EXPECT_EQ(FormOf(fromJson), FormOf(c.expected)) << c.json;
    EXPECT_EQ(FormOf(fromXml), FormOf(c.expected)) << c.xml;
  }
  // The same loaded picture, not a copy.
  EXPECT_EQ(std::get<std::shared_ptr<engine::Sprite>>(
                DataNode::FromXmlText(Xml(R"(<Value i:type="Sprite">samples/backdrop</Value>)"))->Resolve()),
            backdrop);
}

// Trees and tests are values too: a node carried as a value, and a test, keep what they hold.
TEST_F(DataAccessTest, NodesAndTestsCarriedAsValuesKeepTheirContents) {
  for (const std::string& text :
       {Xml(R"(<Value i:type="ArrayOfDataNode"><DataNode><Value i:type="int">4</Value></DataNode><DataNode><Default><Value i:type="string">d</Value></Default></DataNode></Value>)"),
        std::string(R"({"Value": {"DataNodes": [{"Value": {"Int": 4}}, {"Default": {"Value": {"String": "d"}}}]}})")}) {
    // The first character picks the reader: the XML texts start with an angle bracket and the JSON
    // ones with a brace.
    const DataValue value = text.front() == '<' ? DataNode::FromXmlText(text)->Resolve() : DataNode::FromJsonText(text)->Resolve();
    const auto& list = std::get<std::vector<std::shared_ptr<const DataNode>>>(value);
    // Has to stop the test, since the next lines index both elements.
    ASSERT_EQ(list.size(), 2u) << text;
    EXPECT_EQ(std::get<int32_t>(list[0]->Resolve()), 4);
    // This node has no value of its own, only a default, so d shows that the inner tree came
    // through whole. Resolving the outer node hands the inner ones over unresolved, and each is
    // resolved here by its own call.
    EXPECT_EQ(std::get<std::string>(list[1]->Resolve()), "d");
  }
  const DataValue single = DataNode::FromJsonText(R"({"Value": {"DataNode": {"Value": {"Bool": false}}}})")->Resolve();
  EXPECT_EQ(std::get<bool>(std::get<std::shared_ptr<const DataNode>>(single)->Resolve()), false);
  // Each row gives a value just inside the test and one just outside. For 1..5 these are 5 and 6,
  // then 1 and 0; for the floats 0.125 rounds to the included 0.12 and 0.375 to 0.38. The date row
  // passes at its first second and fails one second earlier, with a different kind on each, which
  // does not matter to the test.
  const struct {
    std::string text;
    DataValue passes, fails;
  } tests[] = {
      {R"({"Value": {"UserPropertyInfo": {"Kind": "Int", "Min": 1, "Max": 5}}})", int32_t{5}, int32_t{6}},
      {Xml(R"(<Value i:type="IntUserPropertyInfo"><Max>5</Max><Min>1</Min></Value>)"), int32_t{1}, int32_t{0}},
      {Xml(R"(<Value i:type="FloatUserPropertyInfo"><Max>0.12</Max><Min>0.11</Min></Value>)"), 0.125f, 0.375f},
      {Xml(R"(<Value i:type="BoolUserPropertyInfo"><Expected>true</Expected></Value>)"), true, false},
      {Xml(R"(<Value i:type="StringUserPropertyInfo"><Expected>Gold</Expected></Value>)"), std::string("Gold"),
       std::string("gold")},
      {Xml(R"(<Value i:type="DateTimeUserPropertyInfo"><EndDate>1700086400</EndDate><StartDate>1700000000</StartDate></Value>)"),
       platform::DateTime(2023, 11, 14, 22, 13, 20, platform::DateTimeKind::Local),
       platform::DateTime(2023, 11, 14, 22, 13, 19, platform::DateTimeKind::Utc)},
  };
  for (const auto& t : tests) {
    const DataValue value =
        t.text.front() == '<' ? DataNode::FromXmlText(t.text)->Resolve() : DataNode::FromJsonText(t.text)->Resolve();
    // The five tests share one alternative of DataValue, so the same std::get serves every row and
    // the virtual Check tells them apart.
    const auto& test = std::get<std::shared_ptr<const UserPropertyInfo>>(value);
    ASSERT_NE(test, nullptr) << t.text;
    EXPECT_EQ(test->Check(t.passes), true) << t.text;
    EXPECT_EQ(test->Check(t.fails), false) << t.text;
  }
}

TEST_F(DataAccessTest, TheXmlFormResolvesAsTheJsonFormAndRefusesWhatItCannotRead) {
  // A full node with its members in alphabetical order. Members marked i:nil are read as absent,
  // and the line breaks and indentation between elements must not count as content.
  const auto tree = DataNode::FromXmlText(Xml(R"(
      <Default><Value i:type="string">C</Value></Default>
      <Entries>
        <DataNode><UserPropertyInfo i:type="IntUserPropertyInfo"><Max>5</Max><Min>1</Min></UserPropertyInfo>
                  <Value i:type="string">A</Value></DataNode>
        <DataNode><UserPropertyInfo i:type="IntUserPropertyInfo"><Max>10</Max><Min>6</Min></UserPropertyInfo>
                  <Value i:type="string">B</Value></DataNode>
      </Entries>
      <MethodId>4</MethodId>
      <Parameters><anyType i:type="int">1</anyType><anyType i:type="string">x</anyType><anyType i:type="boolean">true</anyType></Parameters>
      <PersistenceKey i:nil="true"/>
      <PersistenceResetEvents><string>LEVEL_UP</string></PersistenceResetEvents>
      <UserPropertyInfo i:nil="true"/>
      <Value i:nil="true"/>)"));
  game_->answer = int32_t{7};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "B");
  EXPECT_EQ(game_->lastMethod, 4);
  // C is reached only because the first answer was not frozen: the key is marked nil, and a reset
  // event without a key keeps nothing. With 7 still held, this would give B again.
  game_->answer = int32_t{11};
  EXPECT_EQ(std::get<std::string>(tree->Resolve()), "C");
  ASSERT_EQ(tree->Parameters.size(), 3u);
  // any_cast needs the exact type and throws otherwise, so these lines also fix that an int
  // parameter is stored as int32_t and not as a wider integer.
  EXPECT_EQ(std::any_cast<int32_t>(tree->Parameters[0]), 1);
  EXPECT_EQ(std::any_cast<std::string>(tree->Parameters[1]), "x");
  EXPECT_EQ(std::any_cast<bool>(tree->Parameters[2]), true);
  EXPECT_FALSE(tree->PersistenceKey.has_value()) << "marked absent";
  EXPECT_EQ(tree->PersistenceResetEvents, std::vector<std::string>{"LEVEL_UP"});

  std::string deep = R"(<Value i:type="int">1</Value>)";
  for (int i = 0; i < 40; ++i) deep = "<Default>" + deep + "</Default>";
  // The cases cover malformed text, a wrong root name, a type not on the list, a value with no
  // type, numbers that are fractional or too large for int32, and a word that is no boolean. The
  // base test is refused because only the five concrete tests can be read. Then come an unknown
  // anchor name, a rectangle lacking width and height, a picture that does not load, a bad number
  // deep inside a list, a range lacking Max, an unknown test, an unlisted parameter type and too
  // much nesting.
  const std::string refused[] = {
      "not xml <",
      R"(<Other><Value i:type="int">1</Value></Other>)",
      Xml(R"(<Value i:type="double">1</Value>)"),
      Xml(R"(<Value>1</Value>)"),
      Xml(R"(<Value i:type="int">1.5</Value>)"),
      Xml(R"(<Value i:type="int">99999999999</Value>)"),
      Xml(R"(<Value i:type="boolean">yes</Value>)"),
      Xml(R"(<Value i:type="UserPropertyInfo"></Value>)"),
      Xml(R"(<Value i:type="TextAnchor">Middle</Value>)"),
      Xml(R"(<Value i:type="Rect"><x>1</x><y>2</y></Value>)"),
      Xml(R"(<Value i:type="Sprite">no/such/picture</Value>)"),
      Xml(R"(<Value i:type="ArrayOfActionConfig"><ActionConfig><ActionLimit>many</ActionLimit></ActionConfig></Value>)"),
      Xml(R"(<Entries><DataNode><UserPropertyInfo i:type="IntUserPropertyInfo"><Min>1</Min></UserPropertyInfo></DataNode></Entries>)"),
      Xml(R"(<Entries><DataNode><UserPropertyInfo i:type="MethodUserPropertyInfo"/></DataNode></Entries>)"),
      Xml(R"(<Parameters><anyType i:type="double">1</anyType></Parameters>)"),
      Xml(deep),
  };
  // Text that is not XML at all must give the same exception type as a well-formed tree of the
  // wrong shape, so callers need to catch only one.
  for (const std::string& bad : refused) EXPECT_THROW(DataNode::FromXmlText(bad), std::invalid_argument) << bad;
  // The JSON side of the same rule: a member the type does not have, such as bogus, is refused and
  // not skipped, and a list of two numbers is too short for a rectangle.
  for (const std::string bad : {R"({"Value": {"Rect": [1, 2]}})", R"({"Value": {"ColorBlock": {"bogus": 1}}})",
                                R"({"Value": {"TextAnchor": "Middle"}})", R"({"Value": {"Sprite": "no/such/picture"}})",
                                R"({"Value": {"DisplayType": "x"}})", R"({"Value": {"DataNodes": {"a": 1}}})",
                                R"({"Value": {"StoreChanges": [{"ProductToActivate": 3}]}})"})
    EXPECT_THROW(DataNode::FromJsonText(bad), std::invalid_argument) << bad;
}

// After its owner is read a binding builds its tree from the JSON text, else
// from the XML bytes; with neither it keeps the tree it has.
TEST_F(DataAccessTest, TheJsonTextWinsOverTheXmlBytesAndNeitherLeavesTheTree) {
  auto config = NewConfig("Forms");
  // The XML says 7 and the JSON below says 9, so the priority written tells which of the two was
  // read.
  const std::string xml = Xml(R"(<Value i:type="int">7</Value>)");
  const DataAccessRecord xmlOnly{"OfferPriority", "", xml};
  const DataAccessRecord both{"OfferPriority", R"({"Value": {"Int": 9}})", xml};
  const struct {
    const DataAccessRecord* record;
    int32_t priority;
  } cases[] = {{&xmlOnly, 7}, {&both, 9}};
  for (const auto& c : cases) {
    std::shared_ptr<DataAccess> binding = c.record->Build(config.get());
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->Process());
    EXPECT_EQ(config->badgePriority, c.priority);
  }
  // The outer parentheses keep the macro from splitting its argument at the commas inside the
  // braces. A refused tree gives no binding at all here, unlike SetJsonSerializedData, which keeps
  // the binding and drops its tree.
  EXPECT_EQ((DataAccessRecord{"OfferPriority", "", Xml(R"(<Value i:type="int">x</Value>)")}.Build(config.get())), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "was refused"));

  DataAccess binding(config.get(), "OfferPriority", std::make_shared<DataNode>(int32_t{3}));
  binding.RebuildTree();
  ASSERT_NE(binding.RootNode, nullptr) << "no text at all: the tree stays";
  // Puts XML bytes back so that the next call has something to drop. Three sources are then in
  // play: the tree holding 3, the XML saying 7 and the new JSON saying 5, which must win.
  binding.serializedData = xml;
  binding.SetJsonSerializedData(R"({"Value": {"Int": 5}})");
  EXPECT_TRUE(binding.serializedData.empty()) << "new JSON text drops the XML bytes";
  EXPECT_TRUE(binding.Process());
  EXPECT_EQ(config->badgePriority, 5);
}

// A template part that lists no properties of its own takes bindings on its
// fields, each value of the field's kind; another kind, or a name it lacks,
// leaves the part as it was.
TEST_F(DataAccessTest, ADisplayPartTakesBindingsOnItsFieldsOfTheirKind) {
  engine::GameObject* visual = CreateObject("Visual");
  auto* label = CreateObject("Label", visual)->AddComponent<engine::ui::Text>();
  label->SetText("Starter");
  auto* icon = CreateObject("Icon", visual)->AddComponent<engine::ui::Image>();
  engine::GameObject* buttonObject = CreateObject("Buy", visual);
  auto* frame = buttonObject->AddComponent<engine::ui::RectTransform>();
  auto* button = buttonObject->AddComponent<engine::ui::Button>();
  auto* bindings = visual->AddComponent<DataAccessComponent>();
  // The label's text follows the game's answer for method 3.
  const std::string byAnswer = R"({"MethodId": 3, "Entries": [{"UserPropertyInfo": {"Kind": "Bool", "Expected": true},
      "Value": {"String": "Gold"}}], "Default": {"Value": {"String": "Silver"}}})";
  const auto value = [](const std::string& json) { return R"({"Value": )" + json + "}"; };
  // Each row is name, JSON text, part and, where given, the XML form. All rows must be in place
  // before the first reload, because the component builds its bindings only once. The two rows
  // with an empty JSON text fall back to their XML.
  bindings->DataAccessDictionary = {
      {"text", byAnswer, label},
      {"color", value(R"({"Color": [1, 0.8, 0, 1]})"), label},
      {"alignment", value(R"({"TextAnchor": "MiddleRight"})"), label},
      {"fontSize", value(R"({"Int": 40})"), label},
      {"sprite", value(R"({"Sprite": "samples/backdrop"})"), icon},
      {"sizeDelta", value(R"({"Vector2": [120, 40]})"), frame},
      {"colors", value(R"({"ColorBlock": {"normalColor": [0, 0, 1, 1]}})"), button},
      {"interactable", "", button, Xml(R"(<Value i:type="boolean">false</Value>)")},
      {"navigation", "", button, Xml(R"(<Value i:type="Navigation"><mode>None</mode></Value>)")},
      {"text", value(R"({"Color": [0, 0, 0, 1]})"), label},  // another kind: refused
      {"Shown", value(R"({"Bool": true})"), label},           // no such field
  };
  game_->answer = true;
  // Drops what the setup logged, so the warnings looked for below come from the reload.
  log().Clear();
  bindings->ReloadComponent();
  EXPECT_TRUE(bindings->IsReady());
  // A later row tries to put a colour into the same field; it is refused and does not disturb the
  // text written by the first row.
  EXPECT_EQ(label->text(), "Gold");
  EXPECT_EQ(label->color(), (engine::Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(label->alignment(), engine::ui::TextAnchor::MiddleRight);
  EXPECT_EQ(label->fontSize(), 40);
  std::string error;
  EXPECT_EQ(icon->sprite(), engine::kSpriteAsset.load(nlohmann::json("samples/backdrop"), error));
  EXPECT_EQ(frame->sizeDelta(), (engine::Vector2{120, 40}));
  EXPECT_EQ(button->colors().normalColor, (engine::Color{0, 0, 1, 1}));
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->navigation().mode, engine::ui::Navigation::Mode::None);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a value of another kind for text"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "PropertyInfo not defined"));

  // A new answer shows at the next reload; a part that is gone is left alone.
  game_->answer = false;
  // Destroyed at once, so the part is gone before the reload. The icon's binding still exists, and
  // the component skips it by testing its reference to the part, while the label's binding runs as
  // before.
  engine::DestroyImmediate(icon->gameObject());
  bindings->ReloadComponent();
  EXPECT_EQ(label->text(), "Silver");
}

}  // namespace promo_data_access_test
