// Playing a career stage again from the reward page, through the client's own
// start-up: without a life left (and no unlimited matches running) the
// career's refill panel opens instead; with one the retry goes ahead.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "config/records/MiniGameData.h"
#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "match_ui/UIRewardPage.h"
#include "presentation/stage/StageGraphicManager.h"
#include "testing/CareerAnswers.h"
#include "testing/ClientFixture.h"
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

}  // namespace reward_page_career_lives_journey
