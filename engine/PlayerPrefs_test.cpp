#include "engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "testing/EngineFixture.h"

namespace {

using engine::PlayerPrefs;

class PlayerPrefsTest : public EngineFixture {
 protected:
  std::filesystem::path File() const { return std::filesystem::path(persistentPath()) / PlayerPrefs::kFileName; }
  void WriteFile(const std::string& text) {
    std::ofstream out(File());
    out << text;
  }
};

TEST_F(PlayerPrefsTest, TypedValuesWithDefaults) {
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetFloat("volume", 0.35f);
  PlayerPrefs::SetString("name", "Kicker");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Kicker");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  // Another type reads as the default, as the store keeps types apart.
  EXPECT_EQ(PlayerPrefs::GetInt("name", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
  PlayerPrefs::SetString("coins", "many");
  EXPECT_EQ(PlayerPrefs::GetString("coins"), "many");
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveRestartAndUnsavedOnesDoNot) {
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetFloat("sensitivity", 1.0f);  // integral float stays a float
  PlayerPrefs::SetString("quote", "say \"hi\"\n");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 1);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("sensitivity", -1.0f), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("quote"), "say \"hi\"\n");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, QuitSaves) {
  PlayerPrefs::SetInt("level", 4);
  engine().ApplicationQuit();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndLogged) {
  engine::PlayerPrefs::Reset();
  Restart();
  WriteFile("{\"level\": 3,");  // truncated
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PlayerPrefs"));
  EXPECT_TRUE(std::filesystem::exists(File().string() + ".bad"));
  PlayerPrefs::SetInt("fresh", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  std::ifstream bad(File().string() + ".bad");
  std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "{\"level\": 3,");
}

TEST_F(PlayerPrefsTest, UnsupportedValuesAreSkippedNotFatal) {
  WriteFile(R"({"ok": 1, "big": 99999999999, "list": [1], "flag": true, "f": 2.5, "s": "x"})");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("big"));
  EXPECT_FALSE(PlayerPrefs::HasKey("list"));
  EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "PlayerPrefs"), 3u);
}

TEST_F(PlayerPrefsTest, AFailedSaveReportsItAndKeepsTheSavedFile) {
  PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("level", 2);
  std::filesystem::create_directories(File().string() + ".tmp/x");  // the new file cannot be made
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PlayerPrefs: cannot save"));
  std::filesystem::remove_all(File().string() + ".tmp");
  PlayerPrefs::Reset();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, LivesInPersistentDataPath) {
  EXPECT_EQ(engine::Application::persistentDataPath(), persistentPath());
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Save();
  EXPECT_TRUE(std::filesystem::exists(File()));
}

}  // namespace
