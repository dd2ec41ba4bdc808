// The game's club manager on its own: the settings it reads from the
// configuration's sheets, and the popup a role change shows.

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace corvell_club_manager_test {

// Replaces the three answers that would otherwise come from PlayerData and the test groups, so the
// tests depend on neither a loaded player nor a group.
class SettingsClubManager : public CorvellClubManager {
 public:
  std::string GetUserId() override { return "me"; }
  int32_t GetPlayerLevel() override { return 10; }
  bool ABTestEnabled() override { return true; }
};

// Records each popup as title, text and club name joined by slashes, so a test can compare a
// single string.
class CorvellClubManagerTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The hooks are static and outlive a single test, so they are emptied before the component is
    // created and could call one.
    CorvellClubManager::hooks() = {};
    clubs = CreateObject("Clubs")->AddComponent<SettingsClubManager>();
    CorvellClubManager::hooks().showPopup = [this](const CorvellClubManager::ClubPopup& p) {
      popups.push_back(p.title + "/" + p.text + "/" + p.clubName);
    };
  }
  void TearDown() override {
    // The showPopup hook captures this fixture; left bound, it would point at a destroyed object
    // once the test ends.
    CorvellClubManager::hooks() = {};
    SheetsFixture::TearDown();
  }

  SettingsClubManager* clubs = nullptr;
  std::vector<std::string> popups;
};

TEST_F(CorvellClubManagerTest, TheLastSettingsRowStandsAndAMissingSheetLeavesEverySettingAtZero) {
  Step(0.0);  // the configuration is the running instance once started
  ASSERT_EQ(ConfigurationManager::Instance(), manager);
  // Two rows: the second wins, a key it lacks takes the key's default, not the first row's value.
  Load(R"({"clubSettings": [
      {"unlockLevel": 3, "clubCreationCost": 500, "clubMaxNumOfHistoryMessages": 30, "clubChatPingWaitTime": 7},
      {"unlockLevel": 8, "clubMaxNumOfHistoryMessages": 80}]})");
  // Called directly, so the sheets just loaded are read at this point without waiting for an
  // event.
  clubs->OnConfigReady();
  const CorvellClubConfigurationData* read = clubs->GameConfiguration();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->UnlockLevel, 8);
  // The cost of 500 stood only in the first row. The second row lacks the key, so the key's
  // default of 0 applies.
  EXPECT_EQ(read->ClubCreationCost, 0);
  EXPECT_EQ(read->maxChatHistoryMessages, 80);
  EXPECT_EQ(read->clubChatPingWaitTime, 5);
  // Neither row names the threshold, so 168 is what a present settings sheet gives by default. The
  // second half expects 0 without the sheet.
  EXPECT_EQ(read->clubLeagueThreshold, 168);

  // No settings sheet at all: zero, off or empty, not the per-key defaults.
  Load(R"({"clubsLogos": [{"id": 1, "type": "Frame", "package": "clublogos_a"}]})");
  clubs->OnConfigReady();
  // Fetched again because OnConfigReady builds a new object, and the earlier pointer belongs to
  // the old one.
  read = clubs->GameConfiguration();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->UnlockLevel, 0);
  EXPECT_EQ(read->maxChatHistoryMessages, 0);
  EXPECT_EQ(read->clubChatPingWaitTime, 0);
  EXPECT_EQ(read->clubLeagueThreshold, 0);
  EXPECT_EQ(read->maximumClubNameLength, 0);
  EXPECT_FALSE(read->clubSearchDefaultTypeIsOpen);
  // The other sheets are still read.
  EXPECT_NE(read->FindLogoEntry(1, RYClubs::ClubLogoAssetType::Frame), nullptr);
}

TEST_F(CorvellClubManagerTest, ARoleChangeShowsThePopupOfItsDirectionAndAnUnknownRoleShowsNone) {
  using Role = RYClubs::MemberRole;
  RYClubs::ClubInfo club;
  club.Name = "Free Kickers";
  const struct {
    Role now, before;
    std::string popup;
  } cases[] = {
      {Role::Member, Role::ViceCaptain, "clubs_demoted_title/clubs_demoted_desc/Free Kickers"},
      {Role::Member, Role::Captain, "clubs_demoted_title/clubs_demoted_desc/Free Kickers"},
      {Role::ViceCaptain, Role::Member, "clubs_promoted_title/clubs_promoted_desc/Free Kickers"},
      {Role::ViceCaptain, Role::Captain, "clubs_demoted_title/clubs_demoted_desc_vice/Free Kickers"},
      {Role::Captain, Role::ViceCaptain, "clubs_promoted_title/clubs_promoted_captain_desc/Free Kickers"},
      {Role::Captain, Role::Member, "clubs_promoted_title/clubs_promoted_captain_desc/Free Kickers"},
      {static_cast<Role>(2), Role::Member, ""},
      {static_cast<Role>(9), Role::Captain, ""},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so a popup left from the previous one cannot satisfy this one.
    popups.clear();
    clubs->ShowRoleChangedPopup(c.now, c.before, club);
    // The whole list is compared, so a second popup would fail the case as surely as a missing
    // one.
    EXPECT_EQ(popups, c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup})
        << static_cast<int>(c.now) << " from " << static_cast<int>(c.before);
  }
  // One warning for each of the two role numbers without a popup, 2 and 9.
  EXPECT_EQ(Warnings("has no popup; none shown"), 2u);
}

TEST_F(CorvellClubManagerTest, AMembersNameIsCutAtTheConfiguredSeparatorUnlessItIsAGuestOrPlayerName) {
  Step(0.0);
  manager->usernameLimitCharacters = "#";
  auto club = std::make_shared<RYClubs::ClubInfo>();
  club->Id = "c1";
  const struct {
    std::string id, stored, shown;
  } cases[] = {
      {"u1", "striker_12#3456", "striker_12"},  // only the separator cuts, not an underscore
      {"u2", "Guest#77", "Guest#77"},
      {"u3", "Player_5#9", "Player_5#9"},
      {"u4", "keeper", "keeper"},
  };
  // All members go into one club, so each lookup has to find its own entry by id.
  for (const auto& c : cases) club->MembersList.push_back({c.id, c.stored, "ES", 3, 0, RYClubs::MemberRole::Member});
  // Goes through the entry point used for real answers, which leaves the club in userClub, where
  // GetUserDisplayName looks.
  clubs->OnUserClubInfoReceived(club);
  for (const auto& c : cases) EXPECT_EQ(clubs->GetUserDisplayName(c.id), c.shown) << c.stored;
  // An id outside the member list runs through the whole search and ends in the empty string.
  EXPECT_EQ(clubs->GetUserDisplayName("not-a-member"), "");
}

}  // namespace corvell_club_manager_test
