#include "config/ConfigurationDownloader.h"

#include <gtest/gtest.h>

#include "testing/ConfigTestSupport.h"
#include "core/TaskExecutorScript.h"
#include "testing/HttpTestHost.h"

namespace {

namespace fs = std::filesystem;
using config_test::ReadText;
using config_test::WriteText;

class ConfigurationDownloaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("tasks");
    downloader = CreateWith<ConfigurationDownloader>("downloader");
  }
  ConfigurationDownloader* downloader = nullptr;
};

TEST_F(ConfigurationDownloaderTest, ExclusionRules) {
  downloader->blackListRules = {"REGEX ^debug", "CNT .bak", "secret.json"};
  struct Case {
    const char* name;
    bool passes;
  } cases[] = {{"debug_x.json", false}, {"my_debug.json", true},  {"a.bak.json", false}, {"secret.json", false},
               {"Secret.json", true},   {"ValueMap.json", true}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(downloader->PassesBlacklistControl(c.name), c.passes) << c.name;

  ConfigurationDownloader* open = CreateWith<ConfigurationDownloader>("open");
  EXPECT_TRUE(open->PassesBlacklistControl("debug_x.json"));
  EXPECT_FALSE(open->PassesBlacklistControl(""));
}

// Only the archive's own files land, each at the top of the folder; the rules
// are asked before an old copy goes, so a file they keep out keeps its old copy.
TEST_F(ConfigurationDownloaderTest, LandsOnlyTheArchivesOwnFilesAndAsksTheRulesFirst) {
  downloader->blackListRules = {"REGEX ^debug", "CNT .bak", "secret.json"};
  downloader->archiveFiles = {"ValueMap.json", "en_text.json", "secret.json", "debug_x.json", "a.bak.json"};
  const fs::path source = fs::path(persistentPath()) / "unzip";
  const fs::path destination = fs::path(persistentPath()) / "live";
  WriteText(source / "ValueMap.json", "new");
  WriteText(source / "en_text.json", "en");
  WriteText(source / "debug_x.json", "debug");
  WriteText(source / "a.bak.json", "bak");
  WriteText(source / "secret.json", "new secret");
  WriteText(source / "lang" / "fr_text.json", "fr");   // a listed name, but not at the top
  WriteText(source / "ValueMap.json.orig", "stray");  // not a configuration file
  WriteText(destination / "ValueMap.json", "old");
  WriteText(destination / "secret.json", "old secret");
  WriteText(destination / "kept.json", "kept");

  const ConfigurationDownloader::Landing landing =
      downloader->LandArchive(source.string(), destination.string(), downloader->Rules());
  EXPECT_FALSE(landing.refusal.has_value()) << *landing.refusal;
  EXPECT_TRUE(landing.moved);
  EXPECT_EQ(landing.landed, (std::vector<std::string>{"ValueMap.json", "en_text.json"}));
  EXPECT_EQ(ReadText(destination / "ValueMap.json"), "new");
  EXPECT_EQ(ReadText(destination / "en_text.json"), "en");
  EXPECT_EQ(ReadText(destination / "secret.json"), "old secret");
  EXPECT_EQ(ReadText(destination / "kept.json"), "kept");
  for (const char* absent : {"debug_x.json", "a.bak.json", "lang", "fr_text.json", "ValueMap.json.orig"})
    EXPECT_FALSE(fs::exists(destination / absent)) << absent;
  EXPECT_FALSE(fs::exists(source));
  // Each file left behind is named, with why.
  std::string leftOut;
  for (const std::string& line : landing.leftOut) leftOut += line + "\n";
  for (const char* named : {"lang/fr_text.json is not a configuration file", "ValueMap.json.orig is not a configuration",
                            "secret.json is excluded by the rules", "debug_x.json is excluded", "a.bak.json is excluded"})
    EXPECT_NE(leftOut.find(named), std::string::npos) << named << " in\n" << leftOut;
}

// An archive that names a place where the client keeps its own state is no
// configuration archive: nothing of it lands, not even its valid files.
TEST_F(ConfigurationDownloaderTest, AnArchiveNamingTheClientsOwnStateLandsNothing) {
  downloader->archiveFiles = {"ValueMap.json", "GameConfiguration.json"};
  downloader->statePlaces = {"login_protected/", "PlayerPrefs.json", "AssetBundles/"};
  const char* planted[] = {"login_protected/store.key", "PlayerPrefs.json", "playerprefs.json",
                           "AssetBundles/Linux/balls", "Linux/balls.cache", "Login_Protected/"};
  const fs::path destination = fs::path(persistentPath()) / "live";
  WriteText(destination / "login_protected" / "store.key", "the player's key");
  WriteText(destination / "PlayerPrefs.json", "{}");
  WriteText(destination / "ValueMap.json", "old");
  for (const char* entry : planted) {
    SCOPED_TRACE(entry);
    const fs::path source = fs::path(persistentPath()) / "unzip";
    WriteText(source / "ValueMap.json", "new");
    WriteText(source / "GameConfiguration.json", "new");
    if (std::string(entry).ends_with("/")) {
      fs::create_directories(source / entry);
    } else {
      WriteText(source / entry, "planted");
    }
    const ConfigurationDownloader::Landing landing =
        downloader->LandArchive(source.string(), destination.string(), downloader->Rules());
    ASSERT_TRUE(landing.refusal.has_value());
    EXPECT_NE(landing.refusal->find("where the client keeps its own state"), std::string::npos) << *landing.refusal;
    EXPECT_TRUE(landing.landed.empty());
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(ReadText(destination / "login_protected" / "store.key"), "the player's key");
    EXPECT_EQ(ReadText(destination / "PlayerPrefs.json"), "{}");
    EXPECT_EQ(ReadText(destination / "ValueMap.json"), "old");
    EXPECT_FALSE(fs::exists(destination / "GameConfiguration.json"));
    EXPECT_FALSE(fs::exists(destination / "AssetBundles"));
  }
}

TEST_F(ConfigurationDownloaderTest, LoadsFilesOnWorkersAndReportsFailures) {
  WriteText(fs::path(persistentPath()) / "good.json", R"({"valueMap": {"a": 1}})");
  WriteText(fs::path(persistentPath()) / "array.json", "[1, 2]");
  WriteText(fs::path(persistentPath()) / "broken.json", R"({"valueMap": )");
  WriteText(fs::path(persistentPath()) / "text.xml", "<x/>");
  WriteText(fs::path(persistentPath()) / "empty.xml", "");
  std::map<std::string, bool> json, text;
  std::shared_ptr<ConfigRow> good;
  downloader->OnJsonFileLoaded.Subscribe([&](const ConfigurationDownloader::OnJsonFileLoadedEventArgs& args) {
    json[args.id] = args.success;
    if (args.id == "good") good = args.fileContent;
  });
  downloader->OnTextFileLoaded.Subscribe(
      [&](const ConfigurationDownloader::OnTextFileLoadedEventArgs& args) { text[args.id] = args.success; });

  downloader->LoadJsonConfigurationFile("missing", "missing.json");
  EXPECT_EQ(json.count("missing"), 1u);  // raised at once, on the caller's thread
  downloader->LoadJsonConfigurationFile("good", "good.json");
  downloader->LoadJsonConfigurationFile("array", "array.json");
  downloader->LoadJsonConfigurationFile("broken", "broken.json");
  downloader->LoadTextConfigurationFile("text", "text.xml");
  downloader->LoadTextConfigurationFile("empty", "empty.xml");
  downloader->LoadTextConfigurationFile("none", "none.xml");
  EXPECT_EQ(text.count("none"), 1u);
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return json.size() == 4 && text.size() == 3; }));
  EXPECT_EQ(json, (std::map<std::string, bool>{{"missing", false}, {"good", true}, {"array", false}, {"broken", false}}));
  EXPECT_EQ(text, (std::map<std::string, bool>{{"text", true}, {"empty", false}, {"none", false}}));
  ASSERT_NE(good, nullptr);
  EXPECT_TRUE(good->Contains("valueMap"));
}

TEST_F(ConfigurationDownloaderTest, EveryAttemptFailsThenOneFailureIsRaised) {
  const fs::path root = fs::path(persistentPath()) / "www";
  fs::create_directories(root);
  freekick::testing::HttpTestHost host(root);
  host.SetFailureStatus(500);
  downloader->maxAttemptCount = 3;
  int failures = 0, successes = 0;
  downloader->OnUpdateFailed.Subscribe([&](bool) { ++failures; });
  downloader->OnUpdateSuccess.Subscribe([&] { ++successes; });
  downloader->DownloadNewConfiguration(120, host.BaseUrl() + "/cfg/");
  EXPECT_EQ(downloader->NetworkPath(), host.BaseUrl() + "/cfg/120/configuration.zip");
  downloader->DownloadNewConfiguration(130, host.BaseUrl());  // ignored while the first runs
  ASSERT_TRUE(config_test::StepUntil(harness(), [&] { return failures > 0; }));
  StepFrames(5);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(downloader->AttemptCount(), 3);
  EXPECT_EQ(downloader->ConfigVersion(), 120);
  EXPECT_FALSE(downloader->OperationOngoing());
  EXPECT_EQ(host.Requests().size(), 3u);
}

}  // namespace
