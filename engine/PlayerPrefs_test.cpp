#include "engine/PlayerPrefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/PlayerPrefsFileWrite.h"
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
  PlayerPrefs::Save();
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
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::Flush());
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
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::Flush());
  PlayerPrefs::SetInt("level", 2);
  std::filesystem::create_directories(File().string() + ".tmp/x");  // the new file cannot be made
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::Flush());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PlayerPrefs: cannot save"));
  // Told once: the next flush with nothing failed is clean.
  EXPECT_TRUE(PlayerPrefs::Flush());
  std::filesystem::remove_all(File().string() + ".tmp");
  PlayerPrefs::Reset();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, APauseWaitsForEverySaveAndTellsAFailedOne) {
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::Save();
  engine().ApplicationPause(true);
  std::ifstream in(File());
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc.value("level", -1), 2);
  engine().ApplicationPause(false);

  // A write that failed is told by the pause itself, not by a later save.
  std::filesystem::create_directories(File().string() + ".tmp/x");
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::Save();
  engine().ApplicationPause(true);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PlayerPrefs: cannot save"));
  std::filesystem::remove_all(File().string() + ".tmp");
}

// A phone's system kills a paused game without the quit that would save:
// what was set before the pause, saved or not, is on disk once it returns,
// and the file then reads as what is held.
TEST_F(PlayerPrefsTest, APauseWritesWhatWasSetWithoutASaveSoAKillKeepsIt) {
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::Flush());
  PlayerPrefs::SetInt("level", 5);
  PlayerPrefs::SetString("name", "Kicker");
  EXPECT_NE(PlayerPrefs::FileText(persistentPath()), PlayerPrefs::HeldText()) << "not saved yet";
  engine().ApplicationPause(true);
  EXPECT_EQ(PlayerPrefs::FileText(persistentPath()), PlayerPrefs::HeldText());
  // The kill: the engine goes without a quit, and starts again on the same folder.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Kicker");
}

// The file's form: none reads empty, a damaged one as nothing, either apart from what is held.
TEST_F(PlayerPrefsTest, TheFilesTextIsEmptyWithoutOneAndNothingWhenItCannotBeRead) {
  EXPECT_EQ(PlayerPrefs::FileText(persistentPath()), std::string());
  WriteFile("{\"level\": 3,");
  EXPECT_EQ(PlayerPrefs::FileText(persistentPath()), std::nullopt);
  PlayerPrefs::SetFloat("volume", 0.35f);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::Flush());
  EXPECT_EQ(PlayerPrefs::FileText(persistentPath()), PlayerPrefs::HeldText()) << "a float reads back as it was written";
}

// Whatever a write throws, the writer reports it and takes the next save: a
// writer left busy would make every later flush (a pause, the teardown) wait for ever.
TEST_F(PlayerPrefsTest, AWriteThatThrowsAnythingIsReportedAndTheNextFlushReturns) {
  struct Odd {};
  const struct {
    const char* name;
    std::function<void()> fail;
  } cases[] = {
      {"a runtime error", [] { throw std::runtime_error("the disk is gone"); }},
      {"an allocation failure", [] { throw std::bad_alloc(); }},
      {"no exception class", [] { throw Odd{}; }},
  };
  int32_t level = 0;
  for (const auto& c : cases) {
    engine::SetPlayerPrefsFileWrite([&c](const std::string&, const std::string&) { c.fail(); });
    PlayerPrefs::SetInt("level", ++level);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Flush()) << c.name;
    EXPECT_GE(log().Count(engine::LogLevel::Error, "PlayerPrefs: cannot save"), static_cast<size_t>(level)) << c.name;
    // Told at the pause too, which returns.
    PlayerPrefs::Save();
    engine().ApplicationPause(true);
    engine().ApplicationPause(false);
    EXPECT_GE(log().Count(engine::LogLevel::Error, "PlayerPrefs: cannot save"), static_cast<size_t>(level) + 1) << c.name;
    // The writer is free again: a good write lands and the flush returns clean.
    engine::SetPlayerPrefsFileWrite(nullptr);
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::Flush()) << c.name;
    std::ifstream in(File());
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(doc.is_object() ? doc.value("level", -1) : -1, level) << c.name;
  }
}

// A key or value that is not UTF-8 cannot be JSON text: it is refused with a
// clear error, and every other value still saves and reads back.
TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsRefusedAndNeverBlocksTheOtherValues) {
  const std::string bad = "caf\xE9";  // Latin-1, not UTF-8
  PlayerPrefs::SetString("name", "Kicker");
  const struct {
    std::string key;
    std::string value;
  } cases[] = {{"name", bad}, {bad, "fine"}, {"new", std::string("\xC3", 1)}, {"new", "\xF0\x9F\x98"}};
  for (const auto& c : cases) {
    const size_t errors = log().Count(engine::LogLevel::Error, "is not UTF-8");
    PlayerPrefs::SetString(c.key, c.value);
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "is not UTF-8"), errors + 1) << c.value;
  }
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Kicker") << "the key keeps what it held";
  EXPECT_FALSE(PlayerPrefs::HasKey("new"));
  PlayerPrefs::SetString("city", "M\xC3\xBCnchen \xF0\x9F\x98\x80");
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::Flush());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Kicker");
  EXPECT_EQ(PlayerPrefs::GetString("city"), "M\xC3\xBCnchen \xF0\x9F\x98\x80");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST_F(PlayerPrefsTest, LivesInPersistentDataPath) {
  EXPECT_EQ(engine::Application::persistentDataPath(), persistentPath());
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::Save();
  ASSERT_TRUE(PlayerPrefs::Flush());
  EXPECT_TRUE(std::filesystem::exists(File()));
}

// Saves faster than the disk: whichever copies the writer skips, the file ends
// with the newest, whole.
TEST_F(PlayerPrefsTest, ManySavesEndWithTheNewest) {
  for (int32_t i = 0; i <= 200; ++i) {
    PlayerPrefs::SetInt("count", i);
    PlayerPrefs::SetString("text", std::string(static_cast<size_t>(i) * 40, 'x'));
    PlayerPrefs::Save();
  }
  ASSERT_TRUE(PlayerPrefs::Flush());
  std::ifstream in(File());
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc.value("count", -1), 200);
  EXPECT_EQ(doc.value("text", std::string()).size(), 8000u);
}

// A forked child has no writer thread of its parent's: its saves still reach
// the disk (a shared writer would wait for a thread that is not there).
TEST_F(PlayerPrefsTest, AForkedChildSavesWithAWriterOfItsOwn) {
  PlayerPrefs::SetInt("parent", 1);
  PlayerPrefs::Save();
  // Forked with the parent's writer idle: a thread caught mid-write would
  // leave the child the allocator's locks it held.
  ASSERT_TRUE(PlayerPrefs::Flush());
  const std::filesystem::path child = std::filesystem::path(persistentPath()) / "child";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PlayerPrefs::Load(child.string());
    PlayerPrefs::SetInt("child", 2);
    PlayerPrefs::Save();
    ::_exit(PlayerPrefs::Flush() ? 0 : 1);
  }
  // A child that waits for its parent's thread never ends: bounded, then ended.
  int status = 0;
  pid_t ended = 0;
  for (int32_t i = 0; i < 2000 && (ended = ::waitpid(pid, &status, WNOHANG)) == 0; ++i) ::usleep(10000);
  if (ended == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "the forked child's save never reached its disk";
  }
  ASSERT_EQ(ended, pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(child / PlayerPrefs::kFileName);
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(doc.is_object() ? doc.value("child", -1) : -1, 2);
  EXPECT_TRUE(PlayerPrefs::Flush());
}

}  // namespace
