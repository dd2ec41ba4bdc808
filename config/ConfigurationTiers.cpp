// The multiplayer tiers ("playerMatchesList"), the career sheets and the
// career snapshot packages.

#include <algorithm>
#include <cctype>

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

constexpr const char* kTierSheet = "playerMatchesList";

// A reader of the archive that breaks on a cell: the row error names the column.
template <class Fn>
auto InColumn(std::string_view column, Fn&& read) -> decltype(read()) {
  // A RowError already carries a column, so it passes through unchanged. A plain format error from
  // a colour, rectangle or array parser knows nothing about the column and is rebuilt here with
  // its name.
  try {
    return read();
  } catch (const RowError&) {
    throw;
  } catch (const ConfigurationFormatError& e) {
    throw RowError(std::string(column), e.what());
  }
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Letter case does not matter: "EXTERNAL" gives External. Text that matches no name, including
// empty text, falls back to Local without an error. The names in the table must stay lower case
// because the input is lowered before it is compared.
Rerora::StagePackage PackageOf(const std::string& text) {
  static const std::pair<const char*, Rerora::StagePackage> kNames[] = {
      {"local", Rerora::StagePackage::Local},
      {"external", Rerora::StagePackage::External},
      {"externalautodownloadwifi", Rerora::StagePackage::ExternalAutoDownloadWifi},
      {"externalautodownloadalways", Rerora::StagePackage::ExternalAutoDownloadAlways},
  };
  const std::string lower = Lower(text);
  for (const auto& [name, value] : kNames)
    if (lower == name) return value;
  return Rerora::StagePackage::Local;
}

// A stage built from its row's own columns.
std::shared_ptr<CareerStageData> BuildStage(const ConfigurationManager& m, const ConfigRow& row, int32_t id,
                                            int32_t chapterId, int32_t index, int32_t progressive) {
  // Without a customFee the fee is 0. The stage receives both the fee and its double, so 50 is
  // passed on as 50 and 100.
  const int32_t fee = m.ExtractIntFromDictionary("customFee", row, 0);
  auto stage = std::make_shared<CareerStageData>(
      id, chapterId, index, progressive, m.ExtractVector3FromString("position", row),
      m.ExtractVector3FromString("scale", row), RequiredText(m, row, "stageName"),
      m.ExtractNullableString("customTitle", row), RequiredEnum<Rerora::CareerStageTypes>(m, row, "stageType"), fee,
      fee * 2, RequiredEnum<Rerora::CareerPrizeTypes>(m, row, "prizeType"), RequiredText(m, row, "prizeID"),
      m.ExtractIntFromDictionary("prizeAmount", row, 0), 0, 0.0f, 1.0f, true);
  stage->infoImageId = RequiredText(m, row, "infoImageId");
  stage->infoTitleId = RequiredText(m, row, "infoTitleId");
  stage->infoDescrId = RequiredText(m, row, "infoDescrId");
  // Only columns that are present add a score, so the list has zero to three entries and a
  // position does not say which medal it belongs to. A row with just scoreSilver 4 gives {4}.
  std::vector<int32_t> scores;
  if (row.Contains("scoreBronze")) scores.push_back(m.ExtractIntFromDictionary("scoreBronze", row, 1));
  if (row.Contains("scoreSilver")) scores.push_back(m.ExtractIntFromDictionary("scoreSilver", row, 10));
  if (row.Contains("scoreGold")) scores.push_back(m.ExtractIntFromDictionary("scoreGold", row, 20));
  stage->ParseStarsConfiguration(scores);
  // The text is stored before the parse call because that call takes no argument and works on the
  // stage's own data.
  if (row.Contains("gamePlayJson")) {
    stage->gameplayConfigJson = RequiredText(m, row, "gamePlayJson");
    stage->parseGameplayConfiguration();
  }
  if (row.Contains("botDiff")) stage->AiSkillLevel = RequiredEnum<Rerora::AISkillLevel>(m, row, "botDiff");
  return stage;
}

// Sheet n of the career stages: "careerStagesList", then the numbered "others".
std::string StageSheetName(const ConfigurationManager& m, int32_t n) {
  if (n == 0) return "careerStagesList";
  // For n = 1 the unnumbered name is preferred if that sheet exists; otherwise the result is
  // "careerStagesListOthers1". The returned name may belong to no sheet, and the caller detects
  // the end of the series that way.
  if (n == 1 && m.GetSheetData("careerStagesListOthers") != nullptr) return "careerStagesListOthers";
  return "careerStagesListOthers" + std::to_string(n);
}

}  // namespace

// ---- tiers ----

void ConfigurationManager::ParseCostAndWinningsList() {
  // Parsing starts from an empty table, so a second call replaces the tiers and does not merge
  // them. Records that callers still hold through a shared_ptr stay alive but are no longer the
  // ones in the table.
  tiersData.clear();
  const ConfigList& rows = config_sheets::Required(*this, kTierSheet);
  // Coming-soon tiers go after all the others.
  ParseTiers(rows, tiersData, false);
  // Both passes fill the same map, so a coming-soon row whose id was taken in the first pass is
  // rejected as a duplicate.
  ParseTiers(rows, tiersData, true);
}

// Makes one pass over the sheet and takes either the ordinary or the coming-soon rows. The cheap
// filters run first, then ParseTierData builds the record. A RowError thrown in the row callback
// costs only that row: it is logged with sheet, row and column, and the rest of the sheet is still
// read.
void ConfigurationManager::ParseTiers(const ConfigList& rows,
                                      OrderedMap<int32_t, std::shared_ptr<Rerora::TierData>>& tiers,
                                      bool parseComingSoon) {
  const int32_t version = ClientVersionId();
  std::vector<std::string> packages;
  config_sheets::ForEachRow(kTierSheet, rows, [&](const ConfigRow& row) {
    if (ExtractBoolFromDictionary("hidden", row, false)) return;
    // The limit is inclusive: at client version 2 a row with minClientVersion 2 is taken and one
    // with 3 is not. A row without the column is open to clients from version 0 on.
    if (ExtractIntFromDictionary("minClientVersion", row, 0) > version) return;
    // This test stands before ParseTierData so that a row with a malformed tier column fails in
    // one pass only and is reported once, not twice.
    if (ExtractBoolFromDictionary("comingSoonFlag", row, false) != parseComingSoon) return;
    std::shared_ptr<Rerora::TierData> tier = ParseTierData(row, nullptr);
    // The first row with an id wins. The check needs the parsed record, so a repeated row with
    // another mistake is reported for that mistake instead.
    if (tiers.Contains(tier->id)) throw RowError("id", "tier " + std::to_string(tier->id) + " is already defined");
    if (tier->packageName && !tier->packageName->empty() &&
        std::find(packages.begin(), packages.end(), *tier->packageName) == packages.end())
      packages.push_back(*tier->packageName);
    tiers.Add(tier->id, tier);
  });
  // Names are unique within one pass. If an ordinary and a coming-soon tier share a package, the
  // hook gets its name in both calls.
  if (!packages.empty() && hooks().declareTierBundles) hooks().declareTierBundles(packages);
}

// Works in two modes. With a null tier it creates a record and reads its identity as well; with an
// existing tier it rewrites the other fields in place and returns the same object. UpdateTiersData
// depends on the second mode to change records that others already hold.
std::shared_ptr<Rerora::TierData> ConfigurationManager::ParseTierData(const ConfigRow& row,
                                                                      std::shared_ptr<Rerora::TierData> tier) const {
  // The id and the package fields are set once, on creation. A later re-read leaves them alone, so
  // the map key and the declared packages still fit the record.
  if (!tier) {
    tier = std::make_shared<Rerora::TierData>();
    tier->id = RequiredInt(*this, row, "id");
    tier->package = PackageOf(config_sheets::TextOr(*this, row, "package"));
    tier->packageName = ExtractNullableString("packageName", row);
  }
  tier->displayName = RequiredText(*this, row, "name");
  // Without a tierId column the last character of the name is the tier number: "Arena 1" gives 1.
  // Only one digit is read, so "Arena 12" would give 2, and a number of ten or more needs the
  // column.
  if (row.Contains("tierId")) {
    tier->TierId = ExtractIntFromDictionary("tierId", row, 0);
  } else {
    const std::string& name = tier->displayName;
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back())))
      throw RowError("tierId", "no tierId, and the name '" + name + "' does not end in a digit");
    tier->TierId = name.back() - '0';
  }
  tier->stageName = RequiredText(*this, row, "level");
  // The plain price is the value used when the alternatives offer nothing that applies. It is read
  // in either case, since it is passed as an argument, and the prize below works the same way.
  tier->entryFee = ParseKVMap("feeAlternatives", row, RequiredInt(*this, row, "price"));
  tier->prize = ParseKVMap("prizeAlternatives", row, RequiredInt(*this, row, "prize"));
  tier->taxes = RequiredInt(*this, row, "taxes");
  tier->pointsToWin = RequiredInt(*this, row, "goalsNeeded");
  tier->gameplayType = RequiredEnum<Rerora::GameplayTypes>(*this, row, "tierGameplay");
  tier->gameplayRuleType = RequiredEnum<Rerora::GameplayRuleTypes>(*this, row, "tierRule");
  tier->titleBackgroundColor =
      InColumn("backgroundColor", [&] { return ParseColor(RequiredText(*this, row, "backgroundColor")); });
  tier->logoRect = InColumn("logoRect", [&] { return ParseRect(RequiredText(*this, row, "logoRect")); });
  tier->turnTimeout = static_cast<float>(RequiredInt(*this, row, "turnTimeout"));
  tier->rewardXpWin = RequiredInt(*this, row, "xpRewardWin");
  tier->rewardXpLoss = RequiredInt(*this, row, "xpRewardLose");
  tier->backgroundImage = ExtractNullableString("backgroundImage", row);
  tier->logoImage = ExtractNullableString("logoImage", row);
  tier->matchDuration = static_cast<float>(RequiredInt(*this, row, "matchDuration"));
  tier->isComingSoon = ExtractBoolFromDictionary("comingSoonFlag", row, false);
  auto text = [&](const char* key) { return ValueText(ExtractValue(key, row)); };
  tier->populationThresholds = InColumn("populationThresholds", [&] { return ParseIntArray(text("populationThresholds")); });
  tier->populationMultipliers =
      InColumn("populationMultipliers", [&] { return ParseFloatArray(text("populationMultipliers")); });
  tier->populationRandomPlusPerc =
      InColumn("populationRandomPlusPerc", [&] { return ParseIntArray(text("populationRandomPlusPerc")); });
  tier->movingTargetsRate = RequiredEnum<Rerora::Rate>(*this, row, "movingTargets");
  tier->wallsRate = RequiredEnum<Rerora::Rate>(*this, row, "walls");
  // Exactly two parts set the pattern, so "2,1" means on 2 and off 1. Any other count, like "3",
  // leaves the pattern as it was: the initial one for a new tier, the earlier one in a re-read.
  // Two parts that are not both integers reject the row.
  if (row.Contains("wallPattern")) {
    const std::vector<std::string> parts =
        extractStringArrayFromString(ExtractStringFromDictionary("wallPattern", row, ""));
    if (parts.size() == 2) {
      auto on = ParseInt32(parts[0]), off = ParseInt32(parts[1]);
      if (!on || !off) throw RowError("wallPattern", "the two parts must be integers");
      tier->wallPattern = Rerora::WallPattern(*on, *off);
    }
  }
  tier->luckyBallRate = RequiredEnum<Rerora::Rate>(*this, row, "luckyBall");
  // Only the value 1 turns tricks on; 0, 2 or a negative number all mean off.
  tier->tricks = RequiredInt(*this, row, "tricks") == 1;
  tier->movingWallSpeed = ExtractFloatFromDictionary("wallsSpeed", row, 0.0f);
  tier->movingWallDisplacement = ExtractFloatFromDictionary("wallsDisp", row, 0.0f);
  tier->stadiumId = ExtractIntFromDictionary("stadiumId", row, 0);
  tier->levelLock = ExtractIntFromDictionary("levelLock", row, 0);
  return tier;
}

// Rewrites tiers that are already in the table and adds none. Rows whose id was filtered out in
// the first parse are not found and are passed over, which is why the hidden and version tests are
// not repeated here. Coming-soon rows are left as first read.
void ConfigurationManager::UpdateTiersData(const ConfigList& rows,
                                           OrderedMap<int32_t, std::shared_ptr<Rerora::TierData>>& tiers) {
  config_sheets::ForEachRow(kTierSheet, rows, [&](const ConfigRow& row) {
    std::shared_ptr<Rerora::TierData>* tier = tiers.Find(RequiredInt(*this, row, "id"));
    // The pointer is passed by value but refers to the same record, so everyone who holds the tier
    // sees the new values.
    if (tier != nullptr && !ExtractBoolFromDictionary("comingSoonFlag", row, false)) ParseTierData(row, *tier);
  });
}

void ConfigurationManager::UpdateTiersData() {
  // A missing sheet is accepted here and simply changes nothing.
  if (const ConfigList* rows = GetSheetData(kTierSheet)) UpdateTiersData(*rows, tiersData);
}

std::shared_ptr<Rerora::TierData> ConfigurationManager::GetTierData(int32_t tierId) const {
  const std::shared_ptr<Rerora::TierData>* tier = tiersData.Find(tierId);
  return tier ? *tier : nullptr;
}

// Returns the stage name, which comes from the "level" column, and not the display name from
// "name". An unknown id gives an empty string and a warning.
std::string ConfigurationManager::GetTierName(int32_t tierId) const {
  if (auto tier = GetTierData(tierId)) return tier->stageName;
  engine::Debug::LogWarning("[ConfigurationManager] no tier " + std::to_string(tierId) + " in the tier table");
  return {};
}

// ---- career ----

void ConfigurationManager::ParseCareer() {
  // Without a chapter sheet there is no career: nothing is read and the careerParsed hook is not
  // called. Otherwise the order matters. Chapters come first because looks and stages are filtered
  // by them, and alternatives come before the stages that may be replaced by them. The tables are
  // local until the single hand-off at the end, so the receiver is never given a half-built set.
  const ConfigList* chapterRows = GetSheetData("careerChaptersList");
  if (chapterRows == nullptr) return;
  const int32_t version = ClientVersionId();
  const Hooks& handOffs = hooks();

  CareerTables::Chapters chapters;
  config_sheets::ForEachRow("careerChaptersList", *chapterRows, [&](const ConfigRow& row) {
    // A chapter dropped here takes its look and its stages with it, since both are looked up in
    // this map further down.
    if (ExtractIntFromDictionary("clientMinVersion", row, 0) > version) return;
    auto chapter = std::make_shared<CareerChapterData>();
    chapter->ID = ExtractIntFromDictionary("id", row, 0);
    if (chapters.count(chapter->ID)) throw RowError("id", "chapter " + std::to_string(chapter->ID) + " is already defined");
    chapter->chapterPosition = 0;
    chapter->requiredStars = ExtractIntFromDictionary("requiredMedals", row, 0);
    chapter->customChapterStadium = ExtractStringFromDictionary("customChapterStadium", row, "");
    // Stars are progress and not configuration, so a freshly built chapter takes them back from
    // the hook. If there is no hook or no saved value, the chapter keeps its initial stars.
    if (handOffs.savedChapterStars)
      if (std::optional<int32_t> stars = handOffs.savedChapterStars(chapter->ID)) chapter->stars = *stars;
    chapters.emplace(chapter->ID, chapter);
  });

  CareerTables::ChapterLooks looks;
  config_sheets::ForEachRow("careerChapterUI", config_sheets::Required(*this, "careerChapterUI"), [&](const ConfigRow& row) {
    const int32_t id = ExtractIntFromDictionary("id", row, 0);
    // The return comes before the bundle name is recorded, so the package of a filtered chapter
    // never gets into the name list.
    if (!chapters.count(id)) return;
    if (looks.count(id)) throw RowError("id", "chapter look " + std::to_string(id) + " is already defined");
    auto look = std::make_shared<CareerChapterUiData>();
    look->ID = id;
    look->chapterName = RequiredText(*this, row, "chapterName");
    look->FlagUiId = RequiredText(*this, row, "flagUiId");
    look->TextUiId = RequiredText(*this, row, "textUiId");
    look->tierLogoColor = Widen(ExtractColorFromString("tierLogoColor", row));
    look->configurationId = ExtractIntFromDictionary("ConfigurationId", row, 0);
    look->stadiumOrientation =
        RequiredEnum<CareerChapterUiData::OrientationConfiguration>(*this, row, "StadiumOrientation");
    look->stadiumPosition = ExtractVector3FromString("StadiumPosition", row);
    look->stadiumEulerAngles = ExtractVector3FromString("StadiumEulerAngles", row);
    // One four-part cell fills two fields: (1, 2, 3, 0.5) gives the position (1, 2, 3) and the
    // drag value 0.5.
    auto view = [&](const char* key, engine::Vector3& position, float& drag) {
      const engine::Vector4 v = ExtractVector4FromString(key, row);
      position = engine::Vector3(v.x, v.y, v.z);
      drag = v.w;
    };
    view("LowerViewPosition", look->lowerViewPosition, look->lowerViewDragPosition);
    view("MainViewPosition", look->mainViewPosition, look->mainViewDragPosition);
    view("NextStadiumViewPosition", look->nextStadiumViewPosition, look->nextStadiumDragPosition);
    view("ComingSoonViewPosition", look->comingSoonViewPosition, look->comingSoonDragPosition);
    look->customStadium = ExtractStringFromDictionary("CustomStadium", row, "");
    look->careerBundleName = ExtractStringFromDictionary("CareerBundleName", row, "");
    // This list is a member and is not emptied in this method, so names from an earlier parse stay
    // in it. The search keeps it free of repeats.
    auto& names = careerCustomStadiumBundlePackageNames;
    if (std::find(names.begin(), names.end(), look->careerBundleName) == names.end())
      names.push_back(look->careerBundleName);
    looks.emplace(id, look);
  });

  auto savedStars = [&](CareerStageData& stage) {
    if (handOffs.savedStageStars)
      if (std::optional<int32_t> stars = handOffs.savedStageStars(stage.ID)) stage.stars = *stars;
  };

  // Several candidates may share a stage id. They are kept in sheet order because the first one
  // that fits the client version is used.
  std::map<int32_t, std::vector<std::shared_ptr<CareerStageData>>> alternatives;
  if (const ConfigList* rows = GetSheetData("careerStagesListAlternatives")) {
    config_sheets::ForEachRow("careerStagesListAlternatives", *rows, [&](const ConfigRow& row) {
      if (!ParseABTest("enabled", row, false)) return;
      // Chapter, index and running number are not known yet, so they are passed as zeros; the copy
      // made for the stage list supplies the real ones.
      auto stage = BuildStage(*this, row, ExtractIntFromDictionary("id", row, 0), 0, 0, 0);
      savedStars(*stage);
      stage->fromClientVersion = ExtractIntFromDictionary("fromClientVersion", row, 0);
      // The default is the largest int32_t, which means no upper limit.
      stage->toClientVersion = ExtractIntFromDictionary("toClientVersion", row, 2147483647);
      alternatives[stage->ID].push_back(stage);
    });
  }

  CareerTables::Stages stages;
  int32_t progressive = 0;
  // Reads the numbered sheets until the first one that is missing, so a gap ends the series: with
  // Others1 and Others3 but no Others2, the last sheet is not read. The progressive counter runs
  // on across all of them.
  for (int32_t n = 0;; ++n) {
    const std::string sheet = StageSheetName(*this, n);
    const ConfigList* rows = GetSheetData(sheet);
    if (rows == nullptr) break;
    config_sheets::ForEachRow(sheet, *rows, [&](const ConfigRow& row) {
      const int32_t id = ExtractIntFromDictionary("id", row, 0);
      const int32_t chapterId = ExtractIntFromDictionary("chapterId", row, 0);
      auto chapter = chapters.find(chapterId);
      if (chapter == chapters.end()) return;
      if (stages.count(id)) throw RowError("id", "stage " + std::to_string(id) + " is already defined");
      // The size before the stage is added serves as its zero-based index within the chapter.
      const int32_t index = static_cast<int32_t>(chapter->second->stages.size());
      // The counter itself moves only after the stage has been built. A row that throws, or one
      // whose chapter was dropped, therefore uses up no number and the sequence has no holes.
      const int32_t next = progressive + 1;
      std::shared_ptr<CareerStageData> stage;
      if (auto alt = alternatives.find(id); alt != alternatives.end()) {
        for (const auto& candidate : alt->second) {
          // Both ends are inclusive. At version 7 a candidate limited to 5 fails and one starting
          // at 6 is taken. If none fits, the stage is built from the row's own columns.
          if (candidate->fromClientVersion <= version && candidate->toClientVersion >= version) {
            // The candidate is copied with its real place, and the stored one stays as it was.
            stage = std::make_shared<CareerStageData>(*candidate, chapterId, index, next);
            break;
          }
        }
      }
      if (!stage) stage = BuildStage(*this, row, id, chapterId, index, next);
      progressive = next;
      savedStars(*stage);
      // The chapter and the stage table share one record, so a change of stars through either is
      // seen through both.
      chapter->second->stages.push_back(stage);
      stages.emplace(id, stage);
    });
  }

  CareerTables::Prizes prizes;
  config_sheets::ForEachRow("careerRewardsList", config_sheets::Required(*this, "careerRewardsList"),
                            [&](const ConfigRow& row) {
                              CareerPrizeData prize;
                              prize.prizeID = RequiredText(*this, row, "id");
                              prize.purchaseType = RequiredText(*this, row, "type");
                              prize.purchaseID = ExtractIntFromDictionary("objectId", row, 0);
                              if (prizes.count(prize.prizeID))
                                throw RowError("id", "prize '" + prize.prizeID + "' is already defined");
                              prizes.emplace(prize.prizeID, prize);
                            });

  // The tables are moved into the hand-off, so nothing after this call may use them. Without a
  // hook they are simply discarded.
  if (handOffs.careerParsed)
    handOffs.careerParsed(CareerTables{std::move(chapters), std::move(stages), std::move(looks), std::move(prizes)});
}

// ---- career snapshots ----

void ConfigurationManager::ParseCareerSnapsPackages() {
  careerSnapsPackages.clear();
  config_sheets::ForEachRow("careerSnapsPackages", config_sheets::Required(*this, "careerSnapsPackages"),
                            [&](const ConfigRow& row) {
                              const std::string sprite = RequiredText(*this, row, "spriteName");
                              const std::string package = RequiredText(*this, row, "packageName");
                              // Add returns false for a sprite that is already there, and the
                              // package listed first stays.
                              if (!careerSnapsPackages.Add(sprite, package))
                                throw RowError("spriteName", "'" + sprite + "' is already listed");
                            });
  // The hook runs after the whole table is filled, so a listener can look up packages at once.
  if (hooks().careerSnapsParsed) hooks().careerSnapsParsed();
}

// An unlisted sprite gives an empty string and, unlike an unknown tier name, no warning.
std::string ConfigurationManager::GetCareerSnapPackageName(const std::string& spriteName) const {
  const std::string* package = careerSnapsPackages.Find(spriteName);
  return package ? *package : std::string();
}
