// Play tuning: the input-lag settings, the player stats, target points, wall
// set-ups, perceived levels, the bots' skills and chat.

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

using config_sheets::RequiredEnum;
using config_sheets::RequiredInt;
using config_sheets::RequiredText;
using config_sheets::RowError;
using config_sheets::Widen;

namespace {

// Hands out a reference to a static row, so ParseLagParams can keep a pointer to it after this
// call has returned.
const ConfigRow& EmptyRow() {
  static const ConfigRow empty;
  return empty;
}

// Comma-separated floats; a missing, empty or "none" cell gives the default.
std::vector<float> FloatsOr(const ConfigurationManager& m, const ConfigRow& row, std::string_view key,
                            const std::vector<float>& fallback) {
  // The text is taken whole and tested before parsing, so only a cell with real content can raise
  // a format error.
  const std::string text = m.ValueText(m.ExtractValue(key, row));
  if (text.empty() || text == ConfigurationArchive::NONE_TEXT) return fallback;
  try {
    return ConfigurationArchive::ParseFloatArray(text);
  } catch (const ConfigurationFormatError& e) {
    // The parser's error knows nothing of the column, so it is turned into a RowError that carries
    // the key.
    throw RowError(std::string(key), e.what());
  }
}

// The skill level's name of a skill row; the key of its record.
std::string SkillLevelKey(const ConfigurationManager& m, const ConfigRow& row) {
  // The key is the cell's own text, not the enum value. Later lookups compare strings exactly, so
  // callers must use the sheet's spelling.
  const std::string name = RequiredText(m, row, "skillLevel");
  // The result is dropped on purpose: the call only checks that the text names a level of the
  // enum.
  RequiredEnum<Rerora::AISkillLevel>(m, row, "skillLevel");
  return name;
}

void LogUnknownSkill(const char* sheet, const std::string& level) {
  engine::Debug::LogWarning("[ConfigurationManager] no '" + level + "' row in " + sheet + "; using the defaults");
}

}  // namespace

// Only the last object row counts, and rows are not merged. With two rows, a column that the
// second lacks gets the default of LagParamsStruct, not the first row's value.
void ConfigurationManager::ParseLagParams() {
  const ConfigList& rows = config_sheets::Required(*this, "lagParams");
  // Starting at the empty row keeps the pointer valid when the sheet holds no object row; each
  // setting then takes its default.
  const ConfigRow* last = &EmptyRow();
  for (const ConfigValue& entry : rows)
    if (const ConfigRow* row = entry.AsObject()) last = row;
  const ConfigRow& row = *last;
  // An untouched instance supplies the fallbacks, so the default values live in LagParamsStruct
  // alone and need no copy here.
  LagParamsStruct defaults;
  LagParamsStruct p;
  auto flag = [&](const char* key, bool def) { return ExtractBoolFromDictionary(key, row, def); };
  auto number = [&](const char* key, float def) { return ExtractFloatFromDictionary(key, row, def); };
  p.InputLagEnabled = flag("inputLagEnabled", defaults.InputLagEnabled);
  p.InputLagMaxRTT = number("inputLagMaxRTT", defaults.InputLagMaxRTT);
  p.InputLagMinRTT = number("inputLagMinRTT", defaults.InputLagMinRTT);
  p.BallInputLagAttackerDefenderEnabled = flag("ballInputLagAttackerDefenderEnabled", defaults.BallInputLagAttackerDefenderEnabled);
  p.BallInputLagAttackerDefenderThreshold =
      number("ballInputLagAttackerDefenderThreshold", defaults.BallInputLagAttackerDefenderThreshold);
  p.BallInputLagAttackerDefenderBigThreshold =
      number("ballInputLagAttackerDefenderBigThreshold", defaults.BallInputLagAttackerDefenderBigThreshold);
  p.BallInputLagAttackerDefenderFactor = number("ballInputLagAttackerDefenderFactor", defaults.BallInputLagAttackerDefenderFactor);
  p.BallInputLagAttackerDefenderBigFactor =
      number("ballInputLagAttackerDefenderBigFactor", defaults.BallInputLagAttackerDefenderBigFactor);
  p.BallInputLagShootingEnabled = flag("ballInputLagShootingEnabled", defaults.BallInputLagShootingEnabled);
  p.BallInputLagShootingLastShotWindow =
      number("ballInputLagShootingLastShotWindow", defaults.BallInputLagShootingLastShotWindow);
  p.BallInputLagShootingRTTLerpedAvg = number("ballInputLagShootingRTTLerpedAvg", defaults.BallInputLagShootingRTTLerpedAvg);
  p.BallInputLagShootingFactor = number("ballInputLagShootingFactor", defaults.BallInputLagShootingFactor);
  p.StealInputLagEnabled = flag("stealInputLagEnabled", defaults.StealInputLagEnabled);
  p.StealInputLagThreshold = number("stealInputLagThreshold", defaults.StealInputLagThreshold);
  p.StealInputLagFactor = number("stealInputLagFactor", defaults.StealInputLagFactor);
  // Stored in one step at the end, so an exception while reading leaves the earlier settings
  // whole.
  LagParams = p;
}

// Builds the list aside and swaps it in at the end. The other products must be available before
// this runs, since each kept row is tied to one by its id.
void ConfigurationManager::ParseSkills() {
  const int32_t version = ClientVersionId();
  std::vector<std::shared_ptr<Rerora::Skill>> skills;
  config_sheets::ForEachRow("skillsList", config_sheets::Required(*this, "skillsList"), [&](const ConfigRow& row) {
    const int32_t minVersion = ExtractIntFromDictionary("minClientVersion", row, 0);
    // A minimum of 0 or less, or none, keeps the row for every client. With client version 120, a
    // row with minimum 130 is skipped and one with 120 is kept.
    if (minVersion > 0 && minVersion > version) return;
    const int32_t id = ExtractIntFromDictionary("id", row, 0);
    std::shared_ptr<OtherProductData> product = GetOtherProductInfoByProductId(id);
    // Checked after the version test, so a row meant for a newer client may name a product this
    // one does not have.
    if (!product) throw RowError("id", "no other product with product id " + std::to_string(id));
    auto data = std::make_shared<Rerora::SkillData>(
        id, RequiredEnum<Rerora::SkillTypes>(*this, row, "type"), RequiredText(*this, row, "maxValuePerLevel"),
        RequiredText(*this, row, "icon"), RequiredText(*this, row, "title"), RequiredText(*this, row, "desc"),
        Widen(ExtractColorFromString("skillColor", row)), product);
    data->QuantityId = ExtractIntFromDictionary("quantityId", row, 0);
    skills.push_back(std::make_shared<Rerora::Skill>(data, 0, 1));
  });
  // Replaces the whole list; skills from an earlier parse do not linger.
  skillList = std::move(skills);
}

// Fills a local map and then replaces targetsDictionary, which also discards any points put there
// through SetTargetPoints.
void ConfigurationManager::ParseTargets() {
  std::map<Rerora::Targets::TargetType, TargetData> targets;
  const int32_t version = ClientVersionId();
  config_sheets::ForEachRow("targetsData", config_sheets::Required(*this, "targetsData"), [&](const ConfigRow& row) {
    // Rows for newer clients leave before the duplicate check. Two rows of one type therefore
    // clash only if this client's version admits both.
    if (ExtractIntFromDictionary("minClientVersion", row, 0) > version) return;
    TargetData target;
    target.type = RequiredEnum<Rerora::Targets::TargetType>(*this, row, "targetType");
    target.innerPoints = RequiredInt(*this, row, "innerPoints");
    target.outerPoints = RequiredInt(*this, row, "outerPoints");
    // emplace never overwrites, so the first row's points stay in the map and the second row is
    // reported as an error.
    if (!targets.emplace(target.type, target).second) throw RowError("targetType", "a second row for the target type");
  });
  targetsDictionary = std::move(targets);
}

// A result of 0 has three sources: a sheet value of 0, a type without a row, which is logged, and
// a part that is neither Inner nor Outer, which is not.
int32_t ConfigurationManager::GetTargetPoints(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part) const {
  auto it = targetsDictionary.find(type);
  if (it == targetsDictionary.end()) {
    engine::Debug::LogWarning("[ConfigurationManager] no points for target type " +
                              std::to_string(static_cast<int32_t>(type)));
    return 0;
  }
  if (part == Rerora::Targets::TargetPart::Inner) return it->second.innerPoints;
  if (part == Rerora::Targets::TargetPart::Outer) return it->second.outerPoints;
  return 0;
}

void ConfigurationManager::SetTargetPoints(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part,
                                           int32_t points) {
  // The subscript creates the entry if the type is new, so points can be set for a type the sheet
  // never listed. The type is written next because a fresh entry does not carry it yet.
  TargetData& target = targetsDictionary[type];
  target.type = type;
  // Only the named part changes; the other keeps its value, and any further kind of part changes
  // neither.
  if (part == Rerora::Targets::TargetPart::Inner) target.innerPoints = points;
  if (part == Rerora::Targets::TargetPart::Outer) target.outerPoints = points;
}

void ConfigurationManager::ParseWalls() {
  // Runs when the wall manager starts, outside any parse: a bad sheet leaves
  // the set-ups it has and is only logged.
  const ConfigList* rows = GetSheetData("wallsConfigurationList");
  if (rows == nullptr) {
    engine::Debug::LogWarning("[ConfigurationManager] sheet 'wallsConfigurationList' is missing; walls keep their set-ups");
    return;
  }
  // Turns a cell into a list of set-ups: "[1,2];[3]" gives {1,2} and {3}. Parts are split at each
  // semicolon, then stripped of their outer characters and read as integers.
  auto setUps = [&](const std::string& text) {
    std::vector<std::vector<int32_t>> out;
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      const size_t end = text.find(';', start);
      // After a trailing semicolon start equals the text's length, which substr accepts, giving
      // one last empty part. An empty text likewise gives one empty part.
      parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    for (const std::string& part : parts) {
      // A part too short to hold both enclosing characters becomes an empty set-up rather than
      // being left out, so the positions of the others do not shift.
      if (part.size() < 2) {
        out.emplace_back();
        continue;
      }
      // The first and last characters are cut off without being looked at. Each part must
      // therefore be wrapped in a pair of brackets, with no blanks around the semicolons.
      out.push_back(extractIntArrayFromString(std::string_view(part).substr(1, part.size() - 2), ','));
    }
    return out;
  };
  config_sheets::ForEachRow("wallsConfigurationList", *rows, [&](const ConfigRow& row) {
    const std::string targetRace = RequiredText(*this, row, "targetRace");
    const std::string freeKicks = RequiredText(*this, row, "freeKicks");
    // Both cells are fully read before the hook is called, so a row that fails hands over nothing.
    // The hook runs once per row, and without a hook the row is read but goes nowhere.
    if (hooks().wallSetUps) hooks().wallSetUps(setUps(targetRace), setUps(freeKicks));
  });
}

// Returns its result instead of storing it. A default configuration comes back when either sheet
// is missing or no settings row suits the client.
LevelPerceptionConfiguration ConfigurationManager::ParseLevelPerceptionConfiguration() const {
  LevelPerceptionConfiguration empty;
  const ConfigList* settings = GetSheetData("levelPerception");
  const ConfigList* ranges = GetSheetData("levelPerceptionRanges");
  if (settings == nullptr || ranges == nullptr) return empty;
  const int32_t version = ClientVersionId();
  std::optional<LevelPerceptionConfiguration> chosen;
  config_sheets::ForEachRow("levelPerception", *settings, [&](const ConfigRow& row) {
    // Among the rows that fit, the last in sheet order wins, not the one with the highest minimum.
    // For client 250 and minimums 100, 200, 150 the row with 150 is chosen, so the sheet should
    // list them in ascending order.
    if (ExtractIntFromDictionary("clientMinVersion", row, 0) > version) return;
    LevelPerceptionConfiguration c;
    c.maxDataInRam = ExtractIntFromDictionary("maxDataInRam", row, 30);
    c.maxDataOnDisk = ExtractIntFromDictionary("maxDataOnDisk", row, 10);
    c.recoveryPeriod = ExtractIntFromDictionary("recoveryPeriod", row, 43200);
    c.maxTimePeriod = ExtractIntFromDictionary("maxTimePeriod", row, 86400);
    chosen = c;
  });
  if (!chosen) return empty;
  // Created even if no range row follows, so the list is then present but empty. The reference
  // stays valid because chosen is not assigned again.
  auto& list = chosen->levelRanges.emplace();
  config_sheets::ForEachRow("levelPerceptionRanges", *ranges, [&](const ConfigRow& row) {
    const int32_t playerLevel = ExtractIntFromDictionary("fromPlayerLevel", row, 0);
    // Consecutive rows of one player level share a range.
    if (list.empty() || list.back().playerLevel != playerLevel) list.push_back({playerLevel, {}});
    list.back().levelSpans.push_back(
        {ExtractIntFromDictionary("fromLevelDifference", row, 5), ExtractIntFromDictionary("value", row, -1)});
  });
  return *chosen;
}

// The three dictionaries are emptied first, not swapped at the end. If reading stops early, levels
// not yet read are absent and the getters answer with their defaults.
void ConfigurationManager::ParseAISkills() {
  AISkillsStrikerSR_Dictionary.clear();
  AISkillsStrikerFK_Dictionary.clear();
  AISkillsGoalkeeper_Dictionary.clear();
  // Shared loop for the three skill sheets. The rows map is new for each sheet, so a level may
  // occur once in every sheet but not twice in one.
  auto readSheet = [&](const char* sheet, auto&& build) {
    SkillRows rows;
    config_sheets::ForEachRow(sheet, config_sheets::Required(*this, sheet), [&](const ConfigRow& row) {
      const std::string level = SkillLevelKey(*this, row);
      if (!rows.emplace(level, row).second) throw RowError("skillLevel", "a second row for '" + level + "'");
      // Must follow the emplace: build looks its own row up in rows by level, and would get only
      // defaults if the row were not there yet.
      build(rows, level);
    });
  };
  readSheet("AISkillsStrikerSR", [&](const SkillRows& rows, const std::string& level) {
    AISkillsStrikerSR s;
    // The braced list selects the overload for float lists, a plain float the other one. These
    // defaults are repeated in GetAISkillsStrikerSR, so change both together.
    s.baseAngleAccuracy = ExtractAISkill(rows, level, "baseAngleAccuracy", {77, 69, 64});
    s.baseBullseyeFixedAccuracy = ExtractAISkill(rows, level, "baseBullseyeFixedAccuracy", {80, 75, 70});
    s.baseBullseyeFixedPerfectChance = ExtractAISkill(rows, level, "baseBullseyeFixedPerfectChance", {69, 65, 60});
    s.nextShotDelayMin = ExtractAISkill(rows, level, "nextShotDelayMin", 0.37f);
    s.nextShotDelayMax = ExtractAISkill(rows, level, "nextShotDelayMax", 0.6f);
    s.nextShotDelayMinWallsCoeff = ExtractAISkill(rows, level, "nextShotDelayMinWallsCoeff", 1.13f);
    s.nextShotDelayMaxWallsCoeff = ExtractAISkill(rows, level, "nextShotDelayMaxWallsCoeff", 1.17f);
    s.nextShotDelayMinMovingWallsCoeff = ExtractAISkill(rows, level, "nextShotDelayMinMovingWallsCoeff", 1.16f);
    s.nextShotDelayMaxMovingWallsCoeff = ExtractAISkill(rows, level, "nextShotDelayMaxMovingWallsCoeff", 1.32f);
    AISkillsStrikerSR_Dictionary[level] = s;
  });
  readSheet("AISkillsStrikerFK", [&](const SkillRows& rows, const std::string& level) {
    AISkillsStrikerFK s;
    // The same three defaults appear in GetAISkillsStrikerFK.
    s.slowShotChance = ExtractAISkill(rows, level, "slowShotChance", 20.0f);
    s.normalShotChance = ExtractAISkill(rows, level, "normalShotChance", 50.0f);
    s.willGoalChance = ExtractAISkill(rows, level, "willGoalChance", 76.0f);
    AISkillsStrikerFK_Dictionary[level] = s;
  });
  readSheet("AISkillsGoalkeeper", [&](const SkillRows& rows, const std::string& level) {
    AISkillsGoalkeeper_Dictionary[level] = AISkillsGoalkeeper{ExtractAISkill(rows, level, "baseSaveChance", 59.0f)};
  });
  // Cleared only after the skill sheets are read, so an exception from one of those leaves the
  // previous ranges in place.
  BotSkillLevelRange_List.clear();
  config_sheets::ForEachRow("botSkillLevel", config_sheets::Required(*this, "botSkillLevel"), [&](const ConfigRow& row) {
    BotSkillLevelRange range;
    // A missing level applies to every level, like an empty one.
    if (row.Contains("skillLevel"))
      if (const std::string* level = ExtractValue("skillLevel", row).AsString()) range.skillLevel = *level;
    range.fromLevel = ExtractIntFromDictionary("fromLevel", row, 0);
    range.toLevel = ExtractIntFromDictionary("toLevel", row, 999);
    // Yields no value when the cell holds no text, which keeps an absent range distinct from an
    // empty one.
    auto text = [&](const char* key) -> std::optional<std::string> {
      if (const std::string* t = ExtractValue(key, row).AsString()) return *t;
      return std::nullopt;
    };
    range.skillLevelRange = text("statLevelRange");
    range.commonBallLevelRange = text("commonBallRange");
    range.premiumBallLevelRange = text("premiumBallRange");
    range.vipBallLevelRange = text("vipBallRange");
    BotSkillLevelRange_List.push_back(range);
  });
}

// The default applies at two stages: when the level has no row, and when FloatsOr finds the cell
// missing, empty or "none".
std::vector<float> ConfigurationManager::ExtractAISkill(const SkillRows& rows, const std::string& skillLevel,
                                                        std::string_view column,
                                                        const std::vector<float>& defaultValue) const {
  auto row = rows.find(skillLevel);
  if (row == rows.end()) return defaultValue;
  return FloatsOr(*this, row->second, column, defaultValue);
}

// Single-number counterpart of the list overload; an unknown level gives the default without a
// warning.
float ConfigurationManager::ExtractAISkill(const SkillRows& rows, const std::string& skillLevel, std::string_view column,
                                           float defaultValue) const {
  auto row = rows.find(skillLevel);
  if (row == rows.end()) return defaultValue;
  return ExtractFloatFromDictionary(column, row->second, defaultValue);
}

// Returns a copy, so callers may alter it without touching the dictionary. An unknown level is
// logged on each call.
ConfigurationManager::AISkillsStrikerSR ConfigurationManager::GetAISkillsStrikerSR(const std::string& skillLevel) const {
  if (auto it = AISkillsStrikerSR_Dictionary.find(skillLevel); it != AISkillsStrikerSR_Dictionary.end()) return it->second;
  LogUnknownSkill("AISkillsStrikerSR", skillLevel);
  // Filled by position, so the values must follow the order of the struct's fields.
  return {{77, 69, 64}, {80, 75, 70}, {69, 65, 60}, 0.37f, 0.6f, 1.13f, 1.17f, 1.16f, 1.32f};
}

ConfigurationManager::AISkillsStrikerFK ConfigurationManager::GetAISkillsStrikerFK(const std::string& skillLevel) const {
  if (auto it = AISkillsStrikerFK_Dictionary.find(skillLevel); it != AISkillsStrikerFK_Dictionary.end()) return it->second;
  LogUnknownSkill("AISkillsStrikerFK", skillLevel);
  return {20, 50, 76};
}

// Returns the bare chance instead of the struct; its fallback of 59 matches the default used in
// ParseAISkills.
float ConfigurationManager::GetAISkillsGoalkeeper(const std::string& skillLevel) const {
  if (auto it = AISkillsGoalkeeper_Dictionary.find(skillLevel); it != AISkillsGoalkeeper_Dictionary.end())
    return it->second.baseSaveChance;
  LogUnknownSkill("AISkillsGoalkeeper", skillLevel);
  return 59;
}

// General rows are returned alongside the specific ones, in sheet order. With rows for "all", "A"
// and "B", asking for "A" gives the first two; the comparison is case-sensitive.
std::vector<ConfigurationManager::BotSkillLevelRange> ConfigurationManager::GetLevelRanges(
    const std::string& skillLevel) const {
  std::vector<BotSkillLevelRange> ranges;
  for (const BotSkillLevelRange& range : BotSkillLevelRange_List)
    if (!range.skillLevel || range.skillLevel->empty() || *range.skillLevel == skillLevel || *range.skillLevel == "all")
      ranges.push_back(range);
  return ranges;
}

// The sheet is optional: without it the hook is never called and nothing is logged.
void ConfigurationManager::ParseBotChat() {
  const ConfigList* rows = GetSheetData("botChat");
  if (rows == nullptr) return;
  config_sheets::ForEachRow("botChat", *rows, [&](const ConfigRow& row) {
    Hooks::BotChatSettings chat;
    chat.botChatProb = ExtractIntFromDictionary("ChatProb", row, 10);
    chat.wonEmoticons = extractIntArrayFromDictionary("WonEmoticons", row);
    chat.wonPhrasesFK = extractIntArrayFromDictionary("WonPhrasesFK", row);
    chat.wonPhrasesSR = extractIntArrayFromDictionary("WonPhrasesSR", row);
    chat.loseEmoticons = extractIntArrayFromDictionary("LoseEmoticons", row);
    chat.losePhrasesFK = extractIntArrayFromDictionary("LosePhrasesFK", row);
    chat.losePhrasesSR = extractIntArrayFromDictionary("LosePhrasesSR", row);
    // Called once per row with that row's complete settings, so with several rows the receiver
    // gets several sets in turn.
    if (hooks().botChatParsed) hooks().botChatParsed(chat);
  });
}

// Read by the chat's handler, the reward page and the friends list, long after
// the parse: a list that does not read is taken as empty.
std::vector<int32_t> ConfigurationManager::ParseChatData(std::string_view key) const {
  try {
    const std::string* text = ExtractValue(key, GeneralSection()).AsString();
    // Null is tested first, as the two later tests dereference the pointer. These cases count as a
    // normal empty list and give no warning.
    if (text == nullptr || text->empty() || *text == NONE_TEXT) return {};
    std::vector<int32_t> ids;
    for (const std::string& part : ParseStringArray(*text)) {
      auto id = ParseInt32(part);
      // One bad entry rejects the whole list: 3, x, 7 gives an empty result, not 3 and 7. The
      // handler below catches this error.
      if (!id) throw ConfigurationFormatError("it holds '" + part + "', which is not an integer");
      ids.push_back(*id);
    }
    return ids;
  } catch (const ConfigurationFormatError& e) {
    // The text is parsed anew on each call, so a plain warning here would repeat for as long as
    // the cell stays unreadable.
    config_sheets::WarnUnreadableOnce("general", key, e.what());
    return {};
  }
}
