#include "persistence/PlayerPrefWrapper.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persistence/Json.h"
#include "testing/ChildProcess.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

namespace fs = std::filesystem;
using RYPlayerPref::PlayerPrefWrapper;
using P = PlayerPrefWrapper;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// What the file holds for `key` now, read from the disk; none when absent.
std::optional<int64_t> OnDisk(const fs::path& file, const std::string& key) {
  const std::optional<RYPlayerPref::Json::Table> table = RYPlayerPref::Json::Deserialize(ReadText(file));
  if (!table) return std::nullopt;
  const RYPlayerPref::Json::Value* value = table->Find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto* v = value->TryAs<int64_t>()) return *v;
  if (const auto* v = value->TryAs<int32_t>()) return *v;
  return std::nullopt;
}

// Saves in its own pause callback, as the page visits and the reminders do.
class SavesWhenPaused : public engine::MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override {
    if (!paused) return;
    P::SaveInt("inPause", 3);
    P::SaveUserData();
    P::SaveSharedInt("sharedInPause", 4);
    P::SaveSharedData();
  }
};

class PlayerPrefWrapperTest : public PreferenceStoreFixture {
 protected:
  fs::path Root() const { return fs::path(persistentPath()) / "com.quillon.player-data"; }
  fs::path SharedFile() const { return Root() / "shared_prefs" / "pp_shared_prefs.json"; }
  fs::path UserFile(const std::string& folder, int i) const {
    return Root() / "user_prefs" / folder / ("pp_" + folder + "_" + std::to_string(i) + ".json");
  }

  void StartUser(const std::string& id) {
    StartShared();
    P::InitializeUser(id);
    ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  }
  void SaveUserAndWait() {
    int saved = 0;
    auto token = P::OnUserDataSaved().Subscribe([&] { ++saved; });
    P::SaveUserData();
    EXPECT_TRUE(Pump([&] { return saved > 0 && !P::isSavingUserData(); }));
    P::OnUserDataSaved().Unsubscribe(token);
  }
  void SaveSharedAndWait() {
    int saved = 0;
    auto token = P::OnSharedDataSaved().Subscribe([&] { ++saved; });
    P::SaveSharedData();
    EXPECT_TRUE(Pump([&] { return saved > 0 && !P::isSavingSharedData(); }));
    P::OnSharedDataSaved().Unsubscribe(token);
  }
  // Quit as the app does, then start again on the same folder.
  void QuitAndRestart() {
    P::OnDestroy();
    Restart();
  }
};

TEST_F(PlayerPrefWrapperTest, RestartReadsBackEveryTypedValue) {
  StartUser("1234");
  P::SaveSharedInt("i", -7);
  P::SaveSharedLong("l", 9007199254740993LL);
  P::SaveSharedFloat("f", 0.1f);
  P::SaveSharedString("s", std::string("caf\xC3\xA9 \"quoted\""));
  P::SaveInt("coins", 2147483647);
  P::SaveString("name", std::string("Ren\xC3\xA9\n"));
  SaveSharedAndWait();
  SaveUserAndWait();
  QuitAndRestart();

  StartUser("1234");
  EXPECT_EQ(P::GetSharedInt("i", 0), -7);
  EXPECT_EQ(P::GetSharedLong("l", 0), 9007199254740993LL);
  EXPECT_EQ(P::GetSharedFloat("f", 0.0f), 0.1f);
  EXPECT_EQ(P::GetSharedString("s", ""), "caf\xC3\xA9 \"quoted\"");
  EXPECT_EQ(P::GetInt("coins", 0), 2147483647);
  EXPECT_EQ(P::GetString("name", ""), "Ren\xC3\xA9\n");
  std::string value;
  EXPECT_FALSE(P::GetString("missing", value, "dflt"));
  EXPECT_EQ(value, "dflt");
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(PlayerPrefWrapperTest, FilesHoldTheExactCompactText) {
  EXPECT_FALSE(fs::exists(Root()));
  StartUser("42");
  P::SaveSharedInt("SoundsEnabled", 1);
  P::SaveSharedString("language", std::string("system"));
  P::SaveSharedFloat("volume", 0.5f);
  P::SaveSharedString("quote", std::string("\xC3\xA9\"/\t"));
  for (int i = 0; i < 7; ++i) P::SaveInt("k" + std::to_string(i), i * 10);
  SaveSharedAndWait();
  SaveUserAndWait();

  EXPECT_EQ(ReadText(SharedFile()),
            "{\"SoundsEnabled\":1,\"language\":\"system\",\"volume\":0.5,\"quote\":\"\\u00e9\\\"/\\t\"}");
  EXPECT_EQ(ReadText(UserFile("42", 0)), "{\"k0\":0,\"k1\":10,\"k2\":20,\"k3\":30,\"k4\":40}");
  EXPECT_EQ(ReadText(UserFile("42", 1)), "{\"k5\":50,\"k6\":60}");
  for (int i = 2; i < 6; ++i) EXPECT_FALSE(fs::exists(UserFile("42", i))) << i;

  // Deleting every key of file 1 rewrites it as an empty object.
  EXPECT_TRUE(P::DeleteUserKeyIfPresent("k5"));
  EXPECT_TRUE(P::DeleteUserKeyIfPresent("k6"));
  EXPECT_TRUE(P::DeleteUserKeyIfPresent("never there"));
  SaveUserAndWait();
  EXPECT_EQ(ReadText(UserFile("42", 1)), "{}");
}

TEST_F(PlayerPrefWrapperTest, KeysFillTablesInOrderThenTheSmallest) {
  StartUser("7");
  for (int i = 0; i < 30; ++i) P::SaveInt("k" + std::to_string(i), i);
  P::SaveInt("k31", 31);  // every table holds 5: the first smallest is table 0
  P::SaveInt("k32", 32);  // then table 1
  P::SaveInt("k3", 300);  // overwriting keeps its table
  SaveUserAndWait();
  EXPECT_EQ(ReadText(UserFile("7", 0)), "{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":300,\"k4\":4,\"k31\":31}");
  EXPECT_EQ(ReadText(UserFile("7", 1)), "{\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8,\"k9\":9,\"k32\":32}");
  EXPECT_EQ(ReadText(UserFile("7", 5)), "{\"k25\":25,\"k26\":26,\"k27\":27,\"k28\":28,\"k29\":29}");
}

TEST_F(PlayerPrefWrapperTest, FileValuesConvertToTheAskedTypeAndSaveBackUnchanged) {
  const std::string text = "{\"a\":5,\"b\":0.5,\"c\":\"x\",\"big\":4294967296,\"n\":\"12\",\"bad\":\"abc\"}";
  WriteText(SharedFile(), text);
  StartShared();
  EXPECT_EQ(P::GetSharedInt("a", 0), 5);
  EXPECT_EQ(P::GetSharedLong("a", 0), 5);
  EXPECT_EQ(P::GetSharedFloat("b", 0.0f), 0.5f);
  EXPECT_EQ(P::GetSharedString("c", ""), "x");
  EXPECT_EQ(P::GetSharedString("a", ""), "5");
  EXPECT_EQ(P::GetSharedInt("n", 0), 12);
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(P::GetSharedInt("big", -1), -1);
  EXPECT_EQ(P::GetSharedLong("big", -1), 4294967296LL);
  EXPECT_EQ(P::GetSharedInt("bad", -1), -1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Error, return default value"), 2u);

  P::SaveSharedString("c", std::string("x"));
  SaveSharedAndWait();
  EXPECT_EQ(ReadText(SharedFile()), text);
}

TEST_F(PlayerPrefWrapperTest, GarbageSharedFileStartsEmptyAndLosesNothingElse) {
  WriteText(SharedFile(), "{\"a\":5,\"b\"");  // cut short
  WriteText(UserFile("9", 0), "{\"coins\":100}");
  StartUser("9");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Error when trying to read file: "));
  EXPECT_EQ(P::GetSharedInt("a", -1), -1);
  EXPECT_EQ(P::GetInt("coins", 0), 100);
  // Shared settings still work for the rest of the run.
  P::SaveSharedInt("fresh", 3);
  EXPECT_EQ(P::GetSharedInt("fresh", 0), 3);
  SaveSharedAndWait();
  EXPECT_EQ(ReadText(SharedFile()), "{\"fresh\":3}");
}

TEST_F(PlayerPrefWrapperTest, DamagedFileFallsBackToThePreviousCopy) {
  StartUser("5");
  for (int i = 0; i < 7; ++i) P::SaveInt("k" + std::to_string(i), i);
  P::SaveSharedInt("a", 1);
  SaveUserAndWait();
  SaveSharedAndWait();
  P::SaveInt("k0", 100);
  P::SaveSharedInt("a", 2);
  SaveUserAndWait();
  SaveSharedAndWait();
  QuitAndRestart();

  // A crash mid-write leaves garbage; the copy kept by the last save is used.
  WriteText(UserFile("5", 0), "{\"k0\":1");
  WriteText(SharedFile(), "\x01\x02garbage");
  StartUser("5");
  EXPECT_EQ(P::GetInt("k0", -1), 0);   // the previous save's value
  EXPECT_EQ(P::GetInt("k5", -1), 5);   // file 1 was sound
  EXPECT_EQ(P::GetSharedInt("a", -1), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "restored from the previous copy"));
}

TEST_F(PlayerPrefWrapperTest, SharedChangesMadeBeforeTheLoadAreKept) {
  WriteText(SharedFile(), "{\"kept\":1,\"gone\":2}");
  P::Initialize();
  // The load has not been delivered yet: these wait for it.
  EXPECT_FALSE(P::IsInitialized());
  P::SaveSharedInt("early", 5);
  EXPECT_FALSE(P::DeleteSharedKeyIfPresent("gone"));
  P::SaveSharedData();  // asked before the load: runs after it
  int loaded = 0;
  P::OnSharedDataLoaded().Subscribe([&] { ++loaded; });
  ASSERT_TRUE(Pump([] { return P::IsInitialized(); }));
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(P::OnSharedDataLoadedPrioritizedDone());
  EXPECT_EQ(P::GetSharedInt("early", 0), 5);
  EXPECT_EQ(P::GetSharedInt("kept", 0), 1);
  EXPECT_EQ(P::GetSharedInt("gone", -1), -1);
  ASSERT_TRUE(Pump([] { return !P::isSavingSharedData() && P::QueueCount() == 0; }));
  EXPECT_EQ(ReadText(SharedFile()), "{\"kept\":1,\"early\":5}");
}

TEST_F(PlayerPrefWrapperTest, UserValuesSetBeforeTheFirstUserArriveWithItsFiles) {
  WriteText(UserFile("11", 0), "{\"gone\":1,\"kept\":2}");
  StartShared();
  P::SaveInt("early", 5);
  EXPECT_FALSE(P::DeleteUserKeyIfPresent("gone"));  // kept for the first user
  EXPECT_EQ(P::GetInt("early", 0), 0);
  P::InitializeUser("11");
  P::InitializeUser("other");  // a second set-up does nothing
  EXPECT_EQ(P::CurrentUserId(), "11");
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(P::GetInt("early", 0), 5);
  EXPECT_EQ(P::GetInt("gone", -1), -1);
  EXPECT_EQ(P::GetInt("kept", -1), 2);
}

TEST_F(PlayerPrefWrapperTest, SwitchingDuringALoadNeverMixesTheUsers) {
  WriteText(UserFile("A", 0), "{\"a0\":1}");
  WriteText(UserFile("A", 3), "{\"a3\":1}");
  WriteText(UserFile("B", 1), "{\"b1\":2}");
  StartShared();
  P::InitializeUser("A");
  P::ChangeUser("B");  // A's files may be half read by now
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady() && P::QueueCount() == 0; }));
  EXPECT_EQ(P::CurrentUserId(), "B");
  EXPECT_EQ(P::GetInt("b1", 0), 2);
  EXPECT_EQ(P::GetInt("a0", 0), 0);
  EXPECT_EQ(P::GetInt("a3", 0), 0);
}

TEST_F(PlayerPrefWrapperTest, ChangesDuringARunningSaveWaitAndFollowInOneMoreSave) {
  StartUser("3");
  P::SaveInt("x", 1);
  P::SaveSharedInt("s", 1);
  P::SaveUserData();  // running until its completion is delivered
  P::SaveSharedData();
  ASSERT_TRUE(P::isSavingUserData());

  P::SaveInt("x", 5);
  EXPECT_EQ(P::GetInt("x", 0), 5);  // the pending value, same type
  EXPECT_FALSE(P::DeleteUserKeyIfPresent("x"));
  EXPECT_EQ(P::GetInt("x", 0), 1);  // the tables' value until the save completes
  P::SaveInt("y", 2);
  P::SaveUserData();
  P::SaveUserData();

  P::SaveSharedInt("s", 5);
  EXPECT_EQ(P::GetSharedLong("s", 0), 0);  // a pending value of another type hides the table
  EXPECT_FALSE(P::DeleteSharedKeyIfPresent("s"));
  EXPECT_EQ(P::GetSharedInt("s", 9), 9);

  int userSaves = 0;
  P::OnUserDataSaved().Subscribe([&] { ++userSaves; });
  ASSERT_TRUE(Pump([&] { return userSaves == 2 && !P::isSavingUserData(); }));
  StepFrames(1);
  for (int i = 0; i < 50; ++i) P::OnUpdate();
  EXPECT_EQ(userSaves, 2);  // exactly one more save
  EXPECT_EQ(ReadText(UserFile("3", 0)), "{\"y\":2}");
  EXPECT_EQ(P::GetInt("x", -1), -1);
}

// A save asked while a user's files load runs once they have arrived, even
// with nothing waiting for them: left asked for, it would take the place of a
// later switch that waits on a save. (A failed write keeps its changes marked,
// and the switch waiting on it then loads the next user with the mark set.)
TEST_F(PlayerPrefWrapperTest, ASaveAskedDuringALoadRunsWhenTheFilesArrive) {
  StartUser("A");
  P::SaveInt("a", 1);
  fs::create_directories(UserFile("A", 0).string() + ".tmp");  // the write fails
  P::SaveUserData();
  P::ChangeUser("B");  // waits on the failing save
  ASSERT_TRUE(Pump([] { return P::CurrentUserId() == "B"; }));
  P::SaveUserData();  // B's files are still loading
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady() && !P::isSavingUserData(); }));

  P::SaveInt("b", 2);
  P::SaveUserData();
  P::ChangeUser("C");  // waits on the running save
  ASSERT_TRUE(Pump([] { return P::CurrentUserId() == "C" && P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(ReadText(UserFile("B", 0)), "{\"b\":2}");
}

// A switch drops the tables it leaves: what was changed and not yet saved is
// written first, and the switch follows that save.
TEST_F(PlayerPrefWrapperTest, ASwitchSavesTheChangesOfTheUserItLeaves) {
  StartUser("A");
  P::SaveInt("a", 7);
  P::ChangeUser("B");
  ASSERT_TRUE(Pump([] { return P::CurrentUserId() == "B" && P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(ReadText(UserFile("A", 0)), "{\"a\":7}");
  P::ChangeUser("A");
  ASSERT_TRUE(Pump([] { return P::CurrentUserId() == "A" && P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(P::GetInt("a", 0), 7);
}

// A paused app may be killed without another call or frame: the pause itself
// runs what the store's threads hand back, so every save asked before and
// during it is on disk when it returns.
TEST_F(PlayerPrefWrapperTest, APauseReturnsWithEverySaveOnDiskWithoutAFrame) {
  const struct {
    const char* what;
    std::function<void()> before;
    std::vector<std::pair<std::string, int64_t>> user;
    std::vector<std::pair<std::string, int64_t>> shared;
  } cases[] = {
      {"two user saves, the second asked while the first runs",
       [] {
         P::SaveInt("a", 1);
         P::SaveUserData();
         P::SaveInt("b", 2);
         P::SaveUserData();
       },
       {{"a", 1}, {"b", 2}, {"inPause", 3}},
       {{"sharedInPause", 4}}},
      {"two shared saves, the second asked while the first runs",
       [] {
         P::SaveSharedInt("s", 1);
         P::SaveSharedData();
         P::SaveSharedInt("t", 2);
         P::SaveSharedData();
       },
       {{"inPause", 3}},
       {{"s", 1}, {"t", 2}, {"sharedInPause", 4}}},
      {"a change not yet asked to be saved", [] { P::SaveInt("unasked", 5); }, {{"unasked", 5}, {"inPause", 3}}, {}},
      {"a change made while the user's files still load",
       [] {
         P::ChangeUser("p-next");
         P::SaveInt("c", 6);
         P::SaveUserData();
       },
       {{"c", 6}, {"inPause", 3}},
       {}},
  };
  int32_t n = 0;
  for (const auto& c : cases) {
    Restart();
    const std::string user = "p" + std::to_string(n++);
    StartUser(user);
    CreateWith<SavesWhenPaused>("saves when paused");
    c.before();
    engine().ApplicationPause(true);
    const std::string folder = P::CurrentUserId();
    for (const auto& [key, value] : c.user) EXPECT_EQ(OnDisk(UserFile(folder, 0), key), value) << c.what << ": " << key;
    for (const auto& [key, value] : c.shared) EXPECT_EQ(OnDisk(SharedFile(), key), value) << c.what << ": " << key;
    EXPECT_FALSE(P::isSavingUserData()) << c.what;
    EXPECT_FALSE(P::isSavingSharedData()) << c.what;
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Preferences:")) << c.what;
  }
}

// At exit (Xlib's own I/O error handler calls it from inside a frame) the
// store's threads end before the locks and condition variables they wait on:
// the process ends, and the file being written is whole, old or new.
TEST(PlayerPrefWrapperExitTest, AnExitWhileASaveIsWrittenEndsTheProcessWithTheFileWhole) {
  constexpr const char* kChild = "FREEKICK_PREFS_EXIT_FOLDER";
  const auto pump = [](const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      P::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  if (const char* folder = std::getenv(kChild)) {
    engine::EngineConfig config;
    config.persistentDataPath = folder;
    engine::Engine eng(config);
    P::Initialize();
    pump([] { return P::IsInitialized(); });
    P::InitializeUser("exit");
    pump([] { return P::AreCurrentUserDataReady(); });
    P::SaveString("big", std::string(4 << 20, 'o'));
    P::SaveInt("n", 1);
    P::SaveUserData();
    pump([] { return !P::isSavingUserData(); });
    P::SaveString("big", std::string(4 << 20, 'n'));
    P::SaveInt("n", 2);
    P::SaveUserData();
    std::exit(0);  // the second save is being written
  }
  const fs::path folder = fs::temp_directory_path() / ("freekick-prefs-exit-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The child exits with its engine alive, by design: the leak checker's report is not what it shows.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const std::optional<std::string> lsanBefore = lsan ? std::optional<std::string>(lsan) : std::nullopt;
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  const pid_t child = freekick::testing::StartTestInChildProcess(
      std::string(test->test_suite_name()) + "." + test->name(), kChild, folder.string());
  if (lsanBefore) {
    setenv("LSAN_OPTIONS", lsanBefore->c_str(), 1);
  } else {
    unsetenv("LSAN_OPTIONS");
  }
  EXPECT_EQ(freekick::testing::WaitForChildProcess(child, std::chrono::seconds(60)), 0)
      << "the exit hung or aborted with the writer still running";
  const fs::path file = folder / "com.quillon.player-data" / "user_prefs" / "exit" / "pp_exit_0.json";
  const std::optional<RYPlayerPref::Json::Table> table = RYPlayerPref::Json::Deserialize(ReadText(file));
  ASSERT_TRUE(table.has_value()) << "the file is not whole";
  const std::optional<int64_t> n = OnDisk(file, "n");
  ASSERT_TRUE(n == 1 || n == 2);
  const auto* big = table->Find("big");
  ASSERT_NE(big, nullptr);
  const auto* text = big->TryAs<std::string>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, std::string(4 << 20, *n == 1 ? 'o' : 'n')) << "the value matches the save it came with";
  fs::remove_all(folder);
}

TEST_F(PlayerPrefWrapperTest, QuitDuringARunningSaveKeepsLaterChanges) {
  StartUser("8");
  P::SaveInt("a", 1);
  P::SaveUserData();
  P::SaveInt("b", 2);  // pending behind the running save
  P::SaveUserData();
  P::SaveSharedInt("s", 3);
  QuitAndRestart();
  StartUser("8");
  EXPECT_EQ(P::GetInt("a", 0), 1);
  EXPECT_EQ(P::GetInt("b", 0), 2);
  EXPECT_EQ(P::GetSharedInt("s", 0), 3);
}

TEST_F(PlayerPrefWrapperTest, FailedFileCreationEndsTheSaveAndRetriesLater) {
  StartUser("6");
  P::SaveInt("a", 1);
  // Something in the way of the new file.
  fs::create_directories(UserFile("6", 0).string() + ".tmp");
  SaveUserAndWait();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "File creation failed"));
  EXPECT_FALSE(P::isSavingUserData());
  EXPECT_FALSE(fs::exists(UserFile("6", 0)));

  fs::remove_all(UserFile("6", 0).string() + ".tmp");
  SaveUserAndWait();  // the unsaved change is still marked
  EXPECT_EQ(ReadText(UserFile("6", 0)), "{\"a\":1}");
}

TEST_F(PlayerPrefWrapperTest, ChangeUserWaitsForTheRunningSave) {
  StartUser("A1");
  P::SaveInt("a", 1);
  P::SaveUserData();
  int changed = 0;
  P::OnUserChanged().Subscribe([&] { ++changed; });
  P::ChangeUser("B2");
  EXPECT_FALSE(P::IsCurrentUserOk());
  EXPECT_EQ(P::GetInt("a", 0), 0);
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(P::CurrentUserId(), "B2");
  EXPECT_EQ(P::GetInt("a", 0), 0);
  EXPECT_EQ(ReadText(UserFile("A1", 0)), "{\"a\":1}");

  P::ChangeUser("A1");
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(P::GetInt("a", 0), 1);
}

// A switch asked for during a running save is always made once the saves
// are done, even when the save asked for meanwhile finds nothing to write;
// what was set before it is the user left's and is written first, what is set
// after it goes to the new user.
TEST_F(PlayerPrefWrapperTest, ASwitchBehindARunningSaveCompletesAndLaterValuesAreTheNewUsers) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
    std::function<void()> beforeTheSwitch;
  } cases[] = {
      {"a follow-up save with nothing to write", "A", "B",
       [] {
         EXPECT_FALSE(P::DeleteUserKeyIfPresent("never there"));
         P::SaveUserData();
       }},
      {"a change and no save asked", "B", "C", [] { P::SaveInt("before", 2); }},
  };
  StartUser("A");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(P::CurrentUserId(), c.from);
    int changed = 0;
    auto token = P::OnUserChanged().Subscribe([&] { ++changed; });
    const std::string left = std::string("left_") + c.to, next = std::string("next_") + c.to;
    P::SaveInt(left, 1);
    P::SaveUserData();
    ASSERT_TRUE(P::isSavingUserData());
    c.beforeTheSwitch();
    P::ChangeUser(c.to);
    P::SaveInt(next, 3);
    EXPECT_FALSE(P::DeleteUserKeyIfPresent(left));
    ASSERT_TRUE(Pump([&] { return P::CurrentUserId() == c.to && P::AreCurrentUserDataReady(); }));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(P::GetInt(next, 0), 3);
    SaveUserAndWait();
    EXPECT_EQ(OnDisk(UserFile(c.to, 0), next), 3);
    EXPECT_EQ(OnDisk(UserFile(c.from, 0), next), std::nullopt);
    EXPECT_EQ(OnDisk(UserFile(c.from, 0), left), 1);
    P::OnUserChanged().Unsubscribe(token);
  }
  EXPECT_EQ(OnDisk(UserFile("B", 0), "before"), 2);
}

TEST_F(PlayerPrefWrapperTest, UserIdsCannotLeaveTheUserFolder) {
  EXPECT_EQ(P::UserPathComponent("12345"), "12345");
  EXPECT_EQ(P::UserPathComponent(".."), "%2E%2E");
  EXPECT_EQ(P::UserPathComponent("."), "%2E");
  EXPECT_EQ(P::UserPathComponent("a/../b\\c"), "a%2F..%2Fb%5Cc");
  EXPECT_EQ(P::UserPathComponent("100%"), "100%25");
  EXPECT_EQ(P::UserPathComponent(""), "%");

  StartUser("../../escape");
  P::SaveInt("a", 1);
  SaveUserAndWait();
  const std::string folder = "..%2F..%2Fescape";
  EXPECT_EQ(ReadText(UserFile(folder, 0)), "{\"a\":1}");
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "escape"));
  EXPECT_FALSE(fs::exists(Root() / "escape"));
}

TEST_F(PlayerPrefWrapperTest, QueueStepRunsOneSlowTaskAndLeavesTheRestInOrder) {
  std::vector<int> ran;
  P::ScheduleTask([&] {
    ran.push_back(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // past the first whole millisecond
  });
  P::ScheduleTask([&] { ran.push_back(1); });
  P::ScheduleTask([&] { ran.push_back(2); });
  P::OnUpdate();
  EXPECT_EQ(ran, std::vector<int>{0});
  EXPECT_EQ(P::remainingItemsCount(), 2);
  P::OnUpdate();
  P::OnUpdate();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  P::OnUpdate();  // an empty queue runs nothing
  EXPECT_EQ(P::remainingItemsCount(), 0);
}

TEST_F(PlayerPrefWrapperTest, BeforeInitializeNothingChanges) {
  P::SaveSharedInt("a", 1);
  P::SaveInt("b", 1);
  EXPECT_EQ(P::GetSharedInt("a", 7), 7);
  EXPECT_EQ(P::GetInt("b", 7), 7);
  EXPECT_TRUE(P::DeleteSharedKeyIfPresent("a"));
  EXPECT_FALSE(P::IsInitialized());
  StartShared();
  EXPECT_EQ(P::GetSharedInt("a", 7), 7);
}

TEST_F(PlayerPrefWrapperTest, AFailedReplaceKeepsTheChangesForTheNextSave) {
  StartUser("6");
  P::SaveInt("a", 1);
  P::SaveSharedInt("s", 1);
  SaveUserAndWait();
  SaveSharedAndWait();
  const fs::path userFile = UserFile("6", 0);
  const fs::path sharedFile = SharedFile();

  struct Blocker {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  std::vector<Blocker> blockers = {
      // Works for root too: the temporary file cannot be created.
      {"temporary names taken by folders",
       [&] {
         fs::create_directories(userFile.string() + ".tmp");
         fs::create_directories(sharedFile.string() + ".tmp");
       },
       [&] {
         fs::remove_all(userFile.string() + ".tmp");
         fs::remove_all(sharedFile.string() + ".tmp");
       }},
  };
  if (::geteuid() != 0) {  // root writes into read-only folders
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    blockers.push_back({"read-only folders",
                        [&] {
                          fs::permissions(userFile.parent_path(), readOnly);
                          fs::permissions(sharedFile.parent_path(), readOnly);
                        },
                        [&] {
                          fs::permissions(userFile.parent_path(), fs::perms::owner_all);
                          fs::permissions(sharedFile.parent_path(), fs::perms::owner_all);
                        }});
  }
  int value = 1;
  for (const Blocker& blocker : blockers) {
    SCOPED_TRACE(blocker.name);
    ++value;
    log().Clear();
    P::SaveInt("a", value);
    P::SaveSharedInt("s", value);
    blocker.block();
    SaveUserAndWait();
    SaveSharedAndWait();
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "Error when saving file: "), 2u);
    EXPECT_EQ(ReadText(userFile), "{\"a\":" + std::to_string(value - 1) + "}");
    EXPECT_EQ(ReadText(sharedFile), "{\"s\":" + std::to_string(value - 1) + "}");
    blocker.unblock();
    // No new change: the failed one is still marked and written now.
    SaveUserAndWait();
    SaveSharedAndWait();
    EXPECT_EQ(ReadText(userFile), "{\"a\":" + std::to_string(value) + "}");
    EXPECT_EQ(ReadText(sharedFile), "{\"s\":" + std::to_string(value) + "}");
  }

  // The quit save writes what a failed save left behind.
  P::SaveInt("a", 100);
  blockers.front().block();
  SaveUserAndWait();
  blockers.front().unblock();
  QuitAndRestart();
  StartUser("6");
  EXPECT_EQ(P::GetInt("a", 0), 100);
}

TEST_F(PlayerPrefWrapperTest, ReadTakesTheFileThenACompleteTemporaryThenTheBackup) {
  struct Case {
    const char* name;
    std::optional<std::string> main, temporary, backup;
    int32_t expected;
    uint64_t mainGrownTo = 0;  // zeros appended to the main file up to this size
  };
  const std::string deep = "{\"a\":1,\"b\":" + std::string(100000, '[') + "}";
  const std::vector<Case> cases = {
      {"sound file wins", "{\"a\":1}", "{\"a\":2}", "{\"a\":3}", 1},
      {"save cut before its rename", std::nullopt, "{\"a\":2}", "{\"a\":3}", 2},
      {"temporary cut short", std::nullopt, "{\"a\":2", "{\"a\":3}", 3},
      {"damaged file", "\x01garbage", std::nullopt, "{\"a\":3}", 3},
      {"nothing readable", "{\"a\":", "[1]", std::nullopt, -1},
      {"nested past the reader's bound", deep, std::nullopt, "{\"a\":3}", 3},
      {"larger than a preference file can be", "{\"a\":1}", std::nullopt, "{\"a\":3}", 3,
       P::maxFileBytes + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fs::remove_all(Root());
    const fs::path file = UserFile("R", 0);
    if (c.main) WriteText(file, *c.main);
    if (c.mainGrownTo > 0) fs::resize_file(file, c.mainGrownTo);  // sparse: no disk is used
    if (c.temporary) WriteText(file.string() + ".tmp", *c.temporary);
    if (c.backup) WriteText(file.string() + ".bak", *c.backup);
    StartUser("R");
    EXPECT_EQ(P::GetInt("a", -1), c.expected);
  }
}

TEST_F(PlayerPrefWrapperTest, AnEmptiedTableIsWrittenOverTheCopiesItWasReadFrom) {
  // A save cut short by an older build left no main files, only copies.
  WriteText(UserFile("E", 0).string() + ".bak", "{\"a\":1}");
  WriteText(SharedFile().string() + ".tmp", "{\"s\":1}");
  StartUser("E");
  ASSERT_EQ(P::GetInt("a", 0), 1);
  ASSERT_EQ(P::GetSharedInt("s", 0), 1);
  EXPECT_TRUE(P::DeleteUserKeyIfPresent("a"));
  EXPECT_TRUE(P::DeleteSharedKeyIfPresent("s"));
  // A table that never reached disk and was emptied again writes nothing.
  P::SaveInt("b", 1);
  P::SaveInt("c", 1);
  P::SaveInt("d", 1);
  P::SaveInt("e", 1);
  P::SaveInt("f", 1);  // the first table into file 1
  EXPECT_TRUE(P::DeleteUserKeyIfPresent("f"));
  SaveUserAndWait();
  SaveSharedAndWait();
  EXPECT_EQ(ReadText(SharedFile()), "{}");
  EXPECT_FALSE(fs::exists(UserFile("E", 1)));

  QuitAndRestart();
  StartUser("E");
  EXPECT_EQ(P::GetInt("a", -1), -1);
  EXPECT_EQ(P::GetSharedInt("s", -1), -1);
  EXPECT_EQ(P::GetInt("b", -1), 1);
}

TEST_F(PlayerPrefWrapperTest, AUserDeleteDuringTheLoadWaitsForTheFiles) {
  WriteText(UserFile("L", 0), "{\"a\":1}");
  WriteText(UserFile("L", 3), "{\"gone\":1}");
  StartShared();
  P::InitializeUser("L");
  // The files are read but not yet delivered: the delete waits for them.
  EXPECT_FALSE(P::DeleteUserKeyIfPresent("gone"));
  P::SaveUserData();  // asked before the load: runs after it
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady() && !P::isSavingUserData() && P::QueueCount() == 0; }));
  EXPECT_EQ(P::GetInt("gone", -1), -1);
  EXPECT_EQ(P::GetInt("a", -1), 1);
  EXPECT_EQ(ReadText(UserFile("L", 3)), "{}");
}

}  // namespace
