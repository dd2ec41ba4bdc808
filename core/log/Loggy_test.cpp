/*
 * Checks the exact markup of the log channels, then the Loggy component in two settings: loaded
 * with a packaged scene that lists its owners, and added bare to a new object. Results are read
 * back from the captured engine log and from the files in the fixture's persistent folder.
 */
#include "core/log/Loggy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/log/LogChannels.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"

namespace {

TEST(LogChannelsTest, EachTopicTagsItsMessage) {
  EXPECT_EQ(ConfigurationLog().BuildLogMessage("5"), "<color=black>[CONFIG]</color> 5");
  EXPECT_EQ(ServerConnectionLog().BuildLogMessage(""), "<color=white>[SERVER]</color> ");
  EXPECT_EQ(Quillon::RYLog::DatabaseLogChannel().BuildLogMessage(""),
            "<color=#00EEDD><b>DB:</b></color> <color=#FFFFFF></color>");
  EXPECT_EQ(GenericUILog().DefaultPriority, Quillon::RYLog::LogPriority::Default);
  EXPECT_EQ(Quillon::RYLog::DatabaseLogChannel().DefaultPriority, Quillon::RYLog::LogPriority::Essential);
  EXPECT_EQ(BoostsLog().CurrentPriority, Quillon::RYLog::LogPriority::None);
}

class LoggyTest : public EngineFixture {
 protected:
  // A missing file reads as empty text, so a search in it finds nothing and the expectation fails.
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(std::filesystem::path(persistentPath()) / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(LoggyTest, ThePackagedLoggyWritesItsOwnersLinesAndNothingForOthers) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("preloader"));
  Loggy* loggy = Loggy::Instance();
  ASSERT_NE(loggy, nullptr);
  // Awake registers Dev4 and logs an error if the component does not list it, so a count of zero
  // proves the scene data holds that owner.
  EXPECT_EQ(log().ErrorCount(), 0u) << "the fourth owner is listed in the scene";
  log().Clear();
  loggy->Warning(Loggy::Owners::Default, "kick");
  // The default owner's colour is 1, 1, 1, which gives FFFFFF. The line arrives at Log level
  // although it was sent as a warning.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log,
                             "<color=#FFFFFF>Loggy default: </color><color=yellow>kick</color>"));
  // Dev7 is not active, so the message is dropped without an error; only registering it below
  // reports one.
  loggy->Info(Loggy::Owners::Dev7, "silent");
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "silent"));
  loggy->RegisterOwner(Loggy::Owners::Dev7);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Loggy - owner Dev7 is not defined in Loggy component"));
}

TEST_F(LoggyTest, TraceFilesTakePlainNamesAndUnknownKeysAreRefused) {
  Loggy* loggy = CreateObject("Loggy")->AddComponent<Loggy>();
  // Awake on a bare component cannot find Dev4 and logs an error, which is discarded here.
  log().Clear();
  loggy->LogToFile("first");
  // The search begins after the date and time, which differ from run to run.
  EXPECT_NE(ReadFile("LoggyFile.txt").find(" - first\n"), std::string::npos);
  EXPECT_TRUE(loggy->AddFileToLog("match", "MatchTrace"));
  loggy->LogToFile("match", "shot");
  EXPECT_NE(ReadFile("MatchTrace.txt").find(" - shot\n"), std::string::npos);
  EXPECT_FALSE(loggy->AddFileToLog("match", "Other")) << "a key is added once";
  EXPECT_FALSE(loggy->AddFileToLog("escape", "../outside"));
  // This is where the refused name would have landed, one level above the persistent folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(persistentPath()).parent_path() / "outside.txt"));
  loggy->LogToFile("nowhere", "lost");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Loggy - file nowhere doesn't exists"));
}

}  // namespace
