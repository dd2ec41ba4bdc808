#pragma once
// How an opponent's level is shown to the player. So far it keeps the
// configuration it loads; the perceived levels themselves come with the
// post-match rewards area.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Manager.h"

class LevelPerceptionManager : public Manager<LevelPerceptionManager> {
 public:
  struct LevelSpan {
    int32_t levelDifference = 0;
    int32_t baseVariation = 0;
  };
  struct LevelRange {
    int32_t playerLevel = 0;
    std::vector<LevelSpan> levelSpans;
  };
  struct Configuration {
    int32_t maxDataInRam = 0;
    int32_t maxDataOnDisk = 0;
    int32_t maxTimePeriod = 0;
    int32_t recoveryPeriod = 0;
    std::optional<std::vector<LevelRange>> levelRanges;
  };

  // Reads the configuration again from the configuration sheets.
  void LoadConfiguration();
  const Configuration& configuration() const { return configuration_; }

 private:
  Configuration configuration_;
};
