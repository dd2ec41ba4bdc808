#pragma once
// The seasons from the sheet "seasonsPass" (filtered by this client's version)
// and their rank tables from "seasonRanks", read season by season.

#include <cstdint>
#include <string>

#include "seasonpass/SeasonConfigurationHolder.h"

class ConfigurationArchive;

class CorvellSeasonConfigurationHolder : public RYSeasonPass::SeasonConfigurationHolder {
 public:
  static constexpr const char* SHEET_CONFIGURATION = "seasonsPass";
  static constexpr const char* SHEET_RANKS_CONFIGURATION = "seasonRanks";

  void RetrieveData() override;
  void RetriveProgressionData(const std::string& id) override;
  RYSeasonPass::RankTable GetRankConfigurationData(const std::string& id) const;

  // The readers themselves, over any archive: the seasons a client of
  // `clientVersionId` uses (none without the sheet), and one rank table.
  static std::optional<SeasonMap> ReadSeasons(const ConfigurationArchive& archive, int32_t clientVersionId);
  static RYSeasonPass::RankTable ReadRankTable(const ConfigurationArchive& archive, const std::string& id);
};
