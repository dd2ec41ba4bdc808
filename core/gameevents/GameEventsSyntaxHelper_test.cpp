/*
 * Checks the action language from single actions through groups to whole texts, and the number
 * format beside it. The fixture gives each test a new item with one recording command, a list of
 * the calls made and a log capture. Tests compare the returned truth value with that list to see
 * whether a failed gate kept later commands from running.
 */
#include "core/gameevents/GameEventsSyntaxHelper.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

using namespace RYGameEvents;

class SyntaxTest : public ::testing::Test {
 protected:
  // The command records its name and argument, then answers "1", so the group ends as a number and
  // succeeds.
  SyntaxTest() {
    item.CreateCustomCommand("update", [this](const std::string& command, const std::string& action,
                                              const GameEventTriggerData*, GameEventItem* self) {
      calls.push_back(command + "(" + action + ")");
      EXPECT_EQ(self, &item);
      return std::optional<std::string>("1");
    });
  }
  bool Run(const std::string& text, const GameEventTriggerData& data) {
    return GameEventsSyntaxHelper::ComputeActions(text, &data, &item);
  }
  LogCapture log;
  GameEventItem item;
  std::vector<std::string> calls;
};

TEST_F(SyntaxTest, CheckGatesTheCommandsThatFollow) {
  // VAR(score) becomes 3, "3 > 2" gives 1, and the second group runs.
  EXPECT_TRUE(Run("CHECK(VAR(score) > 2)UPDATE(1)", GameEventTriggerData("score", int32_t{3})));
  EXPECT_EQ(calls, (std::vector<std::string>{"UPDATE(1)"}));
  calls.clear();
  // The limit itself is excluded: "2 > 2" gives 0, CHECK returns nothing and UPDATE is not
  // reached.
  EXPECT_FALSE(Run("CHECK(VAR(score) > 2)UPDATE(1)", GameEventTriggerData("score", int32_t{2})));
  EXPECT_TRUE(calls.empty());
  // Names are matched exactly: registration upper-cased "update".
  EXPECT_FALSE(Run("update(1)", GameEventTriggerData()));
  EXPECT_TRUE(item.HasCustomCommand("UPDATE"));
  EXPECT_FALSE(item.HasCustomCommand("update"));
}

TEST_F(SyntaxTest, SingleActions) {
  // One flag of each value, since VAR must print them as digits.
  const GameEventTriggerData data("win", true, "lost", false);
  struct Case {
    const char* type;
    const char* action;
    std::optional<std::string> expected;
  };
  // The table covers trimming of blanks, brackets and underscores, arithmetic, and the part counts
  // of CHECK and IF. One part is a gate, two parts fail and three choose. The expected " 3" keeps
  // its blank because parts are not trimmed after the split.
  const std::vector<Case> cases = {
      {"VAR", "win", "1"},
      {"VAR", "lost", "0"},
      {"lVAR", " [win]_ ", "1"},
      {"VAR", "missing", std::nullopt},
      {"", "2+3", "5"},
      {"", "5/2", "2.5"},
      {"", "7%3", "1"},
      {"", "abc", std::nullopt},
      {"CHECK", "1 > 0", "1"},
      {"CHECK", "0", std::nullopt},
      {"CHECK", "1, 2", std::nullopt},
      {"IF", "1, 3, 1", " 3"},
      {"IF", "0, 3, 1", " 1"},
      {"NOPE", "1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameEventsSyntaxHelper::ComputeSingleAction(c.type, c.action, &data, &item), c.expected)
        << c.type << "(" << c.action << ")";
  }
  // VAR without trigger data fails instead of reading through the null pointer.
  EXPECT_EQ(GameEventsSyntaxHelper::ComputeSingleAction("VAR", "win", nullptr, &item), std::nullopt);
  // A default GameEventValue holds monostate: the key exists but has no value.
  GameEventTriggerData nullValue("x", GameEventValue{});
  EXPECT_EQ(GameEventsSyntaxHelper::ComputeSingleAction("VAR", "x", &nullValue, &item), std::nullopt);
}

TEST_F(SyntaxTest, GroupsRewriteInnermostCallsFirst) {
  const GameEventTriggerData win("win", true);
  const GameEventTriggerData lose("win", false);
  EXPECT_TRUE(GameEventsSyntaxHelper::ComputeActionGroup("IF(VAR(win), 3, 1)", &win, &item));
  // Choosing the last part is also a success, because 1 is a number; IF with three parts picks a
  // value and does not gate.
  EXPECT_TRUE(GameEventsSyntaxHelper::ComputeActionGroup("IF(VAR(win), 3, 1)", &lose, &item));
  // The nameless inner pair is rewritten first, leaving "CHECK(5 > 4)".
  EXPECT_TRUE(GameEventsSyntaxHelper::ComputeActionGroup("CHECK((2+3) > 4)", &win, &item));
  EXPECT_FALSE(GameEventsSyntaxHelper::ComputeActionGroup("CHECK((2+3) > 5)", &win, &item));
  // Pairs written with a blank before each parenthesis are body text.
  EXPECT_TRUE(GameEventsSyntaxHelper::ComputeActionGroup("CHECK( (1 + 2 ) > 2)", &win, &item));
  // A bare expression at the top level is not a group.
  EXPECT_TRUE(Run("(1 > 2)", win));
  EXPECT_TRUE(Run("", win));
}

// Conditions from configuration can run long: the call pattern must not
// backtrack its way past its budget on plain text before a nested call.
TEST_F(SyntaxTest, LongConditionsWithNestedCallsStillCompute) {
  // The constructor takes at most two pairs; the third goes in through AddData.
  GameEventTriggerData data("level", int32_t{12}, "coins", int32_t{600});
  data.AddData("win", true);
  const std::string condition =
      "CHECK(VAR(level) >= 10 and VAR(coins) > 500 and VAR(level) < 99 and IF(VAR(win), 1, 0) > 0)";
  // Three passes are needed: the VAR calls, then IF(1, 1, 0), then CHECK on the plain comparison.
  EXPECT_TRUE(GameEventsSyntaxHelper::ComputeActionGroup(condition, &data, &item));
  data.AddData("win", false);
  // Only the last term changes: IF yields 0, "0 > 0" is false, and so is the whole chain of ands.
  EXPECT_FALSE(GameEventsSyntaxHelper::ComputeActionGroup(condition, &data, &item));
  data.AddData("win", true);
  // The argument is rewritten before the command runs, so UPDATE receives 600 and not the VAR
  // call.
  EXPECT_TRUE(Run(condition + "UPDATE(VAR(coins))", data));
  EXPECT_EQ(calls, (std::vector<std::string>{"UPDATE(600)"}));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GameEvents: cannot read"));
}

// WRAP returns a call to itself, so the text never gets simpler and only the pass limit ends the
// loop.
TEST_F(SyntaxTest, AGroupStillHoldingCallsAfterTenPassesIsEvaluatedAsIs) {
  int depth = 0;
  item.CreateCustomCommand("WRAP", [&](const std::string&, const std::string& action, const GameEventTriggerData*,
                                       GameEventItem*) {
    ++depth;
    return std::optional<std::string>("WRAP(" + action + ")");
  });
  EXPECT_FALSE(GameEventsSyntaxHelper::ComputeActionGroup("WRAP(1)", nullptr, &item));
  // One call in each of ten passes. The leftover "WRAP(1)" is no valid number expression, hence
  // the false above.
  EXPECT_EQ(depth, 10);
}

TEST_F(SyntaxTest, BadExpressionsFailWithALoggedErrorInsteadOfThrowing) {
  EXPECT_TRUE(std::isnan(GameEventsSyntaxHelper::Evaluate("1 >")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid expression"));
  // The NaN of the broken expression is not above 0, so the gate closes and UPDATE stays unrun.
  EXPECT_FALSE(Run("CHECK(1 >)UPDATE(1)", GameEventTriggerData()));
  EXPECT_TRUE(calls.empty());
  // Text the patterns cannot read (not UTF-8) fails its group with a logged error.
  log.Clear();
  EXPECT_FALSE(Run("CHECK(VAR(\xff) > 0)UPDATE(1)", GameEventTriggerData()));
  // Both the action text and the action group messages begin this way, so the check holds
  // whichever pattern refuses the text.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameEvents: cannot read"));
  EXPECT_TRUE(calls.empty());
  // Long plain text before a call is matched, not given up on: the group
  // fails only because "aaa..." is no command.
  log.Clear();
  const std::string pathological = "CHECK(" + std::string(4000, 'a') + "(x))";
  EXPECT_FALSE(Run(pathological, GameEventTriggerData()));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GameEvents: cannot read"));
}

// The cases sit on both sides of the switch to exponent form: 15 whole digits stay plain, while
// 1e15 does not.
TEST(GameEventsNumbers, InvariantShortestForm) {
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(2.5), "2.5");
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(1.0), "1");
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(-120.0), "-120");
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(0.001), "0.001");
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(1e15), "1E+15");
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(123456789012345.0), "123456789012345");
  // Needs the float overload; widened to double, the same value would print as
  // 0.10000000149011612.
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(0.1f), "0.1");
  EXPECT_EQ(GameEventsSyntaxHelper::FormatNumber(std::nan("")), "NaN");
}

}  // namespace
