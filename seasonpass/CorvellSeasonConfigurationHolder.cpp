/*
 * Turns the configuration sheets into seasons and their rank tables. RetrieveData reads the
 * seasons that suit the client version, without their ranks; RetriveProgressionData later fills in
 * one season's ranks when they are asked for. The two Read methods take the archive as a parameter
 * and do the parsing, while the other methods supply the ConfigurationManager instance and do
 * nothing, or return an empty table, when there is none.
 */
#include "seasonpass/CorvellSeasonConfigurationHolder.h"

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

using RYSeasonPass::RankTable;
using RYSeasonPass::SeasonConfigData;
using RYSeasonPass::SeasonProgressionConfigData;

std::optional<RYSeasonPass::SeasonConfigurationHolder::SeasonMap> CorvellSeasonConfigurationHolder::ReadSeasons(
    const ConfigurationArchive& archive, int32_t clientVersionId) {
  // A missing sheet gives no value at all, whereas a sheet whose rows are all skipped gives an
  // empty map. RetrieveData relies on this difference.
  const ConfigList* rows = archive.GetSheetData(SHEET_CONFIGURATION);
  if (rows == nullptr) {
    engine::Debug::LogError("No data for season pass found");
    return std::nullopt;
  }
  SeasonMap seasons;
  config_sheets::ForEachRow(SHEET_CONFIGURATION, *rows, [&](const ConfigRow& row) {
    const int32_t minVersion = archive.ExtractIntFromDictionary("minClientVersion", row, -1);
    const int32_t maxVersion = archive.ExtractIntFromDictionary("maxClientVersion", row, -1);
    const std::string id = archive.ExtractStringFromDictionary("id", row, "");
    // Both bounds are inclusive and -1 leaves that side open. With a range of 10 to 20, clients 10
    // and 20 get the season, while 9 and 21 do not. A skipped row returns before the map is
    // touched, so it cannot replace an earlier row with the same id.
    if ((minVersion != -1 && clientVersionId < minVersion) || (maxVersion != -1 && clientVersionId > maxVersion)) {
      engine::Debug::Log("Skip season config data with id " + id + " because out of version range");
      return;
    }
    auto season = std::make_shared<SeasonConfigData>();
    season->ID = id;
    season->Package = archive.ExtractStringFromDictionary("package", row, "");
    season->PassPurchase = archive.ExtractStringFromDictionary("passPurchase", row, "");
    season->IncentivePassTriggers = archive.extractIntArrayFromDictionary("incentivePassTriggers", row);
    // Only the id of the rank table is kept here; the ranks themselves are loaded through it
    // later.
    season->SeasonRankConfigurationId = archive.ExtractStringFromDictionary("seasonRankId", row, "");
    season->LevelLock = archive.ExtractIntFromDictionary("levelLock", row, 3);
    season->teaserNotificationHoursBefore = archive.ExtractStringFromDictionary("teaserNotificationHoursBefore", row, "");
    season->teaserNotificationLocalizationId =
        archive.ExtractStringFromDictionary("teaserNotificationlocalizationId", row, "");
    // The random delays are in seconds, so the default of 10800 is three hours.
    season->teaserRandomDelay = archive.ExtractIntFromDictionary("teaserRandomSecs", row, 10800);
    season->startNotificationHour = archive.ExtractStringFromDictionary("startNotificationHour", row, "");
    season->startNotificationLocalizationId =
        archive.ExtractStringFromDictionary("startNotificationLocalizationId", row, "");
    season->startRandomDelay = archive.ExtractIntFromDictionary("startRandomSecs", row, 10800);
    season->reminderNotificationHour = archive.ExtractStringFromDictionary("reminderNotificationHour", row, "");
    season->reminderNotificationLocalizationId =
        archive.ExtractStringFromDictionary("reminderNotificationLocalizationId", row, "");
    season->reminderRandomDelay = archive.ExtractIntFromDictionary("reminderRandomSecs", row, 10800);
    season->reminderNotificationDayOfWeek =
        archive.ExtractStringFromDictionary("reminderNotificationDayOfTheWeek", row, "");
    season->reminderNotificationMinTier = archive.ExtractIntFromDictionary("reminderNotificationMinTier", row, 0);
    season->reminderNotificationMaxTier = archive.ExtractIntFromDictionary("reminderNotificationMaxTier", row, 0);
    // A later row of the same id replaces the earlier one.
    if (auto* kept = seasons.Find(id)) *kept = season;
    else seasons.Add(id, season);
  });
  return seasons;
}

// Scans the whole sheet and keeps the rows of one table. A missing sheet and an id that no row
// carries both give an empty table, so a caller cannot tell them apart.
RankTable CorvellSeasonConfigurationHolder::ReadRankTable(const ConfigurationArchive& archive, const std::string& id) {
  RankTable table;
  const ConfigList* rows = archive.GetSheetData(SHEET_RANKS_CONFIGURATION);
  if (rows == nullptr) return table;
  config_sheets::ForEachRow(SHEET_RANKS_CONFIGURATION, *rows, [&](const ConfigRow& row) {
    if (archive.ExtractStringFromDictionary("seasonRankId", row, "") != id) return;
    SeasonProgressionConfigData rank;
    rank.rankConfigurationId = id;
    // The rank is the table's key. Rows without one all read as 0, so only the first of them in a
    // table is kept.
    rank.rank = archive.ExtractIntFromDictionary("rank", row, 0);
    rank.points = archive.ExtractIntFromDictionary("points", row, 0);
    rank.freePrizeId = archive.ExtractIntFromDictionary("freePrize01", row, 0);
    rank.freePrizeAmount = archive.ExtractIntFromDictionary("freeAmount01", row, 0);
    rank.freeExclusiveTag = archive.ExtractStringFromDictionary("freePrizeExclusive", row, "");
    rank.freePrizeInteresting = archive.ExtractBoolFromDictionary("freePrizeInteresting", row, false);
    rank.premiumPrizeId = archive.ExtractIntFromDictionary("premiumPrize01", row, 0);
    rank.premiumPrizeAmount = archive.ExtractIntFromDictionary("premiumAmount01", row, 0);
    rank.premiumPrize2Id = archive.ExtractIntFromDictionary("premiumPrize02", row, 0);
    rank.premiumPrize2Amount = archive.ExtractIntFromDictionary("premiumAmount02", row, 0);
    rank.premiumPrize2IsSilent = archive.ExtractBoolFromDictionary("premiumPrize2IsSilent", row, false);
    rank.premiumExclusiveTag = archive.ExtractStringFromDictionary("premiumPrizeExclusive", row, "");
    rank.premiumPrizeInteresting = archive.ExtractBoolFromDictionary("premiumPrizeInteresting", row, false);
    rank.isMaxRank = archive.ExtractBoolFromDictionary("isMaxRank", row, false);
    // A row without a skip cost gets 100, not 0, so leaving the column out does not make the rank
    // free to skip.
    rank.skipCost = archive.ExtractIntFromDictionary("skipCost", row, 100);
    // The table is keyed by rank: a repeated rank keeps its first row.
    if (!table.Add(rank.rank, rank))
      engine::Debug::LogWarning("seasonRanks: rank " + std::to_string(rank.rank) + " of table " + id +
                                " repeated, its later row skipped");
  });
  return table;
}

void CorvellSeasonConfigurationHolder::RetrieveData() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  // This builds new season objects with no progression, so after a successful read the ranks have
  // to be fetched again through RetriveProgressionData. A caller still holding an earlier season
  // pointer keeps the old object.
  auto seasons = ReadSeasons(*config, config->ClientVersionId());
  // A missing sheet keeps the seasons read before.
  if (seasons) seasonConfigurationData = std::move(seasons);
}

// Nothing is cached here: each call reads the sheet again and returns a table of its own.
RankTable CorvellSeasonConfigurationHolder::GetRankConfigurationData(const std::string& id) const {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? ReadRankTable(*config, id) : RankTable{};
}

void CorvellSeasonConfigurationHolder::RetriveProgressionData(const std::string& id) {
  if (id.empty() || !seasonConfigurationData) return;
  // The map is searched by season id, but the ranks are read by the season's
  // SeasonRankConfigurationId, so two seasons can name the same table and each get a copy.
  auto* season = seasonConfigurationData->Find(id);
  // Ranks that are already loaded are kept, which makes repeated calls cheap. If the table came
  // back empty, the next call tries again.
  if (season == nullptr || !*season || !(*season)->progression.empty()) return;
  (*season)->progression = GetRankConfigurationData((*season)->SeasonRankConfigurationId);
}
