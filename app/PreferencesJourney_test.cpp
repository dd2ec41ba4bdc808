// An older version's preferences, met by the shipped client at its first
// start: copied once into the preference store, tokens into the protected
// store only, the copy marked after the first completed user save.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "login/ReroraLoginDataPersistence.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "platform/ProtectedStore.h"
#include "testing/ClientFixture.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::ClientFixture;
using P = RYPlayerPref::PlayerPrefWrapper;
using Legacy = engine::PlayerPrefs;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PreferencesJourneyTest : public ClientFixture {
 protected:
  // The legacy store of an older install, read by the engine as it starts.
  void InstallLegacyStore() {
    fs::copy_file(fs::path(engine::Application::dataPath()) / "tests" / "legacy" / "PlayerPrefs.json",
                  fs::path(persistentPath()) / Legacy::kFileName, fs::copy_options::overwrite_existing);
    Restart();
  }
  fs::path UserFolder(const std::string& user) const {
    return fs::path(persistentPath()) / P::mainDirectoryName / P::userPrefDirectoryName / user;
  }
  std::string UserFiles(const std::string& user) const {
    std::string all;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(UserFolder(user), ec)) all += ReadText(entry.path());
    return all;
  }
  // Every plain file the client wrote, besides the protected store's.
  std::string PlainFiles() const {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(persistentPath())) {
      if (!entry.is_regular_file()) continue;
      if (entry.path().string().find(ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName) !=
          std::string::npos) {
        continue;
      }
      all += ReadText(entry.path());
    }
    return all;
  }
  static bool Copied() { return P::IsInitialized() && P::GetSharedInt("u1_copy_data", 1) == 0; }
};

TEST_F(PreferencesJourneyTest, ALegacyUserIsCopiedOnceAndItsTokenSignsIn) {
  InstallLegacyStore();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Copied() && SessionOpen(); }));

  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 1);
  const std::string u1 = UserFiles("u1");
  EXPECT_NE(u1.find("\"ls_id\":7"), std::string::npos) << u1;
  EXPECT_NE(u1.find("\"_first_play\":\"x\""), std::string::npos) << u1;
  EXPECT_NE(u1.find("\"LatestAchievements\":\"A7\""), std::string::npos) << u1;
  // Keys named by the configuration's achievements and by the signed-in
  // player: the copy runs before either is known.
  EXPECT_NE(u1.find("\"2LStp\":4"), std::string::npos) << u1;
  EXPECT_NE(u1.find("\"_se_sessions_won_cup\":6"), std::string::npos) << u1;
  // The legacy -1 is not copied (the audio manager may store its own default meanwhile).
  EXPECT_NE(P::GetSharedInt("SoundsEnabled", 5), -1);

  // The legacy guest token is the one the client signed in with, and it
  // lives only in the protected store.
  ASSERT_FALSE(CreateSessions().empty());
  EXPECT_EQ(CreateSessions().front().authentication_token(), "legacy-guest-token-u1");
  platform::ProtectedStore store(fs::path(persistentPath()) /
                                 ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName);
  EXPECT_EQ(store.Get("alternate_token_id").value_or(""), "legacy-alternate-token-u1");
  EXPECT_EQ(PlainFiles().find("legacy-guest-token-u1"), std::string::npos);
  EXPECT_EQ(PlainFiles().find("legacy-alternate-token-u1"), std::string::npos);
  for (const auto& entry : log().entries()) EXPECT_EQ(entry.message.find("legacy-guest-token"), std::string::npos);

  // The next run copies nothing.
  log().Clear();
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "copying the preferences of an older version"));
}

TEST_F(PreferencesJourneyTest, AnEndBeforeTheFirstUserSaveCopiesAgain) {
  InstallLegacyStore();
  ASSERT_TRUE(StartClient());
  // The copy runs in the frame the shared store loads; its user save needs later frames.
  ASSERT_TRUE(RunUntil([] { return P::CurrentUserId() == "u1"; }));
  EXPECT_FALSE(Copied());
  Restart();  // the process ends: no quit, no save

  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 0);
  log().Clear();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Copied(); }));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "copying the preferences of an older version for u1"));
  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 1);
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_NE(UserFiles("u1").find("\"ls_id\":7"), std::string::npos);
}

}  // namespace
