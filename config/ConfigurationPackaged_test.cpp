// The configuration the client ships: it starts up, every sheet reaches its
// reader with nothing logged, its sheets agree with each other, and the file
// is the one its per-sheet sources make.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/ConfigurationSheetsBindings.h"
#include "career/core/CareerManager.h"
#include "career/CareerSnapsDownloadsManager.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "config/BuildConfigurationHandling.h"
#include "config/ConfigurationArchive.h"
#include "config/records/SpecialEventDescription.h"
#include "core/qrt/Json.h"
#include "persistence/PlayerData.h"
#include "downloads/DownloadsBaseManager.h"
#include "testing/config/ConfigHandOffsFixture.h"
#include "testing/ConfigTestSupport.h"
#include "config/KVMapHolderManager.h"
#include "core/TaskExecutorScript.h"
#include "controller/GameManager.h"
#include "customization/BallsBonuses.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "economy/OfficialKitsDownloadsManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/ZeviveDoVari.h"
#include "ads/ui/InterstitialsUtils.h"
#include "analytics/ReroraAdjust.h"
#include "events/SpecialEventsManager.h"
#include "events/WclManager.h"
#include "match/wall/WallManager.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoManager.h"
#include "config/records/OddsInfoData.h"
#include "services/ReroraConsents.h"
#include "services/ReroraNewsfeed.h"
#include "services/ReroraRuledActions.h"
#include "rewards/LevelPerceptionManager.h"
#include "testing/HttpTestHost.h"
#include "engine/Debug.h"
#include "protocol/player.pb.h"

namespace {

namespace fs = std::filesystem;

// Without the variable the tests have to be started from the source directory, since data/config
// is looked up below the returned path.
fs::path SourceDir() {
  const char* dir = std::getenv("FREEKICK_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::current_path();
}

// Runs the client's start-up against the packaged files. SetUp binds the receivers and points the
// addresses at a local host that no longer answers; a test then calls StartUp, which builds the
// receivers, lets the configuration manager parse, and runs the A/B-dependent parse by hand. Tests
// that need further receivers create them before StartUp, so that they are in place when the parse
// hands out its data.
class PackagedConfigurationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Every receiver takes its sheets as the client binds them.
    freekick::app::BindConfigurationHandOffs();
    CreateWith<TaskExecutorScript>("tasks");
    CreateWith<SpecialEventsManager>("events");
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    // The host's directory lies beside the persistent path, not inside it, so TearDown has to
    // remove it separately.
    root = fs::path(persistentPath() + "_host");
    host = std::make_unique<freekick::testing::HttpTestHost>(root);
    BuildConfigurationHandling::contentHostBaseAddress = host->BaseUrl() + "/config";
    BuildConfigurationHandling::SetupConfigs({});
    // The address is asked for at each call instead of being stored once, so it follows whatever
    // the build configuration holds at that time.
    DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
    host->Stop();  // first run without a network: the packaged files
  }
  void TearDown() override {
    // The host goes before the directory it was given is deleted.
    host.reset();
    EngineFixture::TearDown();
    // With an error code remove_all reports a failure instead of throwing, so a directory that
    // cannot be deleted does not break the teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Makes a bundle manager of the given type on an object named after its category. The category
  // also serves as the identifier and as the last part of the address, and the identifier is set
  // before Setup is called.
  template <class T>
  T* Bundles(const char* category) {
    auto* m = CreateObject(category)->AddComponent<T>();
    m->identifierName = category;
    m->Setup(std::string("http://127.0.0.1:9/") + category);  // never fetched in these tests
    return m;
  }
  // Starts the client's configuration with every receiver of its sheets in place.
  void StartUp() {
    career = CreateWith<CareerManager>("career");
    purchases = CreateWith<ZeviveDoVari>("purchases");
    kits = CreateWith<OfficialKitsManager>("kits");
    perks = CreateWith<BallsBonuses>("perks");
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
    stadiums = Bundles<TiersAndStadiumsDownloadsManager>("Stadiums");
    snaps = Bundles<CareerSnapsDownloadsManager>("CareerSnaps");
    items = Bundles<CustomizationDownloadsManager>("Customization");
    kitBundles = Bundles<OfficialKitsDownloadsManager>("OfficialKits");
    // The configuration manager is added after the receivers, because its start leads to the parse
    // that hands them their sheets.
    manager = CreateObject("configuration")->AddComponent<ConfigurationManager>();
    manager->versionRequestTimeoutSeconds = 15.0;
    // Frames are stepped until the main parse has set dataReady and no upload is going on. A
    // failed assertion here leaves StartUp alone, not the calling test, and the A/B-dependent
    // parse below is then not run.
    ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return manager->dataReady && !ConfigurationManager::IsUploadingConfig; }));
    // The session brings the player's groups.
    ReroraABTests::Instance()->TreatABTestData(std::vector<ReroraABTests::Registration>{});
    // The groups and key values are set before ParseABTestedTabs, since that parse picks values by
    // the player's group. Both are empty here, so the tests see what a player without
    // registrations gets.
    KVMapHolderManager::Get()->RegisterKeyValues({});
    manager->ParseABTestedTabs();
  }

  fs::path root;
  std::unique_ptr<freekick::testing::HttpTestHost> host;
  // These pointers are set by StartUp and are null before it. The components belong to the objects
  // they were added to, so the fixture does not delete them.
  ConfigurationManager* manager = nullptr;
  CareerManager* career = nullptr;
  ZeviveDoVari* purchases = nullptr;
  OfficialKitsManager* kits = nullptr;
  BallsBonuses* perks = nullptr;
  CharacterCustomizationManager* catalogue = nullptr;
  // Held by their common base type; a test that needs more than the base offers casts back to the
  // type StartUp created.
  Quillon::RYAssetBundles::RYAssetBundlesManager *stadiums = nullptr, *snaps = nullptr, *items = nullptr, *kitBundles = nullptr;
};

TEST_F(PackagedConfigurationTest, StartsUpAndEverySheetReachesItsReader) {
  StartUp();
  // Asserted again here, because a failed assertion inside StartUp does not stop this test.
  ASSERT_TRUE(manager->dataReady);
  ASSERT_TRUE(manager->abTestedDataReady);
  EXPECT_EQ(manager->CurrentSource(), ConfigurationManager::FileSource::Packaged);
  EXPECT_EQ(log().ErrorCount(), 0u);
  // The count goes by the start of the message, so a single unreadable row or column in a shipped
  // sheet fails the test, whichever sheet it is in.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "[ConfigurationManager] sheet"), 0u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "the packaged configuration"), 0u);

  // What the readers of other areas were handed.
  EXPECT_EQ(career->chapters().size(), 2u);
  EXPECT_EQ(career->StagesData().size(), 7u);
  EXPECT_TRUE(career->configDataParsed());
  EXPECT_EQ(career->CareerUnlockLevel(), 2);
  EXPECT_TRUE(purchases->ConfigDataParsed());
  EXPECT_TRUE(purchases->TrackablePrice(3).has_value());
  EXPECT_EQ(kits->KitCount(), 2u);
  EXPECT_EQ(perks->bonuses.size(), 3u);  // from the A/B-dependent parse
  // The ball and customization managers are filled on request and not by StartUp, so they are
  // initialized here before their contents are counted.
  manager->InitializeBallmanager();
  EXPECT_EQ(BallsManager::Get()->balls().size(), 7u);
  manager->InitializeCharacterCustomizationManager();
  EXPECT_EQ(catalogue->GetCustomizationItemIds().size(), 9u);
  EXPECT_EQ(catalogue->botConfigurationData->size(), 3u);
  auto declared = [](Quillon::RYAssetBundles::RYAssetBundlesManager* m) {
    auto names = m->GetDeclaredBundles();
    return std::set<std::string>(names.begin(), names.end());
  };
  // Compared as sets, so the order in which the bundles were declared does not matter.
  EXPECT_EQ(declared(stadiums), (std::set<std::string>{"stadium_arena_1", "stadium_arena_2", "stadium_arena_4"}));
  EXPECT_EQ(declared(kitBundles), (std::set<std::string>{"kits_blue_lions", "kits_red_eagles"}));
  EXPECT_EQ(declared(items).count("balls_special"), 1u);
  // The cast holds because StartUp creates this one as a CareerSnapsDownloadsManager.
  EXPECT_EQ(static_cast<CareerSnapsDownloadsManager*>(snaps)->packages(), (std::vector<std::string>{"career_snaps_1"}));

  // In contrast to the receivers of StartUp, the wall manager is created after the parse and must
  // still have its three walls one frame later.
  auto* walls = CreateWith<Rerora::WallManager>("walls");
  StepFrames(1);
  EXPECT_EQ(walls->WallConfig.size(), 3u);
  auto* perception = CreateWith<LevelPerceptionManager>("perception");
  perception->LoadConfigFromFile();
  EXPECT_EQ(perception->configuration().levelRanges->size(), 2u);
}

TEST_F(PackagedConfigurationTest, GettersAnswerFromThePackagedSheets) {
  StartUp();
  // The loop at the end of the test fails on each warning in the log, so after this line just the
  // getters' own warnings count.
  log().Clear();  // the start-up's own note that no version file answered
  EXPECT_EQ(manager->tiersData.size(), 6u);
  // The tiers are kept as a sequence in their display order, so the last entry is not the one with
  // the highest key.
  EXPECT_EQ(manager->tiersData.back().first, 4);  // coming soon goes last
  // The lessons start their bot matches on these keys: the shooting race on 1, the free kicks on 5.
  ASSERT_NE(manager->GetTierData(1), nullptr);
  EXPECT_EQ(manager->GetTierData(1)->gameplayType, GameManager::GameplayTypes::TargetRace);
  EXPECT_EQ(manager->GetTierName(1), "Stage_02");
  ASSERT_NE(manager->GetTierData(5), nullptr);
  EXPECT_EQ(manager->GetTierData(5)->gameplayType, GameManager::GameplayTypes::Penaltykick);
  EXPECT_EQ(manager->GetTierName(5), "Stage_02");
  EXPECT_EQ(manager->GetProductInfo(3001)->id, "bag_premium");
  EXPECT_EQ(manager->GetPromoPackItem("pack_starter").size(), 3u);
  EXPECT_EQ(manager->GetAllShopSections()->size(), 10u);  // with "DailyDeals", "PiggyBank", "Pom", "deals" and "Kits"
  EXPECT_EQ(manager->GetNumberOfLeagues(), 4);
  EXPECT_EQ(manager->GetLeagueIdFromLevel(12), 2);
  EXPECT_EQ(manager->GetLeaderboardWorldPrizeAmount(1), 200);
  EXPECT_TRUE(manager->IsLeaderboardFriendsEnabled());
  EXPECT_EQ(manager->GetTargetPoints(Rerora::Targets::TargetType::Bullseye, Rerora::Targets::TargetPart::Inner), 30);
  EXPECT_EQ(manager->GetAISkillsGoalkeeper("hard"), 60.0f);
  // A range row serves the levels below its upper bound: the skills with rows of their own leave
  // no bot level (below 150) to the plain level 1 of the stat and ball draws.
  for (const char* skill : {"easy", "hard"}) {
    // The list for a skill also holds the rows for all skills, so a level may be served by either
    // kind. The upper bound is exclusive: a row from 1 to 10 serves level 9 but not 10, and the
    // next row has to start at 10 to leave no gap.
    const std::vector<ConfigurationManager::BotSkillLevelRange> ranges = manager->GetLevelRanges(skill);
    for (int32_t level = 0; level < 150; ++level) {
      const bool served = std::any_of(ranges.begin(), ranges.end(), [level](const ConfigurationManager::BotSkillLevelRange& range) {
        return range.fromLevel <= level && level < range.toLevel;
      });
      // The message names the skill and level, because up to 300 checks share this line.
      EXPECT_TRUE(served) << skill << " bots of level " << level;
    }
  }
  EXPECT_TRUE(manager->LagParams.InputLagEnabled);
  EXPECT_EQ(manager->GetAllBagsPriorityOrder(), OpenBagSetupData::OpeningPriorityCriteria::TopDown);
  EXPECT_TRUE(manager->GetBool("goalCheckFixEnabled"));
  EXPECT_TRUE(ReroraABTests::Instance()->ShowGoldSpinPrice());
  EXPECT_NE(manager->GetGeneralRegex("regexNameOnShirt", ""), nullptr);
  // The reward page's shop button and any back button each find their advert chance.
  EXPECT_EQ(manager->GetInterstitialsTriggerPercent(InterstitialsUtils::TriggerKey("ShopScrollerPage", false)), 10);
  EXPECT_EQ(manager->GetInterstitialsTriggerPercent(InterstitialsUtils::TriggerKey("Career3DPage", true)), 5);
  // Each warning becomes a failure of its own with its text, which shows the getter that could not
  // find its data.
  for (const auto& e : log().At(engine::LogLevel::Warning)) ADD_FAILURE() << e.message;
}

// The packaged countries pad a server's ranking with the countries it left out; they are
// written as the server writes its codes, so a country it ranks does not come twice.
TEST_F(PackagedConfigurationTest, PackagedCountriesPadAServersRankingWithoutRepeatingACountry) {
  StartUp();
  // The player's country and the competition manager are set up before the ranking is asked for.
  CreateWith<PlayerData>("player")->userData.country_code = "GB";
  CreateWith<WclManager>("wcl");
  ConfigurationManager::SeasonalLeaderboard response;
  // The server ranks three countries. The expected list keeps them in their order and then adds DE
  // and FR from the packaged sheet; a packaged country spelled differently from the server's code
  // would show up as an extra entry.
  response.country_leaderboard = {{1, "GB", 52000}, {2, "ES", 51000}, {3, "SE", 40000}};
  response.userCountryCode = "GB";
  std::optional<ConfigurationManager::CountryEntry> userCountry;
  uint32_t realRank = 0;
  std::vector<std::string> codes;
  for (const auto& entry : manager->GetSeasonalCountryLeaderboard(response, userCountry, realRank))
    codes.push_back(entry.country_code);
  EXPECT_EQ(codes, (std::vector<std::string>{"GB", "ES", "SE", "DE", "FR"}));
  // The rank comes back through the reference parameter: GB is the user's country and stands
  // first.
  EXPECT_EQ(realRank, 1u);
}

TEST_F(PackagedConfigurationTest, PromotionEventAndSocialSheetsReachTheirReceivers) {
  // These receivers exist before StartUp, because the promotion and social steps hand over their
  // data during the parse.
  auto* pom = CreateWith<ReroraPom>("pom");
  auto* promos = CreateWith<ReroraPromoManager>("promos");
  auto* lobby = CreateWith<ReroraLobbyButton>("lobby");
  auto* ruled = CreateWith<ReroraRuledActions>("ruled");
  auto* consents = CreateWith<ReroraConsents>("consents");
  StartUp();
  ASSERT_EQ(pom->PomPromos().count("pom_goalkeeper"), 1u);
  const auto& promo = *pom->PomPromos().at("pom_goalkeeper");
  EXPECT_EQ(promo.items.size(), 2u);
  // A cross-sheet check: the promotion's reward has to be a bag that the bag sheet knows.
  EXPECT_NE(manager->GetBagInfo(promo.rewardItemId), nullptr);
  // The promotion carries its reward table in unparsed form, and it is turned into entries here.
  auto table = manager->ParsePomRewardTable(promo.rewardTable, promo.promoId);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->size(), 2u);
  EXPECT_NE(manager->GetDailyDealDataById("deal_coins"), nullptr);
  EXPECT_EQ(OddsInfoData::InfoConfigs().size(), 3u);

  EXPECT_TRUE(manager->IsPromoActive("starter_pack"));
  EXPECT_EQ(promos->promoExtraData.Data().count("starter_pack"), 1u);
  EXPECT_EQ(lobby->ExtraData().count("partner_app"), 1u);
  EXPECT_EQ(ruled->RuleDefinitions().size(), 1u);
  EXPECT_TRUE(ReroraNewsfeed::Configuration().has_value());
  EXPECT_EQ(manager->GetPromotionPopUpCooldownTime(), 300);

  // The scheduled events, the second of them the next after the first.
  ASSERT_EQ(SpecialEventsManager::Instance()->GetAllEvents().size(), 4u);
  // The country competition's group phase: its scoreboard, art package and a 30 to 60 s wait for results.
  const auto& competition = *SpecialEventsManager::Instance()->GetAllEvents().at(4);
  EXPECT_EQ(competition.customEventTag, "world_group_phase");
  EXPECT_EQ(competition.scoreboardId, "world_group_board");
  EXPECT_EQ(competition.extraDataPackageName, "wc_extra");
  EXPECT_EQ(competition.waitingResultsMinRandomTime, 30);
  EXPECT_EQ(competition.waitingResultsMaxRandomTime, 60);
  ASSERT_TRUE(manager->GetSeasonalLeadeboardPrize(4).has_value());
  EXPECT_EQ(manager->GetSeasonalLeadeboardPrize(4)->size(), 3u);
  const auto& event = *SpecialEventsManager::Instance()->GetAllEvents().begin()->second;
  EXPECT_EQ(event.stages.size(), 3u);
  EXPECT_EQ(event.stages.at(2)->cup, SpecialEventCup::Gold);
  // The event, its pass, its notices, its stage prizes and its cup type come from different sheets
  // and are joined by ids. An id changed in one sheet alone fails one of these checks.
  EXPECT_EQ(manager->GetVipPassData().count(event.vipId), 1u);
  EXPECT_EQ(manager->GetSpecialEventsNotices(event.id)->size(), 2u);
  EXPECT_EQ(manager->GetAllPossibleSpecialEventLoopPrizes(event.stages.at(0)->rewardId).size(), 2u);
  ASSERT_TRUE(event.cupTypeName.has_value());
  EXPECT_EQ(manager->GetParsedCupTypesData().count(*event.cupTypeName), 1u);

  EXPECT_TRUE(manager->VideoAds_GetAreEnabled(VideoAdsData::VideoAdsType::freeCoin));
  // StartUp registers the player for no test group, so the value for players without a group
  // applies.
  EXPECT_FALSE(manager->VideoAds_GetAreEnabled(VideoAdsData::VideoAdsType::lifeRefill));  // the default group
  EXPECT_FALSE(manager->AdBreakIsEnabled());
  // With the packaged sheets the getter is expected to give the manager's own share address.
  EXPECT_EQ(manager->GetWhatsappUrl(), manager->whatsappShareUrl);
  EXPECT_TRUE(consents->privacyPolicyParameters.Dictionary().has_value());
  EXPECT_EQ(ReroraAdjust::Instance().EventTokens().size(), 3u);
  EXPECT_EQ(manager->GetCredits("developer"), "Freekick team");
  EXPECT_EQ(manager->GetLanguageData("fr", "languageName"), "Français");
}

// A configuration parsed again in the session (an update the server named)
// brings its own stage prizes, also to a stage kept from before.
TEST_F(PackagedConfigurationTest, AConfigurationParsedAgainGivesItsOwnStagePrizes) {
  StartUp();
  const auto& event = *SpecialEventsManager::Instance()->GetAllEvents().begin()->second;
  // The shared pointer keeps this stage alive across the second parse, even if the events manager
  // replaces its events. It stands for a page that still holds a stage from before an update.
  const std::shared_ptr<SpecialEventStageDescription> kept = event.stages.at(0);
  ASSERT_EQ(kept->rewardId, "summer_stage_1");
  // Reduces the rewards to the text of the first one, or to "none" when there are no rewards, so a
  // mismatch prints readable values.
  const auto prizeOf = [](SpecialEventStageDescription& stage) {
    const auto& rewards = stage.GetRewards(0, 5);
    return rewards && !rewards->empty() ? rewards->front().ToString() : std::string("none");
  };
  EXPECT_EQ(prizeOf(*kept), "Coins 200 id:8000");

  const ConfigValue rows = QRT::JSON::Json::Deserialize(R"([
      {"rewardId": "summer_stage_1", "fromLevel": 1, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 250}])");
  // The sheet is replaced in the configuration held in memory, with its values turned into the
  // cell form the readers expect. Nothing changes for the readers until the next
  // ProcessConfigFile.
  manager->latestConfiguration.Set("cupEventsStagePrizes", config_test::ToCells(rows));
  manager->ProcessConfigFile();
  // The one row of the new sheet is all that is left, so prizes of the earlier parse were dropped
  // and not added to.
  EXPECT_EQ(manager->GetAllPossibleSpecialEventLoopPrizes("summer_stage_1").size(), 1u);
  // The kept stage was already asked for its rewards and answered 200. It must now give 250, so an
  // answer remembered from the first parse may not outlive the second.
  EXPECT_EQ(prizeOf(*kept), "Coins 250 id:8000");
  const auto& parsedAgain = *SpecialEventsManager::Instance()->GetAllEvents().begin()->second;
  EXPECT_EQ(prizeOf(*parsedAgain.stages.at(0)), "Coins 250 id:8000");
}

// The kept sections are read long after the parse (pages, handlers, frame
// routines): a downloaded cell the readers cannot take, in a column the parse
// itself does not read, reads as missing there instead of throwing at its reader.
TEST_F(PackagedConfigurationTest, KeptSectionsReadCellsTheReadersCannotTakeAsMissing) {
  StartUp();
  const std::string promo = "starter_pack";
  // The well-formed packaged cells read as written.
  ASSERT_EQ(manager->BotChatProb(), 10);
  ASSERT_EQ(manager->GetString("usernameLimitCharacters"), "#");
  ASSERT_NE(manager->GetInterstitialsParameter("panelNormalizedAlpha", -1.0f), -1.0f);
  ASSERT_NE(manager->GetPromoLevelMin(promo), 2);
  ASSERT_EQ(manager->GetLevelUpCashPrize(0), 100);
  ASSERT_EQ(manager->GetLeagueTotalPlayers(0), 50);

  // Overwrites one cell in the first row of a sheet in the configuration held in memory. The
  // assertions return from the lambda alone, so a sheet that is not there is reported by name and
  // the test goes on.
  const auto setCell = [this](const char* sheet, const char* key, const ConfigValue& cell) {
    ConfigValue* rows = manager->latestConfiguration.Find(sheet);
    ASSERT_TRUE(rows != nullptr && rows->AsList() != nullptr && !rows->AsList()->empty()) << sheet;
    ConfigRow* row = rows->AsList()->front().AsObject();
    ASSERT_NE(row, nullptr) << sheet;
    row->Set(key, cell);
  };
  // A number, a string and two objects, stored as the JSON reader returns them. They do not go
  // through ToCells, which gives sheet values their cell form, so even the plain 7 is a cell the
  // readers cannot take.
  const char* cells[] = {"7", R"("7")", R"({"value": 7})", R"({"_key": 7})"};
  for (const char* text : cells) {
    // Adds the cell's text to the failures of this pass; without it they would look alike for all
    // four cells.
    SCOPED_TRACE(text);
    const ConfigValue cell = QRT::JSON::Json::Deserialize(text);
    setCell("generalList", "botChatProb", cell);
    setCell("generalList", "usernameLimitCharacters", cell);
    setCell("socialConfig", "freeGiftDisplayName", cell);
    setCell("interstitialsList", "panelNormalizedAlpha", cell);
    setCell("specialPacks", "levelMin", cell);
    setCell("xpProgressionList", "coinsAward", cell);
    setCell("leaguesList", "playersCount", cell);
    // The main parse does not read these columns itself, so it has to succeed with the bad cells
    // in place. They are dropped at its end, before a getter can meet them.
    ASSERT_NO_THROW(manager->ProcessConfigFile());
    ASSERT_NO_THROW({
      EXPECT_EQ(manager->BotChatProb(), 0);
      EXPECT_EQ(manager->GetString("usernameLimitCharacters"), "none");
      EXPECT_EQ(manager->GetFreeGiftDisplayName(), manager->freeGiftDisplayName);
      EXPECT_EQ(manager->GetInterstitialsParameter("panelNormalizedAlpha", -1.0f), -1.0f);
      EXPECT_EQ(manager->GetPromoLevelMin(promo), 2);
      EXPECT_EQ(manager->GetLevelUpCashPrize(0), 0);
      EXPECT_EQ(manager->GetLeagueTotalPlayers(0), 0);
    });
  }
  // Four parses each met an unreadable cell under this key, yet one warning is expected: the same
  // parameter is not reported again at each parse.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "general parameter 'botChatProb' cannot be read"), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "promotion '" + promo + "' parameter 'levelMin' cannot be read"), 1u);
}

TEST_F(PackagedConfigurationTest, SheetsReferToEachOther) {
  StartUp();
  // Every stage of the career that plays a tier names a tier of the table.
  for (const auto& [id, stage] : career->StagesData()) {
    // Stages of other types do not name a tier, so they are left out.
    if (stage->stageType != Rerora::CareerStageTypes::multi) continue;
    // The gameplay settings are JSON text inside the stage and need a parse of their own before
    // tierId can be looked up.
    ConfigValue json = QRT::JSON::Json::Deserialize(*stage->gameplayConfigJson);
    ASSERT_NE(json.AsObject(), nullptr) << id;
    const ConfigValue* tier = json.AsObject()->Find("tierId");
    ASSERT_NE(tier, nullptr) << id;
    EXPECT_NE(manager->GetTierData(static_cast<int32_t>(*tier->AsInt64())), nullptr) << "stage " << id;
  }
  // External tiers name their package; each ball's upgrade product and cards are sold.
  for (const auto& [id, tier] : manager->tiersData) {
    if (tier->package != Rerora::StagePackage::Local) {
      EXPECT_TRUE(tier->packageName.has_value()) << "tier " << id;
    }
  }
  for (const auto& [id, ball] : manager->ballsJsonsDictionary) {
    // The dictionary's key has to be the ball's product id, since balls are looked up by it.
    EXPECT_EQ(ball->productData->productId, id);
    EXPECT_NE(manager->GetProductInfo(ball->QuantityId), nullptr) << "cards of ball " << id;
    // A card id outside the card range is taken for a ball and its cards are never counted.
    EXPECT_TRUE(PlayerData::ProductIsBallQuantity(ball->QuantityId)) << "cards " << ball->QuantityId << " of ball " << id;
  }
  // Every pack entry and every product's section exists; a pack's ball cards are cards of a ball.
  for (const std::string& pack : manager->extraProductsList) {
    EXPECT_NE(manager->GetProductInfo(pack), nullptr) << pack;
    for (const auto& [item, amount] : manager->GetExtraProductsData(pack)->ExtraProducts) {
      // Pack items are keyed by text. A key that is not a number cannot be a ball's id and is
      // passed over, and so is a number outside the ball ids.
      const std::optional<int32_t> itemId = ConfigurationArchive::ParseInt32(item);
      if (!itemId || !PlayerData::ProductIsBall(*itemId)) continue;
      ADD_FAILURE() << pack << " holds " << amount << " of ball " << item << ": a pack grants cards, not a ball's id";
    }
  }
  // The section ids are collected first, so that each product can be checked against the whole
  // shop.
  std::set<std::string> sections;
  for (const auto& section : *manager->GetAllShopSections()) sections.insert(section->sectionID);
  for (const auto& [id, product] : manager->productsDictionary) {
    // "none" marks a product that is not shown in a section, so there is no section to look for.
    if (product->shopSection != "none") {
      EXPECT_EQ(sections.count(product->shopSection), 1u) << id;
    }
  }
  // Each league has its prize row.
  for (int32_t i = 0; i < manager->GetNumberOfLeagues(); ++i)
    EXPECT_TRUE(manager->leaderboardPrizeDictionary->count(manager->GetLeagueName(i))) << manager->GetLeagueName(i);
}

// Needs no engine: it compares the packaged file with the folder of sheet files it is made from.
// The loop checks that each sheet file is in the package with equal contents, and the count at the
// end checks the other direction.
TEST(PackagedConfigurationFile, IsMadeFromItsSheets) {
  const fs::path dir = SourceDir() / "data" / "config";
  ConfigValue packaged = QRT::JSON::Json::Deserialize(config_test::ReadText(dir / "GameConfiguration.json"));
  ASSERT_NE(packaged.AsObject(), nullptr);
  const ConfigRow* sheets = packaged.AsObject()->Find("gameConfig")->AsObject();
  ASSERT_NE(sheets, nullptr);
  std::set<std::string> sources;
  for (const auto& entry : fs::directory_iterator(dir / "sheets")) {
    // The file name without its extension is the sheet's name in the package.
    const std::string name = entry.path().stem().string();
    sources.insert(name);
    const ConfigValue* sheet = sheets->Find(name);
    ASSERT_NE(sheet, nullptr) << name << " is not in GameConfiguration.json: run data/config/make_game_configuration.py";
    // The sheet file holds plain JSON values while the package holds cells, so the source is
    // converted before the two are compared.
    EXPECT_EQ(*sheet, config_test::ToCells(QRT::JSON::Json::Deserialize(config_test::ReadText(entry.path()))))
        << name << " differs from its sheet file: run data/config/make_game_configuration.py";
  }
  // The loop has shown that each source is in the package, so equal counts leave no room for a
  // packaged sheet without a source.
  EXPECT_EQ(sources.size(), sheets->size()) << "GameConfiguration.json holds a sheet without a source file";
}

TEST(UnwiredParseSteps, ListStepsWithoutAReaderUntilOneIsGiven) {
  EngineHarness harness;
  // The steps that only hand the configuration to a feature get their readers from the client.
  freekick::app::BindConfigurationHandOffs();
  // Asks for the list anew at each call, because it shrinks when a step is given a parser. It also
  // checks that each listed step says which area is to build its reader.
  auto names = [] {
    std::set<std::string> out;
    for (const auto& step : ConfigurationManager::UnwiredParseSteps()) {
      EXPECT_FALSE(step.area.empty()) << step.step;
      out.insert(step.step);
    }
    return out;
  };
  std::set<std::string> unwired = names();
  // The three absent names cover both ways of being wired: ParseGeneralList and ParseSpecialEvents
  // have readers in the tables, while the purchases step gets its parser from the binding above.
  EXPECT_EQ(unwired.count("ParseGeneralList"), 0u);
  EXPECT_EQ(unwired.count("ZeviveDoVari::OnConfigDataParsed"), 0u);
  EXPECT_EQ(unwired.count("ParseSpecialEvents"), 0u);
  EXPECT_EQ(unwired.count("ReroraVideoAds::ParseConfigurationData"), 1u);
  // An empty function is enough, since a step counts as wired when a parser is registered,
  // whatever that parser does.
  ConfigurationManager::SetSectionParser("ReroraVideoAds::ParseConfigurationData", [](ConfigurationManager&) {});
  EXPECT_EQ(names().count("ReroraVideoAds::ParseConfigurationData"), 0u);
}

}  // namespace
