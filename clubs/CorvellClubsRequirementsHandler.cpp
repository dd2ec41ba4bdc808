/*
 * Loads the club join requirements that apply to the running client version and places a player's
 * total winnings among their values. Parsing rebuilds the inherited requirement list from the
 * configuration sheet, and the query methods read it back through GetRequirementValues on each
 * call. Until a parse has found rows, those queries have only an empty or earlier list to work
 * from. Winnings come from the player singleton and count as 0 while there is none.
 */
#include "clubs/CorvellClubsRequirementsHandler.h"

#include <algorithm>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "persistence/PlayerData.h"

namespace {

// The brackets ascend whatever the sheet's row order.
std::vector<int32_t> Ascending(std::vector<int32_t> values) {
  std::sort(values.begin(), values.end());
  return values;
}

uint64_t PlayerWinnings() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.total_winnings : 0;
}

}  // namespace

void CorvellClubsRequirementsHandler::ParseRequirements() {
  if (const ConfigurationManager* config = ConfigurationManager::Instance())
    ParseRequirements(*config, config->ClientVersionId());
}

// A missing sheet returns before the clear, so the requirements parsed earlier stay in force. A
// sheet that is present replaces them entirely, even if no row fits the client version.
void CorvellClubsRequirementsHandler::ParseRequirements(const ConfigurationArchive& archive, int32_t clientVersionId) {
  const ConfigList* rows = archive.GetSheetData(SHEET_CONFIGURATION);
  if (rows == nullptr) return;
  clubRequirementConfigData.clear();
  config_sheets::ForEachRow(SHEET_CONFIGURATION, *rows, [&](const ConfigRow& row) {
    RYClubs::ClubRequirementConfigData data;
    data.minVersion = archive.ExtractIntFromDictionary("minVersion", row, 0);
    data.maxVersion = archive.ExtractIntFromDictionary("maxVersion", row, 10000);
    // Both bounds are inclusive, and a row without them covers versions 0 to 10000. The return
    // leaves only this row's callback; the remaining rows are still read.
    if (clientVersionId < data.minVersion || clientVersionId > data.maxVersion) return;
    data.id = archive.ExtractIntFromDictionary("id", row, 0);
    data.tag = archive.ExtractStringFromDictionary("tag", row, "");
    // A switch cell: its value may depend on the player's test group.
    data.enabledCheck = archive.ParseABTest("enabled", row, false);
    data.actionDataCheck = archive.ExtractStringFromDictionary("actionData", row, "");
    data.guiDisplayValue = archive.ExtractStringFromDictionary("guiDisplayValue", row, "");
    data.guiDisplayCrowdinID = archive.ExtractStringFromDictionary("guiDisplayCrowdinID", row, "");
    data.requirementName = archive.ExtractStringFromDictionary("requirementName", row, "");
    data.requirementValue = archive.ExtractIntFromDictionary("requirementValue", row, 0);
    SetRequirement(std::move(data));
  });
}

std::unique_ptr<RYGameEvents::GameEventTriggerData> CorvellClubsRequirementsHandler::CreateEventTriggerData() {
  return std::make_unique<RYGameEvents::GameEventTriggerData>("coins", RYGameEvents::GameEventValue(PlayerWinnings()));
}

int32_t CorvellClubsRequirementsHandler::GetMaximumRequirementValue() const {
  const std::vector<int32_t> values = Ascending(GetRequirementValues());
  return values.empty() ? 0 : values.back();
}

int32_t CorvellClubsRequirementsHandler::GetUserWinningsMaxValue() const { return WinningsBracket(PlayerWinnings()); }

// With values 100, 500 and 1000, winnings of 750 give 500, winnings of 99 give 0 and winnings of
// 5000 give 1000. Without any values the answer is 0.
int32_t CorvellClubsRequirementsHandler::WinningsBracket(uint64_t winnings) const {
  const std::vector<int32_t> values = Ascending(GetRequirementValues());
  if (values.empty()) return 0;
  // Compared in 64 bits: winnings past 2^31 would read negative as 32-bit numbers.
  const int64_t w = winnings > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(winnings);
  if (w < values.front()) return 0;
  // A repeated value forms an empty interval that never matches: with 100, 500, 500, 1000 and
  // winnings of 500, the match comes at the second 500.
  for (size_t i = 0; i + 1 < values.size(); ++i)
    if (values[i] <= w && w < values[i + 1]) return values[i];
  return values.back();
}
