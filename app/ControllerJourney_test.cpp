// The game controller in the shipped client: a practice started and left by
// the controller, a connection lost during it, and a purchase answered by the
// loopback game server, all through the composition root's bindings.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/JourneyLog.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "core/ManagersAdder.h"
#include "core/TimeManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "match/control/BotMatchServices.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "match_ui/UIIngamePage.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/ClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using Kind = GameManager::GameplayTypes;

constexpr const char* kIssuedToken = "controller-journey-token-88";
constexpr int32_t kCoins = 5000;

class ControllerJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // A guest gets a token and coins; a coin purchase is granted.
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      req reply;
      if (request.type() == req::CreateSession) {
        const std::string& token = request.create_session_data().authentication_token();
        reply.set_type(req::SessionState);
        reply.mutable_session_state_data()->set_authentication_token(token.empty() ? kIssuedToken : token);
        reply.mutable_session_state_data()->set_user_coins(kCoins);
      } else if (request.type() == req::PurchaseProductRequest) {
        reply.set_type(req::PurchaseProductResponse);
        reply.mutable_purchase_product_response_data()->set_purchase_id(
            request.purchase_product_request_data().purchase_id());
        reply.mutable_purchase_product_response_data()->set_result(protocol::purchase_product_result::Success);
      } else {
        return;
      }
      replies.push_back(reply);
    });
  }

  // Starts the client and waits for the guest's session and the parsed configuration.
  void SignIn() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
    game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    player = PlayerData::Instance();
    ASSERT_NE(player, nullptr);
  }

  // The practice as the main page starts it, on the match scene the
  // match-making page would load (no page of the client loads it yet).
  void StartPractice() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("match", engine::LoadSceneMode::Additive));
    Step(kFrame);
    Rerora::TierData practice;
    practice.id = 0;
    practice.gameplayType = Kind::Practice;
    practice.gameplayRuleType = GameManager::GameplayRuleTypes::Turn;
    game->StartGameplay(practice, 1);
    Step(kFrame);
    match = Rerora::GameplayManager::Get();
    ASSERT_NE(match, nullptr);
  }

  static bool InMatchOverlayShown() {
    engine::GameObject* overlay = engine::GameObject::Find("IngameElements/MatchOverlay");
    return overlay != nullptr && overlay->activeSelf();
  }

  static bool WaitingPanelUp() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    const UIWaitingPanel* panel = dynamic != nullptr ? dynamic->GetElement<UIWaitingPanel>() : nullptr;
    return panel != nullptr && panel->gameObject()->activeInHierarchy() && panel->canvas && panel->canvas->enabled();
  }

  size_t Sent(req::type_enum type) const { return peer_->CountOf(type); }

  GameManager* game = nullptr;
  PlayerData* player = nullptr;
  Rerora::GameplayManager* match = nullptr;
};

TEST_F(ControllerJourneyTest, APracticeTheControllerStartsAndThePlayerQuitsEndsOnTheMainPage) {
  SignIn();
  StartPractice();
  // The match controller took the scene off the menus through the controller.
  EXPECT_EQ(game->CurrentGameplay(), Kind::Practice);
  EXPECT_TRUE(match->IsGameStarted());
  EXPECT_FALSE(game->IsOffgame);
  EXPECT_TRUE(InMatchOverlayShown());
  ASSERT_NE(TurnManager::Instance(), nullptr);
  EXPECT_EQ(TurnManager::Instance()->turnSwapLogic, TurnManager::TurnSwapLogic::OnlyPlayer);
  EXPECT_TRUE(net::ServerConnectionServices::IsInPracticeGameplay());
  // Bundle downloads give way to the match.
  EXPECT_TRUE(Quillon::RYAssetBundles::RYAssetBundlesControl::PauseState());

  const size_t userInfoBefore = Sent(req::UserInfoRequest);
  game->OnAbortMatch("quit");
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }, 200));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(game->IsOffgame);
  EXPECT_FALSE(InMatchOverlayShown());
  EXPECT_FALSE(match->IsGameStarted());
  // The practice ends for an empty tier: the connection no longer counts as offline play.
  EXPECT_EQ(game->CurrentGameplay(), Kind::None);
  EXPECT_FALSE(net::ServerConnectionServices::IsInPracticeGameplay());
  EXPECT_EQ(ServerConnection::Instance()->CurrentState(), ClientState::Offgame);
  EXPECT_FALSE(Quillon::RYAssetBundles::RYAssetBundlesControl::PauseState());
  // The session stays open and the player's data is asked for again.
  ASSERT_TRUE(RunUntil([&] { return Sent(req::UserInfoRequest) > userInfoBefore; }, 500));
  EXPECT_TRUE(SessionOpen());
  EXPECT_EQ(peer_->Connections(), 1);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The level start goes by name through the level manager's object; the turn
// manager sits under it in the match scene and hands the first turn to the player.
TEST_F(ControllerJourneyTest, TheLevelStartGivesThePlayerTheTurn) {
  SignIn();
  ASSERT_TRUE(engine::SceneManager::LoadScene("match", engine::LoadSceneMode::Additive));
  Step(kFrame);
  TurnManager* turns = TurnManager::Instance();
  ASSERT_NE(turns, nullptr);
  ASSERT_EQ(turns->CurrentTurn(), TurnManager::TurnType::Undefined);

  ManagersAdder* adder = game->gameObject()->GetComponent<ManagersAdder>();
  ASSERT_NE(adder, nullptr);
  adder->sendLevelStartedMsg = true;
  Step(kFrame);
  EXPECT_EQ(turns->CurrentTurn(), TurnManager::TurnType::Player);
  EXPECT_TRUE(turns->IsMyTurn(TurnManager::PlayerRole::Player));
  EXPECT_FALSE(turns->IsMyTurn(TurnManager::PlayerRole::Opponent));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// A keeper's dive judged too late is told on the in-match page when the ball
// arrives, not before.
TEST_F(ControllerJourneyTest, ADiveTooLateIsToldOnTheInMatchPageWhenTheBallArrives) {
  SignIn();
  StartPractice();
  UIIngamePage* page = UIIngamePage::Instance();
  ASSERT_NE(page, nullptr);
  page->HideNotices();
  const float ballArrives = TimeManager::time() + 0.5f;
  match->StartRoutine(match->ShowGKMistakeFeedback(ballArrives, "TOO LATE"));
  const std::string tooLate = LocalizationManager::Localized("ingame_late");
  ASSERT_FALSE(tooLate.empty());
  Step(kFrame);
  EXPECT_NE(page->GeneralNoticeText(), tooLate);
  ASSERT_TRUE(RunUntil([&] { return TimeManager::time() > ballArrives + 0.1f; }, 100));
  EXPECT_EQ(page->GeneralNoticeText(), tooLate);
  EXPECT_EQ(page->GeneralNoticeOutline->color(), page->NegativeColorOutline);
}

// The small waiting panel's notices of the bot and of the connection are shown
// as their texts, and the connection's is cleared by the key it was shown with.
TEST_F(ControllerJourneyTest, WaitingNoticesShowTheirTextsNotTheirKeys) {
  SignIn();
  const std::string reconnecting = LocalizationManager::Localized("feedback_stabilizing_connection");
  ASSERT_FALSE(reconnecting.empty());
  ASSERT_NE(reconnecting, "feedback_stabilizing_connection");

  Rerora::BotMatchServices::Get().ShowWaitingMiniPanel("feedback_stabilizing_connection", 1000);
  EXPECT_EQ(UIRoot::WaitingMiniPanelTexts(), std::vector<std::string>{reconnecting});
  Rerora::BotMatchServices::Get().RemoveWaitingMiniPanel();
  EXPECT_TRUE(UIRoot::WaitingMiniPanelTexts().empty());

  net::ServerConnectionServices::ShowWaitingMiniPanel("feedback_stabilizing_connection", 50);
  EXPECT_EQ(UIRoot::WaitingMiniPanelTexts(), std::vector<std::string>{reconnecting});
  net::ServerConnectionServices::RemoveWaitingMiniPanel("feedback_stabilizing_connection");
  EXPECT_TRUE(UIRoot::WaitingMiniPanelTexts().empty());

  // The notice of pings left unanswered has a text of its own too.
  const std::string problems = LocalizationManager::Localized("feedback_connection_problems");
  EXPECT_NE(problems, "feedback_connection_problems");
  net::ServerConnectionServices::ShowWaitingMiniPanel("feedback_connection_problems", 100);
  EXPECT_EQ(UIRoot::WaitingMiniPanelTexts(), std::vector<std::string>{problems});
  net::ServerConnectionServices::RemoveWaitingMiniPanel("feedback_connection_problems");
  EXPECT_TRUE(UIRoot::WaitingMiniPanelTexts().empty());
}

TEST_F(ControllerJourneyTest, ALostConnectionLetsThePracticeGoOnAndLeavingItSignsInAgain) {
  SignIn();
  StartPractice();

  // The server closes the link at the client's next ping and keeps listening.
  peer_->CloseOnNextRequest();
  ASSERT_TRUE(RunUntil([] { return !SessionOpen(); }));
  RunSeconds(3.0);
  // Offline play goes on: the controller ignores the loss, nothing signs in again.
  EXPECT_EQ(game->CurrentGameplay(), Kind::Practice);
  EXPECT_FALSE(game->IsOffgame);
  EXPECT_TRUE(match->IsGameStarted());
  EXPECT_TRUE(InMatchOverlayShown());
  EXPECT_EQ(peer_->Connections(), 1);
  EXPECT_TRUE(ServerConnection::Instance()->retryConnection);

  // Leaving the practice while the connection waits to retry signs in again
  // instead of changing page.
  game->OnAbortMatch("quit");
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  EXPECT_EQ(peer_->Connections(), 2);
  EXPECT_EQ(Sent(req::CreateSession), 2u);
  EXPECT_FALSE(ServerConnection::Instance()->retryConnection);
  EXPECT_TRUE(game->IsOffgame);
  EXPECT_FALSE(InMatchOverlayShown());
  EXPECT_EQ(game->CurrentGameplay(), Kind::None);
  EXPECT_NE(UIManager::ActivePageName(), "MainPage");
}

// Outside a practice the controller closes what the lost session left open
// and signs in again.
TEST_F(ControllerJourneyTest, ALostConnectionInTheMenusClosesTheFrontPopupAndSignsInAgain) {
  SignIn();
  UIManager* pages = UIManager::Instance();
  ASSERT_NE(pages, nullptr);
  pages->PushPopup("ShopScrollerPage");
  ASSERT_NE(pages->FrontPopup(), nullptr);
  // The friends page is fetching the friend list, which cannot finish now.
  PlayWithFriendsManager::Instance().IsFriendsRequesting = true;

  peer_->CloseOnNextRequest();
  ASSERT_TRUE(RunUntil([] { return !SessionOpen(); }));
  EXPECT_EQ(pages->FrontPopup(), nullptr);
  EXPECT_FALSE(PlayWithFriendsManager::Instance().IsFriendsRequesting);
  ASSERT_TRUE(RunUntil([this] { return SessionOpen() && peer_->Connections() == 2; }));
  EXPECT_EQ(Sent(req::CreateSession), 2u);
  EXPECT_EQ(CreateSessions().back().authentication_token(), kIssuedToken);
  EXPECT_EQ(pages->FrontPopup(), nullptr);
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
}

TEST_F(ControllerJourneyTest, ACoinPurchaseIsAnsweredByTheServerAndTheBagIsThePlayers) {
  SignIn();
  // The profile takes its balance from the session once its handler is
  // built; until then the guest's coins are set here.
  player->userData.softCurrency = kCoins;

  game->BuyProductByPurchaseId("bag_common", 0, 0.0f);
  EXPECT_TRUE(game->IsPurchasePending());
  EXPECT_TRUE(WaitingPanelUp());
  ASSERT_TRUE(RunUntil([&] { return !game->IsPurchasePending(); }, 2000));

  ASSERT_EQ(Sent(req::PurchaseProductRequest), 1u);
  for (const req& r : peer_->Received()) {
    if (r.type() != req::PurchaseProductRequest) continue;
    EXPECT_EQ(r.purchase_product_request_data().purchase_id(), "bag_common");
    EXPECT_EQ(r.purchase_product_request_data().quantity(), 1);
    EXPECT_FALSE(r.purchase_product_request_data().is_deal());
  }
  // The answer reached the controller: the bag is owned and the wait is over.
  const std::optional<PlayerData::ProductInfo> bag = player->GetBagsInfo(3000);
  ASSERT_TRUE(bag.has_value());
  EXPECT_EQ(bag->quantity, 1);
  EXPECT_TRUE(RunUntil([] { return !WaitingPanelUp(); }, 200));
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "no answer to purchase"));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "no request waits for"));
}

}  // namespace
