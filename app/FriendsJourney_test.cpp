// The shipped client of a player signed in through the social network: the
// session asks the game server for the friend list, the footer counts the
// friend online, and the online notice slides in once the lobby is up and
// leaves by itself. A friend's challenge shows at once; a tap accepts it
// (the reply, then the queue request as a challenge naming the friend), and
// left alone off-game it is declined. A guest never asks for friends.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "config/ConfigurationManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UIFriendChallengeNotice.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/Matchmaker.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "economy/UIShopPopup.h"
#include <functional>
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "controller/GameManager.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;
using protocol::req;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;
constexpr const char* kFriendsNotice = "Interface/Canvas/UIRoot/UIFriendOnlineNotice";

class FriendsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-friendly", "friendly-token", 9, [](protocol::session_state& s) { s.set_user_coins(50000); });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      }
      FriendAnswers().Answer(request, replies);
      // The friend's challenge rides on the next answer the server gives.
      if (challengeNext.exchange(false)) {
        req challenge;
        challenge.set_type(req::MatchRequest);
        protocol::match_request* data = challenge.mutable_match_request_data();
        data->set_opponent_id(FriendAnswers::kOnlineId);
        data->set_opponent_name(FriendAnswers::kOnlineName);
        data->set_tier_id(1);
        data->set_is_rematch(false);
        data->set_is_all_in(false);
        replies.push_back(challenge);
      }
    });
  }

  static void SignedInSocially() { engine::PlayerPrefs::SetString("backup_realm", "Facebook"); }

  static bool NoticeShowing() {
    const NotificationsManager* queue = NotificationsManager::Instance();
    return queue != nullptr && queue->IsShowingNotificationOfType(NotificationType::FriendOnline);
  }

  static bool ChallengeShowing() {
    const NotificationsManager* queue = NotificationsManager::Instance();
    return queue != nullptr && queue->IsShowingNotificationOfType(NotificationType::FriendChallange);
  }

  // A social player in the lobby with the friend list in.
  void InTheLobbyWithFriends() {
    SignedInSocially();
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_TRUE(RunUntil([] { return PlayWithFriendsManager::Instance().GetFriendsOnlineNumber() == 1; }));
  }

  std::vector<protocol::match_request> RepliesSent() const {
    std::vector<protocol::match_request> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::MatchRequest) out.push_back(r.match_request_data());
    return out;
  }

  void HoldAcceptWhile(const std::function<void(bool)>& block) {
    challengeNext = true;
    ASSERT_TRUE(RunUntil(ChallengeShowing));
    PageDriver driver(harness());
    ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
    block(true);
    driver.Tap("Content/btAccept");
    StepFrames(3);
    EXPECT_TRUE(RepliesSent().empty());
    EXPECT_TRUE(ChallengeShowing());
    block(false);
    ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
    ASSERT_TRUE(peer_->WaitForCountOf(req::MatchRequest, 1));
    EXPECT_EQ(RepliesSent().size(), 1u);
  }

  std::atomic<bool> challengeNext{false};
  std::unique_ptr<freekick::testing::Matchmaker> matchmaker_;
  std::atomic<int32_t> clientConnection_{0};

  std::vector<protocol::create_session> CreateSessions() const {
    std::vector<protocol::create_session> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::CreateSession) out.push_back(r.create_session_data());
    return out;
  }
};

TEST_F(FriendsJourneyTest, ASocialPlayerGetsTheFriendListAndOneOnlineNotice) {
  SignedInSocially();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_FALSE(CreateSessions().empty());
  EXPECT_EQ(CreateSessions().back().realm(), protocol::create_session::Facebook);
  ASSERT_TRUE(peer_->WaitForCountOf(req::GetFriendRequest, 1));

  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return !friends.IsFriendsRequesting && friends.GetFriendsList().has_value(); }));
  EXPECT_EQ(friends.GetFriendsList()->size(), 2u);
  EXPECT_TRUE(friends.IsFriend(FriendAnswers::kOnlineId));
  EXPECT_TRUE(friends.IsFriend(FriendAnswers::kOfflineId));
  EXPECT_EQ(friends.GetFriendsOnlineNumber(), 1);

  ASSERT_TRUE(RunUntil(NoticeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kFriendsNotice)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Content/UserName"), std::string(FriendAnswers::kOnlineName) + " is online");
  EXPECT_EQ(driver.TextOf("Content/btChallenge/Label"), "Challenge");
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("Content")));
  // The friend's picture is asked for by the friend's id.
  const UIFriendOnlineNotice* online = engine::FindObjectOfType<UIFriendOnlineNotice>();
  ASSERT_NE(online, nullptr);
  EXPECT_NE(online->avatar.url().find(std::string("/v1/user/avatar/") + FriendAnswers::kOnlineId), std::string::npos)
      << online->avatar.url();
  // The stamp of the friend seen coming online is in the player's store.
  EXPECT_FALSE(RYPlayerPref::PlayerPrefWrapper::GetString(std::string(FriendAnswers::kOnlineId) + "_rec_online", "").empty());

  // Left alone, it leaves after its time and its exit; no second notice follows.
  ASSERT_TRUE(RunUntil([] { return !NoticeShowing(); }, 4 * 60));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("Content")));
  RunSeconds(2.0);
  EXPECT_FALSE(NoticeShowing());
  EXPECT_EQ(peer_->CountOf(req::GetFriendRequest), 1u);
}

TEST_F(FriendsJourneyTest, AFriendsChallengeAcceptedByATapRepliesThenQueuesAsAChallenge) {
  InTheLobbyWithFriends();
  challengeNext = true;
  ASSERT_TRUE(RunUntil(ChallengeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
  EXPECT_NE(driver.TextOf("Content/MatchRequest/Text").find(FriendAnswers::kOnlineName), std::string::npos);
  EXPECT_EQ(driver.TextOf("Content/btAccept/Label"), "Accept");
  const UIFriendChallengeNotice* shown = engine::FindObjectOfType<UIFriendChallengeNotice>();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->avatar.url().find(std::string("/v1/user/avatar/") + FriendAnswers::kOnlineId), std::string::npos)
      << shown->avatar.url();
  // Off-game the player may reject; later is for matches.
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("Content/btDecline")));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("Content/btLater")));

  ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::MatchRequest, 1));
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, 1));
  const std::vector<protocol::match_request> replies = RepliesSent();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].opponent_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(replies[0].tier_id(), 1);
  EXPECT_FALSE(replies[0].is_rematch());
  protocol::enter_game_queue_request queued;
  for (const req& r : peer_->Received())
    if (r.type() == req::EnterGameQueueRequest) queued = r.enter_game_queue_request_data();
  EXPECT_TRUE(queued.is_challenge());
  EXPECT_EQ(queued.opponent_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(queued.tier_id(), 1);
  EXPECT_TRUE(PlayWithFriendsManager::Instance().ChallengeActive);
  EXPECT_EQ(peer_->CountOf(req::DeclineMatchRequest), 0u);
}

TEST_F(FriendsJourneyTest, TheAcceptedChallengeIsPairedWithTheFriendWhoSentIt) {
  // The server's matchmaker, with the friend's device as a second connection.
  constexpr int32_t kFriendConnection = 99;
  matchmaker_ = std::make_unique<freekick::testing::Matchmaker>(freekick::testing::Matchmaker::Options{},
                                                                 [this](int32_t to, req message) {
                                                                   if (to != kFriendConnection) peer_->Push(to, std::move(message));
                                                                 });
  freekick::testing::Matchmaker& matchmaker = *matchmaker_;
  matchmaker.Identify(kFriendConnection, {FriendAnswers::kOnlineId, FriendAnswers::kOnlineName, 12, 0});
  // Outlives the peer's thread: the fixture's members go after its tear-down.
  peer_->SetConnectionResponder([this](int32_t connection, const req& request, std::vector<req>& replies) {
    if (clientConnection_.exchange(connection) == 0) matchmaker_->Identify(connection, {"u-friendly", "Guest_friendly", 9, 0});
    matchmaker_->Answer(connection, request, replies);
  });
  InTheLobbyWithFriends();
  // The friend challenged the player at tier 1 and waits in the queue for the answer.
  req theirs;
  theirs.set_type(req::EnterGameQueueRequest);
  theirs.mutable_enter_game_queue_request_data()->set_tier_id(1);
  theirs.mutable_enter_game_queue_request_data()->set_is_challenge(true);
  theirs.mutable_enter_game_queue_request_data()->set_opponent_id("u-friendly");
  std::vector<req> ignored;
  matchmaker.Answer(kFriendConnection, theirs, ignored);
  challengeNext = true;
  ASSERT_TRUE(RunUntil(ChallengeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !matchmaker.Pairings().empty(); }));
  EXPECT_EQ(matchmaker.Pairings()[0].first, kFriendConnection);
  EXPECT_EQ(matchmaker.Pairings()[0].second, clientConnection_.load());
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, 1));
  // The match that starts is recorded as a friend's challenge.
  EXPECT_TRUE(RunUntil([] {
    const ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
    return hub != nullptr && hub->matchData.playedWithFriend;
  }));
}

TEST_F(FriendsJourneyTest, AChallengeLeftAloneOffGameIsDeclinedAtTheServer) {
  InTheLobbyWithFriends();
  challengeNext = true;
  ASSERT_TRUE(RunUntil(ChallengeShowing));
  // Ten seconds off-game and half a second more for a challenge.
  RunSeconds(10.0);
  EXPECT_EQ(peer_->CountOf(req::DeclineMatchRequest), 0u);
  RunSeconds(1.5);
  ASSERT_TRUE(peer_->WaitForCountOf(req::DeclineMatchRequest, 1));
  for (const req& r : peer_->Received()) {
    if (r.type() == req::DeclineMatchRequest) {
      EXPECT_EQ(r.decline_match_request_data().opponent_id(), FriendAnswers::kOnlineId);
    }
  }
  EXPECT_TRUE(RepliesSent().empty());
  EXPECT_FALSE(ChallengeShowing());
}

// The run's social sign-in option: the client starts as on a device whose
// player last signed in through the social network, and asks for friends.
TEST_F(FriendsJourneyTest, TheSocialSignInOptionSignsInThroughTheSocialNetworkAndAsksForFriends) {
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
  options.contentHost = contentHost_->BaseUrl();
  options.socialSignIn = true;
  ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_FALSE(CreateSessions().empty());
  EXPECT_EQ(CreateSessions().back().realm(), protocol::create_session::Facebook);
  ASSERT_TRUE(peer_->WaitForCountOf(req::GetFriendRequest, 1));
  ASSERT_TRUE(RunUntil([] { return PlayWithFriendsManager::Instance().GetFriendsOnlineNumber() == 1; }));
}

TEST_F(FriendsJourneyTest, AGuestNeverAsksForFriends) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.0);
  EXPECT_EQ(peer_->CountOf(req::GetFriendRequest), 0u);
  // The session of a new user empties the list; nobody fills it.
  ASSERT_TRUE(PlayWithFriendsManager::Instance().GetFriendsList().has_value());
  EXPECT_TRUE(PlayWithFriendsManager::Instance().GetFriendsList()->empty());
  EXPECT_EQ(PlayWithFriendsManager::Instance().GetFriendsOnlineNumber(), 0);
  EXPECT_FALSE(NoticeShowing());
}

// The online notice's challenge button leads to the challenge page for that
// friend, which goes back to the page the notice came over.
TEST_F(FriendsJourneyTest, TheOnlineNoticesChallengeOpensTheChallengePageForThatFriend) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  ASSERT_TRUE(RunUntil(NoticeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kFriendsNotice)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/btChallenge")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "ChallengeTiersPage"; }));
  ASSERT_TRUE(UIChallengeTiersPage::ChallengingFriendInfo);
  EXPECT_EQ(UIChallengeTiersPage::ChallengingFriendInfo->user_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(UIChallengeTiersPage::backTo, "MainPage");
  ASSERT_TRUE(RunUntil([] { return !NoticeShowing(); }, 4 * 60)) << "the notice leaves over the challenge page";
}

// The push notification that opened the app: a friend's challenge shows as
// soon as the friend list is in, and a gift opens the friends page's inbox
// instead of the main page. Either is read once.
TEST_F(FriendsJourneyTest, AChallengeThatOpenedTheAppShowsOnceTheFriendListIsIn) {
  PluginsUtils::SetRemoteNotificationData(
      PluginsUtils::RemoteNotificationData{"challenge", FriendAnswers::kOnlineId, FriendAnswers::kOnlineName, 1, true});
  SignedInSocially();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil(ChallengeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
  EXPECT_NE(driver.TextOf("Content/MatchRequest/Text").find(FriendAnswers::kOnlineName), std::string::npos);
  EXPECT_FALSE(PluginsUtils::GetRemoteNotificationDataIsAvailable());
  const UIFriendChallengeNotice* notice = engine::FindObjectOfType<UIFriendChallengeNotice>();
  ASSERT_TRUE(notice != nullptr && notice->GetData() && notice->GetData()->matchRequestData);
  EXPECT_EQ(notice->GetData()->matchRequestData->opponent_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(notice->GetData()->matchRequestData->tier_id(), 1);
}

TEST_F(FriendsJourneyTest, AGiftThatOpenedTheAppEntersTheLobbyOnTheFriendsInbox) {
  PluginsUtils::SetRemoteNotificationData(
      PluginsUtils::RemoteNotificationData{"friends_gift", FriendAnswers::kOnlineId, FriendAnswers::kOnlineName, 0, true});
  SignedInSocially();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));
  EXPECT_FALSE(Reached("page MainPage"));
  const UIPlayWithFriendsPage* page = engine::FindObjectOfType<UIPlayWithFriendsPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSection, UIPlayWithFriendsPage::Sections::inboxSection);
  EXPECT_FALSE(PluginsUtils::GetRemoteNotificationDataIsAvailable());
}

TEST_F(FriendsJourneyTest, AcceptingWithoutTheFeeOpensTheShopOnCoinsAndKeepsTheChallenge) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  const ConfigurationManager* config = ConfigurationManager::Instance();
  ASSERT_TRUE(config != nullptr && config->GetTierData(1) && config->GetTierData(1)->entryFee > 0);
  PlayerData::Instance()->userData.softCurrency = 0;
  // The shop reports the section it opens on.
  std::vector<std::string> shopSections;
  auto shopEnter = UIShopScrollerPage::hooks().shopEnter;
  UIShopScrollerPage::hooks().shopEnter = [&shopSections, shopEnter](const std::string& section) {
    shopSections.push_back(section);
    if (shopEnter) shopEnter(section);
  };
  challengeNext = true;
  ASSERT_TRUE(RunUntil(ChallengeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  })) << UIManager::ActivePageName();
  EXPECT_EQ(shopSections, std::vector<std::string>{"Coins"});
  const auto& queue = PlayWithFriendsManager::Instance().ChallengesQueue();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_TRUE(queue[0]->postponedInsuffFounds);
  EXPECT_TRUE(RepliesSent().empty());
  EXPECT_EQ(peer_->CountOf(req::EnterGameQueueRequest), 0u);
}

// While a purchase runs or the loader covers the screen, accept does nothing:
// no reply goes out and the notice stays for a later tap.
TEST_F(FriendsJourneyTest, AcceptWaitsWhileAPurchaseRuns) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  HoldAcceptWhile([](bool on) { UIShopPopup::buyingObject = on; });
}

TEST_F(FriendsJourneyTest, AcceptWaitsWhileTheLoaderShows) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  UILoader* loader = UILoader::Instance();
  ASSERT_NE(loader, nullptr);
  HoldAcceptWhile([this, loader](bool on) {
    if (on) {
      loader->LoadingStart(false, true);
      ASSERT_TRUE(loader->gameObject()->activeInHierarchy());
      return;
    }
    loader->LoadingEnd();
    ASSERT_TRUE(RunUntil([loader] { return !loader->gameObject()->activeSelf(); }, 120));
  });
}

// A challenge nobody joins: the player reads why in words, not a language key,
// and is back on the main page with no time-out left to fire later.
TEST_F(FriendsJourneyTest, AChallengeNobodyJoinsTellsThePlayerInWordsAndEndsItsTimeOut) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  challengeNext = true;
  ASSERT_TRUE(RunUntil(ChallengeShowing));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }));
  const float wait = static_cast<float>(ConfigurationManager::Instance()->GetMaxWaitingForMatching());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, static_cast<int32_t>((wait + 5) * 60)));
  PageDriver root(harness());
  EXPECT_EQ(root.TextOf("FeedbackNegativeMessage/BG/Text"), "No opponents available right now. Please try again later.");
  EXPECT_FALSE(ServerConnection::Instance()->MatchmakingTimeoutRunning());
  EXPECT_FALSE(PlayWithFriendsManager::Instance().ChallengeActive);
  ASSERT_TRUE(peer_->WaitForCountOf(req::QuitGame, 1));
  // One time-out ended the wait: no second one quits again later.
  RunSeconds(wait);
  EXPECT_EQ(peer_->CountOf(req::QuitGame), 1u);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// The challenge flag left on without its request: the queue is left at once,
// and no time-out outlives it to quit a later screen.
TEST_F(FriendsJourneyTest, AChallengeWithoutItsRequestLeavesTheQueueWithNoTimeOutArmed) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  PlayWithFriendsManager::Instance().ChallengeActive = true;
  ServerConnection* connection = ServerConnection::Instance();
  connection->StartMultiplayerSession(1);
  EXPECT_FALSE(connection->MatchmakingTimeoutRunning());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no accepted challenge to queue for"));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  const size_t quits = peer_->CountOf(req::QuitGame);
  RunSeconds(ConfigurationManager::Instance()->GetMaxWaitingForMatching() + 2.0);
  EXPECT_EQ(peer_->CountOf(req::QuitGame), quits);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// A challenge's queue entered from the career: back leaves for the career map,
// and a match the server had made with the friend meanwhile still counts as the challenge.
TEST_F(FriendsJourneyTest, BackFromAChallengesQueueEnteredFromTheCareerReturnsToTheCareer) {
  ASSERT_NO_FATAL_FAILURE(InTheLobbyWithFriends());
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  protocol::match_request request;
  request.set_opponent_id(FriendAnswers::kOnlineId);
  request.set_opponent_name(FriendAnswers::kOnlineName);
  request.set_tier_id(1);
  friends.currentFriendRequestData = request;
  friends.acceptInviteFromOpponentId = FriendAnswers::kOnlineId;
  friends.ChallengeActive = true;
  GameManager::isInCareerMode = true;
  ServerConnection::Instance()->StartMultiplayerSession(1);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }));
  EXPECT_TRUE(UIMatchMakingPage::BackToCareer);
  EXPECT_FALSE(GameManager::isInCareerMode);
  UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->BackButtonShown(); }));
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; })) << UIManager::ActivePageName();
  EXPECT_FALSE(friends.ChallengeActive);
  friends.CheckIfMatchedForChallenge(FriendAnswers::kOnlineId, 0.0f);
  EXPECT_TRUE(friends.ChallengeActive);
}

}  // namespace
