#pragma once

#include <optional>
#include <string>

#include "core/state/State.h"

namespace StateManagement {

// A minor step is a free text or none; none never equals a present text.
using MinorState = std::optional<std::string>;

// One step: a major state and a minor step inside it.
struct StepDescription {
  State major = State::Undefined;
  MinorState minor;

  StepDescription() = default;
  StepDescription(State majorState, MinorState minorState) : major(majorState), minor(std::move(minorState)) {}

  bool EqualsTo(const StepDescription& other) const { return major == other.major && minor == other.minor; }
  // The major name, then '|' and the minor when there is one.
  std::string ToString() const;
};

}  // namespace StateManagement
