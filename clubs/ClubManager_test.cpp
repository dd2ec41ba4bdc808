// The club manager against a scripted server module on the manual clock:
// session start, paced requests, the player's club, invitations and
// applications, name checks, notices and what changed while the game was closed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubTestSupport.h"
#include "engine/PlayerPrefs.h"
#include "testing/EngineFixture.h"

namespace club_manager_test {

using namespace RYClubs;
using club_test_support::MakeClub;
using club_test_support::ScriptedClubManager;

class ClubManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The game object owns the component, so the fixture keeps a plain pointer and does not delete
    // it.
    manager = CreateObject("Clubs")->AddComponent<ScriptedClubManager>();
    config = std::make_shared<ClubConfigurationData>();
    config->UnlockLevel = 5;
    // The patterns describe what is forbidden: one matching character makes the text invalid.
    // Here, anything but letters, digits and spaces is refused in a name.
    config->ClubNameValidationRegex = "[^A-Za-z0-9 ]";
    config->ClubDescriptionValidationRegex = "[<>]";
    // The manager shares this object, so a test can change a limit or pattern afterwards and the
    // next check uses it.
    manager->FillClubConfigurationData(config);
  }
  // Returns the live record of requests. Tests clear it after their setup so that they compare
  // just what the step under test has sent.
  std::vector<std::string>& sent() { return manager->server().sent; }
  // An empty club id stands for a session in which the player has no club.
  void StartSession(const std::string& clubId, bool userChanged = false) {
    manager->OnSessionStateReceived(clubId, userChanged);
  }

  ScriptedClubManager* manager = nullptr;
  std::shared_ptr<ClubConfigurationData> config;
};

TEST_F(ClubManagerTest, ALockedOrDisabledFeatureSendsNothingAtSessionStart) {
  // One level below the unlock level of 5. The later level of 10 passes that gate, so the second
  // result comes from the switched-off feature alone.
  manager->level = 4;
  StartSession("club-1");
  EXPECT_EQ(manager->ClubFeatureStatus, StatusType::Locked);
  manager->level = 10;
  manager->abTest = false;
  StartSession("club-1");
  EXPECT_EQ(manager->ClubFeatureStatus, StatusType::Disabled);
  EXPECT_TRUE(sent().empty());
  // Unlocked by level whether or not the feature is on.
  EXPECT_TRUE(manager->ClubUnlocked());
}

// The request at session start also starts the period. The ask at 9.9 seconds is still held back,
// while the one at 10.1 seconds goes out.
TEST_F(ClubManagerTest, ASessionNamingAClubSendsOneClubRequestWithinItsPeriod) {
  StartSession("club-1");
  EXPECT_EQ(sent(), (std::vector<std::string>{"userClub me", "systemMessages"}));
  sent().clear();
  manager->TryRequestUserClubData(false);
  StepSeconds(9.9);
  manager->TryRequestUserClubData(false);
  EXPECT_TRUE(sent().empty());
  StepSeconds(0.2);
  manager->TryRequestUserClubData(false);
  EXPECT_EQ(sent(), std::vector<std::string>{"userClub me"});
}

TEST_F(ClubManagerTest, TheLastSessionIsReadAtOnceWithoutAClubElseWhenTheClubArrives) {
  // Stored values are set before the session starts, because a session without a club reads them
  // immediately.
  engine::PlayerPrefs::SetInt(ClubPersistency::PP_CLUB, 1);
  engine::PlayerPrefs::SetString(ClubPersistency::PP_CNAME, "Old Lions");
  StartSession("");
  EXPECT_EQ(sent(), std::vector<std::string>{"invites"});
  EXPECT_TRUE(manager->Persistency()->hasLastSessiondata);
  EXPECT_EQ(manager->Persistency()->lastSessionClubName, "Old Lions");

  StartSession("club-1", true);
  // The session names a club that has not arrived, so nothing is read yet: a comparison now would
  // find the player without a club.
  EXPECT_FALSE(manager->Persistency()->hasLastSessiondata);
  // The club's arrival reads the stored values before it overwrites them.
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions"));
  EXPECT_TRUE(manager->Persistency()->hasLastSessiondata);
  EXPECT_EQ(manager->Persistency()->lastSessionClubName, "Old Lions");
  // The old name was read above while the store already holds the new one, which proves the order:
  // read first, then overwrite.
  EXPECT_EQ(engine::PlayerPrefs::GetString(ClubPersistency::PP_CNAME), "Lions");
}

TEST_F(ClubManagerTest, ApplicationsAreAskedOnlyByALeaderOfAnInviteOnlyClub) {
  StartSession("club-1");
  const struct {
    MemberRole role;
    ClubInviteType type;
    bool asks;
  } cases[] = {{MemberRole::Captain, ClubInviteType::InviteOnly, true},
               {MemberRole::ViceCaptain, ClubInviteType::InviteOnly, true},
               {MemberRole::Member, ClubInviteType::InviteOnly, false},
               {MemberRole::Captain, ClubInviteType::Open, false}};
  for (const auto& c : cases) {
    manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", c.role}}, c.type));
    // Cleared for every row, so that role and club type alone decide whether a request goes out,
    // not time left over from the row before.
    manager->reloadClubApplicationsTimer = 0;
    // Cleared after the club arrives, since its arrival may send requests of its own.
    sent().clear();
    manager->TryRequestListOfApplicationForClub();
    EXPECT_EQ(!sent().empty(), c.asks) << static_cast<int>(c.role) << " " << static_cast<int>(c.type);
  }
  // Within the period a second ask sends nothing.
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Captain}}, ClubInviteType::InviteOnly));
  manager->reloadClubApplicationsTimer = 0;
  sent().clear();
  manager->TryRequestListOfApplicationForClub();
  manager->TryRequestListOfApplicationForClub();
  EXPECT_EQ(sent(), std::vector<std::string>{"applications club-1"});
}

TEST_F(ClubManagerTest, NamesAndDescriptionsAtAndPastTheirLimits) {
  // Both limits are inclusive: names of two and five characters pass, while one and six fail.
  config->minimumClubNameLength = 2;
  config->maximumClubNameLength = 5;
  const struct {
    const char* name;
    NameValidation result;
  } names[] = {{"", NameValidation::EMPTY},        {"a", NameValidation::TOO_SHORT}, {"ab", NameValidation::SUCCESS},
               {"abcde", NameValidation::SUCCESS}, {"abcdef", NameValidation::TOO_LONG},
               {"a!b", NameValidation::INVALID},   {"\xC3\xA9t\xC3\xA9s", NameValidation::INVALID}};
  for (const auto& c : names) EXPECT_EQ(manager->CheckNameValid(c.name), c.result) << c.name;
  // Lengths count characters, not bytes: five two-byte letters are within the limit.
  config->ClubNameValidationRegex = "[0-9]";
  EXPECT_EQ(manager->CheckNameValid("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), NameValidation::SUCCESS);
  EXPECT_EQ(manager->CheckDescriptionValid("a <b>"), DescriptionValidation::INVALID);
  EXPECT_EQ(ClubManager::GetValidationResponseString(DescriptionValidation::INVALID), "");
  EXPECT_EQ(ClubManager::GetValidationResponseString(NameValidation::INVALID), "clubs_name_invalid");
  EXPECT_EQ(ClubManager::GetValidationResponseString(DescriptionValidation::TOO_LONG), "clubs_description_too_long");
  // Filtering removes what the current name pattern matches. With digits forbidden, a1-b2 loses
  // the 1 and the 2 and keeps its dash.
  EXPECT_EQ(manager->FilterStringForWriting("a1-b2"), "a-b");
}

TEST_F(ClubManagerTest, AnEmptyOrBrokenPatternRejectsEveryName) {
  // An empty pattern is treated as unusable, not as one that forbids nothing, so even a plain name
  // is refused.
  config->ClubNameValidationRegex = "";
  EXPECT_EQ(manager->CheckNameValid("Lions"), NameValidation::INVALID);
  // The group and the bracket are left open, so the pattern cannot compile. The name is refused
  // and an error is logged.
  config->ClubNameValidationRegex = "([a-z";
  EXPECT_EQ(manager->CheckNameValid("Lions"), NameValidation::INVALID);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Club name check"));
  // A pattern that backtracks past its budget on typed text rejects it too, without stalling.
  config->ClubNameValidationRegex = "(a+)+$";
  // The limit is raised so that the 41 characters below are not turned away for their length
  // before the pattern is tried.
  config->maximumClubNameLength = 100;
  EXPECT_EQ(manager->CheckNameValid(std::string(40, 'a') + "!"), NameValidation::INVALID);
}

// EU-west is compared as EU. A one-letter region has no second character, so it is compared whole
// and E does not match EU.
TEST_F(ClubManagerTest, RegionsCompareTheirFirstTwoCharactersAndAShortRegionWhole) {
  manager->SetCurrentUserRegionForClub("EU-west");
  EXPECT_TRUE(manager->IsRegionValid("EU"));
  EXPECT_FALSE(manager->IsRegionValid("US"));
  // A club with no region, or with the text undefined, accepts players from everywhere.
  EXPECT_TRUE(manager->IsRegionValid("undefined"));
  EXPECT_TRUE(manager->IsRegionValid(""));
  manager->SetCurrentUserRegionForClub("E");
  EXPECT_TRUE(manager->IsRegionValid("E"));
  EXPECT_FALSE(manager->IsRegionValid("EU"));
}

TEST_F(ClubManagerTest, AKickForAnotherClubIsIgnoredAndOneForOursShowsOnTheMainPage) {
  StartSession("club-1");
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Member}}));
  // The ids differ, so the player stays in the club. The same call with club-1 takes effect at
  // once, while its notice waits because no page is open.
  manager->OnUserKickedFromClub(MakeClub("club-2", "Tigers"));
  EXPECT_TRUE(manager->UserIsInAClub());
  manager->OnUserKickedFromClub(MakeClub("club-1", "Lions"));
  EXPECT_FALSE(manager->UserIsInAClub());
  EXPECT_TRUE(manager->HasPendingEvent(ServerEventType::UserKicked));
  manager->mainPage = true;
  Step();
  EXPECT_EQ(manager->shown, std::vector<std::string>{"kicked Lions online logo 270665825"});
  // Showing the notice stores 0. The default of -1 would tell a value that was never written from
  // a stored no.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ClubPersistency::PP_CLUB, -1), 0);
  // An acceptance while the player already is in a club is ignored.
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions"));
  // The player is in club-1 again, so the acceptance for club-3 changes nothing.
  manager->OnApplicationToClubAccepted(MakeClub("club-3", "Bears"));
  EXPECT_EQ(manager->UserClub()->Id, "club-1");
}

TEST_F(ClubManagerTest, OneInvitationArrivingTwiceIsListedOnceAndNoneWhileInAClub) {
  StartSession("");
  int raised = 0;
  manager->onInviteReceived.Subscribe([&](const std::string&, const ClubInfo&) { ++raised; });
  ClubSearchItemInvite invite;
  invite.id = "club-2";
  invite.name = "Tigers";
  invite.userFromId = "u7";
  invite.userFromName = "Sam";
  manager->OnInviteReceived(invite, MakeClub("club-2", "Tigers"));
  // Same sender and same club, so the call returns before it lists or raises anything.
  manager->OnInviteReceived(invite, MakeClub("club-2", "Tigers"));
  EXPECT_EQ(manager->GetAllUserInvites().size(), 1u);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(manager->GetPendingInvitesCount(), 1);
  EXPECT_TRUE(manager->HasPendingInvites());
  // The invitation stays listed but now counts as seen, so nothing is pending any more.
  manager->UpdateInviteCountPref();
  EXPECT_FALSE(manager->HasPendingInvites());
  // Fewer invitations than were seen: the unseen count goes negative.
  manager->DismissInvitationOfUser(invite);
  EXPECT_EQ(sent().back(), "dismiss club-2 u7");
  manager->Persistency()->UpdateInviteCountPref(1);
  // No invitations are left and one is stored as seen: 0 - 1 = -1. The difference is not clamped
  // at zero.
  EXPECT_EQ(manager->GetUnseenInvites(), -1);

  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions"));
  // A new sender makes sure that being in a club stops this invitation, not the check for
  // duplicates.
  invite.userFromId = "u8";
  manager->OnInviteReceived(invite, MakeClub("club-2", "Tigers"));
  // Joining a club emptied the list, and the later invitation was not added.
  EXPECT_TRUE(manager->GetAllUserInvites().empty());
  EXPECT_EQ(raised, 1);
}

TEST_F(ClubManagerTest, ARoleChangeAtTheHeadHoldsTheQueueUntilTheClubPageOpens) {
  StartSession("club-1");
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Member}}));
  manager->OnRoleChanged(MakeClub("club-1", "Lions", {{"me", MemberRole::ViceCaptain}}));
  ClubSearchItemInvite invite;
  invite.id = "club-2";
  invite.userFromId = "u7";
  invite.userFromName = "Sam";
  // The kick lands behind the role change, giving two entries. It removes the club immediately,
  // but the queued role change keeps its own club data for the popup.
  manager->OnUserKickedFromClub(MakeClub("club-1", "Lions"));
  ASSERT_EQ(manager->PendingServerEvents().size(), 2u);
  manager->mainPage = true;
  // The main page could show the kick on its own; the role change ahead of it holds it back.
  StepFrames(3);
  EXPECT_TRUE(manager->shown.empty());
  manager->mainPage = false;
  manager->clubsPage = true;
  Step();
  // The text gives the previous role first and then the new one, here Member to ViceCaptain.
  EXPECT_EQ(manager->shown, std::vector<std::string>{"role 1->3 Lions"});
  Step();  // one notice per frame
  EXPECT_EQ(manager->shown.size(), 2u);
  EXPECT_EQ(manager->shown.back(), "kicked Lions online logo 270665825");
  // A role notice that leaves the role unchanged updates the club and shows nothing.
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Member}}));
  // The kick above removed the club, so it had to be received again for the ids to match. The same
  // role with a new name updates the club and queues nothing.
  manager->OnRoleChanged(MakeClub("club-1", "Lions Renamed", {{"me", MemberRole::Member}}));
  EXPECT_EQ(manager->UserClub()->Name, "Lions Renamed");
  EXPECT_TRUE(manager->PendingServerEvents().empty());
}

TEST_F(ClubManagerTest, AStoredClubWithNoClubNowShowsTheRemovalOnceWithTheStoredNameAndLogo) {
  engine::PlayerPrefs::SetInt(ClubPersistency::PP_CLUB, 1);
  engine::PlayerPrefs::SetInt(ClubPersistency::PP_LOGO, 270665825);
  engine::PlayerPrefs::SetString(ClubPersistency::PP_CNAME, "Old Lions");
  StartSession("");
  // The difference is reported as pending before any page has shown it.
  EXPECT_TRUE(manager->HasPendingEvent(ServerEventType::UserKicked));
  StepFrames(2);
  EXPECT_TRUE(manager->shown.empty());  // no page that may show it yet
  manager->mainPage = true;
  // Five frames give a single popup, because the check clears its flag once it has run.
  StepFrames(5);
  EXPECT_EQ(manager->shown, std::vector<std::string>{"kicked Old Lions offline logo 270665825"});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ClubPersistency::PP_CLUB, -1), 0);
}

// A reconnect leaves the player briefly without a club while the store says there was one. Taken
// at face value that would look like a removal, so the comparison has to wait for the club.
TEST_F(ClubManagerTest, AReconnectBeforeTheClubComesAgainShowsNoRemoval) {
  engine::PlayerPrefs::SetInt(ClubPersistency::PP_CLUB, 1);
  engine::PlayerPrefs::SetString(ClubPersistency::PP_CNAME, "Lions");
  StartSession("club-1");
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions"));
  StepFrames(2);  // no page that may show a check yet
  // A new session: the club is asked for again and is not here yet.
  StartSession("club-1");
  ASSERT_FALSE(manager->UserIsInAClub());
  manager->mainPage = true;
  StepFrames(3);
  EXPECT_TRUE(manager->shown.empty());
  // The club is back and matches the stored state, so the comparison runs and finds nothing to
  // show.
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions"));
  StepFrames(3);
  EXPECT_TRUE(manager->shown.empty());
  // A removal while away still shows once the session says so.
  StartSession("");
  StepFrames(3);
  // The name and logo were stored when the club last arrived, and this session names no club, so
  // the absence is now taken as a removal.
  EXPECT_EQ(manager->shown, std::vector<std::string>{"kicked Lions offline logo 270665825"});
}

TEST_F(ClubManagerTest, NoStoredClubWithAClubNowIsAnAcceptance) {
  // A stored 0 says the last session ran without a club. That differs from having no stored value,
  // which the first-run test covers.
  engine::PlayerPrefs::SetInt(ClubPersistency::PP_CLUB, 0);
  StartSession("club-1");
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Captain}}));
  EXPECT_TRUE(manager->HasPendingEvent(ServerEventType::ApplicationAccepted));
  // The club page satisfies both checks, so the acceptance and the role change can appear without
  // visiting the main page.
  manager->clubsPage = true;
  StepFrames(3);
  // The main-page check shows the acceptance; the club-page check the role stored as Member.
  EXPECT_EQ(manager->shown, (std::vector<std::string>{"accepted Lions", "role 1->4 Lions"}));
  // Opening the club page stores the current club and role, which leaves no difference from the
  // last session to report.
  manager->OnClubPageOpened();
  for (auto type : {ServerEventType::UserKicked, ServerEventType::ApplicationAccepted, ServerEventType::RoleChanged})
    EXPECT_FALSE(manager->Persistency()->HasLastSessionPendingEvent(type));
}

// With nothing stored there is no earlier state to compare with, so a club and a captain's role on
// a first run are not taken for news.
TEST_F(ClubManagerTest, AFirstRunInfersNothing) {
  StartSession("club-1");
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Captain}}));
  // Both pages are open, so the silence does not come from a page that may not show notices.
  manager->mainPage = manager->clubsPage = true;
  StepFrames(3);
  EXPECT_TRUE(manager->shown.empty());
}

TEST_F(ClubManagerTest, MessageIdsJoinWithABarAndSplitBack) {
  ClubPersistency& store = *manager->Persistency();
  store.SaveMessageId({"a", "b"});
  EXPECT_EQ(engine::PlayerPrefs::GetString(ClubPersistency::PP_MSG_ID), "a|b");
  EXPECT_EQ(store.GetMessageIds(), (std::vector<std::string>{"a", "b"}));
  // Saving an empty list must read back as no ids, not as one empty id.
  store.SaveMessageId({});
  EXPECT_TRUE(store.GetMessageIds().empty());
}

TEST_F(ClubManagerTest, InvitingAUserTwiceInOneSessionSendsOnce) {
  StartSession("club-1");
  sent().clear();
  ClubServerModule& module = *manager->ServerModule();
  module.RequestInviteUserToClub("club-1", {{"u1", "Ann"}});
  // The user id decides whether somebody was already invited; a changed display name does not make
  // it a new invitation.
  module.RequestInviteUserToClub("club-1", {{"u1", "Ann (renamed)"}});
  EXPECT_EQ(sent(), std::vector<std::string>{"invite club-1 u1"});
  EXPECT_TRUE(module.IsUserAlreadyBeenInvitedInThisSession("u1"));
  // A new session clears the list of invited users, even for the same club.
  StartSession("club-1");
  EXPECT_FALSE(module.IsUserAlreadyBeenInvitedInThisSession("u1"));
}

TEST_F(ClubManagerTest, AdmittingAndRejectingKeepTheApplicationListAndItsSeenCount) {
  StartSession("club-1");
  manager->OnUserClubInfoReceived(MakeClub("club-1", "Lions", {{"me", MemberRole::Captain}}, ClubInviteType::InviteOnly));
  // u1 appears twice, so three received applications become two entries.
  manager->OnApplicationsReceived({{"u1", "Ann", 3}, {"u1", "Ann", 3}, {"u2", "Bo", 4}});
  EXPECT_EQ(manager->GetAllClubApplications().size(), 2u);
  EXPECT_TRUE(manager->HasPendingApplication());
  manager->AdmitUserToClub({"u1", "Ann", 3});
  // The answer carries no club and no members; u1 still leaves the list. The remaining u2 counts
  // as seen, so nothing is pending.
  manager->AdmittedUserResponse(nullptr, {});
  EXPECT_EQ(manager->GetAllClubApplications().size(), 1u);
  EXPECT_FALSE(manager->HasPendingApplication());
  manager->RejectApplicationOfUserToClub({"u2", "Bo", 4});
  EXPECT_EQ(sent().back(), "reject club-1 u2");
  // Rejecting removes the entry without waiting for a server answer, and the seen count follows it
  // down to 0.
  EXPECT_TRUE(manager->GetAllClubApplications().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ClubPersistency::PP_REQ_COUNT, -1), 0);
}

TEST_F(ClubManagerTest, AMissingClubIsReportedAndNotStored) {
  manager->SaveClubInfo(nullptr);
  EXPECT_EQ(sent(), std::vector<std::string>{"error SaveClubInfo"});
  // An unknown club gives null and sends a request. The caller has to ask again after the answer
  // is saved, as the last lines do.
  EXPECT_EQ(manager->GetOrRequestClubInfo("club-9"), nullptr);
  EXPECT_EQ(sent().back(), "club club-9");
  manager->SaveClubInfo(MakeClub("club-9", "Wolves"));
  EXPECT_EQ(manager->GetOrRequestClubInfo("club-9")->Name, "Wolves");
}

}  // namespace club_manager_test
