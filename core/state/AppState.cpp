/*
 * Holds one major state and the list of minor steps taken in it, and answers questions about
 * earlier steps by counting from either end. Both constructors put in a first step, possibly an
 * absent one, and SetMinorState only appends, so the current step always exists. Lookups outside
 * the list give an absent minor or an empty description instead of failing.
 */
#include "core/state/AppState.h"

#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>

namespace StateManagement {

AppState::AppState(State majorState, StateManagement::MinorState minorStateName)
    : majorState_(majorState), minorStates_{std::move(minorStateName)} {}

namespace {

State ParseMajor(const std::string& stringState) {
  if (stringState.empty()) {
    throw std::invalid_argument(
        "stringState must contain a valid AppState description so it cannot be null or empty");
  }
  const size_t separator = stringState.find(AppState::STR_SEPARATOR);
  // Without a separator the position is npos, and substr then takes the whole text.
  const std::string major = stringState.substr(0, separator);
  try {
    std::optional<State> parsed = ParseState(major);
    if (!parsed) throw std::invalid_argument("Requested value '" + major + "' was not found.");
    return *parsed;
  } catch (const std::invalid_argument&) {
    // Keeps the parse failure as the nested exception, so a caller can unwrap the detail behind
    // the general message.
    std::throw_with_nested(std::invalid_argument(
        "stringState must contain a valid AppState description, so the major state part must be a valid \"State\" "
        "enum"));
  }
}

// Takes the text between the first and second separators: "A|b|c" gives "b". "A" gives no minor at
// all, while "A|" gives an empty one, and the two compare as different.
StateManagement::MinorState ParseMinor(const std::string& stringState) {
  const size_t separator = stringState.find(AppState::STR_SEPARATOR);
  if (separator == std::string::npos) return std::nullopt;
  const size_t next = stringState.find(AppState::STR_SEPARATOR, separator + 1);
  return stringState.substr(separator + 1, next == std::string::npos ? std::string::npos : next - separator - 1);
}

}  // namespace

// majorState_ is declared first and so parsed first: an empty text or unknown major throws before
// the minor is read.
AppState::AppState(const std::string& stringState)
    : majorState_(ParseMajor(stringState)), minorStates_{ParseMinor(stringState)} {}

bool AppState::SetMinorState(const StateManagement::MinorState& minorStateName) {
  if (MinorState() == minorStateName) return false;
  minorStates_.push_back(minorStateName);
  return true;
}

StateManagement::MinorState AppState::GetBack() const {
  if (minorStates_.size() < 2) return std::nullopt;
  return minorStates_[minorStates_.size() - 2];
}

StateManagement::MinorState AppState::GetPreviousStep() const {
  return minorStates_.size() >= 2 ? GetPreviousStep(1) : std::nullopt;
}

StateManagement::MinorState AppState::GetPreviousStep(int32_t step) const {
  // Widened to 64 bits, since the absolute value of the smallest int32_t does not fit in 32. The
  // sign is ignored, so GetOlderStepIdx can be passed in: with 3 steps it is -2, which lands on
  // index 0.
  const auto k = static_cast<size_t>(std::abs(static_cast<int64_t>(step)));
  if (k >= minorStates_.size()) return std::nullopt;
  return minorStates_[minorStates_.size() - 1 - k];
}

StateManagement::MinorState AppState::GetStepFromBeginning(int32_t step) const {
  // A negative step counts as the first one.
  const auto s = static_cast<size_t>(step < 0 ? 0 : step);
  if (s >= minorStates_.size()) return std::nullopt;
  return minorStates_[s];
}

StateManagement::StepDescription AppState::PreviousStepDescription() const {
  if (!HasBack()) return {};
  return {majorState_, GetPreviousStep()};
}

StateManagement::StepDescription AppState::PreviousStepDescription(int32_t step) const {
  // Checked here so that a step out of range gives an empty description, not this major with an
  // absent minor.
  if (std::abs(static_cast<int64_t>(step)) >= static_cast<int64_t>(minorStates_.size())) return {};
  return {majorState_, GetPreviousStep(step)};
}

std::vector<StateManagement::StepDescription> AppState::AllStepDescriptions() const {
  std::vector<StateManagement::StepDescription> all;
  all.reserve(minorStates_.size());
  for (const auto& minor : minorStates_) all.emplace_back(majorState_, minor);
  return all;
}

std::string AppState::ToString() const { return StepDescription().ToString(); }

std::string AppState::StringDump() const {
  std::string text = StateManagement::ToString(majorState_) + ": ";
  for (size_t i = 0; i < minorStates_.size(); ++i) {
    if (i > 0) text += " > ";
    // An absent minor prints as "*", which tells it apart from an empty one.
    text += minorStates_[i] ? *minorStates_[i] : std::string("*");
  }
  return text;
}

int32_t AppState::GetHashCode() const {
  // Uses the two parts that Equals compares, so equal states hash alike. An absent and an empty
  // minor also share a hash although they are not equal.
  const std::string text = StateManagement::ToString(majorState_) + MinorState().value_or("");
  return static_cast<int32_t>(std::hash<std::string>{}(text));
}

}  // namespace StateManagement
