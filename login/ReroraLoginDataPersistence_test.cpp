#include "login/ReroraLoginDataPersistence.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "testing/LoginTestSupport.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

namespace fs = std::filesystem;
using Quillon::RYLoginFlow::IdSource;
using ReroraRyLoginFlow::ReroraLoginDataPersistence;
using P = RYPlayerPref::PlayerPrefWrapper;

struct ReadyListener : Quillon::RYLoginFlow::Persistence::LoginDataPersistenceListener {
  int32_t calls = 0;
  void OnPersistenceDataReady() override { ++calls; }
};

class ReroraLoginDataPersistenceTest : public PreferenceStoreFixture {
 protected:
  fs::path ProtectedFolder() const { return fs::path(persistentPath()) / ReroraLoginDataPersistence::protectedFolderName; }
  std::unique_ptr<ReroraLoginDataPersistence> Fresh() {
    auto p = std::make_unique<ReroraLoginDataPersistence>();
    p->Initialize();
    return p;
  }
  // Both stores write on threads of their own: a file read before they end
  // may still hold what an earlier save wrote.
  void WaitForSaves() {
    ASSERT_TRUE(Pump([] { return !P::isSavingSharedData(); }));
    ASSERT_TRUE(engine::PlayerPrefs::Flush());
  }
  bool InPlainFiles(const std::string& text) {
    return login_test::InFilesOutsideProtectedStore(persistentPath(), text);
  }
};

TEST_F(ReroraLoginDataPersistenceTest, GuestSessionIsStoredWithTheTokenOnlyInTheProtectedStore) {
  StartShared();
  auto persistence = Fresh();
  ASSERT_TRUE(persistence->IsInitialized());
  persistence->SaveSessionData(IdSource::Guest, "guest-secret-1", "alt-secret-1");
  engine::PlayerPrefs::Save();
  WaitForSaves();

  EXPECT_EQ(P::GetSharedString(ReroraLoginDataPersistence::realmID, ""), "Guest");
  platform::ProtectedStore store(ProtectedFolder());
  EXPECT_EQ(store.Get(ReroraLoginDataPersistence::tokenGuestID).value_or(""), "guest-secret-1");
  EXPECT_EQ(store.Get(ReroraLoginDataPersistence::backupGuestToken).value_or(""), "guest-secret-1");
  EXPECT_FALSE(InPlainFiles("guest-secret-1"));
  EXPECT_FALSE(InPlainFiles("alt-secret-1"));
  for (const LogEntry& entry : log().entries()) EXPECT_EQ(entry.message.find("secret"), std::string::npos);

  auto again = Fresh();
  EXPECT_EQ(again->Data().LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(again->Data().GuestToken, "guest-secret-1");
  EXPECT_EQ(again->Data().AlternateToken, "alt-secret-1");
}

TEST_F(ReroraLoginDataPersistenceTest, StoredRealmIsReadAsItsIdentitySource) {
  struct Case {
    std::string realm;
    bool guestToken;
    IdSource expected;
  };
  const Case cases[] = {
      {"Guest", true, IdSource::Guest},       {"guest", true, IdSource::Guest},
      {"Guest", false, IdSource::None},       {"Facebook", false, IdSource::Facebook},
      {"apple", false, IdSource::Apple},      {"Quillon", true, IdSource::None},
      {"NoSuchRealm", true, IdSource::None},  {"", true, IdSource::None},
  };
  StartShared();
  platform::ProtectedStore store(ProtectedFolder());
  for (const Case& c : cases) {
    P::SaveSharedString(ReroraLoginDataPersistence::realmID, c.realm);
    if (c.guestToken) store.Set(ReroraLoginDataPersistence::tokenGuestID, "g");
    else store.Remove(ReroraLoginDataPersistence::tokenGuestID);
    EXPECT_EQ(Fresh()->Data().LastUsedIdSource, c.expected) << c.realm << " " << c.guestToken;
  }
}

TEST_F(ReroraLoginDataPersistenceTest, PlainTokensOfOlderInstallsMoveIntoTheProtectedStore) {
  StartShared();
  P::SaveSharedString(ReroraLoginDataPersistence::realmID, "Guest");
  P::SaveSharedString(ReroraLoginDataPersistence::tokenGuestID, "old-plain");
  engine::PlayerPrefs::SetString(ReroraLoginDataPersistence::alternateTokenID, "old-alt");
  auto persistence = Fresh();
  EXPECT_EQ(persistence->Data().LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(persistence->Data().GuestToken, "old-plain");
  EXPECT_EQ(persistence->Data().AlternateToken, "old-alt");
  EXPECT_EQ(P::GetSharedString(ReroraLoginDataPersistence::tokenGuestID, ""), "");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReroraLoginDataPersistence::alternateTokenID));
  platform::ProtectedStore store(ProtectedFolder());
  EXPECT_EQ(store.Get(ReroraLoginDataPersistence::tokenGuestID).value_or(""), "old-plain");
}

TEST_F(ReroraLoginDataPersistenceTest, APlainTokenKeptInBothPlainStoresLeavesNoPlainCopy) {
  StartShared();
  P::SaveSharedString(ReroraLoginDataPersistence::realmID, "Guest");
  P::SaveSharedString(ReroraLoginDataPersistence::tokenGuestID, "both-plain");
  engine::PlayerPrefs::SetString(ReroraLoginDataPersistence::tokenGuestID, "both-plain");
  engine::PlayerPrefs::Save();
  auto persistence = Fresh();
  EXPECT_EQ(persistence->Data().GuestToken, "both-plain");
  WaitForSaves();
  EXPECT_EQ(P::GetSharedString(ReroraLoginDataPersistence::tokenGuestID, ""), "");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ReroraLoginDataPersistence::tokenGuestID));
  EXPECT_FALSE(InPlainFiles("both-plain"));
  platform::ProtectedStore store(ProtectedFolder());
  EXPECT_EQ(store.Get(ReroraLoginDataPersistence::tokenGuestID).value_or(""), "both-plain");
}

TEST_F(ReroraLoginDataPersistenceTest, OldTokenMovesByRealm) {
  StartShared();
  platform::ProtectedStore store(ProtectedFolder());
  // Every realm but Guest is treated like Facebook.
  P::SaveSharedString(ReroraLoginDataPersistence::realmID, "Apple");
  store.Set(ReroraLoginDataPersistence::oldTokenID, "legacy");
  Fresh();
  EXPECT_EQ(store.Get(ReroraLoginDataPersistence::tokenFBID).value_or(""), "legacy");
  EXPECT_EQ(store.Get(ReroraLoginDataPersistence::backupFBToken).value_or(""), "legacy");
  EXPECT_FALSE(store.Get(ReroraLoginDataPersistence::oldTokenID));

  P::SaveSharedString(ReroraLoginDataPersistence::realmID, "Guest");
  store.Set(ReroraLoginDataPersistence::oldTokenID, "legacy-guest");
  EXPECT_EQ(Fresh()->Data().GuestToken, "legacy-guest");
}

TEST_F(ReroraLoginDataPersistenceTest, BackupsKeepAGuestWhoseSharedFileWasLost) {
  StartShared();
  auto persistence = Fresh();
  persistence->ForceSaveGuestRealm();
  persistence->SaveSessionData(IdSource::Guest, "guest-token");
  platform::ProtectedStore store(ProtectedFolder());
  P::DeleteSharedKeyIfPresent(ReroraLoginDataPersistence::realmID);
  store.Remove(ReroraLoginDataPersistence::tokenGuestID);
  auto again = Fresh();
  EXPECT_EQ(again->Data().LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(again->Data().GuestToken, "guest-token");
}

TEST_F(ReroraLoginDataPersistenceTest, ForgettingFollowsTheEvent) {
  StartShared();
  platform::ProtectedStore store(ProtectedFolder());
  auto persistence = Fresh();
  persistence->SaveSessionData(IdSource::Guest, "g", "a");
  store.Set(ReroraLoginDataPersistence::tokenFBID, "f");

  persistence->OnIncorrectLogin(false);  // keeps the guest account
  EXPECT_EQ(persistence->Data().GuestToken, "g");
  EXPECT_EQ(persistence->Data().LastUsedIdSource, IdSource::None);
  EXPECT_FALSE(store.Get(ReroraLoginDataPersistence::tokenFBID));
  EXPECT_FALSE(store.Get(ReroraLoginDataPersistence::alternateTokenID));
  EXPECT_EQ(Fresh()->Data().GuestToken, "g");

  persistence->SaveSessionData(IdSource::Guest, "g");
  persistence->OnHostChanged();
  auto after = Fresh();
  EXPECT_EQ(after->Data().LastUsedIdSource, IdSource::None);
  EXPECT_EQ(after->Data().GuestToken, "");
  EXPECT_FALSE(store.Get(ReroraLoginDataPersistence::backupGuestToken));
}

TEST_F(ReroraLoginDataPersistenceTest, InitializeWaitsForTheSharedStore) {
  ReroraLoginDataPersistence persistence;
  ReadyListener listener;
  persistence.Register(&listener);
  persistence.Register(&listener);
  persistence.Initialize();
  EXPECT_FALSE(persistence.IsInitialized());
  StartShared();
  ASSERT_TRUE(Pump([&] { return persistence.IsInitialized(); }));
  EXPECT_EQ(listener.calls, 1);
}

TEST_F(ReroraLoginDataPersistenceTest, ADamagedProtectedEntryReadsAsNoCredentials) {
  StartShared();
  auto persistence = Fresh();
  persistence->SaveSessionData(IdSource::Guest, "g");
  for (const auto& entry : fs::directory_iterator(ProtectedFolder())) {
    if (entry.path().filename() == "store.key") continue;
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "garbage";
  }
  auto again = Fresh();
  EXPECT_EQ(again->Data().LastUsedIdSource, IdSource::None);
  EXPECT_EQ(again->Data().GuestToken, "");
}

}  // namespace
