/*
 * Decides which configuration the client runs on (a fresh download, the cached copy or the
 * packaged files), loads it into memory and parses it. Start waits a limited time for the shared
 * preferences, then a version check compares the announced number with the stored one and either
 * loads local files or hands over to ConfigurationDownloader. The downloader answers through
 * events subscribed in Awake, and their handlers set a loaded and an error flag per file.
 * CheckAndParse acts once the loaded flags are all set, and a load or parse failure falls back to
 * the packaged files. The flags must be reset before a new round of loading, since old ones would
 * make it look finished. A separate request fetches the server-down notice.
 */
#include "config/ConfigurationManager.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "config/BuildConfigurationHandling.h"
#include "config/ClientTriggersManager.h"
#include "config/ConfigurationHooks.h"
#include "config/ConfigurationServices.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "config/WhatsNewData.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/TaskExecutorScript.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "engine/Application.h"
#include "persistence/PlayerPrefWrapper.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "platform/AtomicFile.h"
#include "platform/HttpAsyncRequest.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ConfigurationManager, engine::Behaviour);

namespace fs = std::filesystem;
using Rerora::Config::ConfigurationServices;

namespace {

constexpr const char* kLog = "[ConfigurationManager] ";

// The holder is a local static, built on first use, so it does not depend on the order in which
// globals are initialized.
engine::Ref<ConfigurationManager>& RunningInstance() {
  static engine::Ref<ConfigurationManager> instance;
  return instance;
}

// The static initializer runs the registration once, however many managers awake. The hook puts
// the static state back to its starting values on an engine reset, because statics outlive the
// manager objects; a new static that carries run state belongs in this list too.
void EnsureManagerResetHook() {
  static const bool registered = (engine::OnEngineReset([] {
                                    RunningInstance().Reset();
                                    ConfigurationManager::ServerUpdateCheckVersion = -1;
                                    ConfigurationManager::IsUploadingConfig = false;
                                    ConfigurationManager::WHATSNEW_RULES_PARSE_NEEDED = false;
                                    ConfigurationManager::clearAssetBundleCaches = nullptr;
                                    WhatsNew::WhatsNewData::Reset();
                                  }),
                                  true);
  (void)registered;
}

// An empty result means the body is not a number, which the version check treats like a failed
// fetch.
std::optional<int32_t> ParseVersionBody(const std::string& body) {
  return ConfigurationArchive::ParseInt32(body);
}

// The entry for the language, else "en"; empty when neither is a text.
std::optional<std::string> LanguageEntry(const ConfigRow& root, const char* key, const std::string& language) {
  const ConfigValue* node = root.Find(key);
  const ConfigRow* byLanguage = node ? node->AsObject() : nullptr;
  if (byLanguage == nullptr) return std::nullopt;
  // An entry of another kind counts as absent: with language "fr" and a number under "fr", the
  // loop goes on to the text under "en".
  for (const std::string& code : {language, std::string("en")}) {
    if (const ConfigValue* entry = byLanguage->Find(code))
      if (const std::string* text = entry->AsString()) return *text;
  }
  return std::nullopt;
}

// The version file and the server-down notice share the version time-out.
std::shared_ptr<platform::HttpAsyncRequest> StartSmallRequest(const ConfigurationManager& manager, std::string url) {
  platform::HttpRequest request;
  request.url = std::move(url);
  // The setting is in seconds and may have a fraction: 2.5 becomes 2500 ms, and anything below a
  // millisecond is cut off.
  request.totalTimeout =
      std::chrono::milliseconds(static_cast<int64_t>(manager.versionRequestTimeoutSeconds * 1000.0));
  // Connecting is part of the total, so its limit is lowered to the total when the default is
  // longer.
  request.connectTimeout = std::min(request.connectTimeout, request.totalTimeout);
  request.extraCaFile = manager.extraCaFile;
  // A version number, or a notice of a few texts.
  request.maxBodyBytes = 64 * 1024;
  return std::make_shared<platform::HttpAsyncRequest>(std::move(request));
}

}  // namespace

// ---- lifecycle ----

ConfigurationManager* ConfigurationManager::Instance() { return RunningInstance().get(); }

// The hooks are created on demand and dropped on an engine reset, after which the next call builds
// an empty set. A reference taken from here must not be kept across a reset.
ConfigurationManager::Hooks& ConfigurationManager::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

// Subscribes to the downloader before Start can set off a load, so that no answer arrives without
// a listener. The lambdas capture this, which is why each token is kept for OnDestroy to
// unsubscribe.
void ConfigurationManager::Awake() {
  Manager<ConfigurationManager>::Awake();
  EnsureManagerResetHook();
  ConfigurationDownloader* downloader = ConfigurationDownloader::GetOrCreate(true);
  if (downloader != nullptr) {
    successToken_ = downloader->OnUpdateSuccess.Subscribe([this] { OnUpdateSuccess(); });
    failedToken_ = downloader->OnUpdateFailed.Subscribe([this](bool touched) { OnUpdateFailed(touched); });
    jsonToken_ = downloader->OnJsonFileLoaded.Subscribe(
        [this](const ConfigurationDownloader::OnJsonFileLoadedEventArgs& args) { OnJsonFileLoaded(args); });
    textToken_ = downloader->OnTextFileLoaded.Subscribe(
        [this](const ConfigurationDownloader::OnTextFileLoadedEventArgs& args) { OnTextFileLoaded(args); });
    // The check is a static function and holds no pointer to this object, so unlike the
    // subscriptions it needs no undoing in OnDestroy.
    downloader->archiveCheck = &ConfigurationManager::CheckUnpackedArchive;
  }
  // The A/B and key-value cells read the player's groups from these two; the
  // session handler hands them the groups.
  ReroraABTests::GetOrCreate(true);
  KVMapHolderManager::GetOrCreate(true);
  // Level-ups raised before the first A/B parse wait in it.
  ClientTriggersManager::GetOrCreate(true);
  LagParams = LagParamsStruct{};
}

// The object becomes the running instance here and not in Awake, so Instance() does not return it
// any earlier. Both ready flags are cleared before the routine starts, since the routine's work is
// what leads to them being set again.
void ConfigurationManager::Start() {
  BuildConfigurationHandling::EnsureSetup();
  currentLatestFile = BuildConfigurationHandling::LatestFileName();
  RunningInstance() = this;
  dataReady = false;
  abTestedDataReady = false;
  StartRoutine(StartUp(this));
}

engine::Routine ConfigurationManager::StartUp(ConfigurationManager* self) {
  // The version in use lives in the shared preferences; give the store its
  // load, but never wait for ever.
  double waited = 0.0;
  // Time is counted unscaled, so a paused or slowed game does not stretch the wait. With a limit
  // of 5 seconds and frames of 0.5 seconds the loop gives up after ten frames, and the check then
  // runs with whatever defaults the preferences return.
  while (!ConfigurationServices::Preferences().IsInitialized() && waited < self->preferencesWaitSeconds) {
    co_await engine::NextFrame{};
    waited += engine::Time::unscaledDeltaTime();
  }
  if (!ConfigurationServices::Preferences().IsInitialized())
    engine::Debug::LogWarning(std::string(kLog) + "the shared preferences are not loaded; checking without them");
  self->CheckConfigurationFile();
}

void ConfigurationManager::Fields(engine::FieldVisitor& visitor) {
  Manager<ConfigurationManager>::Fields(visitor);
  visitor.Field("versionRequestTimeoutSeconds", versionRequestTimeoutSeconds);
  visitor.Field("preferencesWaitSeconds", preferencesWaitSeconds);
  visitor.Field("packagedFolder", packagedFolder);
  visitor.Field("languageFiles", languageFiles);
  visitor.Field("ClearBundleVersion", ClearBundleVersion);
}

void ConfigurationManager::OnDestroy() {
  // Get is used in place of GetOrCreate so that tearing down does not bring a new downloader to
  // life.
  if (ConfigurationDownloader* downloader = ConfigurationDownloader::Get()) {
    downloader->OnUpdateSuccess.Unsubscribe(successToken_);
    downloader->OnUpdateFailed.Unsubscribe(failedToken_);
    downloader->OnJsonFileLoaded.Unsubscribe(jsonToken_);
    downloader->OnTextFileLoaded.Unsubscribe(textToken_);
  }
  // A token of 0 means that no subscription was made.
  if (achiUserLoadedToken_ != 0) RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(achiUserLoadedToken_);
  achiUserLoadedToken_ = 0;
  // Another manager may have started in the meantime and taken the place; only the object that
  // still holds it may clear it.
  if (RunningInstance().get() == this) RunningInstance().Reset();
  Manager<ConfigurationManager>::OnDestroy();
}

// ---- files ----

std::string ConfigurationManager::PackagedFolder() const {
  if (!packagedFolder.empty()) return packagedFolder;
  return (fs::path(engine::Application::streamingAssetsPath()) / "config").string();
}

// This one list drives the missing-file check, the copying of packaged files and the set of files
// a downloaded archive may land. A language "en" adds "en.json". A name added here must therefore
// exist in the packaged folder too, or WritePackagedFiles reports an error.
std::vector<std::string> ConfigurationManager::RequiredFiles() const {
  std::vector<std::string> files = {VALUE_MAP_FILE, GAME_CONFIG_FILE, TREAT_AB_TEST_FILE};
  for (const std::string& language : languageFiles) files.push_back(language + ".json");
  return files;
}

bool ConfigurationManager::CheckFileDownloaded(const std::string& fileName) const {
  std::error_code ec;
  // With the error code the call does not throw on a file-system error; such an error, like a
  // folder of that name, counts as not downloaded.
  return fs::is_regular_file(fs::path(engine::Application::persistentDataPath()) / fileName, ec);
}

bool ConfigurationManager::CheckMissingFiles() const {
  for (const std::string& file : RequiredFiles())
    if (!CheckFileDownloaded(file)) return true;
  return false;
}

bool ConfigurationManager::SaveFile(const std::string& bytes, const std::string& fileName) const {
  const fs::path target = fs::path(engine::Application::persistentDataPath()) / fileName;
  // The packaged files are written on every start: a file that already holds
  // these bytes keeps them, without the synced replacement.
  std::error_code ec;
  // For a missing file the size call sets the error code, the shortcut is skipped and the file is
  // written. Comparing sizes first avoids reading a file that cannot match.
  if (fs::file_size(target, ec) == bytes.size() && !ec) {
    std::ifstream in(target, std::ios::binary);
    std::string held(bytes.size(), '\0');
    // A read that comes up short fails the stream, so a file that cannot be read in full is
    // replaced and not taken as equal.
    if (in.read(held.data(), static_cast<std::streamsize>(held.size())) && held == bytes) return true;
  }
  // The replacement reports trouble by throwing; callers get false instead and decide themselves
  // whether to go on.
  try {
    platform::AtomicFile::Replace(target, bytes);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

// A file that cannot be opened and a file that is empty both give an empty string, so a caller
// that must tell them apart has to ask CheckFileDownloaded first.
std::string ConfigurationManager::LoadFile(const std::string& fileName) const {
  std::ifstream in(fs::path(engine::Application::persistentDataPath()) / fileName, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// More than a query: a file absent from the data folder is copied there from the packaged folder,
// and the answer is true only if that copy was written. A file already present is left as it is,
// even if the packaged one differs.
bool ConfigurationManager::CheckExistOnDrive(const std::string& fileName) const {
  if (CheckFileDownloaded(fileName)) return true;
  std::ifstream in(fs::path(PackagedFolder()) / fileName, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return SaveFile(bytes.str(), fileName);
}

// One bad file does not stop the others; the loop writes as many as it can and reports failure at
// the end.
bool ConfigurationManager::WritePackagedFiles() {
  bool ok = true;
  for (const std::string& file : RequiredFiles()) {
    std::ifstream in(fs::path(PackagedFolder()) / file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // Inserting the buffer can set failure flags on the output stream but not on the input, so
    // this test still tells only whether the packaged file opened. An empty packaged file is thus
    // written as an empty file.
    if (!in || !SaveFile(bytes.str(), file)) {
      engine::Debug::LogError(std::string(kLog) + "cannot write the packaged file " + file + " from " +
                              PackagedFolder());
      ok = false;
    }
  }
  return ok;
}

// Gives the reason for refusing an archive, or nothing when it is accepted. The downloader
// receives this function in Awake as its archive check.
std::optional<std::string> ConfigurationManager::CheckUnpackedArchive(const std::string& folderName) {
  const fs::path folder = folderName;
  auto read = [&](const char* name) -> std::optional<std::string> {
    std::ifstream in(folder / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // The file and root names are the same pairs that OnJsonFileLoaded looks for. They must change
  // together, or an archive could pass here and fail when it is loaded.
  for (auto [file, root] : {std::pair{VALUE_MAP_FILE, "valueMap"}, std::pair{GAME_CONFIG_FILE, "gameConfig"}}) {
    auto text = read(file);
    if (!text) return std::string(file) + " is missing from the archive";
    ConfigValue parsed = QRT::JSON::Json::Deserialize(*text);
    const ConfigRow* object = parsed.AsObject();
    const ConfigValue* entry = object ? object->Find(root) : nullptr;
    if (entry == nullptr || !entry->IsObject())
      return std::string(file) + " is not a JSON object with \"" + root + "\"";
  }
  // The A/B file is kept as raw text, so it is only required to be present and not empty; its
  // contents are not parsed here.
  auto abTest = read(TREAT_AB_TEST_FILE);
  if (!abTest || abTest->empty()) return std::string(TREAT_AB_TEST_FILE) + " is missing or empty in the archive";
  return std::nullopt;
}

// Needed before every repeated load. With old flags left standing, CheckAndParse would act on the
// first file to arrive, and ProceedWithoutDownloading could skip the load altogether.
void ConfigurationManager::ResetFilesDownloadState() {
  valueMapDownloaded = gameConfigDownloaded = localizationDownloaded = treatABTestConfigDownloaded = false;
  valueMapError = gameConfigError = localizationError = treatABTestConfigError = false;
}

// The flags mean that an attempt to load has ended, not that it went well; success is known only
// together with AreThereErrorsInConfigurationFiles.
bool ConfigurationManager::ConfigurationFilesAreReady() const {
  return valueMapDownloaded && gameConfigDownloaded && localizationDownloaded && treatABTestConfigDownloaded;
}

bool ConfigurationManager::AreThereErrorsInConfigurationFiles() const {
  return valueMapError || gameConfigError || localizationError || treatABTestConfigError;
}

// A result of 0 means that no version has been stored yet. LoadLatestVersionFile reads the same
// key with DEFAULT_LATEST as its default, so the two can differ on a first run.
int32_t ConfigurationManager::GetUsedConfigurationVersion() const {
  return ConfigurationServices::Preferences().GetSharedInt(latestVersionId, 0);
}

void ConfigurationManager::OverrideUsedConfigurationVersion(int32_t value) {
  auto& prefs = ConfigurationServices::Preferences();
  prefs.SaveSharedInt(latestVersionId, value);
  prefs.SaveSharedData();
}

int32_t ConfigurationManager::ClientVersionId() const {
  return GetClientVersionId(ConfigurationServices::ClientBuildNumber());
}

bool ConfigurationManager::IsLocalServer(int32_t serverCategory) { return serverCategory == 0 || serverCategory == 5; }

// The random number makes each address differ, so a cache along the way has no stored answer for
// it. It runs from 0 to 799999999, both included. The query is appended as it is, so the address
// passed in must not already have one.
std::string ConfigurationManager::NoCache(const std::string& url) {
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int32_t> draw(0, 800000000 - 1);
  return url + "?p=" + std::to_string(draw(random));
}

// The result indexes the table of three names in ParseAssetBundleCriteria and must stay within 0
// to 2. The lower limit is inclusive and the upper is not: 1060 gives 0, 1061 and 3599 give 1,
// 3600 gives 2.
int32_t ConfigurationManager::DeviceRamCategory() {
  const int32_t megabytes = engine::SystemInfo::systemMemorySize();
  if (megabytes <= 1060) return 0;
  if (megabytes < 3600) return 1;
  return 2;
}

// ---- settling on files and loading them ----

void ConfigurationManager::CheckConfigurationFile() {
  BuildConfigurationHandling::EnsureSetup();
  currentLatestFile = BuildConfigurationHandling::LatestFileName();
  // The handle is kept so that DropVersionCheck can stop the routine while it is still waiting.
  versionCheck_ = StartRoutine(LoadLatestVersionFile(this));
}

// Only a check still in progress is dropped. The flag has to be cleared here because the stopped
// routine no longer reaches the code that would do it. Once the check has handed over to the
// downloader its routine has ended, so the download goes on untouched.
void ConfigurationManager::DropVersionCheck() {
  if (!engine::IsRoutineRunning(versionCheck_)) return;
  StopRoutine(versionCheck_);
  versionCheck_ = {};
  IsUploadingConfig = false;
}

// With forceSaveFile the packaged files overwrite those in the data folder and the version becomes
// DEFAULT_LATEST; without it the files there are used and the caller must already have set
// latestConfigVersion. The source is recorded before loading because FallBack reads it to decide
// whether a further fallback is left.
void ConfigurationManager::ProceedWithoutDownloading(bool forceSaveFile) {
  if (forceSaveFile) {
    WritePackagedFiles();
    latestConfigVersion = DEFAULT_LATEST;
    loadingSource_ = FileSource::Packaged;
  } else {
    loadingSource_ = FileSource::Cached;
  }
  // Files already loaded without an error are not loaded again, so callers that want a reload call
  // ResetFilesDownloadState first.
  if (!(ConfigurationFilesAreReady() && !AreThereErrorsInConfigurationFiles())) LoadConfigFilesInRAM();
  IsUploadingConfig = false;
}

// Starts three loads and leaves the rest to the event handlers, each of which calls CheckAndParse;
// the one that completes the set does the parsing, whatever the order of arrival.
void ConfigurationManager::LoadConfigFilesInRAM() {
  ConfigurationDownloader* downloader = ConfigurationDownloader::GetOrCreate(true);
  // The language files are read by the localization itself.
  localizationDownloaded = true;
  // Without a downloader no event would ever come, so the files are marked as finished with
  // errors. CheckAndParse then falls back: cached files lead to the packaged ones, these end up
  // here again, and the second FallBack sets dataReady and stops the cycle.
  if (downloader == nullptr) {
    valueMapDownloaded = gameConfigDownloaded = treatABTestConfigDownloaded = true;
    valueMapError = gameConfigError = treatABTestConfigError = true;
    CheckAndParse();
    return;
  }
  downloader->LoadJsonConfigurationFile("valueMap", VALUE_MAP_FILE);
  downloader->LoadJsonConfigurationFile("gameConfig", GAME_CONFIG_FILE);
  downloader->LoadTextConfigurationFile("abTest", TREAT_AB_TEST_FILE);
}

void ConfigurationManager::OnJsonFileLoaded(const ConfigurationDownloader::OnJsonFileLoadedEventArgs& args) {
  // The error flag is raised first and lowered only once the root object has been taken over, so
  // each early return counts as a failure. The target then keeps what it held before.
  auto take = [&](const char* root, ConfigRow& target, bool& loaded, bool& error) {
    loaded = true;
    error = true;
    if (!args.success || !args.fileContent) return;
    ConfigValue* entry = args.fileContent->Find(root);
    if (entry == nullptr) return;
    if (ConfigRow* object = entry->AsObject()) {
      // The object is moved out of the event's content to avoid copying a large tree, so a
      // listener called later no longer finds it there.
      target = std::move(*object);
      error = false;
    }
  };
  if (args.fileName == VALUE_MAP_FILE) {
    take("valueMap", latestValueMap, valueMapDownloaded, valueMapError);
  } else if (args.fileName == GAME_CONFIG_FILE) {
    take("gameConfig", latestConfiguration, gameConfigDownloaded, gameConfigError);
  } else {
    return;
  }
  CheckAndParse();
}

void ConfigurationManager::OnTextFileLoaded(const ConfigurationDownloader::OnTextFileLoadedEventArgs& args) {
  if (args.id != "abTest") return;
  if (args.success) {
    treatABTestString = args.fileContent;
    treatABTestConfigError = false;
  } else {
    treatABTestConfigError = true;
  }
  treatABTestConfigDownloaded = true;
  CheckAndParse();
}

// Ends after at most two rounds: the first failure of cached or downloaded files switches to the
// packaged ones, and a failure of those releases the waiting code with whatever data is in memory.
void ConfigurationManager::FallBack(const std::string& reason) {
  if (loadingSource_ != FileSource::Packaged) {
    engine::Debug::LogWarning(std::string(kLog) + reason + "; using the packaged configuration");
    // The failed round left its flags set; without this reset the error flags would survive into
    // the next round and condemn the packaged files as well.
    ResetFilesDownloadState();
    ProceedWithoutDownloading(true);
    return;
  }
  // Even the packaged files failed: nothing is left to fall back on, but the
  // loading screen must not wait for ever.
  engine::Debug::LogError(std::string(kLog) + reason + " in the packaged configuration; going on without it");
  ResetFilesDownloadState();
  IsUploadingConfig = false;
  newDownload = false;
  dataReady = true;
  if (ReroraABTests* tests = ReroraABTests::Instance(); tests != nullptr && tests->ABTestDataReceived())
    abTestedDataReady = true;
}

// Called after each file, it returns until the last of them is in, so a round is judged once and
// as a whole.
void ConfigurationManager::CheckAndParse() {
  if (!ConfigurationFilesAreReady()) return;
  if (AreThereErrorsInConfigurationFiles()) {
    std::string which;
    if (valueMapError) which += std::string(" ") + VALUE_MAP_FILE;
    if (gameConfigError) which += std::string(" ") + GAME_CONFIG_FILE;
    if (treatABTestConfigError) which += std::string(" ") + TREAT_AB_TEST_FILE;
    FallBack("configuration files failed to load:" + which);
    return;
  }
  // The source in use changes only when the whole set has loaded without errors; until then
  // loadingSource_ alone names the attempt.
  source_ = loadingSource_;
  try {
    ProcessConfigFile();
  } catch (const std::exception& e) {
    FallBack(std::string("the configuration does not parse (") + e.what() + ")");
    return;
  }
  // The A/B dependent tabs need the player's groups as well as the files, and the two can arrive
  // in either order. They are parsed here only if the groups came first.
  ReroraABTests* tests = ReroraABTests::Instance();
  if (tests != nullptr && tests->ABTestDataReceived()) ParseABTestedTabs();
}

// ---- parsing ----

void ConfigurationManager::InitializeClientVersionIds() {
  auto& prefs = ConfigurationServices::Preferences();
  if (!prefs.IsInitialized()) return;
  latestClientVersion = prefs.GetSharedInt(latestClientVersionId, -1);
  currentClientVersion = GetClientVersionId(ConfigurationServices::ClientBuildNumber());
  WhatsNew::WhatsNewData::ClientVersion = WhatsNew::Change<int32_t>{latestClientVersion, currentClientVersion};
  int32_t attempts = prefs.GetSharedInt(forceClearBundlesAttempts, -1);
  if (firstBundleCrearAttempt_) {
    firstBundleCrearAttempt_ = false;
    // A count below 0 means no clearing is pending; one is then due only when the update crosses
    // ClearBundleVersion. With 50 as that version, going from 40 to 52 clears, while 51 to 52 and
    // 40 to 45 do not. A pending count of 0 or more bypasses these tests.
    const bool skip = attempts < 0 && (ClearBundleVersion < 0 || latestClientVersion >= ClearBundleVersion ||
                                       currentClientVersion < ClearBundleVersion);
    if (!skip) {
      // The first try sets the count to 2, and each further run that does not clear lowers it: 2,
      // 1, 0, then -1, which makes four runs in all. Success sets -1 at once.
      attempts = attempts < 0 ? 2 : attempts - 1;
      try {
        // Nothing bound to clear with is not a clearing: the count stays, so a later run tries again.
        if (!clearAssetBundleCaches) {
          engine::Debug::LogWarning(std::string(kLog) + "the asset-bundle caches cannot be cleared: no clearing is bound");
        } else if (clearAssetBundleCaches()) {
          attempts = -1;
        }
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
      prefs.SaveSharedInt(forceClearBundlesAttempts, attempts);
    }
  }
  // Stored last, because the test above needs the version of the previous run. From the next run
  // on, the update no longer counts as crossing the limit, and only the attempts count keeps a
  // retry alive.
  prefs.SaveSharedInt(latestClientVersionId, currentClientVersion);
  prefs.SaveSharedData();
}

// Keeps the rows meant for this device's memory class and passes them on to the bundle managers.
// The old list is cleared first, so a configuration without the sheet leaves it empty and raises
// no event.
void ConfigurationManager::ParseAssetBundleCriteria() {
  assetBundleCriteria.clear();
  const ConfigList* sheet = GetSheetData("assetBundleCriteria");
  if (sheet == nullptr) return;
  static const char* kRamNames[] = {"Small", "Standard", "High"};
  const std::string ram = kRamNames[DeviceRamCategory()];
  for (const ConfigValue& entry : *sheet) {
    const ConfigRow* row = entry.AsObject();
    // A row of the wrong kind aborts the parse with an exception, while a row without a category
    // is merely passed over.
    if (row == nullptr) throw ConfigurationFormatError("a row of assetBundleCriteria is not an object");
    AssetBundleCriteria criteria;
    criteria.categoryIdentifier = ExtractStringFromDictionary("categoryIdentifier", *row, "");
    if (criteria.categoryIdentifier.empty()) continue;
    // The names must match exactly. A device with 2048 MB falls in class 1, so only rows marked
    // "Standard" are kept.
    if (ExtractStringFromDictionary("deviceRam", *row, "") != ram) continue;
    criteria.autoDownload = ExtractBoolFromDictionary("autoDownload", *row, false);
    criteria.autoLoad = ExtractBoolFromDictionary("autoLoad", *row, false);
    static const char* kCriteria[] = {"Always", "IfExceedMemoryBudget", "OnDemand", "Never"};
    criteria.unloadingCriteria = AssetBundleCriteria::UnloadingCriteria::Always;
    // Accepts the name or its index as text, so "OnDemand" and "2" mean the same. A missing or
    // unknown text leaves Always in force.
    if (auto text = ExtractNullableString("unloadingCriteria", *row)) {
      for (int32_t i = 0; i < 4; ++i) {
        if (*text == kCriteria[i] || *text == std::to_string(i))
          criteria.unloadingCriteria = static_cast<AssetBundleCriteria::UnloadingCriteria>(i);
      }
    }
    criteria.unloadValue = ExtractIntFromDictionary("unloadValue", *row, 140);
    // A later row for the same category overrides an earlier one.
    bool replaced = false;
    // The replacement keeps the position of the earlier row, so the list holds one entry per
    // category.
    for (auto& existing : assetBundleCriteria) {
      if (existing.categoryIdentifier == criteria.categoryIdentifier) {
        existing = criteria;
        replaced = true;
      }
    }
    if (!replaced) assetBundleCriteria.push_back(criteria);
  }
  for (const AssetBundleCriteria& criteria : assetBundleCriteria) {
    // A category without a manager in this client is left alone.
    auto* manager = Quillon::RYAssetBundles::RYAssetBundlesControl::GetManager(criteria.categoryIdentifier);
    if (manager == nullptr) continue;
    Quillon::RYAssetBundles::DefaultBehaviours behaviours;
    behaviours.autoDownload = criteria.autoDownload;
    behaviours.autoLoad = criteria.autoLoad;
    // The cast carries the number over from one enum to the other, so both must list their values
    // in the same order.
    behaviours.ramHandlingCriteria = std::make_shared<Quillon::RYAssetBundles::RAMHandlingCriteria>(
        static_cast<Quillon::RYAssetBundles::RAMHandlingCriteria::UnloadingCriteria>(criteria.unloadingCriteria),
        criteria.unloadValue);
    manager->ConfigureDefaultBehaviours(&behaviours);
  }
  // Raised even when no row fits this device; listeners then get an empty list.
  OnAssetBundleCriteria.Invoke(assetBundleCriteria);
}

// ---- the version check ----

void ConfigurationManager::OnUpdateSuccess() {
  if (ConfigurationServices::setUpdateIndicator) ConfigurationServices::setUpdateIndicator(false);
  // The files are those of the archive fetched; a later check may have announced another version.
  if (const ConfigurationDownloader* downloader = ConfigurationDownloader::Get()) latestConfigVersion = downloader->ConfigVersion();
  loadingSource_ = FileSource::Cached;  // the new files are the cache now
  // The flags were reset before the download began, so this load starts from a clean state.
  LoadConfigFilesInRAM();
}

void ConfigurationManager::OnUpdateFailed(bool cachedFilesTouched) {
  if (ConfigurationServices::setUpdateIndicator) ConfigurationServices::setUpdateIndicator(false);
  auto& prefs = ConfigurationServices::Preferences();
  // The default of 0 marks a client that never stored a version, which the comparison with
  // DEFAULT_LATEST below is there to catch.
  const int32_t stored = prefs.GetSharedInt(latestVersionId, 0);
  // The archive never reached the cache: the cached files are still whole and
  // better than the packaged ones. After a failed move they are mixed.
  if (!cachedFilesTouched && stored >= DEFAULT_LATEST && !CheckMissingFiles()) {
    engine::Debug::LogWarning(std::string(kLog) + "configuration " + std::to_string(latestConfigVersion) +
                              " could not be downloaded; using the cached version " + std::to_string(stored));
    // The announced number is put back to the stored one, because the version must describe the
    // files actually loaded. If 125 was announced and 120 is cached, the client goes on as 120.
    latestConfigVersion = stored;
    newDownload = false;
    ResetFilesDownloadState();
    ProceedWithoutDownloading(false);
    // No restart follows the cached files: the update panel would stay up in play.
    if (ConfigurationServices::hideWaitingPanel) ConfigurationServices::hideWaitingPanel();
    return;
  }
  engine::Debug::LogWarning(std::string(kLog) + "configuration " + std::to_string(latestConfigVersion) +
                            " could not be downloaded; using the packaged configuration");
  ResetFilesDownloadState();
  ProceedWithoutDownloading(true);
}

// Fetches the announced version number and picks one of three ways: packaged files, a download or
// the cache. The routine uses self after its wait, so the manager must still exist then;
// DropVersionCheck can end it earlier.
engine::Routine ConfigurationManager::LoadLatestVersionFile(ConfigurationManager* self) {
  auto& prefs = ConfigurationServices::Preferences();
  std::optional<int32_t> category = ConfigurationServices::CurrentServerCategory();
  // The category may be unknown; it is tested before it is read, and the rule for local servers
  // then does not apply.
  if ((LOCAL_SERVER_ALWAYS_USE_BUILT_IN_FILES && category && IsLocalServer(*category)) || ALWAYS_USE_BUILT_IN_FILES) {
    self->newDownload = true;
    self->ProceedWithoutDownloading(true);
    WhatsNew::WhatsNewData::ConfigVersion = WhatsNew::Change<int32_t>{self->oldConfigVersion, self->latestConfigVersion};
    co_return;
  }

  IsUploadingConfig = true;
  std::string base = BuildConfigurationHandling::ConfigurationBaseAddress();
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The waiting lambda holds its own shared pointer, so the request lives on while the routine is
  // suspended.
  auto web = StartSmallRequest(*self, NoCache(base + "/" + self->currentLatestFile));
  // A named awaitable: a temporary inside co_await is destroyed twice by this compiler.
  engine::WaitUntil answered{[web] { return web->IsDone(); }};
  co_await answered;

  const int32_t stored = prefs.GetSharedInt(latestVersionId, DEFAULT_LATEST);
  const platform::HttpResponse& response = web->Result();
  std::optional<int32_t> announced;
  if (response.Succeeded()) {
    announced = ParseVersionBody(response.body);
    if (!announced)
      engine::Debug::LogWarning(std::string(kLog) + "the version file does not hold a number: '" +
                                response.body.substr(0, 40) + "'");
  } else {
    engine::Debug::LogWarning(std::string(kLog) + "the version file could not be fetched: " +
                              (response.IsNetworkError() ? response.errorMessage
                                                         : "HTTP " + std::to_string(response.statusCode)));
  }

  if (!announced) {
    self->latestConfigVersion = stored;
    // Read again with 0 as the default, because the value above cannot tell a missing entry from a
    // stored DEFAULT_LATEST. A client that never stored a version has no cache to trust and takes
    // the packaged files; others keep their cached ones.
    const int32_t used = prefs.GetSharedInt(latestVersionId, 0);
    self->newDownload = used < DEFAULT_LATEST;
    self->ProceedWithoutDownloading(used < DEFAULT_LATEST);
    if (ConfigurationServices::hideWaitingPanel) ConfigurationServices::hideWaitingPanel();
    co_return;
  }

  self->oldConfigVersion = self->latestConfigVersion;
  self->latestConfigVersion = *announced;
  bool overridden = false;
  // DEFAULT_LATEST is the version of the packaged files and serves as the floor. If it were 100
  // and the server announced 90, the version becomes 100 and the packaged files are written, even
  // over a cache of 120.
  if (self->latestConfigVersion < DEFAULT_LATEST) {
    self->latestConfigVersion = DEFAULT_LATEST;
    overridden = true;
  }
  WhatsNew::WhatsNewData::ConfigVersion = WhatsNew::Change<int32_t>{stored, self->latestConfigVersion};
  WHATSNEW_RULES_PARSE_NEEDED = true;
  const bool missing = self->CheckMissingFiles();

  // Taking DEFAULT_LATEST as 100: announced 100 with a file missing needs no download, as the
  // client carries that version itself. Announced 105 with 100 stored downloads, and so does 105
  // with a file missing, whatever is stored. Announced 105 with 120 stored and all files present
  // keeps 120.
  if ((overridden || missing) && self->latestConfigVersion == DEFAULT_LATEST) {
    self->newDownload = true;
    self->ProceedWithoutDownloading(true);
  } else if (stored < self->latestConfigVersion || missing) {
    if (ConfigurationServices::showWaitingPanel) {
      auto text = ConfigurationServices::Localize("update_config_file");
      ConfigurationServices::showWaitingPanel(text.value_or("update_config_file"));
    }
    // A newer configuration may name bundles the manifests fetched so far do not list.
    Quillon::RYAssetBundles::RYAssetBundlesControl::SynchRemoteAssetBundles(false, false);
    IsUploadingConfig = true;
    self->ResetFilesDownloadState();
    if (SHOW_UPDATE_CONFIG_GFX && ConfigurationServices::setUpdateIndicator)
      ConfigurationServices::setUpdateIndicator(true);
    self->newDownload = true;
    ConfigurationDownloader* downloader = ConfigurationDownloader::GetOrCreate(true);
    // Handled as a failed download that left the cache untouched, so the cached files are used if
    // they are complete.
    if (downloader == nullptr) {
      self->OnUpdateFailed(false);
      co_return;
    }
    downloader->extraCaFile = self->extraCaFile;
    // An archive lands the configuration and language files only, each in its place.
    downloader->archiveFiles = self->RequiredFiles();
    downloader->statePlaces = ConfigurationServices::ClientStatePlaces();
    // The routine ends here; the outcome arrives later through OnUpdateSuccess or OnUpdateFailed.
    downloader->DownloadNewConfiguration(self->latestConfigVersion, BuildConfigurationHandling::ConfigurationBaseAddress());
  } else {
    self->latestConfigVersion = stored;
    self->newDownload = false;
    self->ProceedWithoutDownloading(false);
    if (ConfigurationServices::hideWaitingPanel) ConfigurationServices::hideWaitingPanel();
  }
}

// ---- the server-down notice ----

std::string ConfigurationManager::ServerDownInfo::ToString() const {
  return "title : " + title + "\n" + "subtitle : " + subtitle + "\n" + "endTimestamp : " + std::to_string(endTimestamp) +
         "\n" + "showRetry : " + (canRetry ? "True" : "False") + "\n";
}

// The flag is cleared before the request starts, so code waiting on it does not take an earlier
// notice for the new one.
void ConfigurationManager::LoadServerDownInfo() {
  serverDownInfoLoaded = false;
  StartRoutine(LoadServerDownInfoFile(this));
}

engine::Routine ConfigurationManager::LoadServerDownInfoFile(ConfigurationManager* self) {
  BuildConfigurationHandling::EnsureSetup();
  auto web = StartSmallRequest(*self, BuildConfigurationHandling::ConfigurationBaseAddress() + "/" + SERVER_DOWN_INFO_FILE);
  // A named awaitable: a temporary inside co_await is destroyed twice by this compiler.
  engine::WaitUntil answered{[web] { return web->IsDone(); }};
  co_await answered;

  ServerDownInfo info;
  const std::string language = ConfigurationServices::SavedLanguage().value_or("en");
  // The presence of the title decides for both texts, so title and subtitle come either both from
  // the localization or both from the built-in English.
  const bool localized = ConfigurationServices::Localize("network_error_title").has_value();
  const std::string defaultTitle =
      localized ? ConfigurationServices::Localize("network_error_title").value_or("network_error_title") : "Can't connect";
  const std::string defaultSubtitle =
      localized ? ConfigurationServices::Localize("network_error_descr").value_or("network_error_descr")
                : "Please check your internet connection and try again.";
  info.title = defaultTitle;
  info.subtitle = defaultSubtitle;

  const platform::HttpResponse& response = web->Result();
  // After a failed or empty answer the defaults stay, and the notice is still marked as loaded, so
  // the waiting side gets something to show.
  if (response.Succeeded() && !response.body.empty()) ReadServerDownInfo(response.body, language, info);
  self->serverDownInfo = info;
  self->serverDownInfoLoaded = true;
}

// Each entry is read on its own: one that is missing or of the wrong kind leaves the value the
// caller put into info, so a notice with only a title keeps the default subtitle.
void ConfigurationManager::ReadServerDownInfo(const std::string& body, const std::string& language,
                                              ServerDownInfo& info) {
  ConfigValue parsed = QRT::JSON::Json::Deserialize(body);
  const ConfigRow* root = parsed.AsObject();
  if (root == nullptr) {
    engine::Debug::LogWarning(std::string(kLog) + "the server-down notice is not a JSON object");
    return;
  }
  info.title = LanguageEntry(*root, "title", language).value_or(info.title);
  info.subtitle = LanguageEntry(*root, "subtitle", language).value_or(info.subtitle);
  const ConfigValue* settingsNode = root->Find("settings");
  if (const ConfigRow* settings = settingsNode ? settingsNode->AsObject() : nullptr) {
    if (const ConfigValue* v = settings->Find("canRetry"))
      if (const bool* b = v->AsBool()) info.canRetry = *b;
    if (const ConfigValue* v = settings->Find("canContinue"))
      if (const bool* b = v->AsBool()) info.canContinue = *b;
    if (const ConfigValue* v = settings->Find("endTimestamp")) {
      auto number = ConfigurationArchive::ParseDouble(ConfigurationArchive::ValueText(*v));
      // Only a number a 64-bit integer can hold; the conversion of any other is undefined.
      if (number && *number >= -9223372036854775808.0 && *number < 9223372036854775808.0) {
        info.endTimestamp = static_cast<int64_t>(*number);
      } else if (number) {
        engine::Debug::LogWarning(std::string(kLog) + "the server-down notice's end time is out of range: " +
                                  ConfigurationArchive::ValueText(*v));
      }
    }
  }
}
