#pragma once
// How the configuration tunes the levels shown for other players
// ("levelPerception", "levelPerceptionRanges").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelPerceptionConfiguration {
  struct LevelSpan {
    int32_t levelDifference = 0;
    int32_t baseVariation = 0;
    std::string ToString() const;
  };
  struct LevelRange {
    int32_t playerLevel = 0;
    std::vector<LevelSpan> levelSpans;
    std::string ToString() const;
  };

  int32_t maxDataInRam = 0;
  int32_t maxDataOnDisk = 0;
  int32_t maxTimePeriod = 0;
  int32_t recoveryPeriod = 0;
  std::optional<std::vector<LevelRange>> levelRanges;
};
