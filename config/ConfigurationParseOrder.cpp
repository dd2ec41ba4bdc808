// The two parse orders: which step reads which sheet, the feature managers
// told at the end of the main parse, and which steps still have no reader in
// this client (and which area builds it). A step that only hands the parsed
// configuration to a feature has no reader here: the composition root gives
// it one (SetSectionParser), in its place of the order.

#include <set>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/records/LuckyShotPrize.h"
#include "config/ConfigurationServices.h"
#include "config/ReroraABTests.h"
#include "config/SheetRows.h"
#include "core/RetroactiveEventDispatcher.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

using Rerora::Config::ConfigurationServices;

namespace {

using Reader = void (*)(ConfigurationManager&);

// One entry of a parse order. The name is also the key under which SetSectionParser stores a
// parser. The area may be null when there is a reader, but has to be set when there is none,
// because UnwiredParseSteps copies it without a check.
struct Step {
  const char* name;
  // This manager's own reader; null when another area provides it.
  Reader reader;
  // Who builds the reader when there is none yet.
  const char* area;
};


// Wraps a member call in a lambda without captures, which converts to the plain function pointer
// in Step. The call's arguments are evaluated inside the lambda, so they can use m as well, as the
// prize sheet names do, and they are read when the step runs, not when the table is built.
#define READER(call) [](ConfigurationManager& m) { m.call; }

// Run goes through the entries from top to bottom, so their order is the order of parsing. A step
// that uses the result of another has to stand below it: ParseSkills looks up the products that
// ParseOtherProductsList has read, and would find none if it came first.
const std::vector<Step>& MainSteps() {
  static const std::vector<Step> steps = {
      {"ParseGeneralList", READER(ParseGeneralList()), nullptr},
      {"ParseInterstitialsList", READER(ParseInterstitialsList()), nullptr},
      {"ParseSocialList", READER(ParseSocialList()), nullptr},
      {"ParseProgressionList", READER(ParseProgressionList()), nullptr},
      {"ParseLeagueData", READER(ParseLeagueData()), nullptr},
      {"ParseClubLeagueData", READER(ParseClubLeagueData()), nullptr},
      {"ParseLeaderboardPrizes", READER(ParseLeaderboardPrizes(m.leaderBoardPrizeActiveSheet.value_or(""), true)), nullptr},
      {"ParseClubLeaguePrizes", READER(ParseClubLeaguePrizes(m.clubsLeaguePrizeActiveSheet.value_or(""), false)), nullptr},
      {"ParseSpinPrizes", READER(ParseSpinPrizes()), nullptr},
      {"ParseSpinPrizesProbability", READER(ParseSpinPrizesProbability()), nullptr},
      {"ParseCostAndWinningsList", READER(ParseCostAndWinningsList()), nullptr},
      {"ParseOtherProductsList", READER(ParseOtherProductsList()), nullptr},
      {"ParsePriceMatrix", READER(ParsePriceMatrix()), nullptr},
      {"ParseProductsList", READER(ParseProductsList()), nullptr},
      {"ParseProductsPlaceholder", READER(ParseProductsPlaceholder()), nullptr},
      {"ParseExtraProductslList", READER(ParseExtraProductslList()), nullptr},
      {"ParseBallPropertiesList", READER(ParseBallPropertiesList()), nullptr},
      {"ParseCustomizationList", READER(ParseCustomizationList()), nullptr},
      {"ParseOfficialKits", READER(ParseOfficialKits()), nullptr},
      {"ParseBagsList", READER(ParseBagsList()), nullptr},
      {"ParseLanguages", READER(ParseLanguages()), nullptr},
      {"ParseCredits", READER(ParseCredits()), nullptr},
      {"ParseVideoAds", READER(ParseVideoAds()), nullptr},
      {"ParseLagParams", READER(ParseLagParams()), nullptr},
      {"ParseSkills", READER(ParseSkills()), nullptr},
      {"ParseIncrementalPrices", READER(ParseIncrementalPrices()), nullptr},
      {"ParseTargets", READER(ParseTargets()), nullptr},
      {"ParseAISkills", READER(ParseAISkills()), nullptr},
      {"ParseWeatherFallbacks", READER(ParseWeatherFallbacks()), nullptr},
      {"ParsePom", READER(ParsePom()), nullptr},
      {"ParseConsentsParams", READER(ParseConsentsParams()), nullptr},
      {"ParseBotChat", READER(ParseBotChat()), nullptr},
      {"ParseMaxTimeToWaitForLoadInRamOfItems", READER(ParseMaxTimeToWaitForLoadInRamOfItems()), nullptr},
      {"ParsePromotionPopupCooldownTime", READER(ParsePromotionPopupCooldownTime()), nullptr},
      {"ParseCareerSnapsPackages", READER(ParseCareerSnapsPackages()), nullptr},
      {"ParseDailyDealsData", READER(ParseDailyDealsData()), nullptr},
      {"ParseOddsInfo", READER(ParseOddsInfo()), nullptr},
      {"ParseAdjustEvents", READER(ParseAdjustEvents()), nullptr},
  };
  return steps;
}

// Told after the main parse, each only when it exists.
const std::vector<Step>& Notifications() {
  // None of these has a reader in the table, so an entry does something only after
  // SetSectionParser was called with exactly this name.
  static const std::vector<Step> steps = {
      {"LastGiftSuggestionsGenerationDateUtil::OnConfigDataParsed", nullptr, "social: friends, gifts and profiles"},
      {"ZeviveDoVari::OnConfigDataParsed", nullptr, "economy: in-app purchases"},
      {"ReroraFacebook::OnConfigDataParsed", nullptr, "services: platform services and native bridges"},
      {"ReroraVideoAds::ParseConfigurationData", nullptr, "ads: adverts"},
      {"StadiumPersonalization::OnConfigDataParsed(ParseStadiumConfigs)", nullptr, "presentation: match presentation"},
      {"EventCustomVisualHandler::OnConfigDataParsed(ParseEventCustomVisualInfoConfigs, ParseStadiumOverrideTriggerData)",
       nullptr, "presentation: match presentation"},
      {"StageGraphicManager::OnConfigDataParsed(ParseStagesConfigs)", nullptr, "presentation: match presentation"},
  };
  return steps;
}

// Run after the ready event was sent but before dataReady is set, so code called from these steps
// still sees the flag as the previous parse left it.
const std::vector<Step>& PostReadySteps() {
  static const std::vector<Step> steps = {
      {"ParseSpecialEvents", READER(ParseSpecialEvents()), nullptr},    {"ParseLuckyShotPrize", READER(ParseLuckyShotPrize()), nullptr},
      {"ParseNewsfeedConfig", READER(ParseNewsfeedConfig()), nullptr},   {"ParsePromoData", READER(ParsePromoData()), nullptr},
      {"ParsePromoExtraData", READER(ParsePromoExtraData()), nullptr},   {"ParseRuledActions", READER(ParseRuledActions()), nullptr},
      {"ParseCrossPromoData", READER(ParseCrossPromoData()), nullptr},   {"ParseLobbyButtonExtraData", READER(ParseLobbyButtonExtraData()), nullptr},
  };
  return steps;
}

// Run by ParseABTestedTabs, apart from the main parse. ParseBagsList, ParseVideoAds and
// ParseSocialList stand in the main order too and run a second time here, so they have to replace
// their earlier results and not add to them.
const std::vector<Step>& ABTestedSteps() {
  static const std::vector<Step> steps = {
      // Parsed for the career, which then takes its switches.
      {"ParseCareer", nullptr, "career: career and tiers"},
      {"EventCustomVisualHandler::InitStadiumCareerBundles", nullptr, "presentation: match presentation"},
      {"UpdateTiersData", READER(UpdateTiersData()), nullptr},
      {"ParseBallsBonusDictionary", READER(ParseBallsBonusDictionary()), nullptr},
      {"ParseBagsList", READER(ParseBagsList()), nullptr},
      {"ParseVideoAds", READER(ParseVideoAds()), nullptr},
      {"ParseSocialList", READER(ParseSocialList()), nullptr},
      {"ParseClientEventTriggers", READER(ParseClientEventTriggers()), nullptr},
      {"ParseAchievementsList", READER(ParseAchievementsList()), nullptr},
      {"UpdateProductsListShopSection", READER(UpdateProductsListShopSection()), nullptr},
      {"ParseShopSections", READER(ParseShopSections()), nullptr},
      {"ParseWhatsNewRules", READER(ParseWhatsNewRules()), nullptr},
      {"ParseMainpageBgData", READER(ParseMainpageBgData()), nullptr},
      {"ParseLuckyShotData", READER(ParseLuckyShotData()), nullptr},
  };
  return steps;
}

#undef READER

// The parsers given from outside, by step name. The map is created at first use, so a binding made
// early in the start-up finds it ready.
std::map<std::string, std::function<void(ConfigurationManager&)>>& SectionParsers() {
  static std::map<std::string, std::function<void(ConfigurationManager&)>> parsers;
  // Registers the clean-up once, when this static is initialized. After an engine reset the map is
  // empty and the parsers have to be bound again, so functions bound for one engine run do not
  // reach the next.
  static const bool reset = (engine::OnEngineReset([] { parsers.clear(); }), true);
  (void)reset;
  return parsers;
}

// Looks through all four tables. A name that stands in several of them counts as soon as one entry
// has a reader.
bool HasOwnReader(const std::string& name) {
  for (const auto* table : {&MainSteps(), &Notifications(), &PostReadySteps(), &ABTestedSteps()})
    for (const Step& step : *table)
      if (step.name == name && step.reader != nullptr) return true;
  return false;
}

// Runs the steps in table order. The table's own reader comes first, then a parser registered
// under the name; a step with neither is passed over in silence, and UnwiredParseSteps is the way
// to find it. An exception from a step is not caught here and ends the whole run.
void Run(ConfigurationManager& m, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.reader != nullptr) {
      step.reader(m);
    } else if (auto it = SectionParsers().find(step.name); it != SectionParsers().end()) {
      it->second(m);
    }
  }
}

// The kept sections and rows are read long after the parse, by pages,
// handlers and frame routines that a format error would break off.
void DropUnreadableSectionCells(ConfigurationManager& m) {
  using config_sheets::DropUnreadableCells;
  // The first argument names the section in the log, as in "general parameter 'botChatProb' cannot
  // be read". For sections made of rows it also holds the row's key, so that a warning points to
  // one row.
  DropUnreadableCells("general", m.generalDictionary);
  DropUnreadableCells("social", m.socialDictionary);
  DropUnreadableCells("interstitials", m.interstitialsDictionary);
  DropUnreadableCells("credits", m.creditsDictionary);
  for (auto& [id, row] : m.promoDictionary) DropUnreadableCells("promotion '" + id + "'", row);
  for (auto& [level, row] : m.progressDictionary) DropUnreadableCells("level " + std::to_string(level), row);
  for (auto& [league, row] : m.leaguesDictionary) DropUnreadableCells("league " + std::to_string(league), row);
  // The club league and prize tables are optional and may hold no value, so each is checked before
  // it is walked.
  if (m.clubLeagueDictionary)
    for (auto& [league, row] : *m.clubLeagueDictionary) DropUnreadableCells("club league " + std::to_string(league), row);
  if (m.leaderboardPrizeDictionary)
    for (auto& [name, row] : *m.leaderboardPrizeDictionary) DropUnreadableCells("leaderboard prize '" + name + "'", row);
  if (m.clubLeaguePrizeDictionary)
    for (auto& [name, row] : *m.clubLeaguePrizeDictionary) DropUnreadableCells("club league prize '" + name + "'", row);
}

}  // namespace

// Gives a step its parser, or takes it away when the function is empty. A step with a reader in
// the tables keeps that reader: the call is logged and otherwise ignored. The name has to match
// the table's spelling, as Run looks parsers up by exact text.
void ConfigurationManager::SetSectionParser(const std::string& step, std::function<void(ConfigurationManager&)> parser) {
  if (HasOwnReader(step)) {
    engine::Debug::LogWarning("[ConfigurationManager] " + step + " has its own reader; the parser given is not used");
    return;
  }
  if (parser) {
    SectionParsers()[step] = std::move(parser);
  } else {
    SectionParsers().erase(step);
  }
}

std::vector<ConfigurationManager::UnwiredStep> ConfigurationManager::UnwiredParseSteps() {
  std::vector<UnwiredStep> unwired;
  std::set<std::string> listed;
  for (const auto* table : {&MainSteps(), &Notifications(), &PostReadySteps(), &ABTestedSteps()}) {
    for (const Step& step : *table) {
      // The insert comes last in the condition, so it is reached just for steps that have neither
      // reader nor parser. It fails for a name already listed, which keeps a step that stands in
      // two tables from being reported twice.
      if (step.reader != nullptr || SectionParsers().count(step.name) || !listed.insert(step.name).second) continue;
      unwired.push_back({step.name, step.area});
    }
  }
  return unwired;
}

// ---- the parses ----

void ConfigurationManager::ProcessConfigFile() {
  CheckSheetBounds();
  // Dropped before the parse, so that prizes of an earlier configuration are not handed out after
  // an update.
  DropLoopPrizes();
  ConfigurationServices::ReloadTexts();
  // Both lists are emptied because this method can run several times in a session; names from the
  // previous configuration would otherwise stay in them.
  customizationAssetBundlePackNames.clear();
  careerCustomStadiumBundlePackageNames.clear();
  // The client's version ids are settled before the main steps, because rows can be limited to
  // client versions. With the order reversed, the sheets would be filtered by ids from before this
  // configuration.
  ParseVersionMatrix();
  InitializeClientVersionIds();
  ParseAssetBundleCriteria();
  Run(*this, MainSteps());
  // Stands after the main steps, which have to collect the bundle names first, and before the
  // features are told that the data is parsed.
  DeclareCustomizationBundles();
  Run(*this, Notifications());
  OnConfigDataParsed.Invoke();
  RetroactiveEventDispatcher::Get().Invoke(CONFIG_READY_EVENT);
  Run(*this, PostReadySteps());
  // Only once the parse has taken the configuration: a cell it reads still fails it.
  DropUnreadableSectionCells(*this);

  OverrideUsedConfigurationVersion(latestConfigVersion);
  // Applies to a fresh download only. The upload flag is cleared first, and the game restarts only
  // if the player is already past the loading screen and a restart function is set.
  if (newDownload) {
    IsUploadingConfig = false;
    if (ConfigurationServices::IsPastLoadingScreen() && ConfigurationServices::restartGame)
      ConfigurationServices::restartGame();
  }
  // Set at the very end, so an exception in a step above leaves the flag unchanged, and code
  // waiting for it does not start on a half-read configuration.
  dataReady = true;
  newDownload = false;
  engine::Debug::Log("[ConfigurationManager] configuration " + std::to_string(latestConfigVersion) + " ready (" +
                     (CurrentSource() == FileSource::Packaged ? "packaged" : "cached") + " files)");
}

// Does nothing when no names were collected or when no receiver is hooked up.
void ConfigurationManager::DeclareCustomizationBundles() {
  if (customizationAssetBundlePackNames.empty()) return;
  if (hooks().declareCustomizationBundles) hooks().declareCustomizationBundles(customizationAssetBundlePackNames);
}

// An exception from a step is turned into a fall back, with its text as the reason, and does not
// reach the caller. RunABTestedParse sets abTestedDataReady last, so a run that breaks off has not
// set it.
void ConfigurationManager::ParseABTestedTabs() {
  try {
    RunABTestedParse();
  } catch (const std::exception& e) {
    FallBack(std::string("the A/B-tested configuration does not parse (") + e.what() + ")");
  }
}

void ConfigurationManager::RunABTestedParse() {
  Run(*this, ABTestedSteps());
  // The career takes its unlock level after its own step has run. The level comes from the general
  // section by the player's group, with 2 as the fallback.
  if (hooks().careerUnlockLevel) hooks().careerUnlockLevel(ParseABTest("careerUnlockLevelAbTested", GeneralSection(), 2));
  // These values are kept once worked out and may rest on earlier groups. They are emptied before
  // the listeners are called, so a listener that asks for one gets an answer from the new data.
  showExclamationPoint.reset();
  collectRewardBalloonIsActive.reset();
  showNewUserPanel.reset();
  freeCoinsBtnOpenDeal.reset();
  adBreakIsEnabled.reset();
  newShopEnabled.reset();
  OnABTestedDataParsed.Invoke();
  abTestedDataReady = true;
}
