#pragma once
// One major state as visited, with the minor steps taken in it (oldest first;
// the last is the current one). Never without a step.

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/State.h"
#include "core/state/StepDescription.h"

namespace StateManagement {

class AppState {
 public:
  static constexpr char STR_SEPARATOR = '|';

  AppState(State majorState, StateManagement::MinorState minorStateName);
  // Parses "Major" or "Major|minor" (extra parts ignored). Throws
  // std::invalid_argument for an empty text or an unknown major (the parse
  // failure nested inside).
  explicit AppState(const std::string& stringState);

  State MajorState() const { return majorState_; }
  const StateManagement::MinorState& MinorState() const { return minorStates_.back(); }
  const std::vector<StateManagement::MinorState>& minorStates() const { return minorStates_; }

  // False when equal to the current step; otherwise appends it.
  bool SetMinorState(const StateManagement::MinorState& minorStateName);
  bool HasBack() const { return minorStates_.size() > 1; }
  bool HasPreviousStep() const { return HasBack(); }
  StateManagement::MinorState GetBack() const;
  int32_t GetStepsCount() const { return static_cast<int32_t>(minorStates_.size()); }
  int32_t GetCurrentStepIdx() const { return GetStepsCount() - 1; }
  int32_t GetOlderStepIdx() const { return 1 - GetStepsCount(); }
  StateManagement::MinorState GetPreviousStep() const;
  // The step |step| places before the current one, none beyond the first.
  StateManagement::MinorState GetPreviousStep(int32_t step) const;
  StateManagement::MinorState GetStepFromBeginning(int32_t step) const;

  StateManagement::StepDescription StepDescription() const { return {majorState_, MinorState()}; }
  StateManagement::StepDescription PreviousStepDescription() const;
  StateManagement::StepDescription PreviousStepDescription(int32_t step) const;
  std::vector<StateManagement::StepDescription> AllStepDescriptions() const;

  std::string ToString() const;
  std::string StringDump() const;

  // Same major and equal current minor.
  bool Equals(const AppState& other) const { return EqualsTo(other.majorState_, other.MinorState()); }
  bool EqualsTo(State major, const StateManagement::MinorState& minor) const {
    return majorState_ == major && MinorState() == minor;
  }
  bool EqualsTo(const StateManagement::StepDescription& step) const { return EqualsTo(step.major, step.minor); }
  int32_t GetHashCode() const;

 private:
  State majorState_;
  std::vector<StateManagement::MinorState> minorStates_;
};

}  // namespace StateManagement
