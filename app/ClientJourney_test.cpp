// The player's journey through the shipped client, started as the app starts
// it: from the first scene of the build order, through the composition root,
// against loopback stand-ins of the game server and the content host.

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <set>

#include "app/CompositionRoot.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/SetCultureInfo.h"
#include "protocol/RequiredFields.h"
#include "app/JourneyLog.h"
#include "config/ConfigurationManager.h"
#include "core/UIPreloader.h"
#include "customization/SkillsManager.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "net/ServerConnection.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::ClosedPort;
using protocol::req;

constexpr const char* kIssuedToken = "journey-guest-token-2025";

class ClientJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // A new guest gets a token of the server's; a kept token is taken back.
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
        return;
      }
      if (request.type() != req::CreateSession) return;
      const std::string& token = request.create_session_data().authentication_token();
      req reply;
      reply.set_type(req::SessionState);
      reply.mutable_session_state_data()->set_user_id("u-journey");
      reply.mutable_session_state_data()->set_authentication_token(token.empty() ? kIssuedToken : token);
      // Every player hears of the lucky shot.
      protocol::RequiredFields::FillDefaults(*reply.mutable_session_state_data()->mutable_lucky_shot_status());
      replies.push_back(reply);
    });
  }

  // The journey's steps from `first` on, in order, ignoring the others.
  static bool InOrder(const std::vector<std::string>& expected) {
    const std::vector<std::string>& steps = Journey()->Steps();
    size_t at = 0;
    for (const std::string& step : steps) {
      if (at < expected.size() && step == expected[at]) ++at;
    }
    return at == expected.size();
  }
};

TEST_F(ClientJourneyTest, StartUpSignsANewGuestInOnThePackagedConfigurationAndWaitsForThePlayerData) {
  ASSERT_TRUE(StartClient());
  ASSERT_NE(Journey(), nullptr);
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunUntil([] { return Reached("session open as Guest"); }, 10);

  // The connection's states are heard as they change, the rest is looked at
  // once a frame: the first attempt can start in the frame the scene is ready,
  // and on a slow machine the panel's first title can be gone before it ends.
  EXPECT_TRUE(InOrder({"start-up", "configuration ready", "main scene loaded, signing in", "session open as Guest"}))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(InOrder({"start-up", "connection Connecting", "connection Logging", "connection Offgame",
                       "session open as Guest"}))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Reached("wait panel: Loading player data...")) << ::testing::PrintToString(Journey()->Steps());
  // Of the configuration, the content host only announced the version the client carries: the
  // packaged files serve. (The feature download managers ask the same host for their bundles.)
  std::vector<std::string> configurationRequests;
  for (const auto& request : contentHost_->Requests()) {
    // Bundle categories live under the build's bundle folder ("/gfx-4/Linux_Stages/...").
    // The guest's picture is the host's default picture ("/gfx/...").
    if (request.target.rfind("/gfx-", 0) != 0 && request.target.rfind("/gfx/", 0) != 0) {
      configurationRequests.push_back(request.target);
    }
  }
  EXPECT_EQ(configurationRequests.size(), 1u) << ::testing::PrintToString(configurationRequests);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "ready (packaged files)"));
  ASSERT_EQ(CreateSessions().size(), 1u);
  EXPECT_EQ(CreateSessions()[0].realm(), protocol::create_session::Guest);
  EXPECT_TRUE(CreateSessions()[0].authentication_token().empty());
  // The language the localization settled on travels with the session.
  ASSERT_TRUE(CreateSessions()[0].has_locale());
  EXPECT_EQ(CreateSessions()[0].locale().language_code(), "en");
  EXPECT_EQ(ServerConnection::Instance()->CurrentState(), ClientState::Offgame);

  // The session reached every area once, in the fan-out's order: a new guest
  // has no social realm, no walk ended before it and no optional records but
  // the lucky shot's.
  using Area = net::SessionArea;
  std::vector<std::pair<int32_t, Area>> expected;
  const std::set<int32_t> absent = {16, 25, 51, 52, 53, 58, 59, 74, 79, 85, 86};
  for (const auto& call : net::ServerConnectionServices::SessionCalls()) {
    if (absent.count(call.first)) continue;
    expected.push_back(call);
  }
  EXPECT_EQ(ServerConnection::Instance()->LastSessionCalls(), expected);

  // The player's user info starts the walk, which ends on the main page.
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(InOrder({"session open as Guest", "wait panel hidden", "page MainPage"}))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
  EXPECT_EQ(ServerConnection::Instance()->CurrentState(), ClientState::Offgame);
  EXPECT_EQ(PlayerData::Instance()->userData.level(), 3);
  EXPECT_TRUE(PlayerData::Instance()->userInfoReady);
  // The walk's minor states, in order, then the main page.
  std::vector<std::string> minors;
  StateManagement::State last = StateManagement::State::Undefined;
  for (const auto& state : StateManagement::AppStateManager::Get()->statesCronicles()) last = state.MajorState();
  EXPECT_EQ(last, StateManagement::State::MainPage);
  EXPECT_TRUE(StateManagement::AppStateManager::Get()->WasInStep(StateManagement::State::ConnectingToServer,
                                                                  std::string("TryToGoToMainPage"), true));
  EXPECT_FALSE(freekick::app::CompositionRoot::Waiting().Contains(freekick::app::UnwiredList::Kind::StandIn,
                                                                   "UIWaitConnectionPanel"));
  EXPECT_EQ(log().ErrorCount(), 0u);
  // No token reaches the log.
  for (engine::LogLevel level : {engine::LogLevel::Log, engine::LogLevel::Warning, engine::LogLevel::Error}) {
    EXPECT_FALSE(log().Contains(level, kIssuedToken));
  }
}

// A device whose numbers use a decimal comma: the client formats and reads
// numbers the same way as everywhere else once it has started.
TEST_F(ClientJourneyTest, StartUpMakesNumberFormattingIndependentOfTheDevice) {
  struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale device = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  const bool started = StartClient();
  std::ostringstream text;
  text << 1.5;
  const std::locale after = std::locale::global(device);
  ASSERT_TRUE(started);
  EXPECT_EQ(text.str(), "1.5");
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(after).decimal_point(), '.');
  RunSeconds(0.1);
  EXPECT_EQ(engine::FindObjectOfType<SetCultureInfo>(), nullptr) << "it removes itself once it has run";
}

TEST_F(ClientJourneyTest, TheNextRunSignsInWithTheKeptToken) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // The token is saved (protected) before the app goes away.
  ASSERT_TRUE(RunUntil([] {
    ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
    return flow != nullptr && flow->GetPersistence()->Data().GuestToken == kIssuedToken;
  }));
  RunSeconds(0.5);

  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  const std::vector<protocol::create_session> sent = CreateSessions();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].realm(), protocol::create_session::Guest);
  EXPECT_EQ(sent[1].authentication_token(), kIssuedToken);
  EXPECT_TRUE(Reached("session open as Guest"));
  // The second run found its configuration where the first left it.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "ready (cached files)"));
}

TEST_F(ClientJourneyTest, WithTheServerDownTheLoginPageAndTheConnectionMessageAppearAndNothingWaits) {
  ClosedPort down;
  UseGameServerPort(down.Port());
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }));

  // As above, the first attempt and the panel can share the scene's frame.
  EXPECT_TRUE(InOrder({"start-up", "configuration ready", "main scene loaded, signing in", "wait panel hidden",
                       "network error SERVER_PROBLEMS", "page LoginPage"}))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(InOrder({"start-up", "connection Connecting", "connection Offline", "wait panel hidden"}))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(InOrder({"start-up", "wait panel: Connecting...", "wait panel hidden"}))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS);
  // One attempt and the four retries, then the client gives up for good.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "connect failed"), 5u);

  // Nothing is left waiting: no spinner, no sign-in, no retry, no start-up step.
  RunSeconds(5.0);
  const ServerConnection* connection = ServerConnection::Instance();
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "connect failed"), 5u);
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(ReroraLoginFlow::Instance()->ExecutionIsInProgress());
  EXPECT_FALSE(connection->IsWaitingForReconnection());
  EXPECT_FALSE(connection->IsClientConnecting());
  EXPECT_EQ(connection->CurrentState(), ClientState::Offline);
  EXPECT_EQ(UIPreloader::loadStep(), UIPreloader::kLoadStepDone);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_EQ(peer_->Connections(), 0);
}

}  // namespace

namespace {

using freekick::testing::ClientFixture;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

class SessionSettlementJourneyTest : public ClientFixture {
 protected:
  // The requests of `type` the game server received, with their place in what it received.
  std::vector<size_t> PlacesOf(protocol::req::type_enum type) const {
    std::vector<size_t> places;
    const std::vector<protocol::req> received = peer_->Received();
    for (size_t i = 0; i < received.size(); ++i)
      if (received[i].type() == type) places.push_back(i);
    return places;
  }
  // The app quits as main does (what it holds is written), then starts again.
  void QuitAndRestart() {
    engine().ApplicationQuit();
    ASSERT_TRUE(RestartClient());
  }
};

// A bot match cut off before its reward left its record; the next session
// reports it to the server and then reads the wallet again.
TEST_F(SessionSettlementJourneyTest, ABotMatchLeftUnfinishedIsSettledAtTheNextSession) {
  ReturningGuest("u-settle", "settle-guest-token", 3);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // As the match's start leaves it: points, points for the best, tier, stage, match and owner.
  Prefs::SaveSharedString(ServerConnection::kBotMatchDataId, std::string("3,1,2,0,5,-1,m-left,u-settle"));
  RunSeconds(0.5);
  EXPECT_TRUE(PlacesOf(protocol::req::BotMatchEnd).empty());

  QuitAndRestart();
  ASSERT_TRUE(RunUntil([this] { return !PlacesOf(protocol::req::BotMatchEnd).empty(); }));
  const std::vector<protocol::req> received = peer_->Received();
  const size_t reported = PlacesOf(protocol::req::BotMatchEnd).front();
  const protocol::bot_match_end& end = received[reported].bot_match_end_data();
  EXPECT_EQ(end.match_id(), "m-left");
  EXPECT_EQ(end.tier_id(), 5);
  EXPECT_EQ(end.player_points(), 3);
  EXPECT_EQ(end.opponent_points(), 1);
  EXPECT_EQ(Prefs::GetSharedString(ServerConnection::kBotMatchDataId, ""), "");
  ASSERT_TRUE(RunUntil([&] { return PlacesOf(protocol::req::UserInfoRequest).back() > reported; }));
  // Settled once: a later session reports nothing more.
  const size_t reports = PlacesOf(protocol::req::BotMatchEnd).size();
  QuitAndRestart();
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(0.5);
  EXPECT_EQ(PlacesOf(protocol::req::BotMatchEnd).size(), reports);
}

// A match cut off by a lost connection costs what the server took at its
// start, which the settling session's wallet already holds: settling it spends
// nothing more. An event's race names the event's stage, an id a career stage
// shares (and prices) in the packaged sheets.
TEST_F(SessionSettlementJourneyTest, SettlingAMatchLeftUnfinishedKeepsTheSessionsWallet) {
  struct Case {
    const char* name;
    const char* record;
    int32_t tier;
  } cases[] = {
      {"a tier's match", "3,1,2,0,5,-1,m-tier,u-settle", 5},
      {"an event's shooting race", "12,40,12,40,1,101,m-race,u-settle", 1},
  };
  constexpr int32_t kServerCoins = 20500;
  ReturningGuest("u-settle", "settle-guest-token", 3,
                 [](protocol::session_state& data) { data.set_user_coins(kServerCoins); });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t reportsBefore = PlacesOf(protocol::req::BotMatchEnd).size();
    Prefs::SaveSharedString(ServerConnection::kBotMatchDataId, std::string(c.record));
    QuitAndRestart();
    ASSERT_TRUE(RunUntil([&] { return PlacesOf(protocol::req::BotMatchEnd).size() > reportsBefore; }));
    const size_t reported = PlacesOf(protocol::req::BotMatchEnd).back();
    EXPECT_EQ(peer_->Received()[reported].bot_match_end_data().tier_id(), c.tier);
    ASSERT_TRUE(RunUntil([&] { return PlacesOf(protocol::req::UserInfoRequest).back() > reported; }));
    RunSeconds(0.5);
    EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(kServerCoins));
  }
}

// A coin update held back while a prize waited reaches the wallet through
// the connection's own handler once the prize is paid: the main page's
// start-up element shows the upgrade prize, its popup's close replays, and
// nobody replays by hand.
TEST_F(SessionSettlementJourneyTest, AHeldBackCoinUpdateReachesTheWalletWhenReplayed) {
  ReturningGuest("u-settle", "settle-guest-token", 3, [](protocol::session_state& data) {
    protocol::user_info_update* bonus = data.mutable_upgrade_bonus();
    bonus->set_type(protocol::user_info_update::Cash);
    bonus->set_delta_amount(40);
  });
  // Right after the session the server tells of a new coin balance.
  peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
    }
    if (request.type() != protocol::req::CreateSession) return;
    protocol::req coins;
    coins.set_type(protocol::req::UserInfoUpdate);
    protocol::user_info_update* update = coins.mutable_user_info_update_data();
    update->set_type(protocol::user_info_update::Coins);
    update->set_final_amount(777);
    protocol::RequiredFields::FillDefaults(coins);
    replies.push_back(coins);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return !GameManager::userInfoUpdateDataDelayed.empty(); }));
  EXPECT_EQ(GameManager::UpgradeGamePrize, 40);
  EXPECT_NE(PlayerData::Instance()->userData.softCurrency, 777u);

  ASSERT_TRUE(RunUntil([] { return GameManager::UpgradeGamePrize < 0; }));
  const UIRoot* root = UIRoot::Instance();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeInHierarchy());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/AcquisitionFeedback")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([root] { return !(root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf()); }, 300));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 777u);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
}

// The replay of a held-back update only sets the balance: the card that its
// skill brought, and what its listeners heard, came with its arrival.
TEST_F(SessionSettlementJourneyTest, AHeldBackUpdateNamingASkillBringsItsCardOnce) {
  constexpr int32_t kSkill = 9001;
  ReturningGuest("u-settle", "settle-guest-token", 3, [](protocol::session_state& data) {
    protocol::user_info_update* bonus = data.mutable_upgrade_bonus();
    bonus->set_type(protocol::user_info_update::Cash);
    bonus->set_delta_amount(40);
  });
  peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
    }
    if (request.type() != protocol::req::CreateSession) return;
    protocol::req coins;
    coins.set_type(protocol::req::UserInfoUpdate);
    protocol::user_info_update* update = coins.mutable_user_info_update_data();
    update->set_type(protocol::user_info_update::Coins);
    update->set_final_amount(777);
    update->set_skill_id(kSkill);
    protocol::RequiredFields::FillDefaults(coins);
    replies.push_back(coins);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return !GameManager::userInfoUpdateDataDelayed.empty(); }));
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  ASSERT_NE(skills.GetSkill(kSkill), nullptr);
  const int32_t cards = skills.GetSkill(kSkill)->Quantity;

  // The held update replays once the prize's popup has paid.
  ASSERT_TRUE(RunUntil([] { return GameManager::UpgradeGamePrize < 0; }));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/AcquisitionFeedback")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return GameManager::userInfoUpdateDataDelayed.empty(); }, 300));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 777u);
  EXPECT_EQ(skills.GetSkill(kSkill)->Quantity, cards);
}

// The upgrade prize's cash is held back from the session's balance until its
// popup pays it; a cash total the server sent meanwhile already holds the
// prize, so it follows the payment, and the wallet ends on the server's total.
TEST_F(SessionSettlementJourneyTest, AHeldBackCashTotalFollowsThePrizesPaymentAndIsNotCountedTwice) {
  ReturningGuest("u-settle", "settle-guest-token", 3, [](protocol::session_state& data) {
    data.set_user_bucks(100);
    protocol::user_info_update* bonus = data.mutable_upgrade_bonus();
    bonus->set_type(protocol::user_info_update::Cash);
    bonus->set_delta_amount(40);
  });
  peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
    }
    if (request.type() != protocol::req::CreateSession) return;
    protocol::req cash;
    cash.set_type(protocol::req::UserInfoUpdate);
    protocol::user_info_update* update = cash.mutable_user_info_update_data();
    update->set_type(protocol::user_info_update::Cash);
    update->set_final_amount(100);
    protocol::RequiredFields::FillDefaults(cash);
    replies.push_back(cash);
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return !GameManager::userInfoUpdateDataDelayed.empty(); }));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 60u);  // the prize is held back

  ASSERT_TRUE(RunUntil([] { return GameManager::UpgradeGamePrize < 0; }));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 60u) << "nothing is paid while the popup only shows";
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/AcquisitionFeedback")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  const UIRoot* root = UIRoot::Instance();
  ASSERT_TRUE(RunUntil([root] { return !(root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf()); }, 300));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 100u);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
}

// The upgrade prize is shown and paid by the session that brought it: a later
// session of the run (the server states it again) without the prize leaves
// the wallet on the server's total and the main page shows no prize again.
TEST_F(SessionSettlementJourneyTest, APrizePaidInOneSessionIsNotPaidAgainByTheNext) {
  const auto withBucks = [](bool prize) {
    return [prize](protocol::session_state& data) {
      data.set_user_bucks(100);
      if (!prize) return;
      protocol::user_info_update* bonus = data.mutable_upgrade_bonus();
      bonus->set_type(protocol::user_info_update::Cash);
      bonus->set_delta_amount(40);
    };
  };
  ReturningGuest("u-settle", "settle-guest-token", 3, withBucks(true));
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return GameManager::UpgradeGamePrize == 40; }));
  ASSERT_TRUE(RunUntil([] { return GameManager::UpgradeGamePrize < 0; }));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/AcquisitionFeedback")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  const UIRoot* root = UIRoot::Instance();
  ASSERT_NE(root, nullptr);
  const auto popupUp = [root] { return root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf(); };
  ASSERT_TRUE(RunUntil([&] { return !popupUp(); }, 300));
  ASSERT_EQ(PlayerData::Instance()->userData.hardCurrency, 100u);

  protocol::req again;
  again.set_type(protocol::req::SessionState);
  protocol::session_state* data = again.mutable_session_state_data();
  data->set_user_id("u-settle");
  data->set_authentication_token("settle-guest-token");
  data->set_secs_until_next_free_bonus_spin(3600);
  withBucks(false)(*data);
  protocol::RequiredFields::FillDefaults(again);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), again));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  UIManager::GoToPage("MainPage");
  RunSeconds(3.0);
  EXPECT_EQ(GameManager::UpgradeGamePrize, -1);
  EXPECT_FALSE(popupUp());
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 100u);
}

// A cash total the server sends while the upgrade prize's popup is already up
// holds the prize too: it waits for the popup's payment, not for its opening.
TEST_F(SessionSettlementJourneyTest, ACashTotalSentWhileThePrizesPopupShowsFollowsItsPayment) {
  ReturningGuest("u-settle", "settle-guest-token", 3, [](protocol::session_state& data) {
    data.set_user_bucks(100);
    protocol::user_info_update* bonus = data.mutable_upgrade_bonus();
    bonus->set_type(protocol::user_info_update::Cash);
    bonus->set_delta_amount(40);
  });
  ASSERT_TRUE(StartClient());
  const UIRoot* root = nullptr;
  ASSERT_TRUE(RunUntil([&root] {
    root = UIRoot::Instance();
    return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
  }));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 60u);

  protocol::req cash;
  cash.set_type(protocol::req::UserInfoUpdate);
  protocol::user_info_update* update = cash.mutable_user_info_update_data();
  update->set_type(protocol::user_info_update::Cash);
  update->set_final_amount(100);
  protocol::RequiredFields::FillDefaults(cash);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), cash));
  RunSeconds(1.0);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 60u) << "the total holds the prize the popup pays";

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/AcquisitionFeedback")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([root] { return !(root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf()); }, 300));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 100u);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
}

}  // namespace
