// The pause popup over a multiplayer match of the shipped client, against the
// loopback game server: the match runs on behind it, and once the opponent
// has left its quit ends the match with the server.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/pause/UIPausePopup.h"
#include "net/ServerConnection.h"
#include "protocol/RequiredFields.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PersonMatchAnswers.h"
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

}  // namespace
