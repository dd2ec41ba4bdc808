// The reward sequence's season-points step: shown only when the match earned
// points, the boosted feedback while the season boost runs, one length of the
// plain feedback's clip whichever plays, and the claim hint by what waits.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Text.h"
#include "rewards/BoostsHandler.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/SeasonPoints.h"
#include "seasonpass/SeasonPointsSelector.h"
#include "seasonpass/UISeasonPointsFeedback.h"
#include "testing/rewards/RewardStepsFixture.h"

namespace {

using SM = RYSeasonPass::SeasonManager;

// Builds a small season, a boosts handler and two feedbacks with clips of different lengths, so a
// test can tell from the time alone which clip the step waited for.
class SeasonPointsStepTest : public reward_steps_test::RewardStepsFixture {
 protected:
  void SetUp() override {
    RewardStepsFixture::SetUp();
    season = CreateWith<CorvellSeasonPassManager>("Season");
    auto data = std::make_shared<RYSeasonPass::SeasonConfigData>();
    data->ID = "s1";
    for (int32_t rank = 0; rank < 3; ++rank) {
      RYSeasonPass::SeasonProgressionConfigData row;
      row.rank = rank;
      // The rows ask for 100, 250 and 400 points.
      row.points = 100 + 150 * rank;
      row.freePrizeId = 8000;
      row.isMaxRank = rank == 2;
      data->progression.Add(rank, row);
    }
    // The table is an optional, so it has to be emplaced before a season can be added to it.
    season->configurationHolder->seasonConfigurationData.emplace();
    season->configurationHolder->seasonConfigurationData->Add("s1", data);
    boosts = CreateWith<BoostsHandler>("Boosts");
    plain = Feedback("Plain", 1.5f);
    boosted = Feedback("Boosted", 3.0f);
  }

  UISeasonPointsFeedback* Feedback(const std::string& name, float clipLength) {
    engine::GameObject* go = CreateObject(name);
    auto* animation = go->AddComponent<engine::Animation>();
    // Both clip names get the same length, so the claim hint has no influence on the timing.
    animation->AddClip(std::make_shared<engine::AnimationClip>(SeasonPoints::kAppear, clipLength, false));
    animation->AddClip(std::make_shared<engine::AnimationClip>(SeasonPoints::kAppearNoClaim, clipLength, false));
    // The step takes its wait from the animation's default clip; without one it would wait 0
    // seconds.
    animation->SetClip(animation->GetState(SeasonPoints::kAppear)->clip());
    auto* view = go->AddComponent<UISeasonPointsFeedback>();
    view->tfAmount = CreateObject(name + "Amount")->AddComponent<engine::ui::Text>();
    view->claimRewardRoot = CreateObject(name + "Claim");
    // Hidden at first, so a feedback seen active later was switched on by the step.
    go->SetActive(false);
    return view;
  }

  // Brings the season to `points` and then plays a match that earns `won`. The status has to come
  // first, then the match start, then the points; with `won` at 0 no points message is sent at
  // all.
  void Season(int32_t points, int32_t won, std::vector<SM::ClaimedPrize> claimed = {}) {
    SM::SeasonStatusServerData status;
    status.ID = "s1";
    status.state = SM::SeasonState::ACTIVE;
    status.points = points;
    status.claimedPrizes = std::move(claimed);
    season->OnSeasonStatusReceived(status, true);
    season->OnStartMatch();
    if (won > 0) season->OnSeasonPoints(won);
  }

  // Selector 1, the step 2 on its first result.
  SeasonPoints* Graph() {
    auto* selector = AddStep<SeasonPointsSelector>(1);
    auto* step = AddStep<SeasonPoints>(2);
    // Output 0 is SeasonActive. The other results lead nowhere, so the tree stops without entering
    // the step.
    tree->AddConnection(1, 2, 0);
    step->seasonPointsFeedback = plain->GetComponent<engine::Animation>();
    step->boostedSeasonPointsFeedback = boosted->GetComponent<engine::Animation>();
    step->pointsFeedback = plain;
    step->boostedPointsFeedback = boosted;
    (void)selector;
    return step;
  }

  // Starts the tree and plays frames until the step shows (the selector goes first).
  void StartUntilShown(SeasonPoints* step) {
    tree->StartExecution();
    // At most 10 frames, so a step that does not start fails the assertion below instead of
    // looping forever.
    for (int32_t i = 0; i < 10 && !step->Showing(); ++i) Step();
    ASSERT_TRUE(step->Showing());
  }

  CorvellSeasonPassManager* season = nullptr;
  BoostsHandler* boosts = nullptr;
  UISeasonPointsFeedback* plain = nullptr;
  UISeasonPointsFeedback* boosted = nullptr;
};

// The season already has 120 points, above the first row's 100, yet the step is skipped: only the
// points won in the match count.
TEST_F(SeasonPointsStepTest, NoPointsSkipTheStepAndMarkItDone) {
  Season(120, 0);
  SeasonPoints* step = Graph();
  PlayUntilStopped();
  EXPECT_FALSE(step->isExecuting);
  EXPECT_TRUE(BoolAt("seasonPointsDone"));
}

TEST_F(SeasonPointsStepTest, ThePlainFeedbackShowsThePointsForOneClip) {
  // 25 points stay below the first row's 100, so nothing can be claimed and the no-claim clip is
  // expected.
  Season(0, 25);
  SeasonPoints* step = Graph();
  StartUntilShown(step);
  EXPECT_TRUE(plain->gameObject()->activeSelf());
  EXPECT_FALSE(boosted->gameObject()->activeSelf());
  EXPECT_EQ(plain->tfAmount->text(), "+25");
  EXPECT_FALSE(plain->claimRewardRoot->activeSelf());
  EXPECT_TRUE(plain->GetComponent<engine::Animation>()->IsPlaying(SeasonPoints::kAppearNoClaim));
  EXPECT_TRUE(BoolAt("seasonPointsStarted"));
  StepSeconds(1.4);
  EXPECT_TRUE(step->Showing());
  // 1.4 s is still inside the 1.5 s clip; 0.2 s more makes 1.6 s, just past its end.
  StepSeconds(0.2);
  EXPECT_FALSE(step->Showing());
  EXPECT_TRUE(BoolAt("seasonPointsDone"));
  EXPECT_FALSE(plain->gameObject()->activeSelf());
}

TEST_F(SeasonPointsStepTest, TheBoostedFeedbackPlaysForThePlainClipsLength) {
  // 90 and the 25 won make 115, past the first row's 100.
  Season(90, 25);  // rank 1 reached: its free prize waits
  boosts->AddBoost(BoostsHandler::Boosts::SeasonBoost, 600.0f);
  SeasonPoints* step = Graph();
  StartUntilShown(step);
  EXPECT_TRUE(boosted->gameObject()->activeSelf());
  EXPECT_FALSE(plain->gameObject()->activeSelf());
  EXPECT_TRUE(boosted->claimRewardRoot->activeSelf());
  EXPECT_TRUE(boosted->GetComponent<engine::Animation>()->IsPlaying(SeasonPoints::kAppear));
  // 1.6 s is past the plain clip's 1.5 s but only about half of the boosted clip's 3.0 s, so a
  // wait on the boosted clip would still be showing.
  StepSeconds(1.6);
  EXPECT_FALSE(step->Showing());
}

}  // namespace
