// Playing a career stage again from the reward page, through the client's own
// start-up: without a life left (and no unlimited matches running) the
// career's refill panel opens instead; with one the retry goes ahead.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "config/records/MiniGameData.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "core/TaskExecutorScript.h"
#include "match_ui/UIRewardPage.h"
#include "net/ClientState.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "presentation/stage/StageGraphicManager.h"
#include "testing/CareerAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/DynamicElementsTestSupport.h"
#include "testing/ForcedCloses.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace reward_page_career_lives_journey {

using freekick::testing::ClientFixture;

class RewardPageCareerLivesJourneyTest : public ClientFixture {
 protected:
  void TearDown() override {
    GameManager::isInCareerMode = false;
    ClientFixture::TearDown();
  }

  // A returning guest with the career open, signed in and past the tutorials; `page` is the reward page.
  void ACareerGuestInTheLobby(const char* userId, const char* token, UIRewardPage** page) {
    auto answers = std::make_shared<freekick::testing::CareerAnswers>();
    ReturningGuest(
        userId, token, 8,
        [answers](protocol::session_state& data) {
          *data.mutable_career_status() = answers->Status();
          data.set_career_unlocked(true);
        },
        [answers](const protocol::req& request, std::vector<protocol::req>& replies) {
          return answers->Answer(request, replies);
        });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && SessionOpen() && CareerManager::Instance() != nullptr; }));
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
    RunSeconds(1.0);
    UIPage* shown = UIManager::Instance()->GetPage("RewardPage");
    ASSERT_NE(shown, nullptr);
    *page = shown->GetComponent<UIRewardPage>();
    ASSERT_NE(*page, nullptr);
  }

  // A target-shooting stage of the career just played from the tier map, a life left to play it again.
  static void AMiniGameStageJustPlayed() {
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    CareerManager::Instance()->Health = 1;
    auto stage = std::make_shared<CareerStageData>(1, 1, 0, 0, engine::Vector3{}, engine::Vector3{1, 1, 1}, "Stage_02",
                                                   std::nullopt, Rerora::CareerStageTypes::single, 100, 300,
                                                   Rerora::CareerPrizeTypes::none, "", 0, 0, 0.0f, 1.0f, false);
    stage->minigameData.minigameType = Rerora::MiniGameType::TargetShoting;
    game->CurrentCareerStageData = stage;
    game->CurrentTierId = 7;
    game->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Penaltykick);
    game->IsOffgame = true;
    GameManager::isInCareerMode = true;
  }
};

TEST_F(RewardPageCareerLivesJourneyTest, PlayingAgainWithoutALifeOpensTheRefillPanel) {
  UIRewardPage* page = nullptr;
  ACareerGuestInTheLobby("u-career-lives", "career-lives-token", &page);
  if (HasFatalFailure()) return;
  CareerManager* career = CareerManager::Instance();

  struct Case {
    const char* name;
    int32_t lives;
    double infiniteSeconds;
    bool refill;
  };
  const std::vector<Case> cases = {
      {"no life left", 0, -1, true},
      {"no life left, unlimited matches running", 0, 600, false},
      {"a life left", 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    career->Health = c.lives;
    career->infiniteMatchesTime = c.infiniteSeconds;
    page->careerRetryRequested = false;
    GameManager::isInCareerMode = true;
    page->Signal_OnPlayAgainRelease();
    EXPECT_EQ(UIRoot::CanAccessCareerRefillPanel(), c.refill);
    EXPECT_EQ(page->careerRetryRequested, !c.refill);
    UIRoot::RemoveCareerRefillPanel();
    ASSERT_TRUE(RunUntil([] { return !UIRoot::CanAccessCareerRefillPanel(); }, 600));
  }
}

// Playing a mini-game stage again goes black at once, loads the mini-game's
// stadium and only then starts the mini-game on the match page.
TEST_F(RewardPageCareerLivesJourneyTest, PlayingAMiniGameAgainFadesOutLoadsItsStadiumThenStartsIt) {
  UIRewardPage* page = nullptr;
  ACareerGuestInTheLobby("u-career-replay", "career-replay-token", &page);
  if (HasFatalFailure()) return;
  GameManager* game = GameManager::Instance();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  ASSERT_TRUE(game != nullptr && stages != nullptr);
  ASSERT_NO_FATAL_FAILURE(AMiniGameStageJustPlayed());

  page->Signal_OnPlayAgainRelease();
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 1.0f);
  EXPECT_EQ(game->CurrentTierId, 1);
  EXPECT_EQ(game->GameplayTypeForOffgame(), GameManager::GameplayTypes::Practice);
  ASSERT_TRUE(stages->CurrentLoadedStage());
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_02");
  // Nothing starts before the stadium is in.
  EXPECT_TRUE(game->IsOffgame);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 1200));
  EXPECT_TRUE(stages->IsLoaded());
  EXPECT_FALSE(game->IsOffgame);
}

// The server closes the session (the account signed in elsewhere, or a ban)
// while the stadium of a mini-game played again still loads: the load's end
// must not start the mini-game over the notice.
using freekick::testing::ForcedClose;
using freekick::testing::kForcedCloses;

class CareerTryAgainForcedCloseJourneyTest : public RewardPageCareerLivesJourneyTest,
                                             public ::testing::WithParamInterface<ForcedClose> {};

TEST_P(CareerTryAgainForcedCloseJourneyTest, TheMiniGameWhoseStadiumStillLoadsStaysUnstartedAndTheNoticeStays) {
  UIRewardPage* page = nullptr;
  ACareerGuestInTheLobby("u-career-retry-close", "career-retry-close-token", &page);
  if (HasFatalFailure()) return;
  ASSERT_NO_FATAL_FAILURE(AMiniGameStageJustPlayed());
  GameManager* game = GameManager::Instance();
  const size_t signIns = CreateSessions().size();

  page->Signal_OnPlayAgainRelease();
  ASSERT_TRUE(game->IsOffgame) << "the stadium loads first";

  // The close reaches the client's queue before its next frame, so it is
  // handled while the stadium still loads.
  ASSERT_TRUE(freekick::testing::PushForcedCloseAndWaitUntilQueued(*peer_, GetParam().reason))
      << "the close never reached the client";

  ASSERT_TRUE(RunUntil([] { return ui_test::DynamicShown("UIFeedbackMessage"); }, 600))
      << ::testing::PrintToString(Journey()->Steps());
  RunSeconds(3);
  EXPECT_NE(UIManager::ActivePageName(), "IngamePage") << "the mini-game started over the notice";
  EXPECT_TRUE(game->IsOffgame);
  EXPECT_TRUE(ui_test::DynamicShown("UIFeedbackMessage")) << "the notice was covered, on " << UIManager::ActivePageName();
  ASSERT_NE(ServerConnection::Instance(), nullptr);
  EXPECT_NE(ServerConnection::Instance()->CurrentState(), ClientState::Playing);
  EXPECT_EQ(CreateSessions().size(), signIns) << "signed in again behind the notice";
  EXPECT_LT(UIFader::Alpha(), 1.0f) << "the screen stayed black behind the notice";
}

INSTANTIATE_TEST_SUITE_P(Reasons, CareerTryAgainForcedCloseJourneyTest, ::testing::ValuesIn(kForcedCloses),
                         freekick::testing::ForcedCloseName);

}  // namespace reward_page_career_lives_journey
