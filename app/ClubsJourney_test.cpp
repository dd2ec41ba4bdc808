// The game's clubs through the client's start-up against the loopback game
// server's club directory: the player's club arrives at sign-in and shows in
// matchmaking, then leave, join, apply, invite, admit, search, a pushed kick
// and a league claim travel as the shipped client sends them.

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "clubs/ClubConfigurationData.h"
#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UILeaveClubPopup.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/render/Sprite.h"
#include "lobby/FooterBar.h"
#include "match_ui/UIMatchMakingPage.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "social/panels/UIUserDataPanel.h"
#include "testing/ClientFixture.h"
#include "testing/ClubChatRoom.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace clubs_journey {

using freekick::testing::ClientFixture;
using freekick::testing::ClubChatRoom;
using freekick::testing::ClubChatRoomScript;
using freekick::testing::FeatureTrafficAnswers;
using freekick::testing::FeatureTrafficTable;

// Hears the pages' "UpdateInterface" broadcast.
class InterfaceUpdates : public engine::MonoBehaviour {
 public:
  void UpdateInterface() { ++heard; }
  const engine::MessageTable& Messages() const override {
    // The table is built once, on the first call, and chains to the base class's messages, so the
    // component still hears those. The broadcast is matched by this string, which has to read
    // exactly "UpdateInterface" or heard stays at 0.
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("UpdateInterface", &InterfaceUpdates::UpdateInterface)});
    return table;
  }
  int heard = 0;
};

// Base for the tests below. SetUp prepares a returning guest and the peer's answers but does not
// start the client, so a test can still swap the responder first. SignedInWithTheirClub then
// starts the client and hands back the manager the test drives. Requests go out through the server
// module, and results are read from the manager, its events and the requests the peer received.
class ClubsJourneyTest : public ClientFixture {
 protected:
  // The chat fixture does not go through this version: it calls ClientFixture::SetUp itself, so
  // that Serve runs once, with its own table.
  void SetUp() override {
    ClientFixture::SetUp();
    Serve(freekick::testing::SampleFeatureTraffic(), false);
  }

  // The player "u-club" is a member of the directory's "club-1".
  void Serve(FeatureTrafficTable table, bool withChat) {
    // The table is a by-value copy, so the added member stays within this test. The sample club
    // has three members of its own, and this one makes the four that the sign-in test counts.
    table.clubs[0].members.push_back({"u-club", 1, "Clubber", "GB", 6000, 12});
    // The answers are built after the member is added, so that the directory already lists the
    // player when it is handed the table.
    answers_ = std::make_unique<FeatureTrafficAnswers>(table);
    answers_->SetFallbackPlayer("u-club");
    // The session names the club and the directory holds the membership, and the two have to
    // agree: "club-1" here is the club whose member list was extended above. The chat test group
    // is joined only when a room is there to serve it.
    ReturningGuest("u-club", "club-token", 12, [withChat](protocol::session_state& s) {
      s.set_club_id("club-1");
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
      if (withChat) JoinAbTest(s, "clubs_chat", "A");
    });
    // An edit that does nothing leaves the directory's answers as they are. A test that needs
    // other answers calls AnswerWith or SetResponder again.
    AnswerWith([](std::vector<protocol::req>&) {});
  }

  // The directory answers, then `edit` changes the answers as another server would.
  void AnswerWith(std::function<void(std::vector<protocol::req>&)> edit) {
    // The edit is captured by value because the responder is kept by the peer and called long
    // after this method has returned.
    peer_->SetResponder([this, edit](const protocol::req& request, std::vector<protocol::req>& replies) {
      // User info is answered here as well as by the directory's own handling, because profile
      // panels ask for it. The edit runs last, so it sees all the replies to this request and can
      // change or remove them.
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
      edit(replies);
    });
  }

  // The popups the club manager shows, by title.
  void RecordPopups() {
    // The hook already in place is kept and called after the title is noted, so recording does not
    // stop the popup from being shown. Popups shown before this call are not in the list, which is
    // why tests call it after sign-in.
    auto shown = CorvellClubManager::hooks().showPopup;
    CorvellClubManager::hooks().showPopup = [this, shown](const CorvellClubManager::ClubPopup& popup) {
      popups_.push_back(popup.title);
      if (shown) shown(popup);
    };
  }

  // Returns null when the client does not start, the main page is not reached or there is no
  // manager. A club that never arrives is not reported here: the result of the last wait is
  // dropped, so a test that depends on the membership asserts UserIsInAClub itself.
  CorvellClubManager* SignedInWithTheirClub() {
    if (!StartClient()) return nullptr;
    // Both conditions are needed: the trace shows that the main page was reached at some point,
    // and the page name shows that it is the active one now.
    if (!RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    CorvellClubManager* manager = CorvellClubManager::Get();
    if (manager == nullptr) return nullptr;
    RunUntil([manager] { return manager->UserIsInAClub(); });
    return manager;
  }

  // Counts over everything the peer has received so far, sign-in included. Tests that look for a
  // new request therefore take a count beforehand and compare, instead of expecting an absolute
  // number.
  size_t ClubRequestsOf(protocol::clubs_wrapper_request::inner_type_request_enum type) const {
    const auto received = peer_->Received();
    return static_cast<size_t>(std::count_if(received.begin(), received.end(), [&](const protocol::req& r) {
      return r.type() == protocol::req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == type;
    }));
  }

  // Returns copies in the order received, so a test can read the fields of a request while the
  // peer goes on receiving.
  std::vector<protocol::req> ClubRequests(protocol::clubs_wrapper_request::inner_type_request_enum type) const {
    std::vector<protocol::req> out;
    for (const protocol::req& r : peer_->Received())
      if (r.type() == protocol::req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == type) out.push_back(r);
    return out;
  }

  // The responder calls through this pointer for each request, so it has to be set before the
  // client starts. Serve sees to that.
  std::unique_ptr<FeatureTrafficAnswers> answers_;
  // Filled by the hook that RecordPopups installs, in the order the popups are shown.
  std::vector<std::string> popups_;
};

// With the club's chat room on loopback, entered at sign-in.
class ClubsJourneyChatTest : public ClubsJourneyTest {
 protected:
  // The order matters: the base set-up provides the certificates the room needs, and the room has
  // to exist before Serve because its port goes into the club's entry in the table.
  void SetUp() override {
    ClientFixture::SetUp();
    ClubChatRoomScript script;
    script.token = "chat-secret-club-1";
    script.roomId = "room-club-1";
    for (uint64_t id = 1; id <= 3; ++id) script.history.push_back(ClubChatRoom::Dialog(id, "u-alba", "line " + std::to_string(id)));
    room_ = std::make_unique<ClubChatRoom>(script, certificates_->Good());
    FeatureTrafficTable table = freekick::testing::SampleFeatureTraffic();
    table.clubs[0].chatPort = room_->Port();
    Serve(table, true);
  }
  // The client is torn down while the room still exists, then the room goes, and the last call
  // waits for the chat sockets, so that none is carried over into the next test.
  void TearDown() override {
    ClientFixture::TearDown();
    room_.reset();
    freekick::testing::WaitForChatSocketsToClose();
  }

  std::unique_ptr<ClubChatRoom> room_;
};

// Checks the same club from three sides: the manager's own data, the start-up trace, and the state
// matchmaking gets through its hook.
TEST_F(ClubsJourneyTest, ThePlayersClubArrivesAtSignInAndShowsInMatchmaking) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  EXPECT_EQ(manager->ClubFeatureStatus, RYClubs::StatusType::Unlocked);
  EXPECT_EQ(manager->UserClub()->Name, "Free Kickers");
  // Three members from the sample directory plus "u-club", added in Serve.
  EXPECT_EQ(manager->UserClub()->MembersCount(), 4);
  EXPECT_EQ(manager->UserClub()->GetUserRole("u-alba"), RYClubs::MemberRole::Captain);
  EXPECT_TRUE(Reached("club: Free Kickers (member), 4 members"));
  // This is the hook the matchmaking page reads, so the values are checked as the page gets them
  // and not as the manager stores them.
  const UIMatchMakingPage::ClubsState clubs = UIMatchMakingPage::hooks().clubs();
  EXPECT_TRUE(clubs.unlocked);
  ASSERT_TRUE(clubs.userClub);
  EXPECT_EQ(clubs.userClub->name, "Free Kickers");
  EXPECT_EQ(clubs.userClub->logoData, manager->UserClub()->LogoData->CreateServerId());
  // Every part and colour of the club's logo is in the packaged catalogue, so it draws.
  const RYClubs::ClubConfigurationData* config = manager->CurrentConfiguration();
  ASSERT_NE(config, nullptr);
  const RYClubs::ClubLogoData& logo = *manager->UserClub()->LogoData;
  using Asset = RYClubs::ClubLogoAssetType;
  // An entry is looked up by id and type together, so each id is paired with the kind of part it
  // is used for. The frame, pattern and icon have one id each, while their colours are lists and
  // are added below.
  std::vector<std::pair<int32_t, Asset>> parts = {
      {logo.frameId, Asset::Frame}, {logo.patternId, Asset::Pattern}, {logo.iconId, Asset::Icon}};
  for (int32_t id : logo.frameColorIds) parts.emplace_back(id, Asset::Color_Frame);
  for (int32_t id : logo.patternColorIds) parts.emplace_back(id, Asset::Color_Pattern);
  for (int32_t id : logo.iconColorIds) parts.emplace_back(id, Asset::Color_Icon);
  for (const auto& [id, type] : parts)
    EXPECT_NE(config->FindLogoEntry(id, type), nullptr) << "logo part " << id << " of type " << static_cast<int>(type);
  // The league tickets were asked at sign-in.
  EXPECT_TRUE(RunUntil([&] { return peer_->WaitForCountOf(protocol::req::SystemMessageRequest, 1, std::chrono::milliseconds(1)); }));
}

// The footer's clubs button opens the clubs visit on the player's club; a tab
// change ends it and starts the next, and leaving the page ends that one.
TEST_F(ClubsJourneyTest, TheClubPagesAreOneTimedVisitPerTabEndedWhereThePlayerGoes) {
  // The visit is read from the analytics hub's clubData, which holds the current visit and keeps
  // the end point and time of the last one after it has ended.
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  // The main page is reported to the hub before the button is pressed, since the visit is expected
  // to name it as its placement.
  hub->OnUIMainPageEnter();
  FooterBar* footer = engine::FindObjectOfType<FooterBar>();
  ASSERT_NE(footer, nullptr);
  // The button is not pressed until the root accepts input again.
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 600));
  footer->Signal_OnFriendOrClubsButtonRelease();
  // Checked with no frame run in between: the visit starts with the button's release, before the
  // club page is active.
  ASSERT_TRUE(hub->clubData.IsVisitStarted());
  EXPECT_EQ(hub->clubData.Placement, "MainPage");
  EXPECT_EQ(hub->clubData.Section, "MyClub");
  ASSERT_TRUE(RunUntil([] { return UIClubPage::Active() != nullptr; }, 600));
  // Three seconds on the first tab, a different length from the two spent on the league tab, so
  // that the final time shows which visit was measured.
  RunSeconds(3.0);
  UIClubPage* page = UIClubPage::Active();
  // Pressed until the page takes input (its entrance animation first).
  ASSERT_TRUE(RunUntil([page, hub] {
    // Pressing again on each pass does no harm, since the wait ends as soon as the section reads
    // "League".
    page->Signal_OnLeaguePressed();
    return hub->clubData.Section == "League";
  }, 600));
  // The first tab's visit ended where the page was; the league's runs.
  EXPECT_TRUE(hub->clubData.IsVisitStarted());
  EXPECT_EQ(hub->clubData.Section, "League");
  RunSeconds(2.0);
  page->ManageBackButton();
  EXPECT_FALSE(hub->clubData.IsVisitStarted());
  EXPECT_EQ(hub->clubData.EndPoint, "MainPage");
  // The league tab's two seconds alone. A single clock over both tabs would have given at least 3
  // + 2 = 5.
  EXPECT_EQ(hub->clubData.VisitTimeSeconds(), 2);
}

TEST_F(ClubsJourneyTest, LeagueBadgesAndIconsComeFromThePackagedSheet) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  // A missing sprite reads as "none", so the tables below can expect the absence of a picture in
  // the same way as a name.
  auto nameOf = [](const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->name() : std::string("none"); };
  // Ranks 1 to 3 have their own badge, marked as a podium; every other rank shares one.
  const struct {
    // Ranks 4 and 17 stand for those that share the plain badge. Rank 0 is below the first place
    // and is expected to give no sprite and no podium.
    int32_t rank;
    std::string badge;
    bool podium;
  } badges[] = {{1, "club_league_badge_1", true},
                {2, "club_league_badge_2", true},
                {3, "club_league_badge_3", true},
                {4, "club_league_badge", false},
                {17, "club_league_badge", false},
                {0, "none", false}};
  for (const auto& c : badges) {
    const auto [sprite, podium] = manager->GetLeagueBadge(c.rank);
    EXPECT_EQ(nameOf(sprite), c.badge) << "rank " << c.rank;
    EXPECT_EQ(podium, c.podium) << "rank " << c.rank;
  }
  // One icon per league of the leagues sheet, by its id; none past them.
  const std::pair<int32_t, std::string> icons[] = {
      {0, "icon_club_bronze"}, {1, "icon_club_silver"}, {2, "icon_club_gold"}, {3, "none"}, {-1, "none"}};
  // Ids 3 and -1 lie just outside the three leagues on either side and must give no icon.
  for (const auto& [league, icon] : icons) EXPECT_EQ(nameOf(manager->GetLeagueIcon(league)), icon) << "league " << league;
}

// One player goes through the membership requests in turn. Each step waits for the previous answer
// to take effect, because the next one depends on whether the player has a club.
TEST_F(ClubsJourneyTest, LeaveJoinApplyAndSearchTravelAsWrappedRequests) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  // The module's waiting state has to end with the answer. A request that left it set would show
  // here.
  EXPECT_FALSE(module->IsWaiting());

  // An open club takes the player at once, with its club in the answer.
  int joined = 0;
  // Subscribed before the request is sent, so the count covers the whole exchange: exactly one
  // event for one join.
  manager->onJoinSuccessful.Subscribe([&] { ++joined; });
  module->RequestJoinClub("club-1", nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  EXPECT_EQ(joined, 1);
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));

  // An invite-only club records the application: no club, the invitations asked again.
  int applied = 0;
  manager->onApplySuccessful.Subscribe([&] { ++applied; });
  // The list may already have been asked for at sign-in, so the count is taken before applying and
  // the check is for a larger one.
  const size_t listsBefore = ClubRequestsOf(protocol::clubs_wrapper_request::ReqListInvitesAndApplicationsForUser);
  module->RequestApplyToClub("club-2", nullptr);
  ASSERT_TRUE(RunUntil([&] { return applied == 1; }));
  EXPECT_FALSE(manager->UserIsInAClub());
  EXPECT_TRUE(RunUntil([&] {
    return ClubRequestsOf(protocol::clubs_wrapper_request::ReqListInvitesAndApplicationsForUser) > listsBefore;
  }));

  // Two search pages: the start, then a fetch with the cursor.
  std::vector<size_t> pages;
  // Records the size of each page as it arrives, so the length of the list also tells how many
  // answers have come.
  manager->onClubSearchResponseReceived.Subscribe(
      [&](const std::vector<std::shared_ptr<RYClubs::ClubEntryItem>>& entries, const std::string&) {
        pages.push_back(entries.size());
      });
  // The two arguments are alternatives: a new search passes the search data and no fetch data, and
  // the next page passes fetch data with the cursor and no search data.
  module->RequestSearchClub(module->GetDefaultSearchData(), std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return pages.size() == 1; }));
  RYClubs::ClubFetchdata next(20);
  next.cursor = "page-2";
  module->RequestSearchClub(std::nullopt, next);
  ASSERT_TRUE(RunUntil([&] { return pages.size() == 2; }));
  // The second page is checked for its arrival and not for its size.
  EXPECT_EQ(pages[0], 2u);
}

TEST_F(ClubsJourneyChatTest, APushedKickDropsTheClubAndTheChatAndShowsTheKickedPopupOnTheMainPage) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  CorvellClubChatManager* chat = CorvellClubChatManager::Get();
  ASSERT_NE(chat, nullptr);
  // Waits until the history is there. Without this, the empty message list checked after the kick
  // would prove nothing.
  ASSERT_TRUE(RunUntil([&] { return chat->chatHistoryLoaded && !chat->GetMessages().empty(); }));
  RecordPopups();
  // A kick from another club is not the player's: it changes nothing, and the
  // player's own kick pushed after it is the only one told.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_->Notification("kick_received", "club-2", "u-dara")));
  // The two kicks are pushed in order, so once the second has removed the club the first has had
  // its turn too. One title in popups_ then means that the other club's kick showed nothing.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_->Notification("kick_received", "club-1", "u-alba")));
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  EXPECT_EQ(popups_, std::vector<std::string>{"clubs_kicked_title"});
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  // The room is left and its lines are gone.
  EXPECT_EQ(chat->CurrentConnection(), nullptr);
  EXPECT_FALSE(chat->ChatAvailable());
  EXPECT_TRUE(chat->GetMessages().empty());
  EXPECT_EQ(chat->unreadChatMessages, 0);
  // The room sees the closed connection on its own side and a little later, so this is waited for
  // while the client's state above is checked directly.
  EXPECT_TRUE(RunUntil([&] { return room_->FinishedConnections() >= 1; }));
}

TEST_F(ClubsJourneyTest, APushedKickClosesTheInformationPanelShowingThePlayersClub) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  // The player's own logo pressed, as the profile panel does.
  UIUserDataPanel::hooks().showClubInfo("club-1", true, "");
  // Gives the displayed club's id, or an empty string when there is no UI manager, no panel or a
  // hidden one. An empty result therefore means that no club's panel is on screen.
  const auto shown = [] {
    const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    const UIClubInfoPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIClubInfoPanel>() : nullptr;
    return panel != nullptr && panel->IsShown() ? panel->GetDisplayedClubId() : std::string();
  };
  ASSERT_TRUE(RunUntil([&] { return shown() == "club-1"; }));
  // Another club's kick is not the player's: the panel stays.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_->Notification("kick_received", "club-2", "u-dara")));
  // Nothing is expected to change, so there is no condition to wait for. The run gives the pushed
  // kick time to arrive before the panel is checked.
  RunSeconds(0.5);
  EXPECT_EQ(shown(), "club-1");
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_->Notification("kick_received", "club-1", "u-alba")));
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  EXPECT_EQ(shown(), "");
}

TEST_F(ClubsJourneyTest, APushedKickWaitsUnderTheConnectionPanelAndIsToldOnceItGoes) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RecordPopups();
  // Put up by the test itself and taken down further on, so the kick arrives while the panel
  // covers the page.
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::None, false, false);
  ASSERT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_->Notification("kick_received", "club-1", "u-alba")));
  // The membership goes at once even under the panel. It is the notice to the player that is held
  // back.
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  RunSeconds(0.5);
  // Under the panel the popup would go unseen: it waits.
  EXPECT_TRUE(popups_.empty());
  // The kick is kept as a pending event, and that is what lets the popup appear after the panel
  // has gone.
  EXPECT_TRUE(manager->HasPendingEvent(RYClubs::ServerEventType::UserKicked));
  UIRoot::RemoveWaitConnectionPanel();
  ASSERT_TRUE(RunUntil([&] { return !popups_.empty(); }));
  EXPECT_EQ(popups_, std::vector<std::string>{"clubs_kicked_title"});
}

TEST_F(ClubsJourneyTest, ACreatedClubMakesThePlayerItsCaptainWhoInvitesOnceAndAdmits) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  // The player signs in as a member of "club-1" and has to be without a club first, since the wait
  // after the creation looks for UserIsInAClub.
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  RecordPopups();

  RYClubs::ClubInfo wanted;
  wanted.Name = "Wall Builders";
  wanted.Description = "New and keen";
  wanted.CountryCode = "pt";
  wanted.ClubType = RYClubs::ClubInviteType::Open;
  wanted.LogoData = manager->GenerateDefaultLogo();
  // In place before the creation is sent, so that the event posted along with it is caught.
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  // Added to the UI manager's own game object, where the component receives the pages' broadcast.
  auto* updates = UIManager::Instance()->gameObject()->AddComponent<InterfaceUpdates>();
  module->RequestClubCreation(wanted);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  EXPECT_GE(updates->heard, 1) << "the pages are told the new club's cost";
  // The new club's look reaches the collector, not as an edit, with its description.
  const std::vector<std::string> looks = analytics.posted.OfType("clubs_customization");
  ASSERT_EQ(looks.size(), 1u);
  // Pieces of the posted text are compared as they stand, quotes included. The last one also fixes
  // that "modified" comes directly before "name".
  for (const std::string& part : {"\"club_id\":\"" + manager->UserClub()->Id + "\"", std::string("\"description\":\"New and keen\""),
                                  "\"logo\":\"" + std::to_string(wanted.LogoData->iconId) + "\"",
                                  std::string("\"modified\":false,\"name\":\"Wall Builders\"")})
    EXPECT_NE(looks[0].find(part), std::string::npos) << part << " in " << looks[0];
  EXPECT_FALSE(module->IsWaiting());
  const auto created = ClubRequests(protocol::clubs_wrapper_request::ReqCreateClub);
  ASSERT_EQ(created.size(), 1u);
  // The country was given as "pt" and goes out in upper case.
  EXPECT_EQ(created[0].clubs_wrapper_request_data().create_club_request().location(), "PT");
  // The server chooses the id, so it is read from the club that came back; the requests below need
  // it.
  const std::string clubId = manager->UserClub()->Id;
  EXPECT_EQ(manager->UserClub()->Name, "Wall Builders");
  EXPECT_EQ(manager->UserClub()->LogoData->CreateServerId(), wanted.LogoData->CreateServerId());
  EXPECT_EQ(manager->GetUserRole("u-club"), RYClubs::MemberRole::Captain);
  EXPECT_EQ(popups_, std::vector<std::string>{"popup_created_club_title"});

  // An invitation goes once a session: the second one for the same player sends nothing.
  std::vector<bool> invited;
  manager->onUserInvitedToClub.Subscribe([&](bool all) { invited.push_back(all); });
  module->RequestInviteUserToClub(clubId, {{"u-newbie", "Newbie"}});
  ASSERT_TRUE(RunUntil([&] { return invited.size() == 1; }));
  EXPECT_EQ(invited[0], true);
  const auto invites = ClubRequests(protocol::clubs_wrapper_request::ReqInviteUsers);
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0].clubs_wrapper_request_data().invite_users_request().user_ids(0), "u-newbie");
  // The count of events goes from one to two without a frame being run: the module reports success
  // itself, straight from the call, and the number of invite requests stays at one.
  module->RequestInviteUserToClub(clubId, {{"u-newbie", "Newbie"}});
  EXPECT_EQ(invited, (std::vector<bool>{true, true}));
  EXPECT_EQ(ClubRequests(protocol::clubs_wrapper_request::ReqInviteUsers).size(), 1u);
  EXPECT_FALSE(module->IsWaiting());

  // Admitted: the club grows; a player of another club is turned away by name.
  std::vector<std::pair<int32_t, std::vector<std::string>>> admitted;
  // Keeps the member count from the event, or -1 when it carries no club, together with the ids
  // that were refused.
  manager->onUserAdmittedToClub.Subscribe([&](const RYClubs::ClubInfo* club, const std::vector<std::string>& refused) {
    admitted.emplace_back(club != nullptr ? club->MembersCount() : -1, refused);
  });
  module->RequestAdmitUserToClub(clubId, "u-newbie");
  ASSERT_TRUE(RunUntil([&] { return admitted.size() == 1; }));
  // The captain and the new member make two. The refused "u-dara" below leaves it at two.
  EXPECT_EQ(admitted[0].first, 2);
  EXPECT_TRUE(admitted[0].second.empty());
  module->RequestAdmitUserToClub(clubId, "u-dara");
  ASSERT_TRUE(RunUntil([&] { return admitted.size() == 2; }));
  EXPECT_EQ(admitted[1].first, 2);
  EXPECT_EQ(admitted[1].second, std::vector<std::string>{"u-dara"});
  EXPECT_EQ(manager->UserClub()->MembersCount(), 2);
  EXPECT_FALSE(module->IsWaiting());
}

// An invitation the server refuses, or names as not sent, is not remembered as
// sent: asking again sends it again, and is reported by the answer, not assumed.
TEST_F(ClubsJourneyTest, AnInvitationTheServerDidNotSendCanBeAskedAgain) {
  // Each case is an edit to the server's invite answer that leaves the invitation unsent: one
  // fails the whole request, the other accepts it but lists the player as not invited.
  struct Case {
    const char* name;
    std::function<void(protocol::clubs_wrapper_response&)> edit;
  };
  const std::vector<Case> cases = {
      {"refused", [](protocol::clubs_wrapper_response& w) { w.set_outcome(protocol::clubs_wrapper_response::GenericFailure); }},
      {"not invited",
       [](protocol::clubs_wrapper_response& w) { w.mutable_invite_users_response()->add_users_not_invited("u-newbie"); }},
  };
  // Shared by the loop and the responder: it selects the edit for the next invite answer. When the
  // loop ends it is 2, equal to the number of cases, and answers go out unedited from then on.
  size_t at = 0;
  // Replaces the plain responder before sign-in. The other replies pass through untouched, because
  // the edit looks for invite answers.
  AnswerWith([&](std::vector<protocol::req>& replies) {
    for (protocol::req& r : replies)
      if (r.type() == protocol::req::ClubResponse &&
          r.clubs_wrapper_response_data().inner_type() == protocol::clubs_wrapper_response::ResInviteUsersResponse &&
          at < cases.size())
        cases[at].edit(*r.mutable_clubs_wrapper_response_data());
  });
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  std::vector<bool> invited;
  manager->onUserInvitedToClub.Subscribe([&](bool all) { invited.push_back(all); });
  for (; at < cases.size(); ++at) {
    SCOPED_TRACE(cases[at].name);
    const size_t before = ClubRequestsOf(protocol::clubs_wrapper_request::ReqInviteUsers);
    module->RequestInviteUserToClub("club-1", {{"u-newbie", "Newbie"}});
    // The request reaching the peer is not enough, since its answer is still on the way. The
    // module no longer waiting shows that the answer has been handled.
    ASSERT_TRUE(RunUntil([&] {
      return ClubRequestsOf(protocol::clubs_wrapper_request::ReqInviteUsers) == before + 1 && !module->IsWaiting();
    }));
    EXPECT_FALSE(module->IsUserAlreadyBeenInvitedInThisSession("u-newbie"));
    // An event with false may or may not have come; what must not have come is a report that
    // everyone was invited.
    EXPECT_TRUE(std::find(invited.begin(), invited.end(), true) == invited.end());
    if (std::string(cases[at].name) == "not invited") {
      // The notice names who was left out, with its own button.
      UIFeedbackMessage* notice = UIDynamic::UIDynamicManager::Instance()->GetElement<UIFeedbackMessage>();
      ASSERT_TRUE(notice != nullptr && notice->IsShown());
      EXPECT_EQ(notice->tfTitle->text(), UIDynamic::LocalizedText("club_notification_title"));
      // The answer carries the id "u-newbie", while the notice shows the name that was passed in
      // with the request.
      EXPECT_EQ(notice->tfMessage->text(), "These players could not be invited: Newbie");
      EXPECT_EQ(notice->tfContinue->text(), UIDynamic::LocalizedText("menu_ok"));
    }
  }
  // Answered in full: now the invitation counts as sent and is not repeated.
  module->RequestInviteUserToClub("club-1", {{"u-newbie", "Newbie"}});
  ASSERT_TRUE(RunUntil([&] { return !invited.empty() && invited.back(); }));
  const size_t sent = ClubRequestsOf(protocol::clubs_wrapper_request::ReqInviteUsers);
  // One refused, one not invited and one answered in full make three requests.
  EXPECT_EQ(sent, 3u);
  const size_t told = invited.size();
  module->RequestInviteUserToClub("club-1", {{"u-newbie", "Newbie"}});
  // The repeat is reported at once, with no frame run, and the half second below confirms that no
  // fourth request follows.
  EXPECT_EQ(invited.size(), told + 1);
  EXPECT_FALSE(module->IsWaiting());
  RunSeconds(0.5);
  EXPECT_EQ(ClubRequestsOf(protocol::clubs_wrapper_request::ReqInviteUsers), sent);
}

// The panels a membership answer must not leave open behind it.
TEST_F(ClubsJourneyTest, MembershipAnswersCloseThePanelsTheyLeaveBehind) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const auto infoShown = [dynamic] {
    const UIClubInfoPanel* panel = dynamic->GetElement<UIClubInfoPanel>();
    return panel != nullptr && panel->IsShown();
  };
  const auto leaveShown = [dynamic] {
    const UILeaveClubPopup* popup = dynamic->GetElement<UILeaveClubPopup>();
    return popup != nullptr && popup->IsShown();
  };
  const auto profileShown = [] {
    // The profile panel is an object held by the UI root, not one of the dynamic manager's
    // elements, so its visibility is read from the object being active in the hierarchy. Filled is
    // also required, so a panel still waiting for its user data does not count as shown.
    engine::GameObject* go = UIRoot::Instance()->userDataPanel.get();
    const UIUserDataPanel* panel = go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIUserDataPanel>() : nullptr;
    return panel != nullptr && panel->Filled();
  };
  const auto openProfile = [&](const std::string& userId) {
    // The result of the wait is returned so that the caller can assert it. If the profile never
    // opened, a later check that it is closed would pass for nothing.
    UIRoot::ShowUserInfoPanelForUserId(userId, true, false);
    return RunUntil(profileShown);
  };

  // Leaving: the club's information panel and the leave popup go.
  UIUserDataPanel::hooks().showClubInfo("club-1", true, "");
  ASSERT_TRUE(RunUntil(infoShown));
  // Shown on top of the information panel, so that both are open when the leave is answered.
  dynamic->Show<UILeaveClubPopup>();
  ASSERT_TRUE(RunUntil(leaveShown));
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  EXPECT_TRUE(RunUntil([&] { return !infoShown() && !leaveShown(); }));

  // Joining from a clubmate's profile over the club's panel: both go.
  ASSERT_TRUE(openProfile("u-alba"));
  // The player has no club at this point, so the flag is false here where it was true for their
  // own club above.
  UIUserDataPanel::hooks().showClubInfo("club-1", false, "");
  ASSERT_TRUE(RunUntil(infoShown));
  module->RequestJoinClub("club-1", nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  EXPECT_TRUE(RunUntil([&] { return !infoShown() && !profileShown(); }));

  // A club of the player's own, with one member to change.
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  RYClubs::ClubInfo wanted;
  wanted.Name = "Wall Builders";
  wanted.CountryCode = "pt";
  wanted.ClubType = RYClubs::ClubInviteType::Open;
  wanted.LogoData = manager->GenerateDefaultLogo();
  module->RequestClubCreation(wanted);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  const std::string clubId = manager->UserClub()->Id;
  // Admitted one at a time, each awaited by its count: 1 to 2, then 2 to 3. The kick below relies
  // on starting from three.
  for (const char* member : {"u-newbie", "u-second"}) {
    const int32_t before = manager->UserClub()->MembersCount();
    module->RequestAdmitUserToClub(clubId, member);
    ASSERT_TRUE(RunUntil([&] { return manager->UserClub()->MembersCount() == before + 1; })) << member;
  }

  // Each change made from the member's profile closes it.
  const struct {
    // Each entry sends one change and tells when it has taken effect in the manager. The order
    // counts: the kick expects three members to become two, and the transfer comes last because it
    // makes "u-newbie" the captain in the player's place.
    const char* name;
    std::function<void()> send;
    std::function<bool()> done;
  } changes[] = {
      {"role", [&] { module->RequestSetUserRole(clubId, "u-newbie", RYClubs::MemberRole::ViceCaptain); },
       [&] { return manager->GetUserRole("u-newbie") == RYClubs::MemberRole::ViceCaptain; }},
      {"kick", [&] { module->RequestKickUserFromClub(clubId, "u-second"); },
       [&] { return manager->UserClub()->MembersCount() == 2; }},
      {"transfer", [&] { module->RequestTransferLeadership(clubId, "u-newbie"); },
       [&] { return manager->GetUserRole("u-newbie") == RYClubs::MemberRole::Captain; }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    // The profile opened is that of "u-newbie" for all three changes, also for the kick of
    // "u-second", so the panel closes on the answer whoever it was about.
    ASSERT_TRUE(openProfile("u-newbie"));
    change.send();
    ASSERT_TRUE(RunUntil(change.done));
    EXPECT_TRUE(RunUntil([&] { return !profileShown(); }));
  }
  EXPECT_FALSE(module->IsWaiting());
}

// A leave the server refuses keeps the player in the club with the popup open,
// and the popup's leave button asks again.
TEST_F(ClubsJourneyTest, AfterARefusedLeaveTheLeaveButtonAsksAgain) {
  // Shared with the peer's thread, which may answer after the test body ends.
  auto refuse = std::make_shared<std::atomic<bool>>(true);
  // Replaces the whole responder, because the refused leave must not reach the directory: an edit
  // would run after the directory had already answered.
  peer_->SetResponder([this, refuse](const protocol::req& request, std::vector<protocol::req>& replies) {
    using W = protocol::clubs_wrapper_response;
    if (refuse->load() && request.type() == protocol::req::ClubRequest &&
        request.clubs_wrapper_request_data().inner_type() == protocol::clubs_wrapper_request::ReqLeaveClub) {
      // Cleared on the first leave, so the second one goes on to the directory and is answered
      // normally.
      refuse->store(false);
      protocol::req& r = replies.emplace_back();
      r.set_type(protocol::req::ClubResponse);
      r.mutable_clubs_wrapper_response_data()->set_inner_type(W::ResLeaveClubResponse);
      r.mutable_clubs_wrapper_response_data()->set_outcome(W::GenericFailure);
      // Returning here keeps the directory's membership as it was, so the player really is still
      // in the club when the button is pressed again.
      return;
    }
    if (request.type() == protocol::req::UserInfoRequest)
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
    answers_->Answer(request, replies);
  });
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UILeaveClubPopup* popup = dynamic->Show<UILeaveClubPopup>();
  ASSERT_NE(popup, nullptr);
  RunSeconds(1.0);

  popup->Signal_OnLeaveClubRelease();
  // The flag is cleared on the peer's side as soon as the request arrives, before the client has
  // the refusal. The module no longer waiting marks the moment the answer has been handled.
  ASSERT_TRUE(RunUntil([&] { return !refuse->load() && !module->IsWaiting(); }));
  RunSeconds(0.5);
  EXPECT_TRUE(manager->UserIsInAClub());
  EXPECT_TRUE(popup->IsShown());
  // One request so far: the refusal is not followed by a repeat until the player presses again.
  EXPECT_EQ(ClubRequestsOf(protocol::clubs_wrapper_request::ReqLeaveClub), 1u);

  popup->Signal_OnLeaveClubRelease();
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  EXPECT_EQ(ClubRequestsOf(protocol::clubs_wrapper_request::ReqLeaveClub), 2u);
  EXPECT_TRUE(RunUntil([&] { return !popup->IsShown(); }));
}

TEST_F(ClubsJourneyTest, AJoinAnsweredWithoutAClubOnlyRecordsTheRequest) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  // This server takes the join but sends no club with its answer.
  AnswerWith([](std::vector<protocol::req>& replies) {
    // Applied to each later batch of replies; anything that is not a join answer is passed over
    // unchanged.
    for (protocol::req& r : replies) {
      if (r.type() != protocol::req::ClubResponse) continue;
      protocol::clubs_wrapper_response* w = r.mutable_clubs_wrapper_response_data();
      if (w->inner_type() != protocol::clubs_wrapper_response::ResJoinClubResponse) continue;
      // Both the club and its member list are taken out, while the outcome is left as the
      // directory set it, so the answer still counts as a success.
      w->mutable_join_club_response()->clear_club_data();
      w->clear_members();
    }
  });
  RecordPopups();
  int joined = 0;
  manager->onJoinSuccessful.Subscribe([&] { ++joined; });
  const size_t listsBefore = ClubRequestsOf(protocol::clubs_wrapper_request::ReqListInvitesAndApplicationsForUser);
  module->RequestJoinClub("club-1", nullptr);
  // The join event comes even though there is no club to enter, so it alone does not tell that the
  // player is a member. The manager has to be asked.
  ASSERT_TRUE(RunUntil([&] { return joined == 1; }));
  EXPECT_FALSE(manager->UserIsInAClub());
  EXPECT_FALSE(module->IsWaiting());
  EXPECT_EQ(popups_, std::vector<std::string>{"popup_join_club_title"});
  EXPECT_TRUE(RunUntil([&] {
    return ClubRequestsOf(protocol::clubs_wrapper_request::ReqListInvitesAndApplicationsForUser) > listsBefore;
  }));
}

TEST_F(ClubsJourneyTest, ALeagueClaimPaysItsBalanceUpdates) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  // The tickets are asked for at sign-in and arrive on their own, so the claim has to wait until
  // they are there.
  ASSERT_TRUE(RunUntil([&] { return manager->HasPrizeToClaim(); }));
  PlayerData* player = PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  // Read before the claim and held as a plain number, to be compared once the balance has been
  // updated.
  const uint64_t coins = player->userData.softCurrency;
  std::vector<int32_t> claimed;
  manager->onLeagueClaimResponse.Subscribe([&](int32_t prize, int32_t, int32_t, int32_t) { claimed.push_back(prize); });
  manager->TryClaimPrizes();
  ASSERT_TRUE(RunUntil([&] { return !claimed.empty(); }));
  // The player's store drops the tickets once a write it was doing has ended.
  EXPECT_TRUE(RunUntil([&] { return !manager->HasPrizeToClaim(); }));
  // Compared as greater than before and not with a fixed sum, so the test does not depend on the
  // size of the prize.
  EXPECT_GT(player->userData.softCurrency, coins);
}

}  // namespace clubs_journey
