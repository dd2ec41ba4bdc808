/*
 * Describes level spans, and the ranges that hold them, as readable text.
 */
#include "config/records/LevelPerceptionConfiguration.h"

std::string LevelPerceptionConfiguration::LevelSpan::ToString() const {
  return "LevelDifference=" + std::to_string(levelDifference) + ", BaseVariation=" + std::to_string(baseVariation);
}

std::string LevelPerceptionConfiguration::LevelRange::ToString() const {
  std::string spans;
  // The separator goes before each span except the first, which is known by the text still being
  // empty.
  for (const LevelSpan& span : levelSpans) spans += (spans.empty() ? "" : ", ") + span.ToString();
  return "LevelRange for player level " + std::to_string(playerLevel) + ", levelSpans = " +
         (levelSpans.empty() ? "[]" : spans);
}
