/*
 * Runs the preferences handler against a real store and checks what it copies from the legacy
 * store, what it marks as copied, and how its accessors read and write. A test seeds the legacy or
 * shared store and binds the hooks first, then calls StartHandler, because the copy can begin
 * while that helper pumps frames. It then pumps until a save completes and reads the results back
 * through P and Legacy. Store state is static, so tests that need a second start call Restart in
 * between, with P::OnDestroy before it when the first run is meant to end in order.
 */
#include "persistence/UserPlayerPrefsHandler.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;
using Legacy = engine::PlayerPrefs;

// The protected store is stood in for by a map, so a test can see which values were handed over
// and can make the hand-over fail.
class UserPlayerPrefsHandlerTest : public PreferenceStoreFixture {
 protected:
  // Starts the store and the handler together, so the handler wakes before the shared load.
  UserPlayerPrefsHandler* StartHandler() {
    P::Initialize();
    UserPlayerPrefsHandler* handler = CreateObject("Keys")->AddComponent<UserPlayerPrefsHandler>();
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // A load that never finishes is recorded as a failure, and the test still goes on with the
    // handler.
    EXPECT_TRUE(Pump([] { return P::IsInitialized(); }));
    return handler;
  }
  // The hook reads refuseSecrets at each call, so the flag takes effect even when set after
  // binding. emplace keeps the first value of a key: a repeated hand-over is accepted but leaves
  // the map unchanged.
  void BindSecrets() {
    UserPlayerPrefsHandler::hooks().keepSecret = [this](const std::string& key, const std::string& value) {
      if (refuseSecrets) return false;
      secrets.emplace(key, value);
      return true;
    };
  }
  // Counts only saves that complete after the call, so call it while a save is running or about to
  // start; one that ended earlier is not seen. Waiting for both saving flags to clear as well
  // means the shared file has settled too. True says that a save completed, not that it was
  // written.
  bool WaitForUserSave() {
    int saved = 0;
    auto token = P::OnUserDataSaved().Subscribe([&] { ++saved; });
    const bool done = Pump([&] { return saved > 0 && !P::isSavingUserData() && !P::isSavingSharedData(); });
    // The callback holds a reference to the local counter, so it must be gone before this function
    // returns.
    P::OnUserDataSaved().Unsubscribe(token);
    return done;
  }
  // A legacy install: user u1 and the values the copy must carry, or leave.
  static void WriteLegacyUser() {
    Legacy::SetString("last_user_id", "u1");
    // The user store drops the id from these keys, but not always the underscore beside it:
    // u1_ls_id becomes ls_id, u1_first_play becomes _first_play, and user_data_u1_slv becomes
    // user_data__slv.
    Legacy::SetInt("u1_ls_id", 7);
    Legacy::SetString("u1_first_play", "x");
    // One flag is -1 and the other 0, to tell a value that counts as missing from a real zero that
    // must be carried over.
    Legacy::SetInt("SoundsEnabled", -1);
    Legacy::SetInt("MusicsEnabled", 0);
    Legacy::SetString("realm_id", "Guest");
    Legacy::SetString("token_guest_id", "guest-secret");
    Legacy::SetString("token_fb_id", "fb-secret");
    Legacy::SetInt("u1_A7LCmpl", 3);
    Legacy::SetInt("runtime_config_initialized", 1);
    Legacy::SetString("ppidscsv", "p1,p2");
    Legacy::SetString("pa_p2_at_", "t2");
    Legacy::SetInt("user_data_u1_slv", 12);
    Legacy::SetInt("ppk_adsnotrelevant_u1", 1);
    Legacy::SetInt("rate_victories_counters1.2.3", 4);
    Legacy::Save();
  }

  // The temporary file the store writes user file `i` of the folder's user through.
  static std::string TempName(const std::filesystem::path& folder, int32_t i) {
    // The user id is the last part of the path, so the folder must not end in a separator. For a
    // folder legacy1 and i = 0 the name is pp_legacy1_0.json.tmp.
    const std::string user = folder.filename().string();
    return "pp_" + user + "_" + std::to_string(i) + ".json.tmp";
  }

  // Values the hook accepted, by legacy key; refused ones are not recorded.
  std::map<std::string, std::string> secrets;
  bool refuseSecrets = false;
};

TEST_F(UserPlayerPrefsHandlerTest, LegacyUserIsCopiedAndMarkedAfterTheFirstUserSave) {
  // The version text ends the key rate_victories_counters1.2.3 that WriteLegacyUser stores, so it
  // is set before the handler starts.
  engine::Application::SetVersion("1.2.3");
  WriteLegacyUser();
  BindSecrets();
  // A filled optional means the ids are known from the start, so the copy can finish with the
  // first save. The id A7 names the key A7LCmpl.
  UserPlayerPrefsHandler::hooks().achievementIds = [] { return std::optional<std::vector<std::string>>({"A7"}); };
  StartHandler();

  EXPECT_EQ(P::CurrentUserId(), "u1");
  // The mark is a 0 under this key. Reading with the default 1 gives 1 until that 0 has been
  // stored.
  EXPECT_EQ(P::GetSharedInt("u1_copy_data", 1), 1) << "marked before any user save completed";
  ASSERT_TRUE(WaitForUserSave());
  EXPECT_EQ(P::GetInt("ls_id", 0), 7);
  EXPECT_EQ(P::GetString("_first_play", ""), "x");
  EXPECT_EQ(P::GetInt("A7LCmpl", 0), 3);
  EXPECT_EQ(P::GetString("pa_p2_at_", ""), "t2");
  EXPECT_EQ(P::GetInt("user_data__slv", 0), 12);
  EXPECT_EQ(P::GetInt("ppk_adsnotrelevant_", 0), 1);
  EXPECT_EQ(P::GetInt("rate_victories_counters1.2.3", 0), 4);
  EXPECT_EQ(P::GetSharedInt("MusicsEnabled", 5), 0);
  EXPECT_EQ(P::GetSharedInt("SoundsEnabled", 5), 5) << "-1 reads as missing and is not copied";
  // The shared key is one letter shorter than the legacy runtime_config_initialized; the copy
  // renames it.
  EXPECT_EQ(P::GetSharedInt("runtime_config_initialize", 0), 1);
  EXPECT_EQ(P::GetSharedString("realm_id", ""), "Guest");
  EXPECT_EQ(P::GetSharedInt("u1_copy_data", 1), 0);
  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 1);

  // Secrets went to the protected store only, and left the legacy one.
  EXPECT_EQ(secrets["token_guest_id"], "guest-secret");
  EXPECT_EQ(secrets["token_fb_id"], "fb-secret");
  EXPECT_EQ(P::GetSharedString("token_guest_id", ""), "");
  EXPECT_EQ(P::GetSharedString("token_fb_id", ""), "");
  EXPECT_FALSE(Legacy::HasKey("token_guest_id"));
  // The value must not leak into the log either, whatever the level of the entry.
  for (const auto& entry : log().entries()) EXPECT_EQ(entry.message.find("guest-secret"), std::string::npos);

  // The next start copies nothing, even when the legacy store changed.
  P::OnDestroy();
  Restart();
  // The legacy value now differs from the stored 7, so reading 7 at the end shows that no second
  // copy ran.
  Legacy::SetInt("u1_ls_id", 9);
  StartHandler();
  P::InitializeUser("u1");
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  EXPECT_EQ(P::GetInt("ls_id", 0), 7);
}

// The configuration's achievements are parsed after the shared store has
// loaded, and the player signs in later still: the keys they name are copied
// once known, and the copy is marked only after that.
TEST_F(UserPlayerPrefsHandlerTest, KeysNamedByTheConfigurationAndThePlayerAreCopiedOnceKnown) {
  WriteLegacyUser();
  // Stored after WriteLegacyUser has already saved, hence the second Save below.
  Legacy::SetInt("u1_se_sessions_won_cup", 6);
  Legacy::Save();
  BindSecrets();
  // Captured by reference, so flipping it later changes what the hook answers on its next call.
  bool configured = false;
  UserPlayerPrefsHandler::hooks().achievementIds = [&configured]() -> std::optional<std::vector<std::string>> {
    if (!configured) return std::nullopt;
    return std::vector<std::string>{"A7"};
  };
  StartHandler();
  ASSERT_TRUE(WaitForUserSave());
  // This save did reach the file, and still the copy is unmarked below: a written save is not
  // enough while the achievement ids are unknown.
  EXPECT_TRUE(P::LastUserSaveWritten());
  EXPECT_EQ(P::GetInt("ls_id", 0), 7);
  EXPECT_EQ(P::GetInt("_se_sessions_won_cup", 0), 6) << "before a sign-in the player is the legacy user";
  EXPECT_EQ(P::GetInt("A7LCmpl", 0), 0);
  // A few more frames give a premature mark the chance to show up.
  StepFrames(3);
  EXPECT_EQ(P::GetSharedInt("u1_copy_data", 1), 1) << "marked before the achievements were copied";
  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 0);

  configured = true;
  // Gives the handler a frame to notice the ids before the wait for the save that carries them.
  StepFrames(1);
  ASSERT_TRUE(WaitForUserSave());
  EXPECT_EQ(P::GetInt("A7LCmpl", 0), 3);
  EXPECT_EQ(P::GetSharedInt("u1_copy_data", 1), 0);
  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 1);
}

// An unmarked copy is simply run again at the next start. The legacy value goes from 7 to 8
// between the two runs, so the final 8 can only come from a second copy.
TEST_F(UserPlayerPrefsHandlerTest, AnEndBeforeTheUserSaveCompletesCopiesAgain) {
  WriteLegacyUser();
  BindSecrets();
  StartHandler();
  EXPECT_EQ(P::CurrentUserId(), "u1");
  Restart();  // no quit: the process ends before the user save completes

  EXPECT_EQ(Legacy::GetInt("u1_data_migrated_to_ppw", 0), 0);
  Legacy::SetInt("u1_ls_id", 8);
  BindSecrets();
  StartHandler();
  ASSERT_TRUE(WaitForUserSave());
  EXPECT_EQ(P::GetInt("ls_id", 0), 8);
  EXPECT_EQ(P::GetSharedInt("u1_copy_data", 1), 0);
}

// A user save that fails keeps the copy's values for the next save: the copy
// is marked only once a save begun after it has written the user's file.
TEST_F(UserPlayerPrefsHandlerTest, AFailedUserSaveLeavesTheCopyUnmarkedUntilASaveIsWritten) {
  namespace fs = std::filesystem;
  // One way to make the user's files unwritable, and the way to undo it.
  struct Blocker {
    const char* name;
    std::function<void(const fs::path& folder)> block, unblock;
  };
  // Every index below this count is blocked, whichever files a save uses.
  const int32_t files = P::maxFileCount;
  std::vector<Blocker> blockers = {
      // Works for root too: the temporary files cannot be created.
      {"temporary names taken by folders",
       [files](const fs::path& folder) {
         for (int32_t i = 0; i < files; ++i) fs::create_directories(folder / (TempName(folder, i)));
       },
       [files](const fs::path& folder) {
         for (int32_t i = 0; i < files; ++i) fs::remove_all(folder / (TempName(folder, i)));
       }},
  };
  if (::geteuid() != 0) {  // root writes into read-only folders
    blockers.push_back({"read-only folder",
                        [](const fs::path& folder) {
                          // The folder can still be listed and entered, but no file can be created
                          // in it.
                          fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                        },
                        [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_all); }});
  }
  int32_t n = 0;
  for (const Blocker& blocker : blockers) {
    SCOPED_TRACE(blocker.name);
    // Each round has its own user, legacy1 and then legacy2, so a mark left by one round cannot
    // satisfy the next.
    const std::string user = "legacy" + std::to_string(++n);
    Legacy::SetString("last_user_id", user);
    Legacy::SetInt(user + "_ls_id", 7);
    Legacy::Save();
    const fs::path folder = fs::path(persistentPath()) / "com.quillon.player-data" / "user_prefs" / user;
    // The folder must exist before it can be blocked, and be blocked before the handler starts and
    // the first save runs.
    fs::create_directories(folder);
    blocker.block(folder);

    StartHandler();
    // A failed save also raises the saved event, so this wait succeeds; LastUserSaveWritten tells
    // the outcome.
    ASSERT_TRUE(WaitForUserSave());
    EXPECT_FALSE(P::LastUserSaveWritten());
    EXPECT_EQ(P::GetSharedInt(user + "_copy_data", 1), 1);
    EXPECT_EQ(Legacy::GetInt(user + "_data_migrated_to_ppw", 0), 0);

    blocker.unblock(folder);
    // Asking for another save is enough: the copied 7 is still in memory, so no restart or second
    // copy is needed.
    P::SaveUserData();
    ASSERT_TRUE(WaitForUserSave());
    EXPECT_EQ(P::GetSharedInt(user + "_copy_data", 1), 0);
    EXPECT_EQ(Legacy::GetInt(user + "_data_migrated_to_ppw", 0), 1);
    EXPECT_EQ(P::GetInt("ls_id", 0), 7);
    P::OnDestroy();
    Restart();
  }
}

TEST_F(UserPlayerPrefsHandlerTest, RefusedOrMissingProtectedStoreLeavesTokensInTheLegacyStoreOnly) {
  WriteLegacyUser();
  refuseSecrets = true;
  BindSecrets();
  StartHandler();
  ASSERT_TRUE(WaitForUserSave());
  // A refused value stays where it was and is not put into the shared store instead. The logged
  // error names the key, not the value.
  EXPECT_EQ(Legacy::GetString("token_guest_id", ""), "guest-secret");
  EXPECT_EQ(P::GetSharedString("token_guest_id", ""), "");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "refused the legacy sign-in value token_guest_id"));
}

TEST_F(UserPlayerPrefsHandlerTest, FreshInstallCountsTheSessionAndCopiesNothing) {
  UserPlayerPrefsHandler* handler = StartHandler();
  // Without a stored count the first start ends at 2, as if 1 had been stored; the next test goes
  // from 3 to 4.
  EXPECT_EQ(P::GetSharedInt("sc", 0), 2);
  EXPECT_EQ(handler->GetSessionsCount(), 2);
  // With no legacy user there is nobody whose data could be opened.
  EXPECT_FALSE(P::IsUserDataInitialized());
}

TEST_F(UserPlayerPrefsHandlerTest, StoredSessionCountSurvivesAHandlerCreatedBeforeTheSharedLoad) {
  // Loads the shared store without a handler, so that the seeded counts are not raised before the
  // restart.
  StartShared();
  P::SaveSharedInt("sc", 3);
  P::SaveSharedInt("lv", 41);
  P::SaveSharedInt("lccn", 6);
  P::OnDestroy();
  Restart();

  UserPlayerPrefsHandler* handler = StartHandler();
  EXPECT_EQ(handler->GetSessionsCount(), 4);
  EXPECT_EQ(P::GetSharedInt("sc", 0), 4);
  EXPECT_EQ(handler->GetLastVersionPlayed(), 41);
  EXPECT_EQ(handler->GetLastCareerChaptersNumber(), 6);
}

// The counts are read when the shared store loads; the level usually comes
// with the sign-in, later.
TEST_F(UserPlayerPrefsHandlerTest, BadgeLimitDependsOnTheProfileLevel) {
  // Levels 7 and 3 lie on either side of the limit, and each is set both before and after the
  // counts are read. The order must not change the answer.
  struct Case {
    int32_t level;
    bool levelAfterTheCounts;
    bool shown;
  };
  for (const Case& c : {Case{7, false, true}, Case{3, false, false}, Case{7, true, true}, Case{3, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.level << (c.levelAfterTheCounts ? " after" : " before"));
    StartShared();
    P::SaveSharedInt("sc", 3);
    P::OnDestroy();
    Restart();
    PlayerData* profile = CreateObject("Profile")->AddComponent<PlayerData>();
    if (!c.levelAfterTheCounts) profile->userData.SetLevel(c.level);
    UserPlayerPrefsHandler* handler = StartHandler();
    if (c.levelAfterTheCounts) profile->userData.SetLevel(c.level);
    EXPECT_EQ(handler->GetSessionsCount(), 4);
    EXPECT_EQ(handler->GuestFriendBadgeShown(), c.shown);
    handler->GuestFriendBadgeShown(true);
    // Passing true resets the session count in the handler and in the store. The default -1 below
    // tells a stored 0 from a missing key.
    EXPECT_EQ(handler->GetSessionsCount(), 0);
    EXPECT_EQ(P::GetSharedInt("sc", -1), 0);
    P::OnDestroy();
    Restart();
  }
}

TEST_F(UserPlayerPrefsHandlerTest, UserKeysReadAndWriteTheirOwnEntries) {
  UserPlayerPrefsHandler* handler = StartHandler();
  // No legacy user exists here, so the test opens one itself, and waits because the accessors
  // below work on that user's data.
  P::InitializeUser("7");
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));

  // These flags start out true, and their setters take no argument: they only switch the flag off.
  EXPECT_TRUE(handler->GetWorldChampionshipAutoOpenPopup());
  handler->SetWorldChampionshipAutoOpenPopup();
  EXPECT_FALSE(handler->GetWorldChampionshipAutoOpenPopup());
  EXPECT_TRUE(handler->GetSpecialEventAutoOpenPopup());
  handler->SetSpecialEventAutoOpenPopup();
  EXPECT_FALSE(handler->GetSpecialEventAutoOpenPopup());

  handler->SetWorldChampionshipSawFireworks(12);
  EXPECT_EQ(P::GetInt("12_wcsf", 0), 1);
  EXPECT_TRUE(handler->GetWorldChampionshipSawFireworks(12));
  EXPECT_FALSE(handler->GetWorldChampionshipSawFireworks(13));

  handler->SetLastTierId(2, 5);   // penalty kicks
  handler->SetLastTierId(1, 8);   // target race
  handler->SetLastTierId(3, 9);   // mini-game: the same key as every type but penalty kicks
  // Type 2 has lfkt to itself. The 8 of type 1 was overwritten by the 9 of type 3 under lsrt,
  // which is also why type 4, never written, reads 9.
  EXPECT_EQ(P::GetInt("lfkt", 0), 5);
  EXPECT_EQ(P::GetInt("lsrt", 0), 9);
  EXPECT_EQ(handler->GetLastTierId(2), 5);
  EXPECT_EQ(handler->GetLastTierId(4), 9);

  handler->SetIsInCustomize(true);
  EXPECT_TRUE(handler->GetIsInCustomize());
  handler->SetGiftPopupCounter(3);
  handler->SetGiftPopupLastCounterUpdateDate(1700);
  EXPECT_EQ(handler->GetGiftPopupCounter(), 3);
  EXPECT_EQ(handler->GetGiftPopupLastCounterUpdateDate(), 1700);
}

TEST_F(UserPlayerPrefsHandlerTest, NewItemsListIsKeptInTheUserStore) {
  UserPlayerPrefsHandler* handler = StartHandler();
  P::InitializeUser("7");
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  handler->AddNewItem(4);
  handler->AddNewItem(9);
  // Duplicates are kept, so the count is 3, not 2.
  handler->AddNewItem(4);
  EXPECT_EQ(handler->GetNewItemsCount(), 3);
  handler->RemoveNewItem(77);  // absent: still written and saved
  EXPECT_EQ(P::GetString("nit", ""), "4,9,4");
  EXPECT_TRUE(P::isSavingUserData());
  ASSERT_TRUE(WaitForUserSave());
  // Only the first match goes: 4,9,4 becomes 9,4.
  handler->RemoveNewItem(4);
  EXPECT_EQ(P::GetString("nit", ""), "9,4");
  handler->ReloadNewItemsList();
  EXPECT_EQ(handler->GetNewItemsList(), (std::vector<int32_t>{9, 4}));
  handler->FreeNewItemsList();
  ASSERT_TRUE(WaitForUserSave());
  // The default comes back, so the key was deleted and not merely set to an empty text.
  EXPECT_EQ(P::GetString("nit", "gone"), "gone");
  EXPECT_EQ(handler->GetNewItemsCount(), 0);
}

TEST_F(UserPlayerPrefsHandlerTest, SeenOfficialKitsSkipWhatIsNoNumberOrUnknown) {
  // Kits 1 and 2 can be new, 3 cannot, others are unknown.
  UserPlayerPrefsHandler::hooks().officialKitCanBeNew = [](int32_t id) -> std::optional<bool> {
    if (id == 1 || id == 2) return true;
    if (id == 3) return false;
    return std::nullopt;
  };
  UserPlayerPrefsHandler* handler = StartHandler();
  P::InitializeUser("7");
  // Of the four parts, 2 and 40 are read, x is skipped with a warning and the empty part is
  // skipped. 40 stays although the hook does not know it: reading does not ask the hook.
  P::SaveString("noki", std::string("2,x,,40"));
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));

  EXPECT_EQ(handler->ShownNewOfficialKitsIds(), (std::vector<int32_t>{2, 40}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "'x' is no number"));
  EXPECT_TRUE(handler->IsOfficialKitNew(1));
  EXPECT_FALSE(handler->IsOfficialKitNew(2)) << "already seen";
  EXPECT_FALSE(handler->IsOfficialKitNew(3)) << "cannot be new";
  EXPECT_FALSE(handler->IsOfficialKitNew(99)) << "unknown";

  // Starting from 2,40: -1 is dropped, 1 is added, 2 is already there, 3 is added because it is
  // known even though it cannot be new, 99 is unknown and the second 1 is a repeat. The result is
  // 2,40,1,3.
  const std::vector<int32_t> all = {-1, 1, 2, 3, 99, 1};
  handler->SetNewOfficialKitsIdsShown(&all);
  EXPECT_EQ(P::GetString("noki", ""), "2,40,1,3");
  // A null list changes nothing, as the final text shows.
  handler->SetNewOfficialKitsIdsShown(nullptr);
  // The single form records any id from 0 on that is not recorded yet.
  handler->SetNewOfficialKitsIdShown(-3);
  // Unlike the list form, this one does not need the hook to know the id: 5 is unknown to it and
  // is still recorded.
  handler->SetNewOfficialKitsIdShown(5);
  handler->SetNewOfficialKitsIdShown(5);
  EXPECT_EQ(P::GetString("noki", ""), "2,40,1,3,5");
}

}  // namespace
