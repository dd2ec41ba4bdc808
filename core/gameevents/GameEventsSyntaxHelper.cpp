/*
 * Runs the action language by rewriting text. ComputeActions cuts the text into top-level groups,
 * ComputeActionGroup replaces innermost calls by the results of ComputeSingleAction until no call
 * is left, and Evaluate turns the rest into a number. Failure travels up as an empty optional,
 * then as false, and stops the groups that follow. Commands that already ran are not undone.
 */
#include "core/gameevents/GameEventsSyntaxHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/TextPlaceholders.h"
#include "core/extensions/StringExtensions.h"
#include "engine/Debug.h"
#include "platform/Regex.h"
#include "platform/Xml.h"

namespace RYGameEvents {

namespace {

using Quillon::Core::ReplacedAll;

// Ends the rewriting when a command keeps returning text that is itself a call.
constexpr size_t kMaxPasses = 10;

std::string Trim(const std::string& text, std::string_view chars) {
  const size_t first = text.find_first_not_of(chars);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(chars);
  return text.substr(first, last - first + 1);
}

// Digits and decimal exponent of the shortest round-trip form.
template <class F>
std::string FormatShortest(F value) {
  // NaN, the infinities and zero leave early, since the digit handling below needs a finite,
  // non-zero number.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string sci(buffer, result.ptr);  // "-d.dddde+XX"
  const bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  const size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  std::string out;
  // Plain notation covers exponents -5 to 14: 0.00001 stays plain, while 1e15 becomes "1E+15".
  if (exponent >= 15 || exponent < -5) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
  } else if (exponent < 0) {
    // For 0.001 the digits are "1" and the exponent is -3, so two zeros go in between.
    out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
    // Whole numbers get their dropped zeros back: 120 has digits "12" and exponent 2, so one zero
    // is added.
    out = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    // The point goes after exponent + 1 digits: "25" with exponent 0 gives "2.5".
    out = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
  }
  return negative ? "-" + out : out;
}

}  // namespace

std::string GameEventsSyntaxHelper::FormatNumber(double value) { return FormatShortest(value); }
std::string GameEventsSyntaxHelper::FormatNumber(float value) { return FormatShortest(value); }

const platform::Regex& GameEventsSyntaxHelper::FirstLevel() {
  // Compiled once, on first use, and shared by later calls.
  static const platform::Regex regex(FIRST_LEVEL_REGEX, platform::RegexOptions::None, MatchLimit);
  return regex;
}

const platform::Regex& GameEventsSyntaxHelper::LastLevel() {
  static const platform::Regex regex(LAST_LEVEL_REGEX, platform::RegexOptions::None, MatchLimit);
  return regex;
}

bool GameEventsSyntaxHelper::ComputeActions(const std::string& actions, const GameEventTriggerData* triggerData,
                                            GameEventItem* gameEventItem) {
  std::vector<platform::Regex::Match> groups;
  try {
    groups = FirstLevel().Matches(actions);
  } catch (const platform::RegexError& e) {
    engine::Debug::LogError("GameEvents: cannot read the action text '" + actions + "': " + e.what());
    return false;
  }
  // Only matched groups are run; text outside them is ignored, and text with no group at all
  // succeeds.
  for (const auto& group : groups) {
    if (!ComputeActionGroup(group.value, triggerData, gameEventItem)) return false;
  }
  return true;
}

bool GameEventsSyntaxHelper::ComputeActionGroup(const std::string& actionGroup,
                                                const GameEventTriggerData* triggerData,
                                                GameEventItem* gameEventItem) {
  std::string text = actionGroup;
  for (size_t pass = 0;; ++pass) {
    std::vector<platform::Regex::Match> calls;
    // After the last allowed pass the list stays empty, so the text is evaluated as it stands.
    if (pass < kMaxPasses) {
      try {
        calls = LastLevel().Matches(text);
      } catch (const platform::RegexError& e) {
        engine::Debug::LogError("GameEvents: cannot read the action group '" + actionGroup + "': " + e.what());
        return false;
      }
    }
    // Any number counts as success, even 0; gating is the work of CHECK, which fails its group by
    // returning nothing.
    if (calls.empty()) return !std::isnan(Evaluate(text));
    // With win true, "IF(VAR(win), 3, 1)" becomes "IF(1, 3, 1)", then " 3", which evaluates to 3.
    for (const auto& call : calls) {
      const std::string& whole = call.value;
      const size_t open = whole.find('(');
      const std::string name = Trim(whole.substr(0, open), " ");
      // Drops the name and the outer parentheses: "VAR(win)" has 8 characters with the parenthesis
      // at 3, leaving 3 characters, "win".
      const std::string argument = whole.substr(open + 1, whole.size() - open - 2);
      std::optional<std::string> result = ComputeSingleAction(name, argument, triggerData, gameEventItem);
      if (!result) return false;
      text = ReplacedAll(std::move(text), whole, *result);
    }
  }
}

std::optional<std::string> GameEventsSyntaxHelper::ComputeSingleAction(const std::string& actionType,
                                                                       const std::string& action,
                                                                       const GameEventTriggerData* triggerData,
                                                                       GameEventItem* gameEventItem) {
  const std::string argument = Trim(action, " \n\t\r_[]");
  const std::string name = Trim(actionType, " ");
  // Parentheses without a name only group arithmetic: "(2+3)" becomes "5".
  if (name.empty()) {
    const double value = Evaluate(argument);
    if (std::isnan(value)) return std::nullopt;
    return FormatNumber(value);
  }
  if (name == "CHECK" || name == "IF") {
    const std::vector<std::string> parts = StringExtensions::Split(argument, ',');
    if (parts.size() == 1) {
      const double value = Evaluate(parts[0]);
      // NaN compares false, so an unreadable condition fails just like 0 or a negative number.
      if (value > 0) return FormatNumber(value);
      return std::nullopt;
    }
    if (parts.size() == 2) return std::nullopt;
    // The chosen part is returned untrimmed and unevaluated; a later pass or the final Evaluate
    // reads it.
    return Evaluate(parts[0]) > 0 ? parts[1] : parts[2];
  }
  if (name == "VAR" || name == "lVAR") {
    if (triggerData == nullptr) return std::nullopt;
    std::optional<GameEventValue> value = triggerData->GetData(argument);
    // A key stored without a value counts as missing.
    if (!value || std::holds_alternative<std::monostate>(*value)) return std::nullopt;
    // Flags become digits because the "True" of GameEventValueText is not a number to Evaluate.
    if (const bool* flag = std::get_if<bool>(&*value)) return std::string(*flag ? "1" : "0");
    return GameEventValueText(*value);
  }
  // Built-in names are tested first, so an item's command called CHECK, IF or VAR is never
  // reached.
  if (gameEventItem != nullptr && gameEventItem->HasCustomCommand(name)) {
    return gameEventItem->InvokeCustomCommand(name, argument, triggerData);
  }
  return std::nullopt;
}

double GameEventsSyntaxHelper::Evaluate(const std::string& expression) {
  std::string text;
  text.reserve(expression.size() + 16);
  for (char c : expression) {
    switch (c) {
      case '+':
      case '-':
      case '*':
        // XPath allows a hyphen inside names, so without blanks "a-b" would be read as one name.
        text += ' ';
        text += c;
        text += ' ';
        break;
      case '/':
        // A slash is a path step in XPath; "5/2" has to become "5 div 2" to give 2.5.
        text += " div ";
        break;
      case '%':
        text += " mod ";
        break;
      default:
        text += c;
    }
  }
  try {
    // The number() call turns a comparison into 1 or 0, so "3 > 2" gives 1.
    return platform::XPathEvaluateNumber("number(" + text + ")");
  } catch (const std::exception& e) {
    engine::Debug::LogError("GameEvents: invalid expression '" + expression + "': " + e.what());
    return std::nan("");
  }
}

}  // namespace RYGameEvents
