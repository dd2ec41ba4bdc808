// The game's clubs through the client's start-up against the loopback game
// server's club directory: the player's club arrives at sign-in and shows in
// matchmaking, then leave, join, apply, invite, admit, search, a pushed kick
// and a league claim travel as the shipped client sends them.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "match_ui/UIMatchMakingPage.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

namespace clubs_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using freekick::testing::FeatureTrafficTable;

class ClubsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    FeatureTrafficTable table = freekick::testing::SampleFeatureTraffic();
    table.clubs[0].members.push_back({"u-club", 1, "Clubber", "GB", 6000, 12});
    answers_ = std::make_unique<FeatureTrafficAnswers>(table);
    answers_->SetFallbackPlayer("u-club");
    ReturningGuest("u-club", "club-token", 12, [](protocol::session_state& s) {
      s.set_club_id("club-1");
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
    });
  }

  CorvellClubManager* SignedInWithTheirClub() {
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    CorvellClubManager* manager = CorvellClubManager::Get();
    if (manager == nullptr) return nullptr;
    RunUntil([manager] { return manager->UserIsInAClub(); });
    return manager;
  }

  size_t ClubRequestsOf(protocol::clubs_wrapper_request::inner_type_request_enum type) const {
    const auto received = peer_->Received();
    return static_cast<size_t>(std::count_if(received.begin(), received.end(), [&](const protocol::req& r) {
      return r.type() == protocol::req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == type;
    }));
  }

  std::unique_ptr<FeatureTrafficAnswers> answers_;
};

TEST_F(ClubsJourneyTest, ThePlayersClubArrivesAtSignInAndShowsInMatchmaking) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  EXPECT_EQ(manager->ClubFeatureStatus, RYClubs::StatusType::Unlocked);
  EXPECT_EQ(manager->UserClub()->Name, "Free Kickers");
  EXPECT_EQ(manager->UserClub()->MembersCount(), 4);
  EXPECT_EQ(manager->UserClub()->GetUserRole("u-alba"), RYClubs::MemberRole::Captain);
  EXPECT_TRUE(Reached("club: Free Kickers (member), 4 members"));
  const UIMatchMakingPage::ClubsState clubs = UIMatchMakingPage::hooks().clubs();
  EXPECT_TRUE(clubs.unlocked);
  ASSERT_TRUE(clubs.userClub);
  EXPECT_EQ(clubs.userClub->name, "Free Kickers");
  EXPECT_EQ(clubs.userClub->logoData, 0x010203);
  // The league tickets were asked at sign-in.
  EXPECT_TRUE(RunUntil([&] { return peer_->WaitForCountOf(protocol::req::SystemMessageRequest, 1, std::chrono::milliseconds(1)); }));
}

TEST_F(ClubsJourneyTest, LeaveJoinApplyAndSearchTravelAsWrappedRequests) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_NE(module, nullptr);
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  EXPECT_FALSE(module->IsWaiting());

  // An open club takes the player at once, with its club in the answer.
  int joined = 0;
  manager->onJoinSuccessful.Subscribe([&] { ++joined; });
  module->RequestJoinClub("club-1", nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }));
  EXPECT_EQ(joined, 1);
  module->RequestLeaveClub("club-1");
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));

  // An invite-only club records the application: no club, the invitations asked again.
  int applied = 0;
  manager->onApplySuccessful.Subscribe([&] { ++applied; });
  const size_t listsBefore = ClubRequestsOf(protocol::clubs_wrapper_request::ReqListInvitesAndApplicationsForUser);
  module->RequestApplyToClub("club-2", nullptr);
  ASSERT_TRUE(RunUntil([&] { return applied == 1; }));
  EXPECT_FALSE(manager->UserIsInAClub());
  EXPECT_TRUE(RunUntil([&] {
    return ClubRequestsOf(protocol::clubs_wrapper_request::ReqListInvitesAndApplicationsForUser) > listsBefore;
  }));

  // Two search pages: the start, then a fetch with the cursor.
  std::vector<size_t> pages;
  manager->onClubSearchResponseReceived.Subscribe(
      [&](const std::vector<std::shared_ptr<RYClubs::ClubEntryItem>>& entries, const std::string&) {
        pages.push_back(entries.size());
      });
  module->RequestSearchClub(module->GetDefaultSearchData(), std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return pages.size() == 1; }));
  RYClubs::ClubFetchdata next(20);
  next.cursor = "page-2";
  module->RequestSearchClub(std::nullopt, next);
  ASSERT_TRUE(RunUntil([&] { return pages.size() == 2; }));
  EXPECT_EQ(pages[0], 2u);
}

TEST_F(ClubsJourneyTest, APushedKickDropsTheClubAndShowsTheKickedPopupOnTheMainPage) {
  std::vector<std::string> popups;
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->UserIsInAClub());
  auto shown = CorvellClubManager::hooks().showPopup;
  CorvellClubManager::hooks().showPopup = [&, shown](const CorvellClubManager::ClubPopup& popup) {
    popups.push_back(popup.title);
    shown(popup);
  };
  ASSERT_TRUE(peer_->Push(peer_->Connections(), answers_->Notification("kick_received", "club-1", "u-alba")));
  ASSERT_TRUE(RunUntil([&] { return !manager->UserIsInAClub(); }));
  EXPECT_EQ(popups, std::vector<std::string>{"clubs_kicked_title"});
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

TEST_F(ClubsJourneyTest, ALeagueClaimPaysItsBalanceUpdates) {
  CorvellClubManager* manager = SignedInWithTheirClub();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->HasPrizeToClaim(); }));
  PlayerData* player = PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  const uint64_t coins = player->userData.softCurrency;
  std::vector<int32_t> claimed;
  manager->onLeagueClaimResponse.Subscribe([&](int32_t prize, int32_t, int32_t, int32_t) { claimed.push_back(prize); });
  manager->TryClaimPrizes();
  ASSERT_TRUE(RunUntil([&] { return !claimed.empty(); }));
  // The player's store drops the tickets once a write it was doing has ended.
  EXPECT_TRUE(RunUntil([&] { return !manager->HasPrizeToClaim(); }));
  EXPECT_GT(player->userData.softCurrency, coins);
}

}  // namespace clubs_journey
