/*
 * Feeds configuration rows to RuleDefinitionsManager::Instantiate as JSON text and checks the
 * definitions that come out. Accepted rows are judged by asking their conditions or running their
 * actions; rejected ones by a missing definition and, in several tests, the logged warning. The
 * test rules and actions exchange values with the tests through the static fields of Record, so
 * these must be set before a condition is asked and cleared between cases that accumulate.
 */
#include "services/RuleDefinitionsManager.h"

#include <string>
#include <utility>
#include <vector>

#include "services/rules/RuleTestClasses.h"
#include "testing/EngineFixture.h"

namespace {

using rules_test::Record;
using Vel_RuledActions::RuleDefinition;
using Vel_RuledActions::Utils::RuleConfiguration;
using Vel_RuledActions::Utils::RuleDefinitionsManager;

class RuleDefinitionsTest : public EngineFixture {
 protected:
  // Record is static and outlives a test, so without the Clear a value or count from one test
  // would leak into the next.
  void SetUp() override {
    EngineFixture::SetUp();
    Record::Clear();
  }
  // The definition the row builds, or null when the row is dropped.
  std::shared_ptr<RuleDefinition> Build(const std::string& rule, const std::string& actions = R"([])",
                                        const std::string& suppression = "", const std::string& event = "e") {
    // Fields not set here, such as the enabled flag, keep the defaults of RuleConfiguration.
    RuleConfiguration row;
    row.EventName = event;
    row.RuleJson = rule;
    row.RuleAction = actions;
    row.SuppressionRuleJson = suppression;
    auto built = RuleDefinitionsManager::Instance().Instantiate({row});
    // One row goes in, so the list holds one definition or, when the row is dropped, none.
    return built.empty() ? nullptr : built.front();
  }
};

TEST_F(RuleDefinitionsTest, RangeRulesMatchTheirValuesAndEndpoints) {
  // Each rule comes with values to try and the expected answer. An inferior endpoint of 5 excluded
  // with a superior of 5 included leaves nothing: 5 fails the first, 6 the second. Such a range,
  // like one from 6 down to 5, is still a valid row that is simply never met.
  const struct {
    const char* rule;
    std::vector<std::pair<int64_t, bool>> checks;
  } cases[] = {
      {R"({"TestValue": {"value": 3}})", {{3, true}, {2, false}, {4, false}}},
      {R"({"TestValue": {"range": {"inferior": {"value": 3, "included": false}}}})", {{3, false}, {4, true}, {1000, true}}},
      {R"({"TestValue": {"range": {"superior": {"value": 3, "included": true}}}})", {{3, true}, {-50, true}, {4, false}}},
      {R"({"TestValue": {"range": {"inferior": {"value": 5, "included": true}, "superior": {"value": 5, "included": true}}}})",
       {{5, true}, {4, false}, {6, false}}},
      {R"({"TestValue": {"range": {"inferior": {"value": 5, "included": false}, "superior": {"value": 5, "included": true}}}})",
       {{5, false}, {4, false}, {6, false}}},
      {R"({"TestValue": {"range": {"inferior": {"value": 6, "included": true}, "superior": {"value": 5, "included": true}}}})",
       {{5, false}, {6, false}}},
      {R"({"TestValue": {"range": {"inferior": {"value": 1, "included": true}, "superior": {"value": 3, "included": false}}}})",
       {{0, false}, {1, true}, {2, true}, {3, false}}},
  };
  for (const auto& c : cases) {
    const auto definition = Build(c.rule);
    // Asserted, not expected, because the loop below dereferences the definition.
    ASSERT_NE(definition, nullptr) << c.rule;
    for (const auto& [value, met] : c.checks) {
      // The definition is built once and asked again after each change, which also shows that the
      // value is read at asking time.
      Record::value = value;
      EXPECT_EQ(definition->ConditionIsMet(), met) << c.rule << " at " << value;
    }
  }
}

TEST_F(RuleDefinitionsTest, NumbersFitOnlyTheRulesOfTheirKind) {
  // The kind is decided by how the number is written, with no conversion either way: 20 is an
  // integer and 20.0 a double, though they are equal.
  EXPECT_EQ(Build(R"({"TestReal": {"value": 20}})"), nullptr) << "an integer for a double rule";
  EXPECT_EQ(Build(R"({"TestValue": {"value": 20.0}})"), nullptr) << "a double for an integer rule";
  EXPECT_EQ(Build(R"({"TestValue": {"value": null}})"), nullptr);
  const auto real = Build(R"({"TestReal": {"range": {"inferior": {"value": 4.99, "included": true}}}})");
  ASSERT_NE(real, nullptr);
  // This literal and the one in the JSON should parse to the same double, so the included endpoint
  // can be tested by exact equality.
  Record::real = 4.99;
  EXPECT_TRUE(real->ConditionIsMet());
  Record::real = 4.98;
  EXPECT_FALSE(real->ConditionIsMet());
  // Beyond 32 bits the reader still gives an integer.
  const auto wide = Build(R"({"TestValue": {"value": 5000000000}})");
  ASSERT_NE(wide, nullptr);
  // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a narrowed endpoint
  // would not match.
  Record::value = 5000000000;
  EXPECT_TRUE(wide->ConditionIsMet());
}

TEST_F(RuleDefinitionsTest, LogicRulesAskEveryChild) {
  // The asked count proves there is no short circuit: And with FailRule is already false, yet
  // AskedRule is still asked once. Empty composites give the neutral answer, true for And and
  // false for Or. In the Not case the inner Not gives false, so Or sees two false children and the
  // outer Not turns that into true.
  const struct {
    const char* rule;
    bool met;
    int32_t asked;
  } cases[] = {
      {R"({"And": {}})", true, 0},
      {R"({"Or": {}})", false, 0},
      {R"({"And": {"FailRule": {}, "AskedRule": null}})", false, 1},
      {R"({"Or": {"PassRule": null, "AskedRule": {}}})", true, 1},
      {R"({"Not": {"Or": {"FailRule": {}, "Not": {"PassRule": {}}}}})", true, 0},
      // Two children of one class need nested composites.
      {R"({"And": {"AskedRule": {}, "And": {"AskedRule": {}}}})", true, 2},
  };
  for (const auto& c : cases) {
    const auto definition = Build(c.rule);
    ASSERT_NE(definition, nullptr) << c.rule;
    // The counter adds up over the loop, so it is zeroed for each case, after building and before
    // asking.
    Record::asked = 0;
    EXPECT_EQ(definition->ConditionIsMet(), c.met) << c.rule;
    EXPECT_EQ(Record::asked, c.asked) << c.rule;
  }
}

TEST_F(RuleDefinitionsTest, AFaultyRowIsDroppedWithItsEventAndMessageLogged) {
  // The event doubles as the label of the case and as the name looked for in the log. The "deep"
  // case puts an unknown class inside an A/B group, inside Or, inside And: the whole row falls
  // when it is built, not when that group is first reached.
  const struct {
    const char* event;
    const char* rule;
    const char* actions;
    const char* message;
  } cases[] = {
      {"blank", "", "[]", "not readable"},
      {"not json", "PassRule", "[]", "not readable"},
      {"list", R"([{"PassRule": {}}])", "[]", "Type error"},
      {"two", R"({"PassRule": {}, "FailRule": {}})", "[]", "Expected one value. No less, no more"},
      {"parameters", R"({"PassRule": {"x": 1}})", "[]", "Passed parameters to a rule without parameters"},
      {"unknown", R"({"passrule": {}})", "[]", "Class passrule not found"},
      {"deep", R"({"And": {"PassRule": {}, "Or": {"AbTestedRule": {"TestName": "t", "Groups": {"b": {"Nope": null}}}}}})",
       "[]", "Class Nope not found"},
      {"not empty", R"({"Not": {}})", "[]", "Expected only one value"},
      {"and null", R"({"And": null})", "[]", "Type error"},
      {"two members", R"({"TestValue": {"value": 1, "range": {}}})", "[]", "Expected only one value"},
      {"other key", R"({"TestValue": {"min": 1}})", "[]", "Unexpected key:min"},
      {"empty range", R"({"TestValue": {"range": {}}})", "[]", "Expected at least one key among 'inferior' and 'superior'"},
      {"range extra", R"({"TestValue": {"range": {"inferior": {"value": 1, "included": true}, "x": 0}}})", "[]",
       "Found other keys different from 'inferior' and 'superior"},
      {"no value", R"({"TestValue": {"range": {"inferior": {"included": true}}}})", "[]", "Expected key 'value'"},
      {"no included", R"({"TestValue": {"range": {"inferior": {"value": 1}}}})", "[]", "Expected key 'included'"},
      {"endpoint extra", R"({"TestValue": {"range": {"superior": {"value": 1, "included": true, "open": 1}}}})", "[]",
       "Found other values that are not 'value' or 'included'"},
      {"included text", R"({"TestValue": {"range": {"superior": {"value": 1, "included": "yes"}}}})", "[]", "Type error"},
      {"no test", R"({"AbTestedRule": {"Groups": {}}})", "[]", "Expected 'TestName'"},
      {"no groups", R"({"AbTestedRule": {"TestName": "t"}})", "[]", "Expected 'Groups'"},
      {"ab extra", R"({"AbTestedRule": {"TestName": "t", "Groups": {}, "x": 1}})", "[]", "Expected only 'TestName' and 'Groups'"},
      {"group two", R"({"AbTestedRule": {"TestName": "t", "Groups": {"a": {"PassRule": {}, "FailRule": {}}}}})", "[]",
       "Expected one value. No less, no more"},
      {"comparison", R"({"IsEqualToValue": {}})", "[]", "Class IsEqualToValue not found"},
      {"abstract", R"({"NoParametersRule": {}})", "[]", "Class NoParametersRule not found"},
      {"number actions", R"({"PassRule": {}})", "42", "Parsing error"},
      {"empty actions", R"({"PassRule": {}})", "", "Class  not found"},
      {"bare one-value", R"({"PassRule": {}})", "RecordAction", "Expected one value. No less, no more"},
      {"no key value", R"({"PassRule": {}})", R"({"RecordAction": {"id": "x"}})", "Expected Key 'value'"},
      {"action parameters", R"({"PassRule": {}})", R"({"MarkA": {"x": 1}})", "Passed parameters to a RuleAction without parameters"},
      {"element", R"({"PassRule": {}})", R"([{"MarkA": {}}, "MarkB"])", "Type error"},
      {"value number", R"({"PassRule": {}})", R"({"RecordAction": {"value": 3}})", "Type error"},
  };
  for (const auto& c : cases) {
    // Clearing per case makes sure that the warnings counted below belong to this row alone.
    log().Clear();
    EXPECT_EQ(Build(c.rule, c.actions, "", c.event), nullptr) << c.event;
    // Exactly one warning may name the event, so a row reported twice fails as well.
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, std::string("'") + c.event + "' is dropped"), 1u) << c.event;
    // Matches part of the text, so wording around the message can change without breaking the
    // test.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, c.message)) << c.event << ": wanted " << c.message;
  }
}

TEST_F(RuleDefinitionsTest, TheEventNameIsRequiredButKeptAsWritten) {
  // A name made only of spaces counts as missing, while one with a leading space is kept
  // untrimmed. An event must therefore be raised under exactly the configured spelling.
  EXPECT_EQ(Build(R"({"PassRule": {}})", "[]", "", "  "), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "EventName required"));
  const auto padded = Build(R"({"PassRule": {}})", "[]", "", " match_ended");
  ASSERT_NE(padded, nullptr);
  EXPECT_EQ(padded->eventName, " match_ended");
}

TEST_F(RuleDefinitionsTest, ActionsComeAsAListAnObjectOrBareNames) {
  // The names are what the definition lists, done is what running the actions leaves in Record.
  // Repeated actions stay separate entries in their written order, and bare names are split at
  // commas with the surrounding spaces, tabs and line breaks removed.
  const struct {
    const char* actions;
    std::vector<std::string> names;
    std::vector<std::string> done;
  } cases[] = {
      {R"([{"RecordAction": {"value": "one"}}, {"MarkA": null}, {"RecordAction": {"value": null}}])",
       {"RecordAction", "MarkA", "RecordAction"}, {"one", "A", "(none)"}},
      {R"({"RecordAction": {"value": "solo"}})", {"RecordAction"}, {"solo"}},
      {"MarkB, MarkA,\n\tMarkB", {"MarkB", "MarkA", "MarkB"}, {"B", "A", "B"}},
      {"[]", {}, {}},
  };
  for (const auto& c : cases) {
    const auto definition = Build(R"({"PassRule": {}})", c.actions);
    ASSERT_NE(definition, nullptr) << c.actions;
    EXPECT_EQ(definition->actionNames, c.names) << c.actions;
    // Empties the record of the previous case, which would otherwise stand in front of this one's
    // entries.
    Record::done.clear();
    for (const auto& action : definition->ruleActions) action->Execute();
    EXPECT_EQ(Record::done, c.done) << c.actions;
  }
}

TEST_F(RuleDefinitionsTest, ABlankSuppressionIsNoneAndAFaultyOneDropsTheRow) {
  // Whitespace alone must count as no suppression rule; read as JSON it would make the row faulty.
  for (const char* blank : {"", "   ", "\n"}) {
    const auto definition = Build(R"({"PassRule": {}})", "[]", blank);
    ASSERT_NE(definition, nullptr);
    EXPECT_FALSE(definition->IsSuppressed());
  }
  // FailRule is false and Not makes it true, so the definition is suppressed.
  const auto suppressed = Build(R"({"PassRule": {}})", "[]", R"({"Not": {"FailRule": {}}})");
  ASSERT_NE(suppressed, nullptr);
  EXPECT_TRUE(suppressed->IsSuppressed());
  // The main rule is sound here, so only the unknown class in the suppression can have dropped the
  // row.
  EXPECT_EQ(Build(R"({"PassRule": {}})", "[]", R"({"Missing": {}})"), nullptr);
}

TEST_F(RuleDefinitionsTest, ADroppedRowLeavesTheOthersInOrder) {
  std::vector<RuleConfiguration> rows(3);
  // The braces follow the field order of RuleConfiguration, with the actions before the rule, the
  // reverse of the parameters of Build. Both are strings, so swapping them would still compile.
  rows[0] = {"first", "[]", R"({"PassRule": {}})", "", true};
  rows[1] = {"broken", "[]", R"({"Unknown": {}})", "", true};
  rows[2] = {"third", "[]", R"({"FailRule": null})", "", false};
  const auto built = RuleDefinitionsManager::Instance().Instantiate(rows);
  // Stops the test before the indexing below could run past a shorter list.
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0]->eventName, "first");
  // The broken row leaves no gap, so the third row moves up to index 1.
  EXPECT_EQ(built[1]->eventName, "third");
  // A disabled row is still built and keeps its flag; RuledActions skips it when the event is
  // walked.
  EXPECT_FALSE(built[1]->isEnabled);
}

}  // namespace
