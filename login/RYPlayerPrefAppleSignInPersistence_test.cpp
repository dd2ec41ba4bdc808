/*
 * Tests the Apple sign-in persistence against a real protected store and the shared preferences in
 * the fixture's folder. The cases cover a round trip through a second instance, the move of a
 * plain record into the protected store, and records that do not read. Besides the returned values
 * they check what is left behind: the files on disk, the plain key and the log.
 */
#include "login/RYPlayerPrefAppleSignInPersistence.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "testing/LoginTestSupport.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "platform/Base64.h"

namespace {

using Quillon::AppleSignInFlowWrapper::Data::AppleCredentials;
using Quillon::AppleSignInFlowWrapper::Data::Bytes;
using Quillon::AppleSignInFlowWrapper::Persistence::RYPlayerPrefAppleSignInPersistence;
using RYPlayerPref::PlayerPrefWrapper;

// Distinctive enough to be searched for in the files on disk.
constexpr const char* kRefresh = "refresh-secret-7f3a";

class AppleSignInPersistenceTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
  }
  // Built from the same parts as the folder of the default constructor.
  std::filesystem::path ProtectedFolder() const {
    return std::filesystem::path(persistentPath()) / ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName;
  }
  // Waits for the store's writer so that the files on disk are final.
  void Flush() {
    PlayerPrefWrapper::SaveSharedData();
    // Saving goes on after the call returns, so both the saving flag and the queue have to come to
    // rest. A failed ASSERT here leaves only this helper; the test is marked as failed but its
    // body runs on.
    ASSERT_TRUE(Pump([] { return !PlayerPrefWrapper::isSavingSharedData() && PlayerPrefWrapper::QueueCount() == 0; }));
  }
  static AppleCredentials Credentials(const std::string& userId) {
    AppleCredentials c = AppleCredentials::NullCredentials();
    c.UserId = userId;
    c.FirstName = "Ana";
    c.IdentityToken = Bytes{'i', 'd', '-', 't', 'o', 'k'};
    c.AuthorizationCode = Bytes{'a', 'u', 't', 'h', '-', 'c'};
    c.RefreshToken = Quillon::AppleSignInFlowWrapper::Data::StringToBytes(kRefresh);
    return c;
  }
};

TEST_F(AppleSignInPersistenceTest, RecordsLiveOnlyInTheProtectedStoreAndReadBackPerUser) {
  RYPlayerPrefAppleSignInPersistence store(ProtectedFolder());
  EXPECT_EQ(store.LoadCredentials("never.saved"), AppleCredentials::NullCredentials());
  EXPECT_EQ(store.LoadCurrentUserId(), "");
  store.SaveCredentials(Credentials("u1"));
  store.SaveCurrentUserId("u1");
  Flush();

  // A new instance on the same folder has to read what was stored, not anything the first one
  // holds in memory.
  RYPlayerPrefAppleSignInPersistence later(ProtectedFolder());
  EXPECT_EQ(later.LoadCurrentUserId(), "u1");
  EXPECT_EQ(later.LoadCredentials("u1"), Credentials("u1"));
  // The token is looked for both as it stands and in Base64, since an encoded copy in a plain file
  // would expose it just as well. The key prefix is looked for too, so not even an empty record
  // may remain outside.
  const std::string base64 = platform::Base64::Encode(std::string_view(kRefresh));
  EXPECT_FALSE(login_test::InFilesOutsideProtectedStore(persistentPath(), kRefresh));
  EXPECT_FALSE(login_test::InFilesOutsideProtectedStore(persistentPath(), base64));
  EXPECT_FALSE(login_test::InFilesOutsideProtectedStore(persistentPath(), "ppk_asi_cdls_"));

  later.ClearCurrentUserId();
  EXPECT_EQ(later.LoadCurrentUserId(), "");
  EXPECT_TRUE(later.LoadCredentials("u1").AreValid()) << "sign-out keeps the record";
}

TEST_F(AppleSignInPersistenceTest, PlainRecordOfAnOlderInstallIsReadAndMovedIntoTheProtectedStore) {
  PlayerPrefWrapper::SaveSharedString("ppk_asi_cdls_u1",
                                      R"({"first_name":"Ana","identity_token":"aWQ=","authorization_code":"Yw=="})");
  RYPlayerPrefAppleSignInPersistence store(ProtectedFolder());
  const AppleCredentials loaded = store.LoadCredentials("u1");
  EXPECT_TRUE(loaded.AreValid());
  EXPECT_EQ(loaded.FirstName, "Ana");
  // With the plain copy gone, the second load below can only be served by the protected store.
  EXPECT_EQ(PlayerPrefWrapper::GetSharedString("ppk_asi_cdls_u1", ""), "");
  EXPECT_EQ(store.LoadCredentials("u1"), loaded);
}

TEST_F(AppleSignInPersistenceTest, UnreadableRecordIsLoggedWithoutItsContentsAndReadsAsNone) {
  RYPlayerPrefAppleSignInPersistence store(ProtectedFolder());
  // A second handle on the same folder plants broken records directly, which SaveCredentials would
  // not produce.
  platform::ProtectedStore raw(ProtectedFolder());
  struct Case {
    const char* name;
    std::string record;
    bool logged;
  };
  // The first two are objects with a field that fails to convert, which is logged. The third is an
  // array and is turned away before the conversion, so no such entry is expected.
  const Case cases[] = {
      {"wrong type", R"({"first_name":12,"identity_token":"c2VjcmV0LXRvaw=="})", true},
      {"bad Base64", R"({"identity_token":"secret-tok%%"})", true},
      {"no object", R"(["secret-tok"])", false},
  };
  for (const auto& [name, record, logged] : cases) {
    SCOPED_TRACE(name);
    // Cleared for each case, so the count below does not include entries of the case before.
    log().Clear();
    raw.Set("ppk_asi_cdls_u1", record);
    EXPECT_EQ(store.LoadCredentials("u1"), AppleCredentials::NullCredentials());
    for (const auto& entry : log().entries()) {
      EXPECT_EQ(entry.message.find("secret-tok"), std::string::npos) << entry.message;
      EXPECT_EQ(entry.message.find("c2VjcmV0"), std::string::npos) << entry.message;
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "does not read"), logged ? 1u : 0u);
    EXPECT_TRUE(raw.Get("ppk_asi_cdls_u1").has_value()) << "the stored record is kept";
  }
}

}  // namespace
