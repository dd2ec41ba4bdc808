// Being in a club through the client's start-up against the dev server's
// club directory: a player without a club creates one on the create tab,
// lands on his club's tab with himself on the pitch, renames the club from
// its information panel, admits the applicant the new club gets, and leaves.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/CorvellClubManager.h"
#include "clubs/pages/ClubRequestsListAdapter.h"
#include "clubs/pages/FieldPlayerElement.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubInvitesPopup.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsCreateTab.h"
#include "clubs/pages/UIClubsRequestTab.h"
#include "clubs/pages/UIGenericClubPopup.h"
#include "clubs/pages/UIMyClubTab.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "testing/devserver/DevServerSession.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace club_membership_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using Q = protocol::clubs_wrapper_request;

// The replies come from a scripted peer on two routes: user info is answered by the fixture
// itself, and each request also goes to answers_, which plays the server's club directory.
class ClubMembershipJourneyTest : public ClientFixture {
 protected:
  // The base set-up runs first because the guest's sign-in and peer_ come from it. answers_ is
  // created before the responder is installed, as the responder dereferences it for each request.
  void SetUp() override {
    ClientFixture::SetUp();
    answers_ = std::make_unique<FeatureTrafficAnswers>(freekick::testing::DevServerFeatureTraffic());
    answers_->SetFallbackPlayer("u-founder");
    // The session puts the player at level 12 in group A of the clubs test and names no club, so
    // he starts with the feature open to him and nothing joined.
    ReturningGuest("u-founder", "founder-token", 12, [](protocol::session_state& s) {
      s.set_user_level(12);
      s.set_user_coins(50000);
      JoinAbTest(s, "clubs", "A");
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      // This does not return early: a user info request gets this reply first and is then handed
      // on like the others, so both may add to the same list.
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
    });
  }

  // Searches everything the peer has received since the start, not just since the last call, so a
  // size of 1 means the request was sent once in the whole run so far. The matches are copies and
  // stay valid while more requests arrive.
  std::vector<Q> ClubRequests(Q::inner_type_request_enum type) const {
    std::vector<Q> out;
    for (const protocol::req& r : peer_->Received())
      if (r.type() == protocol::req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == type)
        out.push_back(r.clubs_wrapper_request_data());
    return out;
  }

  // Gives null when there is no dynamic manager, no such element, or an element that exists but is
  // not shown. One function therefore serves to wait for a popup to open and, compared with null,
  // for it to close.
  template <class T>
  static T* Shown() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    T* element = dynamic != nullptr ? dynamic->GetElement<T>() : nullptr;
    return element != nullptr && element->IsShown() ? element : nullptr;
  }

  // The responder reaches this through the fixture pointer, so it has to stay alive as long as
  // requests can come in.
  std::unique_ptr<FeatureTrafficAnswers> answers_;
};

TEST_F(ClubMembershipJourneyTest, APlayerCreatesAClubRenamesItAdmitsItsApplicantAndLeaves) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  // Reaching the main page does not prove that clubs are unlocked, so the status is awaited on its
  // own before the footer button is tapped.
  ASSERT_TRUE(RunUntil([&] { return manager->ClubFeatureStatus == RYClubs::StatusType::Unlocked; }));
  RunSeconds(2.0);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("BtnFriend")) << driver.lastError() << driver.DumpVisible();
  UIClubPage* page = nullptr;
  // The condition assigns page each time it is polled, so a successful wait leaves it pointing at
  // the shown page, which the rest of the test uses.
  ASSERT_TRUE(RunUntil([&] { return (page = UIClubPage::Active()) != nullptr && page->IsShown(); }, 600));
  RunSeconds(1.0);

  // ---- the create tab ----
  ASSERT_TRUE(driver.Tap("CreateTabBt")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return page->currentTab == UIClubPage::ClubTab::Create; }, 120));
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Type("CreateTab/NameField", "Wall Jumpers")) << driver.lastError();
  ASSERT_TRUE(driver.Type("CreateTab/DescriptionField", "We clear the wall")) << driver.lastError();
  RunSeconds(0.2);
  // The club type is chosen in a panel of its own with a separate confirm button; the create
  // request further down shows whether the choice came back to the tab.
  ASSERT_TRUE(driver.Tap("CreateTab/Type")) << driver.lastError();
  ASSERT_TRUE(driver.StepUntilShown("UIClubTypeSelectionPanel/BG/Confirm", 300)) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("UIClubTypeSelectionPanel/BG/InviteOnly")) << driver.lastError();
  RunSeconds(0.2);
  ASSERT_TRUE(driver.Tap("UIClubTypeSelectionPanel/BG/Confirm")) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("CreateTab/Create")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }, 1200));
  // Read only after the player is in a club: by then the request has been answered, so it must be
  // among those received, and a second one sent meanwhile would be counted too.
  const std::vector<Q> created = ClubRequests(Q::ReqCreateClub);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].create_club_request().name(), "Wall Jumpers");
  EXPECT_EQ(created[0].create_club_request().description(), "We clear the wall");
  EXPECT_EQ(created[0].create_club_request().type(), protocol::ClubTypeInviteOnly);
  // The test never touches the winnings requirement, so it goes out as 0.
  EXPECT_EQ(created[0].create_club_request().winnings_required(), 0u);

  // ---- my club: the founder on the pitch ----
  ASSERT_TRUE(RunUntil([&] { return page->currentTab == UIClubPage::ClubTab::MyClub; }, 600));
  auto* mine = dynamic_cast<UIMyClubTab*>(page->myClubTab.get());
  ASSERT_NE(mine, nullptr);
  // activeInHierarchy also needs the parents to be active, which proves that the founder is on
  // display. For the empty second slot activeSelf is enough, since a slot switched off itself is
  // hidden whatever its parents do.
  ASSERT_TRUE(RunUntil([&] { return mine->fieldPlayers[0]->gameObject()->activeInHierarchy(); }, 300));
  EXPECT_EQ(mine->fieldPlayers[0]->playerId, "u-founder");
  EXPECT_TRUE(mine->fieldPlayers[0]->isPlayer);
  EXPECT_FALSE(mine->fieldPlayers[1]->gameObject()->activeSelf());
  EXPECT_EQ(mine->clubNameText->text(), "Wall Jumpers");
  // The popup for the new club may or may not be up at this moment, so its absence is no failure.
  // If it is up, it is hidden so that it does not cover the header tapped next.
  if (UIGenericClubPopup* popup = Shown<UIGenericClubPopup>()) {
    RunSeconds(1.0);
    UIDynamic::UIDynamicManager::Instance()->Hide(popup, false);
  }
  RunSeconds(1.0);

  // ---- renaming from the information panel ----
  ASSERT_TRUE(driver.Tap("MyClubTab/Header/Info")) << driver.lastError() << driver.DumpVisible();
  UIClubInfoPanel* info = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (info = Shown<UIClubInfoPanel>()) != nullptr; }, 300));
  RunSeconds(1.0);
  // The right to edit is asserted before the edit button is used, so a lost right fails here and
  // not as a missed tap.
  ASSERT_TRUE(info->canEditClubInfo);
  ASSERT_TRUE(driver.Tap("Header/EditName")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(0.2);
  ASSERT_TRUE(driver.Type("Header/NameField", "Wall Climbers")) << driver.lastError();
  // Typing alone commits the name, with no confirm tap in between. The new name is then looked for
  // in the panel, the request, the manager's club and, once the panel is closed, the tab's header.
  ASSERT_TRUE(RunUntil([&] { return info->clubNameText->text() == "Wall Climbers"; }, 600));
  const std::vector<Q> edits = ClubRequests(Q::ReqEditClub);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].edit_club_request().name(), "Wall Climbers");
  EXPECT_EQ(manager->UserClub()->Name, "Wall Climbers");
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("UIClubInfoPanel/BG/Close")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return Shown<UIClubInfoPanel>() == nullptr; }, 300));
  EXPECT_EQ(mine->clubNameText->text(), "Wall Climbers");

  // ---- the new club's applicant ----
  manager->reloadClubApplicationsTimer = 0;
  // With the reload timer at zero, showing the tab that is already current is enough to bring in
  // the applications.
  page->ShowTab(UIClubPage::ClubTab::MyClub);
  ASSERT_TRUE(RunUntil([&] { return manager->GetAllClubApplications().size() == 1; }, 600));
  // The list in the manager and the mark on the tab are awaited separately, as the tab may redraw
  // later than the data arrives.
  ASSERT_TRUE(RunUntil([&] { return mine->notificationGo->activeSelf(); }, 120));
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("MyClubTab/Header/Invite")) << driver.lastError() << driver.DumpVisible();
  UIClubInvitesPopup* invites = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (invites = Shown<UIClubInvitesPopup>()) != nullptr; }, 300));
  // The popup opens on the requests, so item_0 below is the applicant's row without a change of
  // tab.
  EXPECT_EQ(invites->currentTab, UIClubInvitesPopup::Tab::Request);
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("item_0/Accept")) << driver.lastError() << driver.DumpVisible();
  // Two members are the founder and the admitted applicant.
  ASSERT_TRUE(RunUntil([&] { return manager->UserClub()->MembersCount() == 2; }, 600));
  const std::vector<Q> admitted = ClubRequests(Q::ReqAdmitUsers);
  ASSERT_EQ(admitted.size(), 1u);
  EXPECT_EQ(admitted[0].admit_users_request().user_ids(0), "u-rookie");
  EXPECT_TRUE(manager->GetAllClubApplications().empty());
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("UIClubInvitesPopup/BG/Close")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return Shown<UIClubInvitesPopup>() == nullptr; }, 300));
  // The second slot was off while the club had one member. Its switching on shows that the pitch
  // was redrawn with two, so the order is read only after this wait.
  ASSERT_TRUE(RunUntil([&] { return mine->fieldPlayers[1]->gameObject()->activeSelf(); }, 300));
  // The rookie brings winnings: he leads the pitch.
  EXPECT_EQ(mine->fieldPlayers[0]->playerId, "u-rookie");
  // The founder has moved from slot 0 to slot 1.
  EXPECT_EQ(mine->fieldPlayers[1]->playerId, "u-founder");

  // ---- leaving ----
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("MyClubTab/Header/Info")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return Shown<UIClubInfoPanel>() != nullptr; }, 300));
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("Buttons/Own/Leave")) << driver.lastError() << driver.DumpVisible();
  // Leaving takes two taps: the panel's button only opens a popup, whose own button sends the
  // request.
  ASSERT_TRUE(driver.StepUntilShown("UILeaveClubPopup/BG/Leave", 300)) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("UILeaveClubPopup/BG/Leave")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }, 600));
  EXPECT_EQ(ClubRequests(Q::ReqLeaveClub).size(), 1u);
  // Nothing is tapped here: the page that is still open has to leave the club's tab by itself once
  // the membership ends.
  ASSERT_TRUE(RunUntil([&] { return page->currentTab == UIClubPage::ClubTab::Clubs; }, 600));
  EXPECT_TRUE(page->notInAClub->activeSelf());
}

}  // namespace club_membership_journey
