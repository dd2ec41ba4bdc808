// The pause popup over a multiplayer match of the shipped client, against the
// loopback game server: the match runs on behind it, and once the opponent
// has left its quit ends the match with the server. Over a practice it stops
// the world, also across the app's trip to the background.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/pause/UIPausePopup.h"
#include "net/ServerConnection.h"
#include "protocol/RequiredFields.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PersonMatchAnswers.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;

class PausePopupJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      static const freekick::testing::PersonMatchAnswers match{"pause-match", 5};
      if (match.Answer(request, replies)) return;
      req reply;
      switch (request.type()) {
        case req::CreateSession:
          reply.set_type(req::SessionState);
          reply.mutable_session_state_data()->set_authentication_token("pause-journey-token");
          reply.mutable_session_state_data()->set_user_coins(5000);
          replies.push_back(reply);
          return;
        default:
          return;
      }
    });
  }

  // Signed in and into a duel of the first multiplayer tier, on the in-match page.
  void PlayADuel() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const ServerConnection* c = ServerConnection::Instance();
      return c != nullptr && c->SessionStateArrived() && c->CurrentState() == ClientState::Offgame &&
             ParsedConfiguration() != nullptr && GameManager::Instance() != nullptr;
    }));
    std::shared_ptr<Rerora::TierData> tier;
    for (const auto& [id, candidate] : ParsedConfiguration()->tiersData) {
      if (candidate && candidate->gameplayType == GameManager::GameplayTypes::Penaltykick && !candidate->isComingSoon) {
        tier = candidate;
        break;
      }
    }
    ASSERT_NE(tier, nullptr);
    GameManager::Instance()->CurrentTierId = tier->id;
    GameManager::Instance()->StartGameplay(*tier, tier->id);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000));
    RunSeconds(1.0);
  }

  static UIPausePopup* ShownPause() {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIPausePopup* popup = dynamic != nullptr ? dynamic->GetElement<UIPausePopup>() : nullptr;
    return popup != nullptr && popup->IsShown() ? popup : nullptr;
  }
};

TEST_F(PausePopupJourneyTest, AfterTheOpponentLeftTheQuitEndsTheMatchWithTheServer) {
  PlayADuel();
  UIIngamePage* ingame = UIIngamePage::Instance();
  ASSERT_NE(ingame, nullptr);
  // The pause button waits for the opening countdown.
  ASSERT_TRUE(RunUntil([ingame] { return !ingame->IsCountdownActive(); }, 600));
  ingame->Signal_BtPauseRelease();
  ASSERT_TRUE(RunUntil([] { return ShownPause() != nullptr; }, 120));
  UIPausePopup* popup = ShownPause();
  // A multiplayer match runs on behind the popup.
  EXPECT_FALSE(TimeManager::Instance()->MasterSource()->IsPaused());
  EXPECT_EQ(popup->tfQuit->text(), "Quit match");

  Rerora::GameplayManager::Get()->toTheBitterEndOngoing = true;
  Step(kFrame);
  EXPECT_EQ(popup->tfQuit->text(), "End match");
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("UIPausePopup/Panel/QuitButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::QuitGame) == 1; }, 300));
  EXPECT_TRUE(popup->endMatch);
  EXPECT_EQ(ShownPause(), nullptr);
}

class PracticePausePopupJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-practice-pause", "practice-pause-token", 5);
  }

  // A practice, started from the main page's practice button.
  void PlayAPractice() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && Reached("page MainPage"); }));
    UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
    ASSERT_NE(page, nullptr);
    page->PlayPracticeClick(0);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000));
    RunSeconds(1.0);
  }

  static UIPausePopup* ShownPause() {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIPausePopup* popup = dynamic != nullptr ? dynamic->GetElement<UIPausePopup>() : nullptr;
    return popup != nullptr && popup->IsShown() ? popup : nullptr;
  }
};

// The pause popup stops a practice's world; a trip of the app to the background
// and back leaves it still until the player closes the popup. The core
// library's clock, which pauses and resumes with the app, leaves the engine's
// time to the game's clock.
TEST_F(PracticePausePopupJourneyTest, AfterATripToTheBackgroundThePracticeStaysStillBehindThePopup) {
  PlayAPractice();
  UIIngamePage::Instance()->Signal_BtPauseRelease();
  ASSERT_TRUE(RunUntil([] { return ShownPause() != nullptr; }, 120));
  TimeSource* clock = TimeManager::Instance()->MasterSource();
  EXPECT_TRUE(clock->IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  engine().ApplicationPause(true);
  Step(kFrame);
  engine().ApplicationPause(false);
  const float worldTime = engine::Time::time();
  RunSeconds(1.0);
  EXPECT_NE(ShownPause(), nullptr);
  EXPECT_TRUE(clock->IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(engine::Time::time(), worldTime) << "the world ran on behind the pause popup";

  ShownPause()->Signal_BtUnPauseRelease();
  ASSERT_TRUE(RunUntil([] { return ShownPause() == nullptr; }, 300));
  EXPECT_FALSE(clock->IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  RunSeconds(0.5);
  EXPECT_GT(engine::Time::time(), worldTime);
}

}  // namespace
