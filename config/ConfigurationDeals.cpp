// The POM promotions, the daily-deal texts and the prize-odds notices.

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "config/records/OddsInfoData.h"
#include "engine/Debug.h"

using config_sheets::RequiredInt;
using config_sheets::RowError;

namespace {

// A promotion is keyed by its id; a row without one cannot be placed.
std::string RequiredPromoId(const ConfigurationManager& m, const ConfigRow& row) {
  std::optional<std::string> id = m.ExtractNullableString("promoId", row);
  if (!id) throw RowError("promoId", "a promotion row needs a promotion id");
  return *id;
}

}  // namespace

// Works in two passes over a local map: the rewards sheet creates the promotions, then the
// products sheet attaches items to them. The passes cannot be swapped, since a product finds its
// promotion by id.
void ConfigurationManager::ParsePom() {
  const ConfigList* rewards = GetSheetData("pomRewards");
  const ConfigList* products = GetSheetData("pomProductsList");
  // Both sheets are needed; with either one absent the hook is not called at all.
  if (rewards == nullptr || products == nullptr) return;
  Vel_Pom::PomPromotions promotions;
  config_sheets::ForEachRowStrict("pomRewards", *rewards, [&](const ConfigRow& row) {
    std::string promoId = RequiredPromoId(*this, row);
    const int32_t rewardItemId = RequiredInt(*this, row, "rewardProductId");
    const int32_t numCards = RequiredInt(*this, row, "promoBagCardsCount");
    // Assigning through the index means a repeated promotion id replaces the earlier one, so the
    // last row wins.
    promotions[promoId] = std::make_shared<Vel_Pom::PomPromotion>(
        promoId, rewardItemId, ExtractNullableString("promoBagCategory", row), numCards,
        ExtractNullableString("promoRewardPage", row), ExtractNullableString("promoRewardTable", row));
  });
  config_sheets::ForEachRowStrict("pomProductsList", *products, [&](const ConfigRow& row) {
    const std::string promoId = RequiredPromoId(*this, row);
    const int32_t itemId = RequiredInt(*this, row, "productId");
    const int32_t numRequiredItems = RequiredInt(*this, row, "productNeededQuantity");
    const float multiplierValue = ExtractFloatFromDictionary("valueMultiplier", row, 0.0f);
    auto promotion = promotions.find(promoId);
    // A product whose promotion is unknown is passed over silently, but its required columns have
    // been read by then, so a bad value in them still raises an error.
    if (promotion != promotions.end())
      promotion->second->AddItem(itemId, numRequiredItems, multiplierValue, ExtractNullableString("actionId", row));
  });
  // The map is moved to the hook and the manager keeps no copy; with no hook set the result is
  // dropped. An error thrown out of either pass skips this call.
  if (hooks().pomParsed) hooks().pomParsed(std::move(promotions));
}

std::optional<std::vector<ConfigRow>> ConfigurationManager::ParsePomRewardTable(const std::optional<std::string>& tableName,
                                                                               const std::string& pomId) const {
  // No table name or no such sheet answers nullopt, while a sheet without a matching row answers
  // an empty table, so callers can tell the two apart.
  if (!tableName) return std::nullopt;
  const ConfigList* rows = GetSheetData(*tableName);
  if (rows == nullptr) return std::nullopt;
  std::vector<ConfigRow> table;
  config_sheets::ForEachRowStrict(*tableName, *rows, [&](const ConfigRow& row) {
    std::optional<std::string> id = ExtractNullableString("promoId", row);
    // Rows with a missing or empty id never match, even when pomId itself is empty.
    if (id && !id->empty() && *id == pomId) table.push_back(row);
  });
  return table;
}

void ConfigurationManager::ParseDailyDealsData() {
  const ConfigList* rows = GetSheetData("newShopDeal");
  if (rows == nullptr) return;
  DailyDeals deals;
  const int32_t clientVersion = ClientVersionId();
  config_sheets::ForEachRowStrict("newShopDeal", *rows, [&](const ConfigRow& row) {
    // A row without min_version counts as 0. For client version 3, a minimum of 3 is kept and 4 is
    // skipped. The skip comes before the id is stored, so a row meant for newer clients may repeat
    // an id without clashing.
    if (ExtractIntFromDictionary("min_version", row, 0) > clientVersion) return;
    auto deal = std::make_shared<DailyDealConfigDataData>();
    deal->ID = ExtractStringFromDictionary("id", row, "old_cost");
    deal->TitleId = ExtractStringFromDictionary("title_id", row, " ");
    deal->TextId = ExtractStringFromDictionary("text_id", row, " ");
    deal->OldCost = extractIntArrayFromDictionary("old_cost", row);
    // emplace leaves an existing entry untouched and reports false, which turns a repeated id
    // among the kept rows into an error.
    if (!deals.emplace(deal->ID, deal).second) throw RowError("id", "deal '" + deal->ID + "' is already defined");
  });
  // Assigned only after the last row, so a sheet that throws leaves the earlier deals in place.
  dailyDealsConfigData = std::move(deals);
}

std::shared_ptr<DailyDealConfigDataData> ConfigurationManager::GetDailyDealDataById(
    const std::string& id) {
  // The first lookup parses the sheet and later ones reuse the result. An empty sheet still counts
  // as parsed, because an empty map is stored.
  if (!dailyDealsConfigData) {
    try {
      ParseDailyDealsData();
    } catch (const ConfigurationFormatError& e) {
      // Read outside the parse order: a broken sheet answers none and is tried again next time.
      engine::Debug::LogError(std::string("[ConfigurationManager] the daily-deal texts do not read: ") + e.what());
      return nullptr;
    }
  }
  // Still unset here when the sheet is absent, since the parser then returns without throwing.
  if (!dailyDealsConfigData) return nullptr;
  auto it = dailyDealsConfigData->find(id);
  // Also reached for deals left out by their min_version.
  if (it == dailyDealsConfigData->end()) {
    engine::Debug::LogWarning("[ConfigurationManager] no daily-deal texts for '" + id + "'");
    return nullptr;
  }
  return it->second;
}

void ConfigurationManager::ParseOddsInfo() {
  const ConfigList* rows = GetSheetData("oddsInfoConfig");
  if (rows == nullptr) return;
  // Read whole before the old entries go, so a broken sheet leaves them as they were.
  std::vector<OddsInfoEntryConfig> entries;
  config_sheets::ForEachRowStrict("oddsInfoConfig", *rows, [&](const ConfigRow& row) {
    // A row without androidEnabled counts as disabled and is skipped before its other columns are
    // read.
    if (!ExtractBoolFromDictionary("androidEnabled", row, false)) return;
    entries.emplace_back(ExtractEnumFromDictionary("section", row, OddsInfoData::OddsInfoSection::None),
                       ExtractStringFromDictionary("titleId", row, ""), ExtractStringFromDictionary("descriptionId", row, ""),
                       ExtractStringFromDictionary("btLabelId", row, ""), ExtractStringFromDictionary("link", row, ""));
  });
  // The entries live in OddsInfoData, not in the manager, so the earlier set is cleared before
  // this one is added. A sheet with no enabled row leaves the list cleared, whereas an absent
  // sheet returns above and changes nothing.
  OddsInfoData::CleanOddsInfoConfigs();
  for (const OddsInfoEntryConfig& entry : entries)
    OddsInfoData::AddInfoConfigEntry(entry.Section(), entry.TitleID(), entry.DescriptionID(), entry.BtLabelID(),
                                     entry.Link());
}
