/*
 * Runs a ConfigurationManager through whole start-ups against a loopback HTTP host and checks
 * which set of configuration files wins: cached, downloaded or packaged. A test lays out the disk
 * cache, the announced version and the published archive, creates the manager, then steps frames
 * until it is ready. The outcome is read from the parsed "marker" sheet, the stored version
 * number, the files on disk and the requests the host recorded. Hooks and preferences are static,
 * so the table-driven tests tear the fixture down and set it up again for each case. The final
 * test needs no engine and feeds JSON straight to the server-down reader.
 */
#include "config/ConfigurationManager.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "config/BuildConfigurationHandling.h"
#include "testing/ConfigTestSupport.h"
#include "config/ConfigurationServices.h"
#include "config/ReroraABTests.h"
#include "config/WhatsNewData.h"
#include "core/RetroactiveEventDispatcher.h"
#include "core/TaskExecutorScript.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/AtomicFile.h"
#include "testing/HttpTestHost.h"

namespace {

namespace fs = std::filesystem;
using config_test::Files;
using config_test::ReadText;
using config_test::WriteText;
using freekick::testing::HttpTestHost;
using Rerora::Config::ConfigurationServices;
using RYPlayerPref::PlayerPrefWrapper;

// The files of one configuration version; "marker" tells the versions apart
// (the packaged configuration has no such sheet).
Files VersionFiles(int32_t version) {
  const std::string v = std::to_string(version);
  // The order matters: tests replace or erase the game configuration by its index 1. The same
  // number goes into all four files, so a mixture of two versions would show.
  return {{"ValueMap.json", R"({"valueMap": {"version": )" + v + "}}"},
          {"GameConfiguration.json", R"({"gameConfig": {)" + config_test::RequiredEmptySheets() + R"("versionMatrixList": [{"androidVersion": {"_value": 100}}],
                                        "marker": [{"version": {"_value": )" + v + "}}]}}"},
          {"TreatABTestConfiguration.xml", "<ABTestConfiguration version=\"" + v + "\"/>"},
          {"en_text.json", R"({"update_config_file": "v)" + v + "\"}"}};
}

// Cache, Announce and Publish prepare the world before Create; Parsed and Stored are meaningful
// once RunUntilReady has returned true. Parsed tells what the manager loaded, Stored what it will
// believe about its files at the next start, and the two can differ from the announced version.
class ConfigurationManagerTest : public EngineFixture {
 public:  // the failure table's lambdas arrange through the fixture
  void SetUp() override {
    EngineFixture::SetUp();
    // The suffix makes this a sibling of the persistent folder, not a child, so files waiting on
    // the host cannot be mistaken for cached ones.
    root = fs::path(persistentPath() + "_host");
    fs::create_directories(root / "config");
    host = std::make_unique<HttpTestHost>(root);
    CreateWith<TaskExecutorScript>("tasks");
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    // The host must already exist here, because its base address becomes part of the content
    // address that the configuration set-up follows.
    BuildConfigurationHandling::contentHostBaseAddress = host->BaseUrl() + "/config";
    BuildConfigurationHandling::SetupConfigs({});
  }
  // The host goes before its folder is deleted, so it no longer serves from there. The error_code
  // overload keeps a failed removal from throwing. The manager pointer is not cleared, so after a
  // mid-test TearDown it must not be used until the next Create.
  void TearDown() override {
    host.reset();
    EngineFixture::TearDown();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The text is written as given, so tests can add a trailing newline. Calling it again during a
  // run changes what the next version check reads.
  void Announce(const std::string& body) { WriteText(root / "config" / "latest.txt", body); }
  // The version only picks the folder; the files inside may carry another marker, which is how a
  // republished archive is told from the cached one. A failed assertion here leaves this helper
  // only, not the calling test.
  void Publish(int32_t version, const Files& files) {
    ASSERT_TRUE(config_test::WriteZip(root / "config" / std::to_string(version) / "configuration.zip", files));
  }
  // A cache of an earlier run: files on disk and the version in use.
  void Cache(int32_t version, const Files& files) {
    // Both halves are needed: the files alone would have no version to compare with the
    // announcement, and the version alone would describe files that are not there.
    for (const auto& [name, text] : files) WriteText(fs::path(persistentPath()) / name, text);
    PlayerPrefWrapper::SaveSharedInt(ConfigurationManager::latestVersionId, version);
  }
  // The manager does not start until frames are stepped, so a test may still change its fields
  // between this call and RunUntilReady. Time-outs, the packaged folder and the bundle version are
  // set in that gap.
  ConfigurationManager* Create() {
    manager = CreateObject("configuration")->AddComponent<ConfigurationManager>();
    // Loopback answers at once; the bound is generous for a busy machine.
    manager->versionRequestTimeoutSeconds = 15.0;
    return manager;
  }
  // Both conditions must hold in the same step. The result is false when stepping gives up, so
  // callers assert on it before reading any outcome.
  bool RunUntilReady() {
    return config_test::StepUntil(harness(), [&] { return manager->dataReady && !ConfigurationManager::IsUploadingConfig; });
  }
  // The marker version of the parsed files; -1 for the packaged ones.
  int32_t Parsed() const {
    const ConfigList* sheet = manager->GetSheetData("marker");
    if (sheet == nullptr || sheet->empty()) return -1;
    // The fallback is -2, not -1, so a marker row without a usable version is not mistaken for the
    // packaged configuration.
    return manager->ExtractIntFromDictionary("version", *sheet->front().AsObject(), -2);
  }
  // Yields -1 when no version was ever saved.
  int32_t Stored() const { return PlayerPrefWrapper::GetSharedInt(ConfigurationManager::latestVersionId, -1); }
  size_t RequestsFor(const std::string& path) const {
    size_t n = 0;
    // Matches by prefix, so query strings and deeper paths count too: "/config/125/" covers any
    // request below that folder.
    for (const auto& r : host->Requests())
      if (r.target.rfind(path, 0) == 0) ++n;
    return n;
  }

  fs::path root;
  // Owned by the fixture and replaced by each SetUp; a test may stop it to play a missing network.
  std::unique_ptr<HttpTestHost> host;
  // Not owned: the component belongs to the game object made in Create, and a new Create
  // overwrites the pointer.
  ConfigurationManager* manager = nullptr;
};

TEST_F(ConfigurationManagerTest, FirstRunWithoutNetworkUsesThePackagedFiles) {
  // Stopping the host makes the version request fail, and with no cache either, the packaged files
  // are the one source left.
  host->Stop();
  Create();
  EXPECT_EQ(ConfigurationManager::Instance(), nullptr);  // set when it starts
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(ConfigurationManager::Instance(), manager);
  EXPECT_EQ(Parsed(), -1);
  EXPECT_EQ(manager->CurrentSource(), ConfigurationManager::FileSource::Packaged);
  // 106 is the version number of the packaged configuration; other tests compare announcements and
  // fallbacks with it.
  EXPECT_EQ(Stored(), 106);
  EXPECT_FALSE(manager->CheckMissingFiles());
  // The packaged configuration is what the client ships: it parses as it is.
  EXPECT_EQ(manager->versionMatrixList, (std::vector<int32_t>{100, 120, 150}));
  EXPECT_NE(manager->GetSheetData("generalList"), nullptr);
  EXPECT_FALSE(manager->GetTreatABTestRawTextData().empty());
}

TEST_F(ConfigurationManagerTest, NewerVersionIsDownloadedMovedAndParsed) {
  Cache(110, VersionFiles(110));
  // The line break is deliberate: the version must be read correctly from a text file that ends
  // with one.
  Announce("120\n");
  Publish(120, VersionFiles(120));
  int restarts = 0;
  // Being past the loading screen is what makes a restart necessary, so both hooks are bound
  // before the manager starts.
  ConfigurationServices::isPastLoadingScreen = [] { return true; };
  ConfigurationServices::restartGame = [&] { ++restarts; };
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), 120);
  EXPECT_EQ(Stored(), 120);
  EXPECT_EQ(restarts, 1);  // new files parsed in play restart the game
  EXPECT_EQ(ReadText(fs::path(persistentPath()) / "en_text.json"), R"({"update_config_file": "v120"})");
  // The archive is unpacked in a folder of its own and its files are moved from there, so nothing
  // of that folder may remain.
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "ConfigurationUnzip"));
  ASSERT_TRUE(WhatsNew::WhatsNewData::ConfigVersion.has_value());
  EXPECT_EQ(WhatsNew::WhatsNewData::ConfigVersion->oldValue, 110);
  EXPECT_EQ(WhatsNew::WhatsNewData::ConfigVersion->newValue, 120);
  // The version file is asked past any cache.
  const auto requests = host->Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().target.rfind("/config/latest.txt?p=", 0), 0u) << requests.front().target;
  EXPECT_EQ(RequestsFor("/config/120/configuration.zip"), 1u);
}

// A check that comes while an archive is on its way cannot start another download; the
// version kept is that of the files the archive brought, not the later announcement's.
TEST_F(ConfigurationManagerTest, AnAnnouncementDuringADownloadIsNotTakenForItsFiles) {
  // The versions rise from 110 to 120 to 125, so each wrong choice would leave a different number
  // in Parsed or Stored.
  Cache(110, VersionFiles(110));
  Announce("120");
  Publish(120, VersionFiles(120));
  Publish(125, VersionFiles(125));
  // The archive of 120 is held until the second check has decided (bounded).
  auto release = std::make_shared<std::atomic<bool>>(false);
  host->SetFaultPicker([release](const freekick::testing::RecordedHttpRequest& r) {
    // Only requests for the archive of 120 wait here, at most 2000 times 10 ms, or 20 seconds; the
    // version file is still answered, which the second check needs.
    if (r.target.rfind("/config/120/", 0) == 0)
      for (int i = 0; i < 2000 && !*release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return freekick::testing::HttpFault{};
  });
  // Raises the flag when the test body is left, also by a failed assertion, so the host is not
  // kept waiting through TearDown. The flag is shared because the fault picker lives in the host
  // and can outlast this scope.
  struct Release {
    std::shared_ptr<std::atomic<bool>> flag;
    ~Release() { *flag = true; }
  } releaseAtEnd{release};
  int panels = 0;
  ConfigurationServices::showWaitingPanel = [&panels](const std::string&) { ++panels; };
  Create();
  // Waits until the first download is really under way; a second check made earlier would not meet
  // the case under test.
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] {
    const ConfigurationDownloader* downloader = ConfigurationDownloader::Get();
    return panels == 1 && downloader != nullptr && downloader->OperationOngoing();
  }));
  Announce("125");
  manager->CheckConfigurationFile();
  // The second panel shows that the new check has made its decision. Only then is the archive let
  // go, otherwise the download could finish first and the overlap would never happen.
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return panels == 2; }));
  *release = true;
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), 120);
  EXPECT_EQ(Stored(), 120);
  // No request for 125 at all proves that the second check did not start, or queue, another
  // download.
  EXPECT_EQ(RequestsFor("/config/125/"), 0u);
}

// What the archive holds besides its configuration and language files stays
// behind, logged; the archive's own files land and are parsed.
TEST_F(ConfigurationManagerTest, AnArchivesOtherFilesAreLeftOutAndNamed) {
  Cache(110, VersionFiles(110));
  // The two extra entries differ in kind: one lies in a subfolder, the other has the name pattern
  // of a language file. Both must be refused by name without spoiling the rest of the archive.
  Files files = VersionFiles(120);
  files.push_back({"notes/readme.txt", "built by hand"});
  files.push_back({"de_text.json", R"({"update_config_file": "v120"})"});  // no language the client ships
  Announce("120");
  Publish(120, files);
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), 120);
  EXPECT_EQ(Stored(), 120);
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "notes"));
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "de_text.json"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "notes/readme.txt is not a configuration file"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "de_text.json is not a configuration file"));
}

TEST_F(ConfigurationManagerTest, CachedFilesOfANewerVersionStay) {
  Cache(120, VersionFiles(120));
  // 110 is below the cached 120 but not below the packaged 106, so the cache is kept and nothing
  // is fetched. An announcement below 106 is treated differently.
  Announce("110");
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), 120);
  EXPECT_EQ(Stored(), 120);
  EXPECT_EQ(manager->CurrentSource(), ConfigurationManager::FileSource::Cached);
  EXPECT_EQ(RequestsFor("/config/110"), 0u);
}

TEST_F(ConfigurationManagerTest, AnnouncedVersionBelowThePackagedOneUsesThePackagedFiles) {
  Cache(110, VersionFiles(110));
  // 90 is lower than the packaged 106, so even a complete cache of 110 is given up and the stored
  // version drops to 106.
  Announce("90");
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), -1);
  EXPECT_EQ(Stored(), 106);
}

TEST_F(ConfigurationManagerTest, AMissingFileFetchesTheSameVersionAgain) {
  Cache(120, VersionFiles(120));
  // The announced and stored versions are equal, so the missing file is the sole reason to
  // download.
  fs::remove(fs::path(persistentPath()) / "TreatABTestConfiguration.xml");
  // Marker 121 inside the archive of version 120 shows that the parsed file came from the new
  // download and not from the cache.
  Files republished = VersionFiles(120);
  republished[1].second =
      R"({"gameConfig": {)" + config_test::RequiredEmptySheets() + R"("marker": [{"version": {"_value": 121}}]}})";
  Announce("120");
  Publish(120, republished);
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), 121);
  EXPECT_EQ(RequestsFor("/config/120/configuration.zip"), 1u);
}

// Every way the download can go wrong ends with parsed files and dataReady.
TEST_F(ConfigurationManagerTest, FailedDownloadsFallBackAndStartUpEnds) {
  // arrange runs after Create and before the first frame, so it can reach the manager and the
  // downloader as well as the host.
  struct Case {
    const char* name;
    std::function<void(ConfigurationManagerTest&)> arrange;
  };
  const Case cases[] = {
      {"archive missing (404)", [](ConfigurationManagerTest&) {}},
      // The host holds these answers until it stops, so the time-out wins however slow the machine.
      {"version request times out",
       [](ConfigurationManagerTest& t) {
         t.host->SetDelay(std::chrono::hours(1));
         t.manager->versionRequestTimeoutSeconds = 0.2;
       }},
      {"archive request times out",
       [](ConfigurationManagerTest& t) {
         t.Publish(120, VersionFiles(120));
         t.host->SetDelay(std::chrono::hours(1), "/config/120/");
         ConfigurationDownloader::Get()->downloadTimeoutSeconds = 0.2;
       }},
      {"corrupt archive",
       [](ConfigurationManagerTest& t) { WriteText(t.root / "config" / "120" / "configuration.zip", "PK\x03\x04 broken"); }},
      {"archive with an escaping entry",
       [](ConfigurationManagerTest& t) {
         Files files = VersionFiles(120);
         // From an unpacking folder directly inside the persistent folder, two steps up lead to
         // that folder's parent. The checks below look there and in the persistent folder itself.
         files.push_back({"../../escaped.json", "{}"});
         t.Publish(120, files);
       }},
      // Not a configuration archive: it names the preference file beside valid files.
      {"archive holding the preferences",
       [](ConfigurationManagerTest& t) {
         Files files = VersionFiles(120);
         files.push_back({"PlayerPrefs.json", R"({"planted": "yes"})"});
         t.Publish(120, files);
       }},
      {"archive without the game configuration",
       [](ConfigurationManagerTest& t) {
         Files files = VersionFiles(120);
         // Removes GameConfiguration.json, which sits at index 1.
         files.erase(files.begin() + 1);
         t.Publish(120, files);
       }},
  };
  // Seven failures with and without a cache give 14 start-ups. The two outer settings differ in
  // what must survive: the cache of 110 or the packaged 106.
  for (const bool withCache : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withCache ? ", with a cache of 110" : ", first run"));
      // A fresh fixture for each case keeps files, preferences and recorded log lines of one
      // failure from deciding the next.
      TearDown();
      SetUp();
      if (withCache) Cache(110, VersionFiles(110));
      Announce("120");
      // In play: the update panel goes, by itself or with the restart.
      bool panelShown = false;
      int restarts = 0;
      ConfigurationServices::isPastLoadingScreen = [] { return true; };
      ConfigurationServices::restartGame = [&] { ++restarts; };
      ConfigurationServices::showWaitingPanel = [&](const std::string&) { panelShown = true; };
      ConfigurationServices::hideWaitingPanel = [&] { panelShown = false; };
      Create();
      // Two attempts keep the repeated failures short. The downloader is fetched after Create and
      // must get its limit before frames are stepped.
      ConfigurationDownloader::Get()->maxAttemptCount = 2;
      c.arrange(*this);
      ASSERT_TRUE(RunUntilReady());
      // A panel still up is accepted only when a restart was asked for, since the restart takes it
      // away.
      EXPECT_FALSE(panelShown && restarts == 0) << "the update panel is left up";
      // A cache that the failed archive never touched is kept; else the packaged files.
      EXPECT_EQ(Parsed(), withCache ? 110 : -1);
      EXPECT_EQ(Stored(), withCache ? 110 : 106);
      EXPECT_FALSE(fs::exists(fs::path(persistentPath()).parent_path() / "escaped.json"));
      EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "escaped.json"));
      EXPECT_EQ(ReadText(fs::path(persistentPath()) / "PlayerPrefs.json").find("planted"), std::string::npos);
      EXPECT_GT(log().Count(engine::LogLevel::Warning, "[Configuration"), 0u);
      host->SetDelay(std::chrono::milliseconds(0));
    }
  }
}

TEST_F(ConfigurationManagerTest, CachedFilesThatDoNotLoadOrParseFallBackToThePackagedOnes) {
  // Otherwise sound files, so the bound alone makes them fail.
  std::string longSheet = R"({"gameConfig": {)" + config_test::RequiredEmptySheets() + R"("rows": [)";
  // The loop includes the bound itself and so writes one row more than allowed: with a bound of 2
  // it would give three rows, "{},{},{}".
  for (size_t i = 0; i <= ConfigurationArchive::MAX_SHEET_ROWS; ++i) longSheet += i == 0 ? "{}" : ",{}";
  longSheet += "]}}";
  std::string wideRow = R"({"gameConfig": {)" + config_test::RequiredEmptySheets() + R"("rows": [{)";
  // Again one more than the bound. Each cell gets its own key, c0, c1 and so on, because repeated
  // keys could collapse into one and stay within the limit.
  for (size_t i = 0; i <= ConfigurationArchive::MAX_ROW_CELLS; ++i)
    wideRow += (i == 0 ? "\"c" : ",\"c") + std::to_string(i) + "\": {\"_value\": 1}";
  wideRow += "}]}}";
  const std::pair<const char*, std::string> broken[] = {
      {"no root key", R"({"config": {}})"},
      {"not JSON", "{{{"},
      {"a bad version matrix", R"({"gameConfig": {"versionMatrixList": [{"androidVersion": {"_value": "x"}}]}})"},
      {"a sheet longer than the bound", longSheet},
      {"a row wider than the bound", wideRow},
      {"a product id given twice",
       R"({"gameConfig": {)" + config_test::RequiredEmptySheets() +
           R"("purchasesList": [{"id": {"_value": "a"}, "amount": {"_value": 1}, "price": {"_value": 1}, "productId": {"_value": 1}},
                                {"id": {"_value": "a"}, "amount": {"_value": 1}, "price": {"_value": 1}, "productId": {"_value": 2}}]}})"},
  };
  for (const auto& [what, text] : broken) {
    SCOPED_TRACE(what);
    TearDown();
    SetUp();
    Files files = VersionFiles(120);
    files[1].second = text;
    Cache(120, files);
    // The announced version equals the cached one, so no download is due and the broken cached
    // file itself is what gets loaded.
    Announce("120");
    Create();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Parsed(), -1);
    // Parsed alone would not prove the fallback, because the broken texts have no marker sheet
    // either; the source and the stored version settle it.
    EXPECT_EQ(manager->CurrentSource(), ConfigurationManager::FileSource::Packaged);
    EXPECT_EQ(Stored(), 106);
  }
}

TEST_F(ConfigurationManagerTest, BrokenPackagedFilesStillEndTheStartUp) {
  host->Stop();
  Create();
  // Changed before the first frame, so the start finds neither network, cache nor packaged files.
  // It must still end with dataReady, or the game would wait forever.
  manager->packagedFolder = persistentPath() + "_nothing_here";
  ASSERT_TRUE(RunUntilReady());
  EXPECT_TRUE(manager->dataReady);
  EXPECT_GT(log().Count(engine::LogLevel::Error, "packaged"), 0u);
}

TEST_F(ConfigurationManagerTest, LocalServerAlwaysUsesThePackagedFiles) {
  Cache(120, VersionFiles(120));
  // Category 5 counts as a local server. The sound cache of 120 is then ignored and the host is
  // never asked, not even for the version.
  ConfigurationServices::currentServerCategory = [] { return std::optional<int32_t>(5); };
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), -1);
  EXPECT_TRUE(host->Requests().empty());
  EXPECT_TRUE(ConfigurationManager::IsLocalServer(0));
  EXPECT_FALSE(ConfigurationManager::IsLocalServer(1));
  EXPECT_FALSE(ConfigurationManager::IsLocalServer(3));
}

// Each start writes the packaged files again: the unchanged ones stay as they
// are on disk (no replacement), a changed or damaged one is replaced.
TEST_F(ConfigurationManagerTest, PackagedFilesAreRewrittenOnlyWhereTheirBytesDiffer) {
  // A local server category makes both starts use the packaged files without any request, so only
  // the rewriting is observed.
  ConfigurationServices::currentServerCategory = [] { return std::optional<int32_t>(5); };
  Create();
  ASSERT_TRUE(RunUntilReady());
  const fs::path kept = fs::path(persistentPath()) / "ValueMap.json";
  const fs::path damaged = fs::path(persistentPath()) / "GameConfiguration.json";
  const std::string packaged = ReadText(damaged);
  ASSERT_FALSE(packaged.empty());
  // A file replaced through a temporary one gets a new inode, while an untouched file keeps its
  // own. This shows a replacement even where the content ends up the same.
  const auto inode = [](const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_ino) : -1;
  };
  const int64_t keptInode = inode(kept);
  // Same size, other bytes: a size check alone would keep it.
  std::string flipped = packaged;
  // The middle byte becomes 'x', or 'y' if it already was 'x', so it is certain to change.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'x' ? 'y' : 'x';
  WriteText(damaged, flipped);
  // Taken after the damage is written, since that write could itself change the inode and be
  // mistaken for the manager's replacement.
  const int64_t damagedInode = inode(damaged);

  // The next start.
  engine::Object::DestroyImmediate(manager->gameObject());
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Parsed(), -1);
  EXPECT_EQ(inode(kept), keptInode);
  EXPECT_NE(inode(damaged), damagedInode);
  EXPECT_EQ(ReadText(damaged), packaged);
  // The temporary file beside the target must be gone once the replacement is done.
  EXPECT_FALSE(fs::exists(platform::AtomicFile::TemporaryPath(damaged)));
}

TEST_F(ConfigurationManagerTest, ReadyEventReachesEarlyAndLateListeners) {
  host->Stop();
  std::vector<std::string> calls;
  auto& dispatcher = RetroactiveEventDispatcher::Get();
  const std::string event = ConfigurationManager::CONFIG_READY_EVENT;
  // Subscribed before the manager exists; the callback reads the manager pointer only when the
  // event is raised, after Create has set it.
  dispatcher.Subscribe(event, RetroactiveCallback(this, "early", [&] { calls.push_back(manager->dataReady ? "early after" : "early"); }), false);
  Create();
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(calls, (std::vector<std::string>{"early"}));  // raised before dataReady
  // The last argument decides whether a listener that comes after the event is still called. Of
  // the two late ones, only the one passing true is.
  dispatcher.Subscribe(event, RetroactiveCallback(this, "late retroactive", [&] { calls.push_back("late retroactive"); }), true);
  dispatcher.Subscribe(event, RetroactiveCallback(this, "late plain", [&] { calls.push_back("late plain"); }), false);
  EXPECT_EQ(calls.size(), 1u);  // the retroactive call goes through the task queue
  // Gives the task queue time to run the late call, and also time for a wrong call to the plain
  // listener to appear.
  StepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "late retroactive"}));
}

TEST_F(ConfigurationManagerTest, ABDependentParseFollowsTheGroups) {
  host->Stop();
  Create();
  ReroraABTests* tests = ReroraABTests::Instance();  // made with the manager
  ASSERT_NE(tests, nullptr);
  ASSERT_TRUE(RunUntilReady());
  EXPECT_FALSE(manager->abTestedDataReady);  // waits for the session
  // This refers into the manager's own sheet and is used again after ParseABTestedTabs, so that
  // call must leave the sheet in place.
  const ConfigRow& general = manager->GetSheetData("generalList")->back().AsObject()[0];
  EXPECT_EQ(manager->ParseABTest("careerUnlockLevelAbTested", general, -1), 2);

  // The same row gives level 2 while no group is known and 3 once the player is in group b, so the
  // value depends on the groups at the time of the call.
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"career_unlock", "b"}});
  // Both optional values are filled first to show that the parse clears one and leaves the other
  // alone.
  manager->showNewUserPanel = true;
  manager->anotherBagButtonIsEnabled = true;
  manager->ParseABTestedTabs();
  EXPECT_TRUE(manager->abTestedDataReady);
  EXPECT_EQ(manager->ParseABTest("careerUnlockLevelAbTested", general, -1), 3);
  EXPECT_FALSE(manager->showNewUserPanel.has_value());
  EXPECT_TRUE(manager->anotherBagButtonIsEnabled.has_value());
}

TEST_F(ConfigurationManagerTest, SectionParsersRunInOrderAndAThrowingOneFallsBack) {
  Cache(120, VersionFiles(120));
  Announce("120");
  std::vector<std::string> order;
  // Section parsers are replaced by name, and this must happen before the manager starts its first
  // parse.
  ConfigurationManager::SetSectionParser("LastGiftSuggestionsGenerationDateUtil::OnConfigDataParsed",
                                        [&](ConfigurationManager&) { order.push_back("gifts"); });
  ConfigurationManager::SetSectionParser("ReroraVideoAds::ParseConfigurationData", [&](ConfigurationManager& m) {
    order.push_back("videos");
    // Stands for a feature's parser that meets a malformed cached sheet.
    if (m.GetSheetData("marker") != nullptr) throw ConfigurationFormatError("videoAds is malformed");
  });
  Create();
  ASSERT_TRUE(RunUntilReady());
  // Each pass begins again with the first parser. The cached files have a marker, so "videos"
  // throws and the packaged files are parsed in a second pass, where it does not throw.
  EXPECT_EQ(order, (std::vector<std::string>{"gifts", "videos", "gifts", "videos"}));
  EXPECT_EQ(Parsed(), -1);
}

TEST_F(ConfigurationManagerTest, ClientVersionIdsAndTheOneTimeBundleClearing) {
  // One way the clearing can end and the attempts left in the preferences: -1 after a success, 2
  // after a refusal or an exception, and also 2 when nothing is bound to clear with.
  struct Case {
    const char* name;
    std::optional<bool> clearingSucceeds;  // nothing: no clearing bound
    bool throws;
    int32_t storedAttempts;
  };
  const Case cases[] = {
      {"cleared", true, false, -1},
      {"failed", false, false, 2},
      {"threw", true, true, 2},
      {"nothing bound to clear with", std::nullopt, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    host->Stop();
    // The packaged matrix is 100, 120, 150. Build 130 has reached 120 but not 150, so its id is
    // the index 1; with 0 stored below, this start counts as a client update.
    ConfigurationServices::clientBuildNumber = [] { return 130; };  // id 1 in the packaged matrix
    PlayerPrefWrapper::SaveSharedInt(ConfigurationManager::latestClientVersionId, 0);
    int clears = 0;
    if (c.clearingSucceeds) {
      // The case is captured by copy because the hook is static and must not depend on the loop's
      // reference.
      ConfigurationManager::clearAssetBundleCaches = [&clears, c] {
        ++clears;
        if (c.throws) throw std::runtime_error("cache in use");
        return *c.clearingSucceeds;
      };
    } else {
      ConfigurationManager::clearAssetBundleCaches = nullptr;
    }
    Create();
    // Equal to the id of this client, which makes the clearing due at this start.
    manager->ClearBundleVersion = 1;
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(manager->currentClientVersion, 1);
    // The manager keeps the id of the previous run in memory while the preference already holds
    // the new one, so later code can still see that the client changed.
    EXPECT_EQ(manager->latestClientVersion, 0);
    EXPECT_EQ(clears, c.clearingSucceeds ? 1 : 0);
    // 99 is a default that no case expects, so a value that was never written cannot pass.
    EXPECT_EQ(PlayerPrefWrapper::GetSharedInt(ConfigurationManager::forceClearBundlesAttempts, 99), c.storedAttempts);
    EXPECT_EQ(PlayerPrefWrapper::GetSharedInt(ConfigurationManager::latestClientVersionId, 99), 1);

    // Only the first main parse of a run considers it.
    manager->ProcessConfigFile();
    EXPECT_EQ(clears, c.clearingSucceeds ? 1 : 0);
  }
}

TEST_F(ConfigurationManagerTest, AssetBundleCriteriaForThisDevice) {
  host->Stop();
  Create();
  ASSERT_TRUE(RunUntilReady());
  // The expected threshold depends on the machine running the test, so it is chosen by the same
  // category: 80 for 0, 140 for 1 and 300 for any other.
  const int32_t ram = ConfigurationManager::DeviceRamCategory();
  ASSERT_EQ(manager->assetBundleCriteria.size(), 2u);
  const auto& customization = manager->assetBundleCriteria[0];
  EXPECT_EQ(customization.categoryIdentifier, "Customization");
  EXPECT_EQ(customization.unloadValue, ram == 0 ? 80 : ram == 1 ? 140 : 300);
}

TEST_F(ConfigurationManagerTest, ServerDownNotice) {
  WriteText(root / "config" / "ServerDownInfo.json",
            R"({"title": {"en": "Down", "de": "Weg"}, "subtitle": {"fr": "Bientot"}})");
  // The language is picked per text: the title has no French and falls back to English, while the
  // subtitle has French and uses it.
  ConfigurationServices::savedLanguage = [] { return std::optional<std::string>("fr"); };
  // This is the packaged version, and no archive is published for it, so the start-up needs no
  // download.
  Announce("106");
  Create();
  ASSERT_TRUE(RunUntilReady());
  manager->LoadServerDownInfo();
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return manager->serverDownInfoLoaded; }));
  EXPECT_EQ(manager->serverDownInfo.title, "Down");
  EXPECT_EQ(manager->serverDownInfo.subtitle, "Bientot");
  EXPECT_TRUE(manager->serverDownInfo.canRetry);
  EXPECT_TRUE(manager->serverDownInfo.canContinue);
  EXPECT_EQ(manager->serverDownInfo.endTimestamp, -1);

  WriteText(root / "config" / "ServerDownInfo.json",
            R"({"title": {"fr": "Panne"}, "settings": {"canRetry": false, "endTimestamp": 1700000000}})");
  // The next wait works only if this call lowers serverDownInfoLoaded again; otherwise it would
  // end at once with the previous notice.
  manager->LoadServerDownInfo();
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return manager->serverDownInfoLoaded; }));
  EXPECT_EQ(manager->serverDownInfo.title, "Panne");
  // The second file has no subtitle. The built-in text must return here, not "Bientot" left over
  // from the first notice.
  EXPECT_EQ(manager->serverDownInfo.subtitle, "Please check your internet connection and try again.");
  EXPECT_FALSE(manager->serverDownInfo.canRetry);
  EXPECT_EQ(manager->serverDownInfo.ToString(),
            "title : Panne\nsubtitle : Please check your internet connection and try again.\n"
            "endTimestamp : 1700000000\nshowRetry : False\n");

  // An error answer counts as loaded too, with the built-in texts and permissions, so code waiting
  // for the notice does not hang.
  host->SetFailureStatus(503);
  manager->LoadServerDownInfo();
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return manager->serverDownInfoLoaded; }));
  EXPECT_EQ(manager->serverDownInfo.title, "Can't connect");
  EXPECT_TRUE(manager->serverDownInfo.canContinue);
}

// A text the language lacks is none, so that the server-down notice and the
// update panel keep their own words instead of showing the text's id.
TEST_F(ConfigurationManagerTest, ATextTheLanguageLacksIsNone) {
  LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
  // The file must be in place before the localization component is made, and the locale hook above
  // selects it by its "en" prefix.
  WriteText(fs::path(persistentPath()) / "en_text.json", R"({"known": "Known"})");
  auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
  // An empty table would make every lookup yield nothing, so the test waits for the text that is
  // present before checking the one that is not.
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return texts->TextCount() > 0; }));
  EXPECT_EQ(ConfigurationServices::Localize("known"), std::optional<std::string>("Known"));
  EXPECT_EQ(ConfigurationServices::Localize("network_error_title"), std::nullopt);
}

TEST(ServerDownNoticeReading, EndTimesOutsideTheIntegerRangeKeepTheDefault) {
  // 1.7e26 once went through a conversion with no defined result (found by fuzzing).
  const std::pair<const char*, int64_t> cases[] = {
      {"1700000000", 1700000000},
      {"\"1700000000.9\"", 1700000000},
      {"-5.5", -5},
      {"1.7e26", -1},
      {"\"1.7e26\"", -1},
      {"-1.0e19", -1},
      {"9.2233720368547758e18", -1},
      {"\"soon\"", -1},
  };
  // Fractions are cut toward zero, so -5.5 gives -5. The literal 9.2233720368547758e18 becomes 2
  // to the power 63 as a double, one above the largest 64-bit integer, and therefore keeps -1.
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    // A fresh notice for each case, so that -1 is its own default and not a result of the case
    // before.
    ConfigurationManager::ServerDownInfo info;
    // The text is pasted in unquoted, so entries with their own quotes arrive as JSON strings and
    // the others as numbers; both forms must be read alike.
    ConfigurationManager::ReadServerDownInfo(std::string(R"({"settings": {"endTimestamp": )") + text + "}}", "en", info);
    EXPECT_EQ(info.endTimestamp, expected);
  }
}

}  // namespace
