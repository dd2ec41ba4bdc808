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

TEST_F(ConfigurationDownloaderTest, MovingKeepsExcludedFilesBehindButClearsTheirOldCopies) {
  downloader->blackListRules = {"REGEX ^debug", "CNT .bak", "secret.json", "skipped"};
  const fs::path source = fs::path(persistentPath()) / "unzip";
  const fs::path destination = fs::path(persistentPath()) / "live";
  WriteText(source / "ValueMap.json", "new");
  WriteText(source / "debug_x.json", "debug");
  WriteText(source / "a.bak.json", "bak");
  WriteText(source / "secret.json", "new secret");
  WriteText(source / "lang" / "fr.json", "fr");
  WriteText(source / "skipped" / "x.json", "x");
  WriteText(destination / "ValueMap.json", "old");
  WriteText(destination / "secret.json", "old secret");
  WriteText(destination / "kept.json", "kept");

  ASSERT_TRUE(downloader->MoveFolder(source.string(), destination.string()));
  EXPECT_EQ(ReadText(destination / "ValueMap.json"), "new");
  EXPECT_EQ(ReadText(destination / "lang" / "fr.json"), "fr");
  EXPECT_EQ(ReadText(destination / "kept.json"), "kept");
  EXPECT_FALSE(fs::exists(destination / "debug_x.json"));
  EXPECT_FALSE(fs::exists(destination / "a.bak.json"));
  EXPECT_FALSE(fs::exists(destination / "secret.json"));  // the old copy is deleted all the same
  EXPECT_FALSE(fs::exists(destination / "skipped"));
  EXPECT_FALSE(fs::exists(source));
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
