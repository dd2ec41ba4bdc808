#pragma once
// The action language of game-event conditions and actions, e.g.
// "CHECK(VAR(score) > 2)UPDATE(1)": top-level groups run left to right and
// the first that fails ends with false. Inside a group the innermost calls
// are rewritten by their results (at most ten passes), then the remaining
// text must evaluate to a number. VAR reads the trigger data, CHECK/IF gate
// and choose, other upper-case names are the item's own commands.
//
// The texts come from server configuration, so matching is bounded by a
// match limit and a bad expression fails its group with a logged error
// instead of raising.

#include <optional>
#include <string>

#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventTriggerData.h"

namespace platform {
class Regex;
}  // namespace platform

namespace RYGameEvents {

class GameEventsSyntaxHelper {
 public:
  // A word directly followed by a balanced parenthesised body.
  static constexpr const char* FIRST_LEVEL_REGEX = R"((\w+)(\((?:[^()]|(?2))*\)))";
  // An optional word and a body without parentheses, except pairs written
  // with a blank before each (" (" ... " )"), which must balance. One
  // character at a time: runs of text inside a repeat would backtrack
  // exponentially on plain text before a nested call.
  static constexpr const char* LAST_LEVEL_REGEX = R"((\w+)?\((?:[^()]|(?<Level> \((?:[^()]|(?&Level))* \)))*\))";
  // Backtracking budget of one match, in place of a time-out.
  static constexpr uint32_t MatchLimit = 200'000;

  static bool ComputeActions(const std::string& actions, const GameEventTriggerData* triggerData,
                             GameEventItem* gameEventItem);
  static bool ManageEventActionGroups(const std::string& actions, const GameEventTriggerData* triggerData,
                                      GameEventItem* gameEventItem) {
    return ComputeActions(actions, triggerData, gameEventItem);
  }
  static bool ComputeActionGroup(const std::string& actionGroup, const GameEventTriggerData* triggerData,
                                 GameEventItem* gameEventItem);
  static std::optional<std::string> ComputeSingleAction(const std::string& actionType, const std::string& action,
                                                        const GameEventTriggerData* triggerData,
                                                        GameEventItem* gameEventItem);
  // An XPath 1.0 number expression with / and % as division and remainder;
  // NaN for text that is not a number or not a valid expression.
  static double Evaluate(const std::string& expression);

  // Invariant, shortest round-trip form ("2.5", "1", "1E+15").
  static std::string FormatNumber(double value);
  static std::string FormatNumber(float value);

 private:
  static const platform::Regex& FirstLevel();
  static const platform::Regex& LastLevel();
};

}  // namespace RYGameEvents
