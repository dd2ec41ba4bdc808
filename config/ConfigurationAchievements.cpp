// The achievements sheet, handed to the achievements once the user's
// preferences are loaded.
#include <algorithm>
#include <cmath>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "persistence/PlayerPrefWrapper.h"

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

// The game event functions an achievement may name.
bool IsAchievementFunction(const std::string& name) {
  // The match is exact and case-sensitive. A name outside this table leaves ActionType empty, but
  // the row still becomes an achievement.
  static const char* const kNames[] = {
      "currency_transaction", "item_equip", "level_up", "watch_videoads", "login_evt", "friend_challenge_evt",
      "save_evt", "ball_collected", "ball_upgrade", "career", "free_coins", "gift", "invite", "lucky_shot_event",
      "match_end", "match_start", "open_bag", "shot", "spin", "stat_upgrade"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* known) { return name == known; });
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower has no defined result for negative
  // values, which a plain char can hold for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has to return here: find_first_not_of gives npos, and substr with that start would
  // throw std::out_of_range.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// Gives one slot per level, empty where no id was named. An entry is either "level:id" or a bare
// id, which goes to level 0. With three levels, "A, 1:B, 2:C" fills A, B and C, while
// "0:A,0:B,5:X" leaves B in slot 0, since a later entry replaces an earlier one, and drops level
// 5.
std::vector<std::optional<std::string>> ConfigurationManager::ParseAndroidAchievementsIds(
    const std::vector<std::string>& androidIdsByLevel, int32_t numberOfLevels) {
  std::vector<std::optional<std::string>> ids(static_cast<size_t>(std::max(numberOfLevels, 0)));
  for (const std::string& raw : androidIdsByLevel) {
    const std::string entry = Trimmed(raw);
    if (entry.empty()) continue;
    const size_t colon = entry.find(':');
    int64_t place = 0;
    std::string id = entry;
    if (colon != std::string::npos) {
      // An entry with two colons, such as "1:2:3", is ambiguous and is skipped whole, as is one
      // whose level is no integer.
      if (entry.find(':', colon + 1) != std::string::npos) continue;
      const std::optional<int32_t> level = ParseInt32(entry.substr(0, colon));
      if (!level) continue;
      place = *level;
      id = entry.substr(colon + 1);
    }
    // The sign is tested before the cast to size_t, where a negative level would turn into a huge
    // index.
    if (place >= 0 && place < static_cast<int64_t>(ids.size())) ids[static_cast<size_t>(place)] = id;
  }
  return ids;
}

// Builds the whole list locally and stores it only at the end, so a format error thrown by one row
// leaves the earlier parsedAchiList as it was. Without the sheet an empty list is stored and
// handed over like any other.
void ConfigurationManager::ParseAchievementsList() {
  std::vector<Achievement> list;
  const ConfigList* rows = GetSheetData("achievementsList");
  if (rows == nullptr) engine::Debug::LogWarning("[ConfigurationManager] the configuration has no achievementsList: no achievements");
  // Asks Contains first because ExtractValue answers a missing column with the text "none", which
  // would otherwise end up as a title or an action. A value that is not a text counts as absent.
  auto text = [this](const ConfigRow& row, std::string_view column) -> std::optional<std::string> {
    if (!row.Contains(column)) return std::nullopt;
    const std::string* value = ExtractValue(column, row).AsString();
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
  };
  // Here the "none" of a missing column is wanted: ParseIntArray and ParseStringArray turn it into
  // an empty list.
  auto form = [this](const ConfigRow& row, std::string_view column) { return ValueText(ExtractValue(column, row)); };
  for (const ConfigValue& entry : rows != nullptr ? *rows : ConfigList{}) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr || !ParseABTest("enabled", *row, false)) continue;
    Achievement a;
    const ConfigValue& id = ExtractValue("id", *row);
    if (const std::string* s = id.AsString()) {
      const std::optional<int32_t> parsed = ParseInt32(*s);
      if (!parsed) throw ConfigurationFormatError("achievement id '" + *s + "' is not a number");
      a.ID = *parsed;
    } else if (id.IsNumber() && std::abs(id.ToDouble()) < 2147483647.0) {
      // The bound tested above keeps the rounded value inside int32_t, and NaN fails it and is
      // refused. 13.6 becomes 14.
      a.ID = static_cast<int32_t>(std::lround(id.ToDouble()));
    } else {
      throw ConfigurationFormatError("an achievement row has no readable id");
    }
    a.id = std::to_string(a.ID);
    a.hidden = ExtractBoolFromDictionary("hidden", *row, false);
    if (const auto action = text(*row, "actionType"); action && IsAchievementFunction(*action)) a.ActionType = action;
    a.ActionData = text(*row, "actionData");
    a.progressBar = ExtractBoolFromDictionary("progressBar", *row, false);
    a.TagTitle = text(*row, "titleTag");
    // An empty group text means the player's group has no wording of its own, so the plain
    // descriptionTag is used.
    const std::string abDescription = ParseABTest("abTestDescriptionTag", *row, std::string());
    a.TagDesc = abDescription.empty() ? text(*row, "descriptionTag") : std::optional<std::string>(abDescription);
    a.LevelIds = ParseIntArray(form(*row, "levelIds"));
    a.LevelObjectives = ParseIntArray(form(*row, "levelObjectives"));
    const std::vector<int32_t> prizes = ParseIntArray(form(*row, "prizes"));
    std::vector<std::string> types = ParseStringArray(form(*row, "prizeTypes"));
    if (types.size() == 1 && types[0] == NONE_TEXT) types.clear();
    if (types.empty() && !prizes.empty())
      engine::Debug::LogWarning("[ConfigurationManager] achievement " + std::to_string(a.ID) +
                                " has prizes but no prizeTypes: they are coins");
    for (size_t i = 0; i < prizes.size(); ++i) {
      // Without any type the prizes are coins.
      const std::string type = types.empty() ? std::string() : types[std::min(i, types.size() - 1)];
      a.AchiRewards.push_back({prizes[i], Lower(Trimmed(type)) == "cash"});
    }
    // LevelIds must be filled by now, as its size sets the number of slots; without levels no
    // Android id is kept.
    a.AndroidID = ParseAndroidAchievementsIds(ParseStringArray(form(*row, "idAndroid")), static_cast<int32_t>(a.LevelIds.size()));
    if (!a.AndroidID.empty() && a.AndroidID[0]) a.androidId = *a.AndroidID[0];
    const std::string sorting = form(*row, "sortingOrderUI");
    // "none" also stands for a missing column, which keeps the field's default; other text must be
    // an integer.
    if (sorting != NONE_TEXT) {
      const std::optional<int32_t> order = ParseInt32(sorting);
      if (!order) throw ConfigurationFormatError("achievement sortingOrderUI '" + sorting + "' is not a number");
      a.UISortingOrder = *order;
    }
    a.minClientVersion = ExtractIntFromDictionary("minVersion", *row, 0);
    a.maxClientVersion = ExtractIntFromDictionary("maxVersion", *row, 0);
    list.push_back(std::move(a));
  }
  parsedAchiList = std::move(list);

  if (Prefs::IsUserDataInitialized() && Prefs::AreCurrentUserDataReady()) {
    RYGameEvents::GameEventsSystem::Initialize();
    if (hooks().achievementsParsed) hooks().achievementsParsed(ClientVersionId(), *parsedAchiList);
    return;
  }
  // One waiting hand-over: it takes the list of the latest parse when the user loads.
  if (achiUserLoadedToken_ == 0)
    achiUserLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] { OnUserDataLoadedForAchi(); });
}

// Runs on the user-loaded event and keeps waiting while the data are not ready. It drops the
// subscription before handing over, so the list goes out once, and a parse after that may
// subscribe again.
void ConfigurationManager::OnUserDataLoadedForAchi() {
  if (!Prefs::IsUserDataInitialized() || !Prefs::AreCurrentUserDataReady()) return;
  Prefs::OnUserDataLoaded().Unsubscribe(achiUserLoadedToken_);
  achiUserLoadedToken_ = 0;
  RYGameEvents::GameEventsSystem::Initialize();
  const std::vector<Achievement>& achievements = GetParsedAchiList();
  if (hooks().achievementsParsed) hooks().achievementsParsed(ClientVersionId(), achievements);
}

// Parses on first use, which can also hand the list over or subscribe. The reference shows the new
// contents after a later parse.
const std::vector<Achievement>& ConfigurationManager::GetParsedAchiList() {
  if (!parsedAchiList) ParseAchievementsList();
  return *parsedAchiList;
}
