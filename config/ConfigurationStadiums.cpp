// The sheets that dress the stadium and the main page: stadium looks, career
// weather, stages, event visuals, override triggers, scene chances and the
// dated backgrounds.

#include <limits>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "core/extensions/StringExtensions.h"
#include "downloads/BackgroundImageDownloadsManager.h"
#include "engine/Debug.h"
#include "engine/math/Random.h"

namespace {

// Passes over rows that are not objects without a word, so a stray value in one of these sheets
// does not stop the rest from being read.
template <class F>
void EachRow(const ConfigList& rows, F&& f) {
  for (const ConfigValue& entry : rows)
    if (const ConfigRow* row = entry.AsObject()) f(*row);
}

}  // namespace

// Returns nullopt when there is no sheet and an empty list when the sheet has no usable rows. The
// call also passes the career weather on through a hook, so it does more than return the looks.
std::optional<std::vector<std::shared_ptr<StadiumConfiguration>>> ConfigurationManager::ParseStadiumConfigs() const {
  const ConfigList* rows = GetSheetData("stadiumConfig");
  if (rows == nullptr) return std::nullopt;
  // The career weather goes to the weather manager, read only when there is one.
  if (hooks().weatherPresent && hooks().weatherPresent() && hooks().careerWeatherParsed) {
    // The missing-sheet case has already returned above, so the weather parse has a map to give,
    // possibly an empty one. The interval and the level come from the general section, with 8 and
    // 4 when it does not set them.
    hooks().careerWeatherParsed(ParseStadiumWeatherConfiguration().value_or(std::map<int32_t, std::vector<StadiumWP>>{}),
                                ExtractFloatFromDictionary("careerWeaterUpdateInterval", GeneralSection(), 8.0f),
                                ExtractIntFromDictionary("minLevelForWeather", GeneralSection(), 4));
  }
  std::vector<std::shared_ptr<StadiumConfiguration>> list;
  EachRow(*rows, [&](const ConfigRow& row) {
    auto c = std::make_shared<StadiumConfiguration>();
    c->configName = ValueText(ExtractValue("configName", row));
    c->id = ExtractIntFromDictionary("id", row, 0);
    c->packageName = ExtractNullableString("package", row).value_or("");
    c->flagTextureId = ValueText(ExtractValue("flagTextureId", row));
    c->flagUiUv = ExtractRectFromDictionary("flagUiUv", row, engine::Rect(0.15f, 0.4f, 0.75f, 0.6f));
    c->bannerTextureId = ValueText(ExtractValue("bannerTextureId", row));
    c->fieldTextureId = ValueText(ExtractValue("fieldTextureId", row));
    c->exclusive = ExtractBoolFromDictionary("exclusive", row, false);
    // Presence is tested first, so that a row without the column gets opaque white and the colour
    // parser is not given a missing cell.
    c->particleTint = row.Contains("bengalaTint") ? engine::Color(ExtractColorFromString("bengalaTint", row))
                                                  : engine::Color(1, 1, 1, 1);
    // ReadTintGroups receives the text of the column and a way to look up further columns of the
    // same row. The callback holds the row by reference, so it is good only during this call.
    c->tintGroups = StadiumConfiguration::ReadTintGroups(
        ValueText(ExtractValue("tintGroups", row)), [&](const std::string& column) -> std::optional<std::string> {
          // ExtractValue reads a missing key as the text "none", which could be mistaken for a
          // cell. The test turns absence into nullopt, and a cell that is not a text ends the same
          // way.
          if (!row.Contains(column)) return std::nullopt;
          const ConfigValue& value = ExtractValue(column, row);
          if (const std::string* text = value.AsString()) return *text;
          return std::nullopt;
        });
    c->enableOptionalElements = ExtractBoolFromDictionary("optionalElements", row, true);
    list.push_back(std::move(c));
  });
  return list;
}

std::optional<std::map<int32_t, std::vector<StadiumWP>>> ConfigurationManager::ParseStadiumWeatherConfiguration() const {
  // nullopt means there is no stadium sheet at all. A stadium sheet without career weather is a
  // different case: it logs a warning and returns an empty map.
  if (GetSheetData("stadiumConfig") == nullptr) return std::nullopt;
  std::map<int32_t, std::vector<StadiumWP>> chances;
  const ConfigList* rows = GetSheetData("weatherCareer");
  if (rows == nullptr) {
    engine::Debug::LogWarning("[ConfigurationManager] stadiumConfig without weatherCareer: no career weather");
    return chances;
  }
  EachRow(*rows, [&](const ConfigRow& row) {
    StadiumWP chance;
    chance.weatherType = ValueText(ExtractValue("weatherType", row));
    chance.weatherProbability = ExtractIntFromDictionary("weatherChance", row, 0);
    // Groups the rows by chapter in sheet order: two rows with chapterId 3 become one entry with
    // two chances. A row without a chapter goes to 0.
    chances[ExtractIntFromDictionary("chapterId", row, 0)].push_back(std::move(chance));
  });
  return chances;
}

void ConfigurationManager::ParseWeatherFallbacks() const {
  const ConfigList* rows = GetSheetData("weatherFallbacks");
  if (rows == nullptr) return;
  std::vector<std::pair<std::string, std::string>> fallbacks;
  EachRow(*rows, [&](const ConfigRow& row) {
    // Has to come before the texts are read: a missing key would otherwise read as "none" and be
    // registered as a weather name.
    if (!row.Contains("original") || !row.Contains("fallback")) return;
    const std::string* original = ExtractValue("original", row).AsString();
    const std::string* fallback = ExtractValue("fallback", row).AsString();
    if (original == nullptr || fallback == nullptr || original->empty() || fallback->empty()) return;
    // Both names get the same capitalisation, so the spelling in the sheet need not match in its
    // first letter. Repeated names are passed on in row order, and the receiver decides between
    // them.
    fallbacks.emplace_back(StringExtensions::Capitalize(*original), StringExtensions::Capitalize(*fallback));
  });
  // The weather manager keeps the first row for a name, also across parses.
  if (hooks().weatherFallbacksParsed) hooks().weatherFallbacksParsed(fallbacks);
}

namespace {

// The range includes its lower end and excludes its upper end. With 10 and 20, clients 10 to 19
// take the row and client 20 does not, so a following row can start at 20 without overlap. A
// missing bound leaves that side open.
bool TakenByThisClient(const ConfigurationManager& m, const ConfigRow& row, int32_t clientVersionId) {
  return m.ExtractIntFromDictionary("clientMinVersion", row, 0) <= clientVersionId &&
         clientVersionId < m.ExtractIntFromDictionary("clientMaxVersion", row, std::numeric_limits<int32_t>::max());
}

}  // namespace

std::optional<StageConfigurationMap> ConfigurationManager::ParseStagesConfigs() const {
  const ConfigList* rows = GetSheetData("stageConfig");
  if (rows == nullptr) return std::nullopt;
  const int32_t clientVersionId = ClientVersionId();
  StageConfigurationMap stages;
  EachRow(*rows, [&](const ConfigRow& row) {
    // Runs before the duplicate check below, so a stage may be listed several times for different
    // client ranges without a warning.
    if (!TakenByThisClient(*this, row, clientVersionId)) return;
    auto stage = std::make_shared<StageConfiguration>();
    stage->StageName = ExtractNullableString("stageName", row).value_or("");
    stage->SceneBundleName = ExtractNullableString("sceneBundleName", row).value_or("");
    stage->PackageName = ExtractNullableString("packageName", row).value_or("");
    stage->EffectsPackageName = ExtractNullableString("effectsPackageName", row).value_or("");
    stage->UIPackageName = ExtractNullableString("UIPackageName", row).value_or("");
    stage->ShadowYOffset = ExtractFloatFromDictionary("shadowYOffset", row, 0.01f);
    // The key follows the spelling in the sheet, and so must any change here. A stage has a
    // penalty point unless the row says otherwise.
    stage->HasPenaltyPoint = ExtractBoolFromDictionary("hasPenalityPoint", row, true);
    stage->CustomizationStadiumId = ExtractIntFromDictionary("customizationStadiumId", row, -1);
    stage->PossibleOverridesJson = ExtractNullableString("possibleOverrides", row).value_or("");
    // The optional stays unset for a missing or empty column, which keeps "no list given" apart
    // from a list of weathers.
    if (auto names = extractStringArrayFromDictionary("availableWeathers", row); names && !names->empty()) {
      stage->AvailableWeathers.emplace();
      for (const std::string& name : *names) {
        // The names are capitalised before they are matched, and WeatherType::Default is the
        // fallback passed for a name that does not match. The list holds the enum values as
        // integers.
        stage->AvailableWeathers->push_back(static_cast<int32_t>(ExtractEnumFromString(
            name, WeatherType::Default, StringFormatExtraction::ForceCapitalize)));
      }
    }
    // The map gets a copy of the pointer, so stage can still be used for the warning when the name
    // was already taken.
    if (!stages.emplace(stage->StageName, stage).second)
      engine::Debug::LogWarning("[ConfigurationManager] stageConfig: stage '" + stage->StageName +
                                "' is listed twice; the first row is kept");
  });
  // A second pass, because the overrides are interpreted against the whole map: a stage may refer
  // to one that is listed further down the sheet.
  for (const auto& [name, stage] : stages) stage->InterpretPossibleOverrides(stages);
  return stages;
}

// Reads the same sheet as ParseStagesConfigs with the same client filter and also keeps the first
// row of a name, so both maps describe the same rows. A repeated name is dropped here without a
// second warning.
std::optional<EventCustomVisualInfoMap> ConfigurationManager::ParseEventCustomVisualInfoConfigs() const {
  const ConfigList* rows = GetSheetData("stageConfig");
  if (rows == nullptr) return std::nullopt;
  const int32_t clientVersionId = ClientVersionId();
  EventCustomVisualInfoMap infos;
  EachRow(*rows, [&](const ConfigRow& row) {
    if (!TakenByThisClient(*this, row, clientVersionId)) return;
    EventCustomVisualInfo info;
    info.StageName = ExtractNullableString("stageName", row).value_or("");
    info.SceneBundleName = ExtractNullableString("sceneBundleName", row).value_or("");
    info.MinLevel = ExtractIntFromDictionary("minLevel", row, 0);
    info.RequiredItems = extractIntArrayFromDictionary("requiredItems", row);
    info.UIPackageName = ExtractNullableString("UIPackageName", row).value_or("");
    // The key refers to a member of the object being moved. This works because the pair builds its
    // key first, copying the name before the rest is moved out.
    infos.emplace(info.StageName, std::move(info));
  });
  return infos;
}

std::optional<std::map<std::string, bool>> ConfigurationManager::ParseStadiumOverrideTriggerData() const {
  const ConfigList* rows = GetSheetData("stadiumOverrideTriggerData");
  if (rows == nullptr) return std::nullopt;
  std::map<std::string, bool> defaults;
  EachRow(*rows, [&](const ConfigRow& row) {
    const std::optional<std::string> name = ExtractNullableString("triggerName", row);
    // A row without a trigger name has nothing to be stored under and is left out. Of two rows
    // with one name, emplace keeps the first.
    if (!name) return;
    defaults.emplace(*name, ExtractBoolFromDictionary("defaultFlagValue", row, true));
  });
  return defaults;
}

std::optional<std::vector<std::pair<std::string, int32_t>>> ConfigurationManager::GetStadiumScenesChance(int32_t id) const {
  const ConfigList* rows = GetSheetData("stadiumSceneCareer");
  if (rows == nullptr) return std::nullopt;
  std::vector<std::pair<std::string, int32_t>> scenes;
  EachRow(*rows, [&](const ConfigRow& row) {
    // A row without a chapterId counts as chapter 0, so it is offered when id is 0.
    if (ExtractIntFromDictionary("chapterId", row, 0) != id) return;
    scenes.emplace_back(ExtractStringFromDictionary("sceneName", row, ""), ExtractIntFromDictionary("sceneChance", row, 0));
  });
  return scenes;
}

// Walks the scenes and returns the first whose running sum exceeds the draw. With weights A 30, B
// 0 and C 70, a draw of 29 gives A, 30 gives C and 99 gives C; 100 is past the end and gives
// nullopt.
std::optional<std::string> ConfigurationManager::SceneForDraw(const std::vector<std::pair<std::string, int32_t>>& scenes,
                                                              int64_t draw) {
  // Cumulative weights over [0, total): a weight of 0 is never drawn and
  // equal weights split evenly.
  int64_t running = 0;
  for (const auto& [scene, chance] : scenes) {
    // A negative weight would lower the running sum and shift the scenes after it. Skipping it
    // matches the total in GetWeightedRandomSceneForStadium, which counts it as 0.
    if (chance <= 0) continue;
    running += chance;
    if (draw < running) return scene;
  }
  return std::nullopt;
}

std::string ConfigurationManager::GetWeightedRandomSceneForStadium(int32_t id, const std::string& defaultScene) const {
  const auto scenes = GetStadiumScenesChance(id);
  // Covers both a missing sheet and a sheet without rows for this stadium.
  if (!scenes || scenes->empty()) return defaultScene;
  // Summed in 64 bits, since several large 32-bit weights could overflow an int.
  int64_t total = 0;
  for (const auto& [scene, chance] : *scenes) total += std::max(chance, 0);
  // When no scene has a positive weight there is no range to draw from.
  if (total <= 0) return defaultScene;
  // Range works on int, so the total is capped before the cast; a larger value would not fit.
  const int64_t capped = std::min<int64_t>(total, std::numeric_limits<int32_t>::max());
  const int64_t draw = engine::Random::Range(0, static_cast<int>(capped));
  return SceneForDraw(*scenes, draw).value_or(defaultScene);
}

void ConfigurationManager::ParseMainpageBgData() {
  const ConfigList* rows = GetSheetData("mainpageBackground");
  if (rows == nullptr) {
    // Without a sheet the data is unset, not merely empty, and the method returns without asking
    // for a refresh.
    mainpageBgData.reset();
    return;
  }
  // Starts a new empty list, which drops the backgrounds of the previous parse before the rows are
  // added.
  mainpageBgData.emplace();
  EachRow(*rows, [&](const ConfigRow& row) {
    // Keeps the rows in sheet order and does not compare the dates here. The bundle name may be
    // A/B tested, with an empty text when the row has none.
    mainpageBgData->emplace_back(ExtractGenericDateTimeFromDictionary("from", row),
                                 ExtractGenericDateTimeFromDictionary("to", row), ParseABTest("bundleName", row, ""));
  });
  // Comes after the list is filled, so that the refresh works from the new backgrounds. Get may
  // return null, in which case only the data is updated.
  if (BackgroundImageDownloadsManager* downloads = BackgroundImageDownloadsManager::Get()) downloads->RefreshLoadRequest();
}
