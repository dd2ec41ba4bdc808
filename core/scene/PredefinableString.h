/*
 * Pairs a string with an optional list of sets and searches that list for a given one.
 */
#pragma once
// A text that belongs to some build-configuration sets (the build data's values).

#include <optional>
#include <string>
#include <vector>

#include "net/ServerData.h"

class PredefinableString {
 public:
  std::string value;
  std::optional<std::vector<BuildConfigurationPredefinedSet>> useInPredefinedSets;

  explicit PredefinableString(std::string v) : value(std::move(v)) {}
  PredefinableString(std::string v, std::vector<BuildConfigurationPredefinedSet> sets)
      : value(std::move(v)), useInPredefinedSets(std::move(sets)) {}

  // A missing list and an empty one both give false, so a string built from its value alone
  // belongs to no set.
  bool IsPredefinedFor(BuildConfigurationPredefinedSet set) const {
    if (!useInPredefinedSets) return false;
    for (BuildConfigurationPredefinedSet s : *useInPredefinedSets) {
      if (s == set) return true;
    }
    return false;
  }
};
