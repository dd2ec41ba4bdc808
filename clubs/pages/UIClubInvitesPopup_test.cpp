// The invitations popup from its template against a scripted club manager:
// applications admitted one by one, all at once or rejected; friends listed
// for an invitation with the select-all limit, a search and two a row.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/pages/ClubRequestsListAdapter.h"
#include "clubs/pages/UIClubInvitesPopup.h"
#include "clubs/pages/UIClubUserRequestItem.h"
#include "clubs/pages/UIClubsInviteFriendsTab.h"
#include "clubs/pages/UIClubsRequestTab.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "protocol/club_wrappers.pb.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UISendGiftCouple.h"
#include "social/friends/UISendGiftItem.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIToggleObjectSwapper.h"
#include "ui/widgets/UICustomBalloon.h"

namespace club_invites_popup_test {

using Role = RYClubs::MemberRole;

// Writes the inherited club and application list directly, so a test can set its starting state
// without playing a server response.
class InvitesClubManager : public club_test_support::ScriptedClubManager {
 public:
  void SetUserClub(std::shared_ptr<RYClubs::ClubInfo> club) { userClub = std::move(club); }
  void SetApplications(std::vector<RYClubs::UserApplicationData> list) { clubApplicationsReceived = std::move(list); }
};

// Builds an invite-only club with "me" as captain and adds plain members until the total is
// reached: ClubOf(3) holds me, m1 and m2. The loop starts at 1 because the captain already counts
// as one.
std::shared_ptr<RYClubs::ClubInfo> ClubOf(int32_t members) {
  auto club = club_test_support::MakeClub("club-1", "Mine", {{"me", Role::Captain}}, RYClubs::ClubInviteType::InviteOnly);
  for (int32_t i = 1; i < members; ++i) club->MembersList.push_back({"m" + std::to_string(i), "M", "GB", 5, 0, Role::Member});
  return club;
}

// Puts a real popup on a test canvas, with a signed-in player "me" and a scripted club manager.
// Tests set the club, applications or friends first, then show the popup, step frames and compare
// the server log with what the tabs hold.
class ClubInvitesPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The component has to exist before PlayerData::Instance() is used on the next lines.
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "me";
    // With this realm Show sets friendsButtonActive, without which ShowTab would never call OnShow
    // on the friends tab.
    PlayerData::Instance()->loginData.realm = PlayerData::Realm::Facebook;
    manager = CreateObject("Clubs")->AddComponent<InvitesClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    // The tests count on these two numbers: ClubOf(8) leaves two free places out of 10, and a
    // friend at level 2 falls short of unlock level 5 while the default level 10 passes.
    config->ClubMaxMemberCount = 10;
    config->UnlockLevel = 5;
    manager->FillClubConfigurationData(config);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("UIClubInvitesPopup"), canvas_.go);
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    popup = root->GetComponent<UIClubInvitesPopup>();
    ASSERT_NE(popup, nullptr);
    requests = popup->requestTab.get();
    friends = popup->friendsTab.get();
    ASSERT_NE(requests, nullptr);
    ASSERT_NE(friends, nullptr);
    // Each call creates a separate sprite, so comparing pointers tells the green, grey and red
    // button states apart.
    const auto sprite = [] { return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}); };
    requests->greenButtonSprite = sprite();
    requests->grayButtonSprite = sprite();
    requests->redButtonSprite = sprite();
  }
  void TearDown() override {
    // The limit is static and the friends manager is a singleton, so both would carry their values
    // into the next test if they were not reset here.
    UIClubsInviteFriendsTab::selectAllLimit = nullptr;
    PlayWithFriendsManager::Instance().ClearFriendsList();
    EngineFixture::TearDown();
  }
  // The scripted server's log of requests, one string each, such as "admit club-1 u-a". It is
  // returned by reference so that tests can clear what opening the popup may have sent.
  std::vector<std::string>& sent() { return manager->server().sent; }
  // Reads the list's entries rather than its visible rows, so applicants scrolled out of view
  // count too, in list order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const auto& a : requests->requestsList->Entries()) ids.push_back(a.userId);
    return ids;
  }
  // Makes friends f0, f1 and so on, named "Friend A", "Friend B" and on through the alphabet, so
  // count should not go past 26. The list is handed over as if the friends response had arrived.
  void Friends(int32_t count) {
    std::vector<protocol::friend_info> list;
    for (int32_t i = 0; i < count; ++i) {
      protocol::friend_info f;
      f.set_user_id("f" + std::to_string(i));
      f.set_display_name(std::string("Friend ") + static_cast<char>('A' + i));
      f.set_level(10);
      f.set_total_winnings(0);
      f.set_country_code("GB");
      list.push_back(f);
    }
    PlayWithFriendsManager::Instance().FriendsResponseReceived(list);
    PlayWithFriendsManager::Instance().IsAskingForPendingApprequests = false;
  }
  // Ids of the friends whose invite box is checked, in the order of the tab's dictionary. The flag
  // sits in a holder object and is read at the time of the call.
  std::vector<std::string> Checked() const {
    std::vector<std::string> ids;
    for (const auto& [entry, holder] : friends->friendInviteDictionary)
      if (holder->value) ids.push_back(entry.friendInfo->user_id());
    return ids;
  }
  // Show comes first because it sets the flag that ShowTab checks before filling the friends tab;
  // the frames give the tab time to build its list.
  void ShowFriends() {
    popup->Show();
    popup->SetupTabs(false);
    StepFrames(2);
  }

  // Plain pointers into objects that the engine owns. SetUp fills them, and they are not to be
  // used after TearDown.
  InvitesClubManager* manager = nullptr;
  UIClubInvitesPopup* popup = nullptr;
  UIClubsRequestTab* requests = nullptr;
  UIClubsInviteFriendsTab* friends = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Eight of ten places are taken, so three applicants cannot all fit. Accept-all then shows a
// balloon in place of sending a part of them, while single applicants can still be answered.
TEST_F(ClubInvitesPopupTest, ThreeApplicantsForTwoFreePlacesGreyAcceptAllAndSendNothing) {
  manager->SetUserClub(ClubOf(8));
  manager->SetApplications({{"u-a", "A", 5}, {"u-b", "B", 6}, {"u-c", "C", 7}});
  popup->Show();
  popup->SetupTabs(true);
  StepFrames(2);
  ASSERT_EQ(popup->currentTab, UIClubInvitesPopup::Tab::Request);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"u-a", "u-b", "u-c"}));
  EXPECT_EQ(requests->acceptAllImage->sprite(), requests->grayButtonSprite);
  sent().clear();
  requests->Signal_AcceptAll();
  EXPECT_TRUE(requests->balloon->IsBalloonInUse());
  EXPECT_TRUE(requests->balloon->IsCurrentBalloonSame("club_accept_invite_failed"));
  EXPECT_TRUE(sent().empty());
  UIClubUserRequestItem* item = requests->requestsList->VisibleItemOf("u-b");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isInteractable);
}

// The rejection must name the right applicant in the request and remove no one else from the list.
TEST_F(ClubInvitesPopupTest, RejectingOneRemovesExactlyThatApplicant) {
  manager->SetUserClub(ClubOf(3));
  manager->SetApplications({{"u-a", "A", 5}, {"u-b", "B", 6}, {"u-c", "C", 7}});
  popup->Show();
  popup->SetupTabs(true);
  StepFrames(2);
  sent().clear();
  requests->requestsList->VisibleItemOf("u-a")->Signal_OnReject();
  StepFrames(2);
  EXPECT_EQ(sent(), std::vector<std::string>{"reject club-1 u-a"});
  EXPECT_EQ(Listed(), (std::vector<std::string>{"u-b", "u-c"}));
  // Looks at the row's data as well as the list: once u-a is gone the rows move up, and the row
  // for u-b must still carry B's details.
  EXPECT_EQ(requests->requestsList->VisibleItemOf("u-b")->data.displayName, "B");
}

TEST_F(ClubInvitesPopupTest, AcceptAllAdmitsEveryApplicantOneAfterAnother) {
  manager->SetUserClub(ClubOf(3));
  manager->SetApplications({{"u-a", "A", 5}, {"u-b", "B", 6}});
  popup->Show();
  popup->SetupTabs(true);
  StepFrames(2);
  EXPECT_EQ(requests->acceptAllImage->sprite(), requests->greenButtonSprite);
  sent().clear();
  requests->Signal_AcceptAll();
  EXPECT_EQ(sent(), std::vector<std::string>{"admit club-1 u-a"});
  // The answer itself sets off the next admission: no frame is stepped before u-b's request is
  // expected in the log. The club passed in has grown from three members to four.
  manager->AdmittedUserResponse(ClubOf(4), {});
  EXPECT_EQ(sent(), (std::vector<std::string>{"admit club-1 u-a", "admit club-1 u-b"}));
  manager->AdmittedUserResponse(ClubOf(5), {});
  StepFrames(2);
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(manager->GetAllClubApplications().empty());
  EXPECT_TRUE(requests->noResult->gameObject()->activeSelf());
}

// The club module tells an unanswered request (time-out, lost connection) as a
// request error: the accept-all ends there, and the late answer of the
// admission it gave up on sends none of the rest.
TEST_F(ClubInvitesPopupTest, AnUnansweredAdmissionEndsTheAcceptAll) {
  manager->SetUserClub(ClubOf(3));
  manager->SetApplications({{"u-a", "A", 5}, {"u-b", "B", 6}, {"u-c", "C", 7}});
  popup->Show();
  popup->SetupTabs(true);
  StepFrames(2);
  sent().clear();
  requests->Signal_AcceptAll();
  ASSERT_EQ(sent(), std::vector<std::string>{"admit club-1 u-a"});
  // The error is raised on the manager here, not on its server module, and it ends the whole run
  // instead of one applicant's turn.
  manager->onRequestError.Invoke(protocol::clubs_wrapper_response::GenericFailure);
  manager->AdmittedUserResponse(ClubOf(4), {});
  StepFrames(2);
  EXPECT_EQ(sent(), std::vector<std::string>{"admit club-1 u-a"});
  // The late answer still counts for its own applicant: u-a leaves the list although no further
  // request goes out.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"u-b", "u-c"}));
}

// An admission the server refuses (the applicant joined another club) is that
// applicant's answer: the accept-all goes on with the others.
TEST_F(ClubInvitesPopupTest, ARefusedAdmissionLeavesTheRestOfTheAcceptAllGoing) {
  manager->SetUserClub(ClubOf(3));
  manager->SetApplications({{"u-a", "A", 5}, {"u-b", "B", 6}, {"u-c", "C", 7}});
  popup->Show();
  popup->SetupTabs(true);
  StepFrames(2);
  sent().clear();
  requests->Signal_AcceptAll();
  ASSERT_EQ(sent(), std::vector<std::string>{"admit club-1 u-a"});
  // Raised on the server module, this error concerns only the admission in progress, so u-b's
  // request follows at once.
  manager->ServerModule()->onErrorResponse.Invoke(protocol::clubs_wrapper_response::UserHasClub);
  ASSERT_EQ(sent(), (std::vector<std::string>{"admit club-1 u-a", "admit club-1 u-b"}));
  manager->AdmittedUserResponse(ClubOf(4), {});
  EXPECT_EQ(sent(), (std::vector<std::string>{"admit club-1 u-a", "admit club-1 u-b", "admit club-1 u-c"}));
}

// No applications are set, so SetupTabs falls back to the friends although it was asked for the
// requests. The button row stays visible, since it depends on the captain's role and not on the
// number of applications.
TEST_F(ClubInvitesPopupTest, OpeningOnApplicationsWithNoneOpensTheFriends) {
  manager->SetUserClub(ClubOf(3));
  popup->Show();
  popup->SetupTabs(true);
  EXPECT_EQ(popup->currentTab, UIClubInvitesPopup::Tab::Friends);
  EXPECT_TRUE(popup->buttons->activeSelf());
}

// Of ten friends the limit checks the first three, both on opening and on turning select-all off
// and on again. A choice made by hand must then survive a search that hides the other friends.
TEST_F(ClubInvitesPopupTest, TheLimitChecksTheFirstFriendsAndASearchKeepsAnUncheckedFriendUnchecked) {
  UIClubsInviteFriendsTab::selectAllLimit = [] { return 3; };
  manager->SetUserClub(ClubOf(3));
  Friends(10);
  ShowFriends();
  EXPECT_EQ(Checked(), (std::vector<std::string>{"f0", "f1", "f2"}));
  EXPECT_TRUE(friends->selectAllCheck->IsOn());
  friends->ToggleSelectAllFriends(false);
  EXPECT_TRUE(Checked().empty());
  friends->ToggleSelectAllFriends(true);
  EXPECT_EQ(Checked(), (std::vector<std::string>{"f0", "f1", "f2"}));

  // Index 1 is f1, shown as "Friend B", which is also the one friend the search below finds, in
  // spite of the lower case.
  friends->OnFriendCheckChanged(friends->friendInviteDictionary[1].first, false);
  friends->searchInputField->SetTextWithoutNotify("friend b");
  // The text was set without a change event, so the tab gets these frames to notice it and rebuild
  // its list.
  StepFrames(3);
  ASSERT_EQ(friends->scrollerEntries.size(), 1u);
  EXPECT_TRUE(Checked().empty());
  friends->searchInputField->SetTextWithoutNotify("");
  StepFrames(3);
  // Listed for the first time in this showing beyond the limit: checked.
  EXPECT_EQ(Checked(), (std::vector<std::string>{"f0", "f2"}));
}

// Two friends fit in a row, so seven take three full rows and a fourth with its second slot
// hidden. No select-all limit is set here, and sending the invitations logs seven requests.
TEST_F(ClubInvitesPopupTest, SevenFriendsFillFourRowsTheLastWithOneSlot) {
  manager->SetUserClub(ClubOf(3));
  Friends(7);
  ShowFriends();
  EXPECT_EQ(friends->totCouples, 4);
  UISendGiftCouple* last = friends->rows[3].get();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->SendGiftItem1->gameObject()->activeSelf());
  EXPECT_FALSE(last->SendGiftItem2->gameObject()->activeSelf());
  sent().clear();
  Step();
  friends->Signal_OnSendInviteRelease();
  EXPECT_EQ(sent().size(), 7u);
}

// Each of the first three friends is left out for a different reason: f0 is at level 2, below the
// unlock level of 5; f1 takes the id m1, a member of ClubOf(3); f2 already has an invitation. That
// leaves f3.
TEST_F(ClubInvitesPopupTest, FriendsBelowTheUnlockLevelClubMatesAndInviteesAreLeftOut) {
  manager->SetUserClub(ClubOf(3));
  Friends(4);
  // A copy is edited and handed back as a new response, which replaces the list that Friends
  // delivered.
  std::vector<protocol::friend_info> list = *PlayWithFriendsManager::Instance().GetFriendsList();
  list[0].set_level(2);
  list[1].set_user_id("m1");
  PlayWithFriendsManager::Instance().FriendsResponseReceived(list);
  manager->ServerModule()->RequestInviteUserToClub("club-1", {{"f2", "Friend C"}});
  ShowFriends();
  ASSERT_EQ(friends->scrollerEntries.size(), 1u);
  EXPECT_EQ(friends->scrollerEntries[0].friendInfo->user_id(), "f3");
}

TEST_F(ClubInvitesPopupTest, AFriendListThatNeverComesEndsTheWait) {
  manager->SetUserClub(ClubOf(3));
  // Marks a friends request as under way, and no response ever follows, so the tab has to wait.
  PlayWithFriendsManager::Instance().IsFriendsRequesting = true;
  popup->Show();
  popup->SetupTabs(false);
  StepSeconds(1.0);
  EXPECT_TRUE(friends->fillingScroller);
  // Added to the second already stepped, this takes the total past the tab's own waiting time,
  // whatever its value. The tab then stops filling and shows its no-results object.
  StepSeconds(friends->friendListWaitSeconds);
  EXPECT_FALSE(friends->fillingScroller);
  EXPECT_TRUE(friends->noResultsGo->activeSelf());
}

}  // namespace club_invites_popup_test
