#pragma once
// The single configuration component. At start it checks the configuration
// version, settles on downloaded, cached or packaged files, loads them on
// worker threads, parses every section in one fixed order on the main thread,
// raises the configuration-ready event and sets dataReady. The A/B-dependent
// sections are parsed again once the session has brought the player's groups.
//
// Start-up always ends: a failed request, download or parse falls back to the
// cached files, then to the packaged ones, and if even those fail dataReady is
// still set (with an error logged) so the loading screen goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationDownloader.h"
#include "config/WhatsNewData.h"
#include "config/records/Achievement.h"
#include "config/records/BagData.h"
#include "config/records/BallJsonData.h"
#include "config/records/CostData.h"
#include "config/records/CupTypeDescription.h"
#include "config/records/CustomizationCatalogue.h"
#include "config/records/DailyDealConfigDataData.h"
#include "config/records/EventCustomVisualInfo.h"
#include "config/records/EventNoticeData.h"
#include "config/records/FakeProductData.h"
#include "config/records/GameTypes.h"
#include "config/records/LevelPerceptionConfiguration.h"
#include "config/records/LuckyShotData.h"
#include "config/records/OpenBagSetupData.h"
#include "config/records/OtherProductData.h"
#include "config/records/ProductData.h"
#include "config/records/ProductExtraData.h"
#include "config/records/ShopSectionData.h"
#include "config/records/SkillData.h"
#include "config/records/SpecialEventDescription.h"
#include "config/records/SpecialEventLoopPrizeConfigurationInformations.h"
#include "config/records/SpinAndWinData.h"
#include "config/records/StadiumConfiguration.h"
#include "config/records/StadiumWeather.h"
#include "config/records/StageConfiguration.h"
#include "config/records/TargetData.h"
#include "config/records/TierData.h"
#include "config/records/TimedBagData.h"
#include "config/records/VideoAdsData.h"
#include "config/records/VipPassData.h"
#include "config/records/WelcomeBonusData.h"
#include "config/records/wcPrizeEntryData.h"
#include "core/Manager.h"
#include "core/OrderedMap.h"
#include "downloads/BackgroundImagesHandler.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "protocol/MessagesFwd.h"

class LuckyShotPrize;

namespace platform {
class Regex;
}

class ConfigurationManager : public Manager<ConfigurationManager>, public ConfigurationArchive {
 public:
  static constexpr int32_t DEFAULT_LATEST = 106;
  static constexpr const char* VALUE_MAP_FILE = "ValueMap.json";
  static constexpr const char* GAME_CONFIG_FILE = "GameConfiguration.json";
  static constexpr const char* TREAT_AB_TEST_FILE = "TreatABTestConfiguration.xml";
  static constexpr const char* SERVER_DOWN_INFO_FILE = "ServerDownInfo.json";
  static constexpr const char* DEFAULT_LB_PRICE_SHEET = "leaderboardsPrizesBonus";
  static constexpr const char* DEFAULT_CLUBS_LEAGUE_PRICE_SHEET = "clubsLeaguePrizes";
  static constexpr bool ALWAYS_USE_BUILT_IN_FILES = false;
  static constexpr bool LOCAL_SERVER_ALWAYS_USE_BUILT_IN_FILES = true;
  static constexpr bool SHOW_UPDATE_CONFIG_GFX = true;
  static constexpr const char* latestVersionId = "k_lstvrs_cnf";
  static constexpr const char* latestClientVersionId = "k_lstclt_cnf";
  static constexpr const char* forceClearBundlesAttempts = "k_frcclrbnds_cnf";
  static constexpr const char* CONFIG_READY_EVENT = "OnConfigReady";

  static inline int32_t ServerUpdateCheckVersion = -1;
  static inline bool IsUploadingConfig = false;
  static inline bool WHATSNEW_RULES_PARSE_NEEDED = false;

  struct ServerDownInfo {
    std::string title;
    std::string subtitle;
    int64_t endTimestamp = -1;
    bool canRetry = true;
    bool canContinue = true;
    std::string ToString() const;
  };

  struct LagParamsStruct {
    bool InputLagEnabled = false;
    float InputLagMaxRTT = 320.0f;
    float InputLagMinRTT = 300.0f;
    bool BallInputLagAttackerDefenderEnabled = false;
    float BallInputLagAttackerDefenderThreshold = 250.0f;
    float BallInputLagAttackerDefenderBigThreshold = 350.0f;
    float BallInputLagAttackerDefenderFactor = 0.85f;
    float BallInputLagAttackerDefenderBigFactor = 0.835f;
    bool BallInputLagShootingEnabled = false;
    float BallInputLagShootingLastShotWindow = 2.5f;
    float BallInputLagShootingRTTLerpedAvg = 220.0f;
    float BallInputLagShootingFactor = 1.12f;
    bool StealInputLagEnabled = false;
    float StealInputLagThreshold = 300.0f;
    float StealInputLagFactor = 0.1f;
  };

  // One row of "assetBundleCriteria" that applies to this device.
  struct AssetBundleCriteria {
    enum class UnloadingCriteria : int32_t { Always = 0, IfExceedMemoryBudget = 1, OnDemand = 2, Never = 3 };
    std::string categoryIdentifier;
    bool autoDownload = false;
    bool autoLoad = false;
    UnloadingCriteria unloadingCriteria = UnloadingCriteria::Always;
    int32_t unloadValue = 140;
  };

  // The running instance; null before it starts.
  static ConfigurationManager* Instance();

  // ---- settings ----
  // Bound of the version-file request and of the server-down notice request.
  double versionRequestTimeoutSeconds = 10.0;
  // How long the start waits for the shared preferences to load (unscaled seconds).
  double preferencesWaitSeconds = 5.0;
  // Folder holding the packaged configuration files; empty: the packaged
  // data folder's "config".
  std::string packagedFolder;
  // The packaged language files, by asset name (the file is the name + ".json").
  std::vector<std::string> languageFiles = {"en_text"};
  // Client version id from which the asset-bundle caches are cleared once.
  int32_t ClearBundleVersion = -1;
  // A CA trusted besides the system store (tests only).
  std::string extraCaFile;

  // ---- state ----
  std::string currentLatestFile;
  ServerDownInfo serverDownInfo;
  bool serverDownInfoLoaded = false;
  LagParamsStruct LagParams;
  int32_t latestClientVersion = -1;
  int32_t currentClientVersion = -1;
  bool dataReady = false;
  bool abTestedDataReady = false;
  bool valueMapDownloaded = false, gameConfigDownloaded = false, localizationDownloaded = false,
       treatABTestConfigDownloaded = false;
  bool valueMapError = false, gameConfigError = false, localizationError = false, treatABTestConfigError = false;
  bool newDownload = false;
  int32_t oldConfigVersion = DEFAULT_LATEST;
  int32_t latestConfigVersion = DEFAULT_LATEST;
  std::vector<std::string> customizationAssetBundlePackNames;
  std::vector<std::string> careerCustomStadiumBundlePackageNames;
  std::vector<AssetBundleCriteria> assetBundleCriteria;
  // This client's id in the version matrix.
  int32_t ClientVersionId() const;
  std::optional<bool> showNewUserPanel, freeCoinsBtnOpenDeal, showExclamationPoint, collectRewardBalloonIsActive,
      adBreakIsEnabled, newShopEnabled, anotherBagButtonIsEnabled;

  // ---- hooks for feature areas ----
  // Where the parsed sheets go: the feature areas above the configuration take
  // them through these hand-offs, which the composition root binds
  // (config/ConfigurationHooks.h). Unbound, a hand-off does nothing. Reset
  // with the engine.
  struct Hooks;
  static Hooks& hooks();
  // Raised in the main parse where the feature managers are told (before the
  // ready event), and at the end of each A/B-dependent parse.
  engine::Event<> OnConfigDataParsed;
  engine::Event<> OnABTestedDataParsed;
  // Raised at each main parse with this device's asset-bundle criteria.
  engine::Event<const std::vector<AssetBundleCriteria>&> OnAssetBundleCriteria;
  // A section parser that a feature area provides, by the parse step's name
  // ("ParseSpecialEvents", ...), for a step whose reader is not one of this
  // manager's own. A step with neither is skipped.
  static void SetSectionParser(const std::string& step, std::function<void(ConfigurationManager&)> parser);
  // A parse step or notification that has no reader yet, and the area that builds it.
  struct UnwiredStep {
    std::string step;
    std::string area;
  };
  // The parse steps and manager notifications of the parse orders that reach
  // no reader in this client, in parse order.
  static std::vector<UnwiredStep> UnwiredParseSteps();
  // Clears the engine's and the game's asset-bundle caches; false on failure. Unset, the clearing
  // counts as not done.
  static inline std::function<bool()> clearAssetBundleCaches;
  // The device's memory class: 0 small, 1 standard, 2 high.
  static int32_t DeviceRamCategory();

  // ---- operations ----
  void CheckConfigurationFile();
  // The session whose announcement started the version check was closed by force (a ban, a
  // sign-in elsewhere): a check still asking for the version file stops before its panel shows
  // over the notice. The next session announces the version again.
  void DropVersionCheck();
  void ProceedWithoutDownloading(bool forceSaveFile);
  void LoadConfigFilesInRAM();
  void ProcessConfigFile();
  // The A/B-dependent parse; the session handler calls it once it has handed
  // over the session's A/B and key-value groups. A sheet that does not parse
  // falls back to the cached, then the packaged files, as at start-up.
  void ParseABTestedTabs();
  void ParseAssetBundleCriteria();
  void InitializeClientVersionIds();
  int32_t GetUsedConfigurationVersion() const;
  void OverrideUsedConfigurationVersion(int32_t value);
  static bool IsLocalServer(int32_t serverCategory);
  bool ConfigurationFilesAreReady() const;
  bool AreThereErrorsInConfigurationFiles() const;
  bool CheckMissingFiles() const;
  // The configuration and language files, by name: all a configuration archive lands.
  std::vector<std::string> RequiredFiles() const;
  bool CheckFileDownloaded(const std::string& fileName) const;
  // Writes the packaged file over the cached one when the cached one is missing.
  bool CheckExistOnDrive(const std::string& fileName) const;
  // Replaces the file in the persistent data folder (temporary file, then rename).
  bool SaveFile(const std::string& bytes, const std::string& fileName) const;
  std::string LoadFile(const std::string& fileName) const;
  void ResetFilesDownloadState();
  static std::string NoCache(const std::string& url);
  // Fetches the server-down notice into serverDownInfo (serverDownInfoLoaded
  // turns true when done).
  void LoadServerDownInfo();
  // What a notice's body gives: `info` holds the defaults and keeps those the
  // body does not replace.
  static void ReadServerDownInfo(const std::string& body, const std::string& language, ServerDownInfo& info);
  // The unpacked archive is usable: the three files are there and read.
  static std::optional<std::string> CheckUnpackedArchive(const std::string& folderName);
  // Which files the current load came from.
  enum class FileSource { None, Cached, Packaged };
  FileSource CurrentSource() const { return source_; }

  // =====================================================================
  // General parameters ("generalList"): ConfigurationGeneral.cpp
  // =====================================================================
  // The last row of "generalList"; none when the sheet is empty or its last
  // row is not an object (getters then read as if every key were missing).
  std::optional<ConfigRow> generalDictionary;
  bool DisableCameraFix = false;
  float heightForDirectShotSR = 0.53f;
  float heightForDirectShotFK = 0.36f;
  std::string usernameLimitCharacters;
  float botReplayChanceBase = -1.0f;
  float botReplayChanceIncremented = -1.0f;
  int32_t maxConcurrentImageRequests = -1;
  std::optional<OpenBagSetupData::OpeningPriorityCriteria> allBagsPriorityOrder;
  float maxTimeForLoadInRam = 0;
  std::optional<int32_t> getMaxPingInactivityTime;
  std::optional<int32_t> getMinPingInactivityTime;

  void ParseGeneralList();
  bool ParseDisableCameraFix() const;
  void ParseMaxTimeToWaitForLoadInRamOfItems();
  // The general section as a row (empty when there is none).
  const ConfigRow& GeneralSection() const;

  // Generic getters. The integer form with isABTest answers its default until
  // the A/B-dependent parse has run.
  int32_t GetGeneralParameter(std::string_view parameter, int32_t defaultValue, bool isABTest = false) const;
  float GetGeneralParameter(std::string_view parameter, float defaultValue) const;
  bool GetGeneralParameter(std::string_view parameter, bool defaultValue) const;
  // A missing key gives "none", not the default.
  std::string GetGeneralParameter(std::string_view parameter, const std::string& defaultValue) const;
  std::string GetGeneralParameter(std::string_view parameter, const char* defaultValue) const {
    return GetGeneralParameter(parameter, std::string(defaultValue));
  }
  int32_t GetInt(std::string_view id, int32_t defaultValue) const;
  float GetFloat(std::string_view id, float defaultValue) const;
  using ConfigurationArchive::GetBool;
  // Throws ConfigurationFormatError when the key is missing or is no boolean.
  bool GetBool(std::string_view id) const;
  std::string GetString(std::string_view id) const;
  // A pattern of the general section compiled under the platform's match
  // limits; one that does not compile gives the default pattern (logged), an
  // empty one nothing.
  std::shared_ptr<platform::Regex> GetGeneralRegex(std::string_view key, const std::string& defaultPattern) const;

  float GetParsedHeightForDirectShot(Rerora::GameType gameType) const;
  std::string GetUsernameLimitCharacters();
  // These three give 0 (said once a key) when the key is missing or not an integer.
  int32_t GetUpgradeCashReward() const;
  int32_t GetFacebookBonusValue() const;
  int32_t GetFakeAvatarIdCharsLimit() const;
  bool IsUpgradeInfoPopupEnabled() const;
  float GetBotReplayChance(bool shouldCatch);
  int32_t GetMaxConcurrentImageRequests();
  int32_t GetBotNameRandomMin() const;
  int32_t GetBotNameRandomMax() const;
  bool AnotherBagButtonIsEnabled();
  OpenBagSetupData::OpeningPriorityCriteria GetAllBagsPriorityOrder();
  float GetMaxTimeToWaitForLoadInRamOfItems() const { return maxTimeForLoadInRam; }
  bool GetRateIsEnabled() const;
  int32_t GetRateMinGamesWonSinceStart() const;
  int32_t GetRateMinGamesWonSinceLastPopup() const;
  int32_t GetRateMinConnectionTimeSeconds() const;
  int32_t GetAndroidInAppReviewMinimumDaysInterval() const;
  int32_t GetRateNumMinimumSessionStarts() const;
  int32_t GetRateMaxPopupsPerVersion() const;
  int32_t GetRateDaysIntervalBeforeAskingAgain() const;
  bool GetRateIntermediatePopupIsEnabledIos() const;
  bool GetRateIntermediatePopupIsEnabledAndroid() const;
  bool GetRateIntermediatePopupIsEnabledAndroidInAppReview() const;
  int32_t ChatPhrasesCount() const;
  int32_t BotChatProb() const;
  std::vector<int32_t> NoDerisionChat() const;
  bool NoDerisionChatEnabled() const;
  std::vector<int32_t> GetFacebookInviteLoginLevels() const;
  std::vector<int32_t> GetFacebookInviteSpamRepeatIntervals() const;
  float GetRttValueForCompensation() const;
  float GetRttValueForCompensationRemove() const;
  int32_t GetMaxWaitingForMatching() const;
  float GetMaxExitTierTime() const;
  int32_t GetAttackerDefenderUnlockLevel() const { return 0; }
  // Seconds without pings before the connection counts as lost / shows its
  // notice. Throw ConfigurationFormatError (caching nothing) when unreadable.
  int32_t GetMaxPingInactivityTime();
  int32_t GetMinPingInactivityTime();
  bool IsRealPopulationForced() const;
  bool IsInviteFriendPopupEnabled() const;
  int32_t GetInviteFriendPopupLevelMin() const;
  bool IsFacebookInvitePrizePopupEnabled() const;
  void ParseEndlessInfiniteMatchesForCareer(bool& enabled, int32_t& productId) const;
  bool ParseAreLanguageFlagsEnabled() const;
  std::string FacebookLike_GetFacebookLikePage() const;
  bool ShowGoldSpinPrice() const;

  // Switches whose value may differ per A/B group.
  int32_t GetCareerRefillLifeTime() const;
  bool HasNewCareerLogic() const;
  bool CareerIsEnabled() const;
  std::string FrameplayAdType() const;
  bool TimedBagsInCareer() const;
  int32_t TimedBagsFrequencyPerVictory() const;
  bool MiniChatEnabled() const;
  bool MiniChatEnabledForFriendsOnly() const;
  bool PomPromosEnabled() const;
  bool SpinAndWinIsEnabled() const;
  bool LuckyShotIsEnabled() const;
  bool ShowPlayerLevelInMatchMaking() const;
  bool CommonBagVideoCardPreloadEnabled() const;
  bool PiggyBankIsEnabled() const;
  int32_t BagAdAccellerationTime() const;
  bool FreeCoinsRequiresFB() const;
  bool ProgressiveRewardsPopupIsActive() const;
  bool IosIdfaPopupShouldFollowWelcomePrivacyPolicy() const;
  bool NewUserPanelIsEnabled();
  bool DailyDealsSectionOpenedByFreeCoinsBtnIsEnabled();
  bool ExclamationPointOnFooterIsEnabled();
  bool IsNewShopEnabled();
  bool CollectRewardBalloonIsEnabled();

  // =====================================================================
  // Products, prices and shop sections: ConfigurationProducts.cpp
  // =====================================================================
  struct IncrementalPriceData {
    uint32_t bracket = 0;
    uint32_t price = 0;
    uint32_t previousPrice = 0;
    uint32_t freePercentage = 0;
    CostData::CurrencyType currency = CostData::CurrencyType::SoftCurrency;
  };
  OrderedMap<std::string, std::shared_ptr<ProductData>> productsDictionary;
  std::optional<std::map<int32_t, std::shared_ptr<FakeProductData>>> productsPlaceholderDictionary;
  std::map<int32_t, std::shared_ptr<OtherProductData>> otherProductsDictionary;
  std::map<int32_t, std::shared_ptr<OtherProductData>> otherProductsDictionaryByProductId;
  std::vector<std::string> extraProductsList;
  std::map<std::string, std::shared_ptr<ProductExtraData>> extraProductsDictionary;
  // Product id to price group to brackets in rising order.
  std::map<int32_t, OrderedMap<std::string, std::vector<IncrementalPriceData>>> incrementalPriceDatas;
  std::optional<std::vector<std::shared_ptr<ShopSectionData>>> shopSectionsList;

  void ParseProductsList();
  void ParseProductsPlaceholder();
  void ParseOtherProductsList();
  void ParseExtraProductslList();
  void ParsePriceMatrix();
  void ParseIncrementalPrices();
  void ParseCostAndWinningsList();
  void UpdateProductsListShopSection();
  void ParseShopSections();

  std::shared_ptr<ProductData> GetProductInfo(const std::string& id) const;
  std::shared_ptr<ProductData> GetProductInfo(int32_t productId) const;
  // Throws ConfigurationFormatError for an id outside the catalogue.
  CostData GetProductCost(const std::string& productId) const;
  std::string GetPromoType(const std::string& promopurchaseId) const;
  std::vector<std::string> GetAllInappProductIds() const;
  std::shared_ptr<FakeProductData> GetProductPlaceholderInfo(int32_t productId) const;
  // Throws ConfigurationFormatError for an id that is not stored.
  std::shared_ptr<OtherProductData> GetOtherProductInfo(int32_t id) const;
  std::shared_ptr<OtherProductData> GetOtherProductInfoByProductId(int32_t id) const;
  bool IsPackPurchase(const std::string& purchaseId) const;
  std::shared_ptr<ProductExtraData> GetExtraProductsData(const std::string& id) const;
  uint32_t GetIncrementalPriceBracketValue(int32_t productId) const;
  bool GetIncrementalPriceData(int32_t productId, uint32_t bracketValue, IncrementalPriceData& incrementalPriceData) const;
  // Null past the end, before the sections exist, and for a negative index (logged).
  std::shared_ptr<ShopSectionData> GetShopSection(int32_t index) const;
  const std::optional<std::vector<std::shared_ptr<ShopSectionData>>>& GetAllShopSections() const {
    return shopSectionsList;
  }
  // What buying the product grants. Throws ConfigurationFormatError for a
  // product outside the catalogue or a pack entry that names no product.
  std::vector<protocol::user_info_update> GetPromoPackItem(const std::string& purchaseId) const;
  // type: a protocol::user_info_update::type_enum.
  static protocol::user_info_update getUserInfoUpdate(int32_t id, int32_t amount, int32_t type);

  // =====================================================================
  // Bags and the prize wheel: ConfigurationBags.cpp
  // =====================================================================
  // Bag products by product id, in sheet order.
  OrderedMap<int32_t, std::shared_ptr<BagData>> bagsDictionary;
  OrderedMap<int32_t, std::shared_ptr<TimedBagData>> timedBagsDictionary;
  std::vector<SpinAndWinData::SpinPrize> spinPrizes;
  std::vector<SpinAndWinData::SpinPrize> spinPrizesFree;
  std::map<int32_t, SpinAndWinData::SpinPrizeProbability> spinPrizeProbabilities;
  std::map<int32_t, SpinAndWinData::SpinPrizeProbability> spinPrizeProbabilitiesFree;
  int32_t spinPrizeMaxCat = 0;
  int32_t spinPrizeFreeMaxCat = 0;
  int32_t wheelItemOnFirstSectionRandomMin = 2;
  int32_t wheelItemOnFirstSectionRandomMax = 3;
  int32_t wheelItemOnFirstSectionFreeRandomMin = 2;
  int32_t wheelItemOnFirstSectionFreeRandomMax = 3;

  void ParseBagsList();
  void ParseSpinPrizes();
  void ParseSpinPrizesProbability();

  // Ids and categories come from the server: unknown ones answer null.
  std::shared_ptr<BagData> GetBagInfo(int32_t productId) const;
  // The last bag of the sheet with that category.
  std::shared_ptr<BagData> GetBagInfo(BagData::BagCategory bagCategory) const;
  std::shared_ptr<TimedBagData> GetTimedBagInfo(int32_t bagId) const;
  // Items of the last timed bag of that (timed) category; none, logged, when there is none.
  std::optional<int32_t> GetTimedBagItemsNumber(BagData::BagCategory bagCategory) const;
  const std::vector<SpinAndWinData::SpinPrize>& GetSpinPrizes() const { return spinPrizes; }
  const std::vector<SpinAndWinData::SpinPrize>& GetSpinPrizesFree() const { return spinPrizesFree; }
  const std::map<int32_t, SpinAndWinData::SpinPrizeProbability>& GetSpinPrizeProbabilities() const {
    return spinPrizeProbabilities;
  }
  const std::map<int32_t, SpinAndWinData::SpinPrizeProbability>& GetSpinPrizeProbabilitiesFree() const {
    return spinPrizeProbabilitiesFree;
  }
  int32_t SpinPrizeMaxCat() const { return spinPrizeMaxCat; }
  int32_t SpinPrizeFreeMaxCat() const { return spinPrizeFreeMaxCat; }
  int32_t WheelItemOnFirstSectionRandomMin() const { return wheelItemOnFirstSectionRandomMin; }
  int32_t WheelItemOnFirstSectionRandomMax() const { return wheelItemOnFirstSectionRandomMax; }
  int32_t WheelItemOnFirstSectionFreeRandomMin() const { return wheelItemOnFirstSectionFreeRandomMin; }
  int32_t WheelItemOnFirstSectionFreeRandomMax() const { return wheelItemOnFirstSectionFreeRandomMax; }

  // Lucky shot and welcome bonuses: ConfigurationLuckyShot.cpp
  std::map<int32_t, std::shared_ptr<LuckyShotPrize>> luckyShotPrizeById;
  // Absent until the set-ups have been parsed.
  std::optional<std::map<int32_t, LuckyShotData>> luckyShotDataById;
  // Absent until a first use finds the sheet.
  std::optional<std::map<int32_t, WelcomeBonusData>> welcomeBonusData;

  void ParseLuckyShotPrize();
  void ParseLuckyShotData();
  void ParseWelcomeBonus();
  std::shared_ptr<LuckyShotPrize> GetLuckyShotPrizeById(int32_t id) const;
  std::optional<LuckyShotData> GetLuckyShotDataById(int32_t id) const;
  // Reads the sheet on first use.
  std::optional<WelcomeBonusData> GetWelcomeBonusDataById(int32_t id);

  // POM promotions, daily-deal texts and prize odds: ConfigurationDeals.cpp
  using DailyDeals = std::map<std::string, std::shared_ptr<DailyDealConfigDataData>>;
  // Absent until a parse finds the sheet.
  std::optional<DailyDeals> dailyDealsConfigData;

  // Hands the promotions to the POM controller; nothing unless both sheets exist.
  void ParsePom();
  // The rows of the named sheet for that promotion; none without a name or a sheet of that name.
  std::optional<std::vector<ConfigRow>> ParsePomRewardTable(const std::optional<std::string>& tableName,
                                                            const std::string& pomId) const;
  void ParseDailyDealsData();
  // Reads the sheet first when no parse has found it; ids come from the
  // server, so an unknown one answers null (logged).
  std::shared_ptr<DailyDealConfigDataData> GetDailyDealDataById(const std::string& id);
  void ParseOddsInfo();

  // =====================================================================
  // =====================================================================
  // Tiers and career: ConfigurationTiers.cpp
  // =====================================================================
  // Insertion order: every tier that is not coming soon comes first.
  OrderedMap<int32_t, std::shared_ptr<Rerora::TierData>> tiersData;
  OrderedMap<std::string, std::string> careerSnapsPackages;

  void ParseTiers(const ConfigList& rows, OrderedMap<int32_t, std::shared_ptr<Rerora::TierData>>& tiers,
                  bool parseComingSoon);
  std::shared_ptr<Rerora::TierData> ParseTierData(const ConfigRow& row, std::shared_ptr<Rerora::TierData> record) const;
  void UpdateTiersData(const ConfigList& rows, OrderedMap<int32_t, std::shared_ptr<Rerora::TierData>>& tiers);
  void UpdateTiersData();
  // The tier's stage name; empty (logged) for a tier the table lacks.
  std::string GetTierName(int32_t tierId) const;
  std::shared_ptr<Rerora::TierData> GetTierData(int32_t tierId) const;
  void ParseCareer();
  void ParseCareerSnapsPackages();
  std::string GetCareerSnapPackageName(const std::string& spriteName) const;
  const OrderedMap<std::string, std::string>& GetAllCareerSnapPackagesDict() const { return careerSnapsPackages; }

  // =====================================================================
  // Customisation, balls and bot looks: ConfigurationCustomization.cpp
  // =====================================================================
  struct CustomizationInfoData {
    enum class EquipStatIncreaseTypes : int32_t { None = 0, MoreGold = 1, MoreXpOnWin = 2, CoinsProtection = 3 };
    EquipStatIncreaseTypes stat = EquipStatIncreaseTypes::None;
    float lv_0 = 0, lv_1 = 0, lv_2 = 0, lv_3 = 0;
    float GetAmountByLevel(int32_t level) const;
  };
  using CustomizationTemplates = std::map<std::string, CharacterCustomizationJsonData>;
  CustomizationItemsTable customItemDict;
  CustomizationItemTypesTable customItemTypeDict;
  CustomizationItemGroupsTable cusomItemGroupDict;
  CustomizationBotConfigurationsTable botConfigurationData;
  BallsCatalogue ballsJsonsDictionary;

  void ParseCustomizationList();
  void ParseCustomizationTemplates(const ConfigList& rows, CustomizationTemplates& templates) const;
  void ParseCustomizationItemsFromList(const ConfigList& rows, std::string_view sheetName,
                                       CustomizationItemsTable& items,
                                       const CustomizationTemplates& templates);
  void ReadBotConfigurationData(const ConfigRow& row, CustomizationBotConfiguration& record) const;
  void ParseOfficialKits();
  void ParseBallPropertiesList();
  void ParseBallsBonusDictionary();
  void InitializeBallmanager();
  void InitializeCharacterCustomizationManager();
  // Declares the packages the balls and items name on the customisation downloads manager.
  void DeclareCustomizationBundles();

  // =====================================================================
  // Match, bot skills and bot chat: ConfigurationMatch.cpp
  // =====================================================================
  struct AISkillsStrikerSR {
    std::vector<float> baseAngleAccuracy, baseBullseyeFixedAccuracy, baseBullseyeFixedPerfectChance;
    float nextShotDelayMin = 0, nextShotDelayMax = 0, nextShotDelayMinWallsCoeff = 0, nextShotDelayMaxWallsCoeff = 0,
          nextShotDelayMinMovingWallsCoeff = 0, nextShotDelayMaxMovingWallsCoeff = 0;
  };
  struct AISkillsStrikerFK {
    float slowShotChance = 0, normalShotChance = 0, willGoalChance = 0;
  };
  struct AISkillsGoalkeeper {
    float baseSaveChance = 0;
  };
  struct BotSkillLevelRange {
    int32_t fromLevel = 0, toLevel = 999;
    // A skill level name, "all", or empty: the range applies to every level.
    std::optional<std::string> skillLevel;
    std::optional<std::string> skillLevelRange, commonBallLevelRange, premiumBallLevelRange, vipBallLevelRange;
  };
  using SkillRows = std::map<std::string, ConfigRow>;
  std::vector<std::shared_ptr<Rerora::Skill>> skillList;
  std::map<Rerora::Targets::TargetType, TargetData> targetsDictionary;
  std::map<std::string, AISkillsStrikerSR> AISkillsStrikerSR_Dictionary;
  std::map<std::string, AISkillsStrikerFK> AISkillsStrikerFK_Dictionary;
  std::map<std::string, AISkillsGoalkeeper> AISkillsGoalkeeper_Dictionary;
  std::vector<BotSkillLevelRange> BotSkillLevelRange_List;

  void ParseLagParams();
  // The language table: the languages the game offers, in the sheet's order
  // (eight built in without the sheet). Throws ConfigurationFormatError on a
  // missing or repeated id.
  struct LanguageData {
    std::string id;
    std::string countryCode;
    std::string languageName;
    std::string languageIcon;
  };
  void ParseLanguages();
  const std::vector<LanguageData>& LanguageDictionary() const { return languages_; }
  // A field ("languageName", "languageIcon", "countryCode") of the language; empty for an
  // unknown language; any other field throws ConfigurationFormatError.
  std::string GetLanguageData(const std::string& id, const std::string& field) const;
  void ParseSkills();
  const std::vector<std::shared_ptr<Rerora::Skill>>& getSkillList() const { return skillList; }
  void ParseTargets();
  // 0 for a part other than inner or outer, and (logged) for a type the sheet lacks.
  int32_t GetTargetPoints(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part) const;
  void SetTargetPoints(Rerora::Targets::TargetType type, Rerora::Targets::TargetPart part, int32_t points);
  // Hands the wall set-ups to the wall manager in the loaded scenes.
  void ParseWalls();
  LevelPerceptionConfiguration ParseLevelPerceptionConfiguration() const;
  void ParseAISkills();
  // By value; a level the sheet lacks gives the sheet's defaults (logged).
  AISkillsStrikerSR GetAISkillsStrikerSR(const std::string& skillLevel) const;
  AISkillsStrikerFK GetAISkillsStrikerFK(const std::string& skillLevel) const;
  float GetAISkillsGoalkeeper(const std::string& skillLevel) const;
  std::vector<BotSkillLevelRange> GetLevelRanges(const std::string& skillLevel) const;
  std::vector<float> ExtractAISkill(const SkillRows& rows, const std::string& skillLevel, std::string_view column,
                                    const std::vector<float>& defaultValue) const;
  float ExtractAISkill(const SkillRows& rows, const std::string& skillLevel, std::string_view column,
                       float defaultValue) const;
  void ParseBotChat();
  std::vector<int32_t> ParseChatData(std::string_view key) const;

  // =====================================================================
  // Levels, leagues and leaderboards: ConfigurationLevels.cpp
  // =====================================================================
  // One country of a country ranking (the fields of the protocol's entry).
  struct CountryEntry {
    uint32_t rank = 0;
    std::string country_code;
    uint64_t winnings = 0;
  };
  struct SeasonalLeaderboard {
    std::vector<CountryEntry> country_leaderboard;
    std::optional<std::string> userCountryCode;  // the response's user entry
  };
  std::map<int32_t, ConfigRow> progressDictionary;
  std::map<int32_t, ConfigRow> leaguesDictionary;
  std::optional<std::map<int32_t, ConfigRow>> clubLeagueDictionary;
  std::optional<std::map<std::string, ConfigRow>> leaderboardPrizeDictionary;
  std::optional<std::string> leaderBoardPrizeActiveSheet;
  std::optional<std::map<std::string, ConfigRow>> clubLeaguePrizeDictionary;
  std::optional<std::string> clubsLeaguePrizeActiveSheet;
  std::optional<std::vector<std::string>> seasonalCountryLeaderboard;

  void ParseProgressionList();
  void ParseLeagueData();
  void ParseClubLeagueData();
  bool ParseLeaderboardPrizes(const std::string& sheetName, bool forceOverride);
  // The session's choice of prize sheet; a sheet that does not parse keeps the active one (logged).
  bool OverrideLeaderBoardPrizes(const std::string& sheetName);
  bool ParseClubLeaguePrizes(const std::string& sheetName, bool forceOverride);
  void ParseSeasonalCountryLeaderboard();

  // Unknown levels, leagues and rows answer 0, false or empty, with a warning.
  int32_t GetXPToNextLevel() const;
  int32_t GetLevelUpGoldPrize(int32_t playerLevel) const;
  int32_t GetLevelUpCashPrize(int32_t playerLevel) const;
  // The "bagAward" text of the level; none, logged, for a level the configuration lacks.
  std::optional<std::string> GetLevelUpBagPrize(int32_t playerLevel) const;
  std::string GetUserRank(int32_t level) const;
  int32_t GetNumberOfLeagues() const { return static_cast<int32_t>(leaguesDictionary.size()); }
  std::string GetLeagueName(int32_t leagueIdx) const;
  int32_t GetLeagueLevelRangeMin(int32_t leagueIdx) const;
  int32_t GetLeagueLevelRangeMax(int32_t leagueIdx) const;
  int32_t GetLeagueIdFromLevel(int32_t level) const;
  int32_t GetLeaguePromotionThreshold(int32_t leagueIdx) const;
  int32_t GetLeagueDemotionThreshold(int32_t leagueIdx) const;
  int32_t GetLeagueTotalPlayers(int32_t leagueIdx) const;
  bool GetLeaguePromotionActive(int32_t leagueIdx) const;
  bool GetLeagueRelegationnActive(int32_t leagueIdx) const;
  bool IsClubLeagueDataParsed() const { return clubLeagueDictionary.has_value(); }
  int32_t GetNumberOfClubLeagues() const;
  int32_t GetClubLeaguePromotionThreshold(int32_t leagueIdx) const;
  int32_t GetClubLeagueDemotionThreshold(int32_t leagueIdx) const;
  int32_t GetClubLeagueTotalPlayers(int32_t leagueIdx) const;
  bool GetClubLeaguePromotionActive(int32_t leagueIdx) const;
  bool GetClubLeagueRelegationnActive(int32_t leagueIdx) const;
  std::string GetClubLeagueIconID(int32_t leagueIdx) const;
  std::string GetClubLeagueIconText(int32_t leagueIdx) const;

  static std::string GetLeaderboardPrizeName(int32_t step);
  static std::string GetLeaderboardPrizeTypeName(int32_t step);
  static std::string GetLeaderboardPrizeBracketName(int32_t step);
  static std::string GetClubLeaguePrizeName(int32_t step) { return GetLeaderboardPrizeName(step); }
  static std::string GetClubLeaguePrizeTypeName(int32_t step) { return GetLeaderboardPrizeTypeName(step); }
  static std::string GetClubLeaguePrizeBracketName(int32_t step) { return GetLeaderboardPrizeBracketName(step); }
  int32_t GetLeaderboardPrizeAmount(const std::string& name, const std::string& prizeName) const;
  int32_t GetLeaguePrizeAmount(const std::string& name, const std::string& prizeName) const;
  CostData::CurrencyType GetLeaderboardPrizeType(const std::string& name, const std::string& prizeTypeName) const;
  CostData::CurrencyType GetClubLeaguePrizeType(const std::string& name, const std::string& prizeTypeName) const;
  int32_t GetLeaderboardPrizePlacementMin(const std::string& name, int32_t step) const;
  int32_t GetLeaderboardPrizePlacementMax(const std::string& name, int32_t step) const;
  int32_t GetLeaderboardLeaguePrizeAmount(int32_t leagueIdx, int32_t step) const;
  CostData::CurrencyType GetLeaderboardLeaguePrizeType(int32_t leagueIdx, int32_t step) const;
  int32_t GetLeaderboardLeaguePrizePlacementMin(int32_t leagueIdx, int32_t step) const;
  int32_t GetLeaderboardLeaguePrizePlacementMax(int32_t leagueIdx, int32_t step) const;
  int32_t GetLeaderboardWorldPrizeAmount(int32_t step) const { return GetLeaderboardPrizeAmount("world", GetLeaderboardPrizeName(step)); }
  CostData::CurrencyType GetLeaderboardWorldPrizeType(int32_t step) const { return GetLeaderboardPrizeType("world", GetLeaderboardPrizeTypeName(step)); }
  int32_t GetLeaderboardWorldPrizePlacementMin(int32_t step) const { return GetLeaderboardPrizePlacementMin("world", step); }
  int32_t GetLeaderboardWorldPrizePlacementMax(int32_t step) const { return GetLeaderboardPrizePlacementMax("world", step); }
  int32_t GetLeaderboardCountryPrizeAmount(int32_t step) const { return GetLeaderboardPrizeAmount("country", GetLeaderboardPrizeName(step)); }
  CostData::CurrencyType GetLeaderboardCountryPrizeType(int32_t step) const { return GetLeaderboardPrizeType("country", GetLeaderboardPrizeTypeName(step)); }
  int32_t GetLeaderboardCountryPrizePlacementMin(int32_t step) const { return GetLeaderboardPrizePlacementMin("country", step); }
  int32_t GetLeaderboardCountryPrizePlacementMax(int32_t step) const { return GetLeaderboardPrizePlacementMax("country", step); }
  int32_t GetLeaderboardFriendsPrizeAmount(int32_t step) const { return GetLeaderboardPrizeAmount("friends", GetLeaderboardPrizeName(step)); }
  CostData::CurrencyType GetLeaderboardFriendsPrizeType(int32_t step) const { return GetLeaderboardPrizeType("friends", GetLeaderboardPrizeTypeName(step)); }
  int32_t GetLeaderboardFriendsPrizePlacementMin(int32_t step) const { return GetLeaderboardPrizePlacementMin("friends", step); }
  int32_t GetLeaderboardFriendsPrizePlacementMax(int32_t step) const { return GetLeaderboardPrizePlacementMax("friends", step); }
  int32_t GetClubLeaguePrizeAmount(int32_t leagueIdx, int32_t step) const;
  CostData::CurrencyType GetClubLeaguePrizeType(int32_t leagueIdx, int32_t step) const;
  int32_t GetClubLeaguePrizePlacementMin(int32_t leagueIdx, int32_t step) const;
  int32_t GetClubLeaguePrizePlacementMax(int32_t leagueIdx, int32_t step) const;
  bool IsLeaderboardWorldEnabled() const;
  bool IsLeaderboardFriendsEnabled() const;
  // Appends the configured countries the ranking lacks, ranked after it.
  std::vector<CountryEntry>& GetSeasonalCountryLeaderboard(SeasonalLeaderboard& response,
                                                           std::optional<CountryEntry>& userCountry,
                                                           uint32_t& realPlayerCountryRank);
  // None when the configuration has no seasonal prize sheet.
  std::optional<std::vector<wcPrizeEntryData>> GetSeasonalLeadeboardPrize(int32_t id) const;

  // =====================================================================
  // Stadiums, stages, weather and backgrounds: ConfigurationStadiums.cpp
  // =====================================================================
  // The dated main-page backgrounds; null without "mainpageBackground".
  std::optional<BackgroundImagesHandler::BackgroundList> mainpageBgData;

  // Each returns a new collection, null when its sheet is absent.
  std::optional<std::vector<std::shared_ptr<StadiumConfiguration>>> ParseStadiumConfigs() const;
  std::optional<std::map<int32_t, std::vector<StadiumWP>>> ParseStadiumWeatherConfiguration() const;
  void ParseWeatherFallbacks() const;
  std::optional<StageConfigurationMap> ParseStagesConfigs() const;
  std::optional<EventCustomVisualInfoMap> ParseEventCustomVisualInfoConfigs() const;
  std::optional<std::map<std::string, bool>> ParseStadiumOverrideTriggerData() const;
  // The rows of "stadiumSceneCareer" for the chapter, in sheet order.
  std::optional<std::vector<std::pair<std::string, int32_t>>> GetStadiumScenesChance(int32_t id) const;
  // A scene drawn by weight among the chapter's; the default without any.
  std::string GetWeightedRandomSceneForStadium(int32_t id, const std::string& defaultScene) const;
  // The scene of a draw in [0, total of the weights).
  static std::optional<std::string> SceneForDraw(const std::vector<std::pair<std::string, int32_t>>& scenes, int64_t draw);
  void ParseMainpageBgData();
  const std::optional<BackgroundImagesHandler::BackgroundList>& GetAllMainpageBgData() const { return mainpageBgData; }

  // =====================================================================
  // Achievements ("achievementsList"): ConfigurationAchievements.cpp
  // =====================================================================
  // Null until the first parse.
  std::optional<std::vector<Achievement>> parsedAchiList;
  // Rebuilds the list and hands it to the achievements once the user's
  // preferences are loaded. Throws ConfigurationFormatError on a row whose
  // numbers do not read.
  void ParseAchievementsList();
  const std::vector<Achievement>& GetParsedAchiList();
  static std::vector<std::optional<std::string>> ParseAndroidAchievementsIds(const std::vector<std::string>& androidIdsByLevel,
                                                                            int32_t numberOfLevels);
  void OnUserDataLoadedForAchi();

  // =====================================================================
  // What's New ("whatsNewRules"): ConfigurationWhatsNew.cpp
  // =====================================================================
  // The rule chosen by the last parse; none before one applies.
  std::optional<WhatsNew::WhatsNewConfigRulesData> whatsNewRulesData;
  // Picks the row of lowest priority (0 to 9999) that covers this client.
  void ParseWhatsNewRules();
  // Parses again after a configuration version change.
  const std::optional<WhatsNew::WhatsNewConfigRulesData>& GetWhatsNewRules();
  // The shop section a rule names, in the section's own letter case; none when no section has that id.
  std::optional<std::string> FindShopSectionId(const std::string& sectionId) const;
  // A web address a rule may open: absolute http(s) with a host, nothing else.
  static bool IsOpenableUrl(const std::string& address);
  // The application's own page in the store; empty: the store button does nothing.
  std::string storePageUrl = "https://freekick.invalid/store";

  // =====================================================================
  // Social, adverts, consents, credits and attribution: ConfigurationSocial.cpp
  // (languages and credits: ConfigurationLanguages.cpp)
  // =====================================================================
  // Built-in answers where the social section gives none.
  std::string freeGiftUserIdLive = "5f0c2a51-8d3e-4b7a-9c61-2e4f7a9b0d13";
  std::string freeGiftUserIdOther = "0b7e6d42-1c9a-4f58-a3e2-7d5c9b1f6a20";
  std::string freeGiftDisplayName = "Freekick";
  std::string whatsappShareUrl = "https://freekick.invalid/share/whatsapp";

  // Absent before the first parse; the section getters then read as if every key were missing.
  std::optional<ConfigRow> socialDictionary;
  std::optional<ConfigRow> interstitialsDictionary;
  std::optional<ConfigRow> creditsDictionary;
  std::map<VideoAdsData::VideoAdsType, std::shared_ptr<VideoAdsData>> videoAdsDatas;

  void ParseInterstitialsList();
  // Throws ConfigurationFormatError without "socialConfig".
  void ParseSocialList();
  void ParseVideoAds();
  // Needs the consent service; each group is replaced only when its sheet is there.
  void ParseConsentsParams();
  void ParseConsents_Idfa();
  void ParseConsents_PrivacyPolicy();
  void ParseConsents_TargetedAds();
  void ParseConsents_GeneralConsentsParameters();
  void ParseCredits();
  void ParseAdjustEvents();
  const ConfigRow& SocialSection() const;
  const ConfigRow& InterstitialsSection() const;

  // Any value that does not read gives the default.
  int32_t GetInterstitialsParameter(std::string_view parameter, int32_t defaultValue) const;
  float GetInterstitialsParameter(std::string_view parameter, float defaultValue) const;
  bool GetInterstitialsParameter(std::string_view parameter, bool defaultValue) const;
  int32_t GetInterstitialsTriggerPercent(std::string_view id) const;
  bool AdBreakIsEnabled();
  int32_t GetSocialParameter(std::string_view parameter, int32_t defaultValue) const;
  std::string GetSocialParameter(std::string_view parameter, const std::string& defaultValue) const;
  std::string GetSocialParameter(std::string_view parameter, const char* defaultValue) const {
    return GetSocialParameter(parameter, std::string(defaultValue));
  }
  bool GetSocialParameter(std::string_view parameter, bool defaultValue) const;
  int32_t GetAbTestedSocialParameter(std::string_view parameter, int32_t defaultValue) const;
  // The sender of the daily free gift for the server category in use.
  std::string GetFreeGiftUserId() const;
  std::string GetFreeGiftDisplayName() const;
  // Throws ConfigurationFormatError when the cell is not a text.
  bool FacebookLike_GetAreEnabled() const;
  std::string GetWhatsappUrl() const;
  std::shared_ptr<VideoAdsData> VideoAds_Getdata(VideoAdsData::VideoAdsType type) const;
  bool VideoAds_GetAreEnabled(VideoAdsData::VideoAdsType type) const;
  int32_t VideoAds_GetMinPerDay(VideoAdsData::VideoAdsType type) const;
  int32_t VideoAds_GetMaxPerDay(VideoAdsData::VideoAdsType type) const;
  int32_t VideoAds_GetRewards(VideoAdsData::VideoAdsType type) const;
  // Throws ConfigurationFormatError when the cell is not a text; "none" gives the empty text.
  std::string GetCredits(const std::string& id) const;

  // =====================================================================
  // Special events: ConfigurationEvents.cpp
  // =====================================================================
  std::map<int32_t, std::shared_ptr<SpecialEventDescription>> eventsData;
  std::map<std::string, std::shared_ptr<CupTypeDescription>> cupTypesData;
  // Filled per reward id on its first request; dropped by every parse, whose sheet may differ.
  std::optional<std::map<std::string, std::vector<SpecialEventLoopPrizeConfigurationInformations>>>
      specialEventLoopPrizeConfigurations;
  // Counts those drops: a stage's kept prizes are of the rows it was read with.
  uint64_t loopPrizesGeneration = 0;
  void DropLoopPrizes();

  // Needs all four event sheets; hands the events and cup types to the special events.
  void ParseSpecialEvents();
  const std::map<int32_t, std::shared_ptr<SpecialEventDescription>>& GetParsedSpecialEventsData() const { return eventsData; }
  const std::map<std::string, std::shared_ptr<CupTypeDescription>>& GetParsedCupTypesData() const { return cupTypesData; }
  // None without "cupEventsNotices"; rows whose anchor is no member name are left out.
  std::optional<std::vector<EventNoticeData>> GetSpecialEventsNotices(int32_t eventId) const;
  // Read afresh; a repeated pass id keeps the first (logged).
  std::map<std::string, VipPassData> GetVipPassData() const;
  const std::vector<SpecialEventLoopPrizeConfigurationInformations>& GetAllPossibleSpecialEventLoopPrizes(
      const std::string& rewardId);

  // =====================================================================
  // Promotions, lobby button, newsfeed and ruled actions: ConfigurationPromotions.cpp
  // =====================================================================
  // "specialPacks", else "promoData", by promotion id; each column is read on request.
  std::map<std::string, ConfigRow> promoDictionary;
  int32_t promotionPopupCooldownTime = 0;

  void ParsePromoData();
  void ParsePromoExtraData();
  void ParseCrossPromoData();
  void ParseLobbyButtonExtraData();
  void ParseNewsfeedConfig();
  void ParseRuledActions();
  // Throws ConfigurationFormatError when the general key is missing or not an integer.
  void ParsePromotionPopupCooldownTime();
  int32_t GetPromotionPopUpCooldownTime() const { return promotionPopupCooldownTime; }
  // Promotion ids come from the server: an unknown one gives none (logged).
  std::optional<std::string> GetPromoBundleId(const std::string& promoId) const;
  // These fall back (2, -1, 86400, 70, "0,3,6", false) on an unknown promotion or a value that does not read.
  int32_t GetPromoLevelMin(const std::string& promoId) const;
  int32_t GetPromoLevelMax(const std::string& promoId) const;
  int32_t GetPromoDuration(const std::string& promoId) const;
  int32_t GetPromoDiscountValue(const std::string& promoId) const;
  // A missing column gives "none", a value that is no text none.
  std::optional<std::string> GetPromoRewardTriggers(const std::string& promoId) const;
  bool IsPromoActive(const std::string& promoId) const;
  const std::vector<std::string>& GetPromoList() const { return extraProductsList; }
  int32_t GetPromoBundleNumber(const std::string& id) const;

  // =====================================================================
  // Client triggers ("clientTriggers"): ConfigurationClientTriggers.cpp
  // =====================================================================
  // Hands the active rows to the trigger manager; nothing without the sheet or the manager.
  void ParseClientEventTriggers();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine StartUp(ConfigurationManager* self);
  static engine::Routine LoadLatestVersionFile(ConfigurationManager* self);
  static engine::Routine LoadServerDownInfoFile(ConfigurationManager* self);
  void OnUpdateSuccess();
  void OnUpdateFailed(bool cachedFilesTouched);
  void OnJsonFileLoaded(const ConfigurationDownloader::OnJsonFileLoadedEventArgs& args);
  void OnTextFileLoaded(const ConfigurationDownloader::OnTextFileLoadedEventArgs& args);
  void CheckAndParse();
  bool WritePackagedFiles();
  void FallBack(const std::string& reason);
  void RunABTestedParse();
  std::string PackagedFolder() const;

  const ConfigValue* PromoCell(const std::string& promoId, std::string_view column) const;
  int32_t PromoInt(const std::string& promoId, std::string_view column, int32_t fallback) const;

  bool firstBundleCrearAttempt_ = true;
  FileSource source_ = FileSource::None;
  FileSource loadingSource_ = FileSource::None;
  engine::EventToken successToken_ = 0, failedToken_ = 0, jsonToken_ = 0, textToken_ = 0;
  engine::RoutineHandle versionCheck_;
  // One waiting hand-over of the achievements, whatever the number of parses before the user loads.
  engine::EventToken achiUserLoadedToken_ = 0;
  std::vector<LanguageData> languages_;
};
