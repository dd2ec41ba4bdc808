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
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationDownloader.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Routine.h"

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
  std::optional<bool> showNewUserPanel, freeCoinsBtnOpenDeal, showExclamationPoint, collectRewardBalloonIsActive,
      adBreakIsEnabled, newShopEnabled, anotherBagButtonIsEnabled;

  // ---- hooks for feature areas ----
  // Raised in the main parse where the feature managers are told (before the
  // ready event), and at the end of each A/B-dependent parse.
  engine::Event<> OnConfigDataParsed;
  engine::Event<> OnABTestedDataParsed;
  // Raised at each main parse with this device's asset-bundle criteria.
  engine::Event<const std::vector<AssetBundleCriteria>&> OnAssetBundleCriteria;
  // A section parser that a feature area provides, by the parse step's name
  // ("ParseGeneralList", ...). Steps without one are skipped.
  static void SetSectionParser(const std::string& step, std::function<void(ConfigurationManager&)> parser);
  // The step names of the last parses, in the order they ran.
  const std::vector<std::string>& ParsedSteps() const { return parsedSteps_; }
  // The parse order (main parse before the ready event, after it, A/B-dependent).
  static const std::vector<std::string>& MainParseSteps();
  static const std::vector<std::string>& PostReadyParseSteps();
  static const std::vector<std::string>& ABTestedParseSteps();
  // Clears the engine's and the game's asset-bundle caches; false on failure. Unset, the clearing
  // counts as not done.
  static inline std::function<bool()> clearAssetBundleCaches;
  // The device's memory class: 0 small, 1 standard, 2 high.
  static int32_t DeviceRamCategory();

  // ---- operations ----
  void CheckConfigurationFile();
  void ProceedWithoutDownloading(bool forceSaveFile);
  void LoadConfigFilesInRAM();
  void ProcessConfigFile();
  void ParseABTestedTabs();
  void ParseAssetBundleCriteria();
  void InitializeClientVersionIds();
  int32_t GetUsedConfigurationVersion() const;
  void OverrideUsedConfigurationVersion(int32_t value);
  static bool IsLocalServer(int32_t serverCategory);
  bool ConfigurationFilesAreReady() const;
  bool AreThereErrorsInConfigurationFiles() const;
  bool CheckMissingFiles() const;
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
  static std::optional<std::string> CheckUnpackedArchive(const std::filesystem::path& folder);
  // Which files the current load came from.
  enum class FileSource { None, Cached, Packaged };
  FileSource CurrentSource() const { return source_; }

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
  void RunStep(const std::string& step);
  void RunMainParse();
  std::string PackagedFolder() const;
  std::vector<std::string> RequiredFiles() const;

  bool firstBundleCrearAttempt_ = true;
  FileSource source_ = FileSource::None;
  FileSource loadingSource_ = FileSource::None;
  std::vector<std::string> parsedSteps_;
  engine::EventToken successToken_ = 0, failedToken_ = 0, jsonToken_ = 0, textToken_ = 0;
  engine::RoutineHandle versionCheck_;
};
