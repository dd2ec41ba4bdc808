// Player progression, leagues, club leagues, leaderboard prize brackets and
// the seasonal country competition. These sheets are kept as rows and read
// cell by cell when asked.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"
#include "persistence/PlayerData.h"

using config_sheets::RowError;

namespace {

void Warn(const std::string& what) { engine::Debug::LogWarning("[ConfigurationManager] " + what); }

// A column read as a number: a text as a decimal integer, a JSON number rounded half to even.
std::optional<int32_t> Number(const ConfigurationManager& m, const ConfigRow& row, std::string_view key) {
  // A text that does not parse gives none and is not tried as a JSON number, which leaves each
  // caller to choose between failing and falling back.
  const ConfigValue& value = m.ExtractValue(key, row);
  if (const std::string* text = value.AsString()) return ConfigurationArchive::ParseInt32(*text);
  return config_sheets::IntValue(value);
}

// The strict counterpart of NumberOr0, for a column the parse cannot do without: the error carries
// the column and the text that was found there.
int32_t RequiredNumber(const ConfigurationManager& m, const ConfigRow& row, std::string_view key) {
  if (auto n = Number(m, row, key)) return *n;
  throw RowError(std::string(key), "'" + m.ValueText(m.ExtractValue(key, row)) + "' is not a number");
}

// Rows keyed by their "id"; a repeated id fails the parse.
std::map<int32_t, ConfigRow> KeyedById(const ConfigurationManager& m, std::string_view sheet, const ConfigList& rows) {
  // Holds copies of the rows, so the result does not depend on the sheet's own list. emplace keeps
  // the first row and reports a clash in its second member, which is how a repeat is noticed
  // instead of being dropped silently.
  std::map<int32_t, ConfigRow> keyed;
  config_sheets::ForEachRowStrict(sheet, rows, [&](const ConfigRow& row) {
    const int32_t id = RequiredNumber(m, row, "id");
    if (!keyed.emplace(id, row).second) throw RowError("id", "id " + std::to_string(id) + " is repeated");
  });
  return keyed;
}

// Rows keyed by their "name", the link between a league and its prizes. Two rows without a name
// get the same key and so fail the parse as a repeat.
std::map<std::string, ConfigRow> KeyedByName(const ConfigurationManager& m, std::string_view sheet,
                                             const ConfigList& rows) {
  std::map<std::string, ConfigRow> keyed;
  config_sheets::ForEachRowStrict(sheet, rows, [&](const ConfigRow& row) {
    const std::string name = config_sheets::TextOr(m, row, "name");
    if (!keyed.emplace(name, row).second) throw RowError("name", "'" + name + "' is repeated");
  });
  return keyed;
}

// The lookup behind most getters here. A null table and an absent key end alike, in a warning and
// nullptr, which NumberOr0, TextOrEmpty and FlagOrFalse turn into 0, an empty text and false. The
// pointer leads into the map, so it must not be kept across a new parse of that sheet.
template <class Key>
const ConfigRow* RowOf(const std::map<Key, ConfigRow>* rows, const Key& key, const char* what) {
  if (rows != nullptr) {
    auto it = rows->find(key);
    if (it != rows->end()) return &it->second;
  }
  // std::to_string does not take a std::string, so the branch for the other key type has to be
  // dropped at compile time.
  if constexpr (std::is_same_v<Key, std::string>) {
    Warn(std::string("no ") + what + " '" + key + "' in the configuration");
  } else {
    Warn(std::string("no ") + what + " " + std::to_string(key) + " in the configuration");
  }
  return nullptr;
}

// A number column of a row that may be missing: 0, with a warning, when it does not read.
int32_t NumberOr0(const ConfigurationManager& m, const ConfigRow* row, std::string_view key) {
  // RowOf has already warned about the missing row, so this stays silent.
  if (row == nullptr) return 0;
  if (auto n = Number(m, *row, key)) return *n;
  Warn("'" + std::string(key) + "' does not read as a number");
  return 0;
}

std::string TextOrEmpty(const ConfigurationManager& m, const ConfigRow* row, std::string_view key) {
  if (row == nullptr) return {};
  return config_sheets::TextOr(m, *row, key);
}

bool FlagOrFalse(const ConfigurationManager& m, const ConfigRow* row, std::string_view key) {
  return row != nullptr && m.ExtractBoolFromDictionary(key, *row, false);
}

// Steps count from 1: step 3 with "bracket" gives "third_bracket". Any step outside 2 to 4 uses
// "first_", which keeps the index within the four entries.
std::string StepColumn(int32_t step, const char* suffix) {
  static const char* kSteps[] = {"first_", "second_", "third_", "fourth_"};
  const char* prefix = (step >= 2 && step <= 4) ? kSteps[step - 1] : kSteps[0];
  return std::string(prefix) + suffix;
}

// A bracket column holds the last place of its step, so a later step begins one place after the
// step before it: with second_bracket at 10, step 3 begins at 11. Step 1 has none before it and
// answers first_bracket itself. For later steps a missing row gives 1, since the 0 is still raised
// by one.
int32_t PlacementMin(const ConfigurationManager& m, const ConfigRow* row, int32_t step) {
  if (step == 1) return NumberOr0(m, row, "first_bracket");
  return NumberOr0(m, row, ConfigurationManager::GetLeaderboardPrizeBracketName(step - 1)) + 1;
}

// Only the exact text "cash" means hard currency; anything else, including the empty text of a
// missing row, counts as soft currency.
CostData::CurrencyType CurrencyOf(const std::string& type) {
  return type == "cash" ? CostData::CurrencyType::HardCurrency : CostData::CurrencyType::SoftCurrency;
}

}  // namespace

// ---- parsing ----

void ConfigurationManager::ParseProgressionList() {
  // The new map is complete before it is assigned, so a sheet that throws leaves the former levels
  // in use. The leagues below work the same way.
  progressDictionary = KeyedById(*this, "xpProgressionList", config_sheets::Required(*this, "xpProgressionList"));
}

void ConfigurationManager::ParseLeagueData() {
  leaguesDictionary = KeyedById(*this, "leaguesList", config_sheets::Required(*this, "leaguesList"));
}

void ConfigurationManager::ParseClubLeagueData() {
  // Emptied first, so a configuration without this sheet does not keep the club leagues of the one
  // before. The sheet is optional, unlike the player leagues.
  clubLeagueDictionary.emplace();
  if (const ConfigList* rows = GetSheetData("clubLeaguesList")) clubLeagueDictionary = KeyedById(*this, "clubLeaguesList", *rows);
}

// Returns whether the rows were read again. An empty name, or one without a sheet, becomes the
// default sheet before the comparison, so two different unknown names count as the same sheet.
// forceOverride reads the active sheet again, as is needed when its contents have changed.
bool ConfigurationManager::ParseLeaderboardPrizes(const std::string& sheetName, bool forceOverride) {
  const std::string sheet = (sheetName.empty() || GetSheetData(sheetName) == nullptr) ? DEFAULT_LB_PRICE_SHEET : sheetName;
  if (!forceOverride && leaderBoardPrizeActiveSheet == sheet) return false;
  leaderboardPrizeDictionary = KeyedByName(*this, sheet, config_sheets::Required(*this, sheet));
  // Set only after the rows are in; if the line above throws, the name and the table still belong
  // together.
  leaderBoardPrizeActiveSheet = sheet;
  return true;
}

// Turns a ConfigurationFormatError from the parse into a logged error and false. False therefore
// means either that the sheet was already active or that it did not parse, and in both cases the
// rows in use have not changed.
bool ConfigurationManager::OverrideLeaderBoardPrizes(const std::string& sheetName) {
  try {
    if (!ParseLeaderboardPrizes(sheetName, false)) return false;
    // Chosen by the session, after the configuration's own parse kept its rows.
    for (auto& [name, row] : *leaderboardPrizeDictionary)
      config_sheets::DropUnreadableCells("leaderboard prize '" + name + "'", row);
    return true;
  } catch (const ConfigurationFormatError& e) {
    engine::Debug::LogError(std::string("[ConfigurationManager] the prize sheet '") + sheetName +
                            "' does not parse (" + e.what() + "); the active one stays");
    return false;
  }
}

// Reads the sheet again at each call, as no active name is kept for club prizes. If the default
// sheet is absent too, the table ends up empty and the answer is false, where the leaderboard
// prizes would go through Required.
bool ConfigurationManager::ParseClubLeaguePrizes(const std::string& sheetName, bool /*forceOverride*/) {
  const std::string sheet = GetSheetData(sheetName) != nullptr ? sheetName : DEFAULT_CLUBS_LEAGUE_PRICE_SHEET;
  clubLeaguePrizeDictionary.emplace();
  const ConfigList* rows = GetSheetData(sheet);
  if (rows == nullptr) return false;
  clubLeaguePrizeDictionary = KeyedByName(*this, sheet, *rows);
  return true;
}

void ConfigurationManager::ParseSeasonalCountryLeaderboard() {
  // Emplaced before the sheet is looked up: an empty list marks the work as done, and
  // GetSeasonalCountryLeaderboard parses only while the optional has no value.
  seasonalCountryLeaderboard.emplace();
  const ConfigList* rows = GetSheetData("seasonalLeaderboardsCountries");
  if (rows == nullptr) return;
  // An unbound hand-off gives an empty id; rows marked "all" still apply then.
  const std::string scoreboard = hooks().serverScoreboard ? hooks().serverScoreboard() : std::string();
  config_sheets::ForEachRow("seasonalLeaderboardsCountries", *rows, [&](const ConfigRow& row) {
    const auto competition = ExtractNullableString("leaderboardID", row);
    const auto country = ExtractNullableString("countryCode", row);
    // A row lacking either column is passed over and does not fail the sheet.
    if (!competition || !country) return;
    if (*competition == scoreboard || *competition == "all") seasonalCountryLeaderboard->push_back(*country);
  });
}

// ---- progression ----

int32_t ConfigurationManager::GetXPToNextLevel() const {
  const int32_t level = PlayerData::Instance() ? PlayerData::Instance()->userData.level() : 0;
  // Looked up directly and not through RowOf, so a level beyond the table gives 1 without a
  // warning.
  auto row = progressDictionary.find(level);
  if (row == progressDictionary.end()) return 1;
  return ParseABTest("xpNeeded_new", row->second, 1);
}

// There are two fallbacks: a level without a row awards 0, while a row that is there hands 20 to
// ParseABTest as its default. The gold prize is read from "cashAward_new"; the cash prize below
// reads "coinsAward".
int32_t ConfigurationManager::GetLevelUpGoldPrize(int32_t playerLevel) const {
  const ConfigRow* row = RowOf(&progressDictionary, playerLevel, "level");
  return row ? ParseABTest("cashAward_new", *row, 20) : 0;
}

int32_t ConfigurationManager::GetLevelUpCashPrize(int32_t playerLevel) const {
  return NumberOr0(*this, RowOf(&progressDictionary, playerLevel, "level"), "coinsAward");
}

std::optional<std::string> ConfigurationManager::GetLevelUpBagPrize(int32_t playerLevel) const {
  // The sheets write the bag product id as a number or a text; both read as its text.
  const ConfigRow* row = RowOf(&progressDictionary, playerLevel, "level");
  // Only a level without a row gives nullopt. For a row that is there, the cell's text is returned
  // as ValueText writes it, without a check that it is a product id.
  if (row == nullptr) return std::nullopt;
  return ValueText(ExtractValue("bagAward", *row));
}

std::string ConfigurationManager::GetUserRank(int32_t level) const {
  // Relies on level ids running from 0 without gaps: 50 rows make 49 the last level, and level 60
  // then reads row 49. With an empty table this is -1, the lookup finds nothing and the rank stays
  // 0.
  const int32_t last = static_cast<int32_t>(progressDictionary.size()) - 1;
  const int32_t clamped = level < 0 ? 0 : (level > last ? last : level);
  int32_t rank = 0;
  if (auto row = progressDictionary.find(clamped); row != progressDictionary.end())
    rank = NumberOr0(*this, &row->second, "rankingID");
  char key[32];
  // Pads to two digits, so rank 7 asks for "rank_07_tag". The longest int32_t takes 11 characters,
  // which makes 21 bytes with the terminator, well within the buffer.
  std::snprintf(key, sizeof key, "rank_%02d_tag", rank);
  // A title the language lacks is shown as none, never as its key.
  return Rerora::Config::ConfigurationServices::Localize(key).value_or(std::string());
}

// ---- player leagues ----

std::string ConfigurationManager::GetLeagueName(int32_t leagueIdx) const {
  return TextOrEmpty(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "name");
}

// Leagues cover adjoining level ranges, and leagueBracket is the last level of each: if league 0
// ends at 10, league 1 begins at 11. League 0 begins at level 1.
int32_t ConfigurationManager::GetLeagueLevelRangeMin(int32_t leagueIdx) const {
  if (leagueIdx == 0) return 1;
  return GetLeagueLevelRangeMax(leagueIdx - 1) + 1;
}

int32_t ConfigurationManager::GetLeagueLevelRangeMax(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "leagueBracket");
}

// Takes the first league whose bracket reaches the level, which relies on ids counting up from 0
// and on brackets that rise with them. With brackets 10, 20 and 30, level 11 passes league 0 and
// gives league 1.
int32_t ConfigurationManager::GetLeagueIdFromLevel(int32_t level) const {
  for (int32_t i = 0; i < GetNumberOfLeagues(); ++i) {
    const ConfigRow* row = RowOf(&leaguesDictionary, i, "league");
    if (row != nullptr && NumberOr0(*this, row, "leagueBracket") >= level) return NumberOr0(*this, row, "id");
  }
  return 1;
}

// As in the getters that follow, an unknown league warns and gives 0 or false, so a caller cannot
// tell a real 0 from a missing row by the result alone.
int32_t ConfigurationManager::GetLeaguePromotionThreshold(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "promotionThreshold");
}
int32_t ConfigurationManager::GetLeagueDemotionThreshold(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "demotionThreshold");
}
int32_t ConfigurationManager::GetLeagueTotalPlayers(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "playersCount");
}
bool ConfigurationManager::GetLeaguePromotionActive(int32_t leagueIdx) const {
  return FlagOrFalse(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "promotionActive");
}
bool ConfigurationManager::GetLeagueRelegationnActive(int32_t leagueIdx) const {
  return FlagOrFalse(*this, RowOf(&leaguesDictionary, leagueIdx, "league"), "demotionActive");
}

// ---- club leagues ----

int32_t ConfigurationManager::GetNumberOfClubLeagues() const {
  // No value means the sheet has not been parsed yet, which counts as no leagues.
  return clubLeagueDictionary ? static_cast<int32_t>(clubLeagueDictionary->size()) : 0;
}

namespace {
// Gives RowOf the pointer it takes, so a table that was never parsed ends like a missing row, in a
// warning and a fallback, and the optional is not dereferenced while empty.
const std::map<int32_t, ConfigRow>* Clubs(const std::optional<std::map<int32_t, ConfigRow>>& rows) {
  return rows ? &*rows : nullptr;
}
}  // namespace

int32_t ConfigurationManager::GetClubLeaguePromotionThreshold(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league"), "promotionThreshold");
}
int32_t ConfigurationManager::GetClubLeagueDemotionThreshold(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league"), "demotionThreshold");
}
// The members of a club league are clubs, hence "clubsCount" where the player leagues read
// "playersCount".
int32_t ConfigurationManager::GetClubLeagueTotalPlayers(int32_t leagueIdx) const {
  return NumberOr0(*this, RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league"), "clubsCount");
}
bool ConfigurationManager::GetClubLeaguePromotionActive(int32_t leagueIdx) const {
  return FlagOrFalse(*this, RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league"), "promotionActive");
}
bool ConfigurationManager::GetClubLeagueRelegationnActive(int32_t leagueIdx) const {
  return FlagOrFalse(*this, RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league"), "demotionActive");
}
std::string ConfigurationManager::GetClubLeagueIconID(int32_t leagueIdx) const {
  const ConfigRow* row = RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league");
  return row ? ExtractStringFromDictionary("leagueIconID", *row, "") : std::string();
}
std::string ConfigurationManager::GetClubLeagueIconText(int32_t leagueIdx) const {
  const ConfigRow* row = RowOf(Clubs(clubLeagueDictionary), leagueIdx, "club league");
  return row ? ExtractStringFromDictionary("leagueIconText", *row, "") : std::string();
}

// ---- prize brackets ----

std::string ConfigurationManager::GetLeaderboardPrizeName(int32_t step) { return StepColumn(step, "prize_value"); }
// The three name builders give the columns that the amount, type and placement getters take: step
// 2 gives "second_prize_value", "second_prize_type" and "second_bracket".
std::string ConfigurationManager::GetLeaderboardPrizeTypeName(int32_t step) { return StepColumn(step, "prize_type"); }
std::string ConfigurationManager::GetLeaderboardPrizeBracketName(int32_t step) { return StepColumn(step, "bracket"); }

namespace {
const std::map<std::string, ConfigRow>* Prizes(const std::optional<std::map<std::string, ConfigRow>>& rows) {
  return rows ? &*rows : nullptr;
}
}  // namespace

// The first argument picks the row and the second the column, which is normally the result of
// GetLeaderboardPrizeName.
int32_t ConfigurationManager::GetLeaderboardPrizeAmount(const std::string& name, const std::string& prizeName) const {
  return NumberOr0(*this, RowOf(Prizes(leaderboardPrizeDictionary), name, "leaderboard prize row"), prizeName);
}

int32_t ConfigurationManager::GetLeaguePrizeAmount(const std::string& name, const std::string& prizeName) const {
  return NumberOr0(*this, RowOf(Prizes(clubLeaguePrizeDictionary), name, "club league prize row"), prizeName);
}

CostData::CurrencyType ConfigurationManager::GetLeaderboardPrizeType(const std::string& name,
                                                                    const std::string& prizeTypeName) const {
  return CurrencyOf(TextOrEmpty(*this, RowOf(Prizes(leaderboardPrizeDictionary), name, "leaderboard prize row"), prizeTypeName));
}

CostData::CurrencyType ConfigurationManager::GetClubLeaguePrizeType(const std::string& name,
                                                                   const std::string& prizeTypeName) const {
  return CurrencyOf(TextOrEmpty(*this, RowOf(Prizes(clubLeaguePrizeDictionary), name, "club league prize row"), prizeTypeName));
}

int32_t ConfigurationManager::GetLeaderboardPrizePlacementMin(const std::string& name, int32_t step) const {
  return PlacementMin(*this, RowOf(Prizes(leaderboardPrizeDictionary), name, "leaderboard prize row"), step);
}

// The bracket column is the last place itself. With brackets 1, 10 and 50, step 2 covers places 2
// to 10 and step 3 covers 11 to 50.
int32_t ConfigurationManager::GetLeaderboardPrizePlacementMax(const std::string& name, int32_t step) const {
  return NumberOr0(*this, RowOf(Prizes(leaderboardPrizeDictionary), name, "leaderboard prize row"),
                   GetLeaderboardPrizeBracketName(step));
}

// Gets from a league number to its prizes by way of the league's name, so the "name" cells of both
// sheets have to match exactly. An unknown league gives an empty name, with which the prize lookup
// is still tried, so two warnings can follow from one call. The next three methods take the same
// path.
int32_t ConfigurationManager::GetLeaderboardLeaguePrizeAmount(int32_t leagueIdx, int32_t step) const {
  return GetLeaderboardPrizeAmount(GetLeagueName(leagueIdx), GetLeaderboardPrizeName(step));
}
CostData::CurrencyType ConfigurationManager::GetLeaderboardLeaguePrizeType(int32_t leagueIdx, int32_t step) const {
  return GetLeaderboardPrizeType(GetLeagueName(leagueIdx), GetLeaderboardPrizeTypeName(step));
}
int32_t ConfigurationManager::GetLeaderboardLeaguePrizePlacementMin(int32_t leagueIdx, int32_t step) const {
  return GetLeaderboardPrizePlacementMin(GetLeagueName(leagueIdx), step);
}
int32_t ConfigurationManager::GetLeaderboardLeaguePrizePlacementMax(int32_t leagueIdx, int32_t step) const {
  return GetLeaderboardPrizePlacementMax(GetLeagueName(leagueIdx), step);
}

namespace {
// The club league's name is the key into clubLeaguePrizeDictionary; a name changed in only one of
// the two sheets cuts the league off from its prizes.
std::string ClubLeagueName(const ConfigurationManager& m, int32_t leagueIdx) {
  return TextOrEmpty(m, RowOf(Clubs(m.clubLeagueDictionary), leagueIdx, "club league"), "name");
}
}  // namespace

int32_t ConfigurationManager::GetClubLeaguePrizeAmount(int32_t leagueIdx, int32_t step) const {
  return GetLeaguePrizeAmount(ClubLeagueName(*this, leagueIdx), GetClubLeaguePrizeName(step));
}
CostData::CurrencyType ConfigurationManager::GetClubLeaguePrizeType(int32_t leagueIdx, int32_t step) const {
  return GetClubLeaguePrizeType(ClubLeagueName(*this, leagueIdx), GetClubLeaguePrizeTypeName(step));
}
// Calls PlacementMin directly on the club prize row, so both kinds of league share one bracket
// rule.
int32_t ConfigurationManager::GetClubLeaguePrizePlacementMin(int32_t leagueIdx, int32_t step) const {
  return PlacementMin(*this, RowOf(Prizes(clubLeaguePrizeDictionary), ClubLeagueName(*this, leagueIdx), "club league prize row"),
                      step);
}
int32_t ConfigurationManager::GetClubLeaguePrizePlacementMax(int32_t leagueIdx, int32_t step) const {
  return NumberOr0(*this, RowOf(Prizes(clubLeaguePrizeDictionary), ClubLeagueName(*this, leagueIdx), "club league prize row"),
                   GetClubLeaguePrizeBracketName(step));
}

bool ConfigurationManager::IsLeaderboardWorldEnabled() const {
  const std::string* text = ExtractValue("leaderboardWorldEnabled", GeneralSection()).AsString();
  // The world leaderboard is on unless a text switches it off: a value that is no text, an empty
  // one and NONE_TEXT all leave it on.
  if (text == nullptr || text->empty() || *text == NONE_TEXT) return true;
  std::string trimmed(config_sheets::Trimmed(*text));
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold for
  // bytes outside ASCII; hence the cast.
  for (char& c : trimmed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // After trimming and lowering, " False " switches the leaderboard off, while "no" or "0" leaves
  // it on.
  return trimmed != "false";
}

bool ConfigurationManager::IsLeaderboardFriendsEnabled() const {
  // Asks with count first, so a sheet without a friends row answers false without RowOf's warning.
  if (!leaderboardPrizeDictionary || !leaderboardPrizeDictionary->count("friends")) return false;
  return GetLeaderboardFriendsPrizeAmount(1) > 0;
}

// ---- seasonal country competition ----

std::vector<ConfigurationManager::CountryEntry>& ConfigurationManager::GetSeasonalCountryLeaderboard(
    SeasonalLeaderboard& response, std::optional<CountryEntry>& userCountry, uint32_t& realPlayerCountryRank) {
  // Covers a call that comes before the sheet was parsed. The parse gives the optional a value
  // even without a sheet, so the dereference further down holds.
  if (!seasonalCountryLeaderboard) ParseSeasonalCountryLeaderboard();
  // Both results are cleared first, so nothing of an earlier call survives when no country
  // matches; a rank of 0 then means the player's country was not found.
  realPlayerCountryRank = 0;
  userCountry.reset();
  const std::string playerCountry = PlayerData::Instance() ? PlayerData::Instance()->userData.country_code : "";
  std::set<std::string> seen;
  // Looks for two countries that may differ: the one the response names is copied whole, while for
  // the country in the player's data only the rank is kept. It runs for ranked and added entries
  // alike, so an unranked country is found too.
  auto compare = [&](const CountryEntry& entry) {
    if (response.userCountryCode && *response.userCountryCode == entry.country_code) userCountry = entry;
    if (!playerCountry.empty() && entry.country_code == playerCountry) realPlayerCountryRank = entry.rank;
  };
  for (const CountryEntry& entry : response.country_leaderboard) {
    seen.insert(entry.country_code);
    compare(entry);
  }
  // Countries without points follow the ranked ones, in configuration order.
  for (const std::string& code : *seasonalCountryLeaderboard) {
    // Passes over countries that are already ranked and codes the sheet repeats.
    if (seen.count(code)) continue;
    // The rank has to be taken before the code goes into seen. With three ranked countries the
    // first one added gets 4 and the next 5.
    CountryEntry entry{static_cast<uint32_t>(seen.size() + 1), code, 0};
    seen.insert(code);
    response.country_leaderboard.push_back(entry);
    compare(entry);
  }
  // Refers to the caller's own response, which now holds the added countries as well. A second
  // call with the same response adds none again, since their codes are then found among its
  // entries.
  return response.country_leaderboard;
}

// nullopt means there is no prize sheet, an empty list that the sheet has nothing for this event.
// One entry gathers the rows of a country rank, as each row fills either the top 100 half or the
// others half.
std::optional<std::vector<wcPrizeEntryData>> ConfigurationManager::GetSeasonalLeadeboardPrize(
    int32_t id) const {
  const ConfigList* rows = GetSheetData("seasonalLeaderboardsPrizes");
  if (rows == nullptr) return std::nullopt;
  std::vector<wcPrizeEntryData> prizes;
  std::map<std::string, size_t> byRank;
  config_sheets::ForEachRow("seasonalLeaderboardsPrizes", *rows, [&](const ConfigRow& row) {
    // A row without an event id reads as -1 and so belongs to no event with another id.
    if (ExtractIntFromDictionary("specialEventId", row, -1) != id) return;
    const std::string amount = std::to_string(ExtractIntFromDictionary("productAmount", row, -1));
    const bool cash = ExtractNullableString("productId", row) == std::optional<std::string>("cash");
    const std::string rank = std::to_string(ExtractIntFromDictionary("countryRank", row, -1));
    const bool top100 = ExtractIntFromDictionary("playerRank", row, -1) <= 100;
    auto found = byRank.find(rank);
    if (found == byRank.end()) {
      // Keeps an index and not a pointer, because the vector may move its entries as it grows. The
      // entries stay in the order in which their ranks first appear.
      byRank.emplace(rank, prizes.size());
      // The half this row does not fill gets an empty amount and a cash flag of true for now. A
      // cash row with country rank 1, player rank 100 and amount 50 gives "1", "50", "", true,
      // true; a later row with player rank 101, amount 20 and another product then sets others to
      // "20" and its flag to false.
      prizes.emplace_back(rank, top100 ? amount : "", top100 ? "" : amount, top100 ? cash : true, top100 ? true : cash);
      return;
    }
    auto& prize = prizes[found->second];
    // A further row for the same half overwrites the earlier one, so the last row counts.
    if (top100) {
      prize.top100 = amount;
      prize.isTop100Cash = cash;
    } else {
      prize.others = amount;
      prize.isOthersCash = cash;
    }
  });
  return prizes;
}
