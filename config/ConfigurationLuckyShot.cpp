// The lucky-shot prize sets and shot set-ups, and the welcome bonuses.

#include <algorithm>
#include <cctype>
#include <charconv>

#include "config/ConfigurationManager.h"
#include "config/records/LuckyShotPrize.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "protocol/player.pb.h"

using config_sheets::RowError;

namespace {

// The character is taken as unsigned because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The member of E whose name equals the text, letter case aside.
template <class E>
std::optional<E> MemberIgnoringCase(std::string_view text) {
  // An enum the registry does not know and an empty text both give no member, so callers see a
  // single kind of failure.
  const engine::TypeRegistry::EnumInfo* info = engine::TypeRegistry::Instance().FindEnum<E>();
  if (info == nullptr || text.empty()) return std::nullopt;
  const std::string wanted = Lower(text);
  for (const auto& [name, value] : info->entries)
    if (Lower(name) == wanted) return static_cast<E>(value);
  return std::nullopt;
}

// The cell goes through ParseABTest first, so the player's test group can decide which name is
// looked up. Without a defaultName a missing cell becomes empty text, matches nothing and throws,
// which makes the column mandatory.
template <class E>
E RequiredMemberIgnoringCase(const ConfigurationManager& m, const ConfigRow& row, std::string_view key,
                             const std::string& defaultName = {}) {
  const std::string text = Lower(m.ParseABTest(key, row, defaultName));
  auto found = MemberIgnoringCase<E>(text);
  if (!found) throw RowError(std::string(key), "'" + text + "' names no value");
  return *found;
}

// The text is compared with its letter case, so "Cash" would be taken for a bag. bagId is set on
// each path and stays 0 for coins and cash.
protocol::user_info_update::type_enum PrizeTypeOf(const std::string& type, int32_t& bagId) {
  bagId = 0;
  if (type == "coins") return protocol::user_info_update::Coins;
  if (type == "cash") return protocol::user_info_update::Cash;
  // Any other text names the timed bag by its id.
  const char* last = type.data() + type.size();
  // The whole text has to be a number: "7" gives bag 7, while "7x" stops early and is put back to
  // 0. For "bag" or a number too large for int32_t, from_chars leaves the 0 set above.
  if (std::from_chars(type.data(), last, bagId).ptr != last) bagId = 0;
  return protocol::user_info_update::TimedBag;
}

}  // namespace

void ConfigurationManager::ParseLuckyShotPrize() {
  const ConfigList* rows = GetSheetData("luckyShotPrizes");
  if (rows == nullptr) return;
  // Cleared only once the sheet is found, so a configuration without it keeps the sets parsed
  // before.
  luckyShotPrizeById.clear();
  config_sheets::ForEachRowStrict("luckyShotPrizes", *rows, [&](const ConfigRow& row) {
    const int32_t id = ExtractIntFromDictionary("PrizeSetID", row, 0);
    // Only the exact text "daily_free" gives DailyFree; a missing tag reads as "" and becomes
    // Premium.
    const auto tag = ExtractStringFromDictionary("PrizeTag", row, "") == "daily_free" ? LuckyShotPrize::PrizeTagType::DailyFree
                                                                                       : LuckyShotPrize::PrizeTagType::Premium;
    const auto amounts = extractIntArrayFromDictionary("PrizesAmount", row);
    const auto types = extractStringArrayFromDictionary("PrizesType", row);
    const auto icons = extractIntArrayFromDictionary("PrizesIconID", row);
    // A missing column is an error that fails the parse, unlike lists of different lengths, which
    // are accepted below as a set with no prizes.
    if (!amounts || !types || !icons) throw RowError("PrizesAmount", "a prize set needs amounts, types and icons");
    std::vector<PrizeData> prizes;
    if (!amounts->empty() && amounts->size() == types->size() && amounts->size() == icons->size()) {
      // The three lists are paired by position. "100,5", "coins,7" and "1,2" give 100 coins with
      // icon 1, then 5 of timed bag 7 with icon 2.
      for (size_t i = 0; i < amounts->size(); ++i) {
        int32_t bagId = 0;
        const auto type = PrizeTypeOf((*types)[i], bagId);
        prizes.emplace_back((*amounts)[i], type, bagId, (*icons)[i]);
      }
    }
    // emplace refuses an id that is already there. A row without PrizeSetID counts as 0, so two
    // such rows collide as well.
    if (!luckyShotPrizeById.emplace(id, std::make_shared<LuckyShotPrize>(id, tag, std::move(prizes))).second)
      throw RowError("PrizeSetID", "prize set " + std::to_string(id) + " is already defined");
  });
}

void ConfigurationManager::ParseLuckyShotData() {
  const ConfigList* rows = GetSheetData("luckyShotData");
  if (rows == nullptr) return;
  // Makes a new empty map, which drops earlier set-ups and marks the sheet as parsed even when no
  // row is kept. A missing sheet returns before this and changes nothing.
  luckyShotDataById.emplace();
  const int32_t clientVersion = ClientVersionId();
  for (const ConfigValue& entry : *rows) {
    // A set-up that does not read is left out; the others still count.
    try {
      const ConfigRow& row = config_sheets::AsRow(entry);
      // Both limits are inclusive, and a row without them covers versions 0 to 999. For client
      // version 5, a minimum of 6 or a maximum of 4 skips the row before its other cells are read.
      if (clientVersion < ExtractIntFromDictionary("clientMinVersion", row, 0) ||
          clientVersion > ExtractIntFromDictionary("clientMaxVersion", row, 999))
        continue;
      // The set-up is built here and stored only after its last cell has been read, so a row that
      // throws halfway leaves nothing in the map.
      LuckyShotData shot;
      shot.id = ExtractIntFromDictionary("id", row, 0);
      shot.windPower = ParseABTest("windPower", row, 0.0f);
      // Only a missing cell means the default; a name the game does not know leaves the set-up out.
      shot.windDirection = RequiredMemberIgnoringCase<LuckyShotData::WindDirection>(*this, row, "windDirection", "Left");
      shot.targetPosX = ParseABTest("targetPosX", row, 0.0f);
      shot.targetPosY = ParseABTest("targetPosY", row, 0.0f);
      shot.distance = RequiredMemberIgnoringCase<Rerora::Player::Shots::Distance>(*this, row, "distance");
      // The enum's member count is no distance a shot can be taken from.
      if (shot.distance == Rerora::Player::Shots::Distance::Count) throw RowError("distance", "'count' names no distance");
      shot.position = RequiredMemberIgnoringCase<Rerora::Player::Shots::PositioningType>(*this, row, "position");
      const std::string wall = ParseABTest("wallConfiguration", row, std::string());
      // An empty cell leaves the field at its own default instead of storing an empty parse
      // result. The same holds for the radiuses below.
      if (!wall.empty()) shot.wallConfiguration = extractIntArrayFromString(wall, '-');
      shot.wallSpeed = ParseABTest("wallSpeed", row, 0.0f);
      shot.wallDisplacement = ParseABTest("wallDisplacement", row, 0.0f);
      shot.wallPosition = RequiredMemberIgnoringCase<Rerora::Walls::WallPosition>(*this, row, "wallPosition");
      shot.clientMinVersion = ExtractIntFromDictionary("clientMinVersion", row, 0);
      const std::string radii = ParseABTest("targetRadiuses", row, std::string());
      if (!radii.empty()) shot.radiuses = extractFloatArrayFromString(radii, '-');
      // The store that follows uses operator[], so a later row with the same id replaces the
      // earlier one, where prize sets and welcome bonuses throw.
      shot.stadiumId = ExtractIntFromDictionary("stadiumId", row, 1);
      (*luckyShotDataById)[shot.id] = std::move(shot);
    } catch (const std::exception&) {
    }
  }
}

void ConfigurationManager::ParseWelcomeBonus() {
  const ConfigList* rows = GetSheetData("bonuses");
  if (rows == nullptr) return;
  // The map exists before the first row is read, so a caller that catches a failure has to reset
  // it, or a half-read sheet would pass for a parsed one.
  welcomeBonusData.emplace();
  config_sheets::ForEachRowStrict("bonuses", *rows, [&](const ConfigRow& row) {
    WelcomeBonusData bonus;
    bonus.id = ExtractIntFromDictionary("id", row, 0);
    bonus.prizeAmount = ExtractIntFromDictionary("prizeAmount", row, 0);
    bonus.prizeType = ExtractStringFromDictionary("prizeType", row, " ");
    bonus.cooldown = static_cast<float>(ExtractIntFromDictionary("cooldown", row, 0));
    bonus.minLevel = ExtractIntFromDictionary("minLvl", row, 0);
    // The two level limits have different defaults, 0 for the minimum and 1 for the maximum, so a
    // row naming only a minimum of 2 ends with a maximum of 1.
    bonus.maxLevel = ExtractIntFromDictionary("maxLevel", row, 1);
    if (!welcomeBonusData->emplace(bonus.id, bonus).second)
      throw RowError("id", "welcome bonus " + std::to_string(bonus.id) + " is already defined");
  });
}

// The pointer is shared with the map, so a prize marked as collected through it is seen by later
// callers. A new parse makes new objects, and old holders keep the set they have.
std::shared_ptr<LuckyShotPrize> ConfigurationManager::GetLuckyShotPrizeById(int32_t id) const {
  auto it = luckyShotPrizeById.find(id);
  return it == luckyShotPrizeById.end() ? nullptr : it->second;
}

// Does not parse by itself: the answer is empty until ParseLuckyShotData has run, and also for an
// unknown id. Callers get a copy.
std::optional<LuckyShotData> ConfigurationManager::GetLuckyShotDataById(int32_t id) const {
  if (!luckyShotDataById) return std::nullopt;
  auto it = luckyShotDataById->find(id);
  if (it == luckyShotDataById->end()) return std::nullopt;
  return it->second;
}

// Parses on first use. Once the map is filled, later calls ignore a newly loaded sheet until
// ParseWelcomeBonus is called directly.
std::optional<WelcomeBonusData> ConfigurationManager::GetWelcomeBonusDataById(int32_t id) {
  if (!welcomeBonusData) {
    try {
      ParseWelcomeBonus();
    } catch (const ConfigurationFormatError& e) {
      // A broken sheet is tried again at the next use.
      welcomeBonusData.reset();
      engine::Debug::LogError(std::string("[ConfigurationManager] the welcome bonuses do not read: ") + e.what());
      return std::nullopt;
    }
  }
  // Still unset after the parse means the sheet was missing; the next call will look for it again.
  if (!welcomeBonusData) return std::nullopt;
  auto it = welcomeBonusData->find(id);
  if (it == welcomeBonusData->end()) return std::nullopt;
  return it->second;
}
