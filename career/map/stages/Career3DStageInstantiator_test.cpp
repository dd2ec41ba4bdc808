/*
 * Tests how a chapter's stages, links and prize balloons are taken from pools and given back.
 * BuildMap lays out chapters as pairs of chapter id and stage count. Chapter then picks one
 * chapter's records, InstantiateGroup builds them under a stadium, and the results are read back
 * by stage id. The later tests cover pool growth, requests for stages that are not built,
 * prewarming and the frame-delayed warm-up.
 */
#include "career/map/stages/Career3DStageInstantiator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "career/map/stages/Career3DLinkInstance.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "testing/career/CareerMapTestFixture.h"

namespace {

using career_map_test::ChapterSpec;

class StageInstantiatorTest : public career_map_test::MapTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the instantiator and the scroller used next are
    // inherited from it.
    MapTest::SetUp();
    instantiator->Initialize(scroller);
  }
  // Scans all stages and keeps their order in StagesData, so tests that index the result rely on
  // that order following the stage ids. The entries point at the career's own records, so a change
  // made through them is seen by the career too.
  Career3DStageInstantiator::Records Chapter(int32_t id) const {
    Career3DStageInstantiator::Records out;
    for (const auto& [stageId, stage] : career->StagesData())
      if (stage->chapterID == id) out.push_back(stage);
    return out;
  }
};

TEST_F(StageInstantiatorTest, AChapterOfNStagesGetsNStagesAndNMinusOneLinks) {
  // Ids run on across chapters: chapter 1 holds stage 1, chapter 2 holds stages 2, 3 and 4.
  BuildMap({{1, 1}, {2, 3}});
  int built = 0;
  instantiator->OnStagesIntantiated.Subscribe([&built](Career3DStageInstantiator*) { ++built; });
  // The true marks a left stadium and the false in the second call a right one, hence the two
  // angles checked further down.
  instantiator->InstantiateGroup(1, Chapter(1), stadiums->transform(), true, std::nullopt, std::nullopt);
  EXPECT_NE(instantiator->GetInstantiatedStage(1), nullptr);
  // A link is looked up by the stage it leaves from. Stage 1 is alone in its group, and no link
  // joins it to the next chapter.
  EXPECT_EQ(instantiator->GetInstantiatedLink(1), nullptr);
  instantiator->InstantiateGroup(2, Chapter(2), stadiums->transform(), false, 3, std::nullopt);
  EXPECT_NE(instantiator->GetInstantiatedLink(2), nullptr);
  EXPECT_NE(instantiator->GetInstantiatedLink(3), nullptr);
  // Stage 4 ends its chapter, so three stages give only links 2 and 3.
  EXPECT_EQ(instantiator->GetInstantiatedLink(4), nullptr);
  // The event counts groups, not stages: two calls, two events.
  EXPECT_EQ(built, 2);
  // Left and right stadiums turn their stages by their own angle.
  EXPECT_NEAR(instantiator->GetInstantiatedStage(1)->transform()->eulerAngles().y, 3.7f, 1e-3f);
  EXPECT_NEAR(instantiator->GetInstantiatedStage(2)->transform()->eulerAngles().y, 5.15f, 1e-3f);
  // A link spans a quarter of the distance between its stages.
  EXPECT_FLOAT_EQ(instantiator->GetInstantiatedLink(2)->transform()->localScale().z, 0.25f);

  int freed = 0;
  instantiator->OnStagesFreed.Subscribe([&freed](Career3DStageInstantiator*) { ++freed; });
  instantiator->FreeAll();
  // FreeAll reports each of the two groups separately.
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(instantiator->groupCount(), 0u);
  EXPECT_EQ(instantiator->GetInstantiatedStage(3), nullptr);
  // Freed objects go back to their pool instead of being destroyed, so the free count must equal
  // the pool's full size.
  EXPECT_EQ(instantiator->basePool()->freeCount(), instantiator->basePool()->items().size());
  EXPECT_EQ(instantiator->linkPool()->freeCount(), instantiator->linkPool()->items().size());
}

TEST_F(StageInstantiatorTest, FinalPrizeBalloonsShowOnlyOnStagesWithoutAStar) {
  BuildMap({{1, 3}});
  auto stages = Chapter(1);
  for (const auto& s : stages) {
    // The prize data must be in the records before InstantiateGroup, which decides on the balloons
    // while it builds.
    s->specialPrizeType = Rerora::CareerPrizeTypes::final;
    s->specialPrizeID = "prize";
    s->specialPrizeAmount = 2;
  }
  // Only a positive count is a star: 0 and -1 both have to give a balloon.
  stages[0]->stars = 1;
  stages[1]->stars = 0;
  stages[2]->stars = -1;
  // A fixed seed makes random choices repeat from run to run.
  engine::Random::InitState(7);
  instantiator->InstantiateGroup(1, stages, stadiums->transform(), true, std::nullopt, std::nullopt);
  Career3DStageInstance* starred = instantiator->GetInstantiatedStage(1);
  Career3DStageInstance* second = instantiator->GetInstantiatedStage(2);
  Career3DStageInstance* third = instantiator->GetInstantiatedStage(3);
  EXPECT_FALSE(starred->prizeItemIngame);
  // These are hard assertions because the lines below dereference both balloons.
  ASSERT_TRUE(second->prizeItemIngame);
  ASSERT_TRUE(third->prizeItemIngame);
  EXPECT_EQ(second->prizeItemIngame->prizeAmount, "2");
  // On a left stadium the balloon hangs at the stage's right placeholder.
  EXPECT_FLOAT_EQ(second->prizeItemIngame->transform()->position().x, second->prizePlaceholderRight->position().x);
  // Balloons of one group float 0.35 of a cycle apart.
  const float a = second->prizeItemIngame->startNormalizedTime, b = third->prizeItemIngame->startNormalizedTime;
  // The sum wraps within one cycle: a start of 0.80 for the second stage gives 1.15, so 0.15 for
  // the third. Stage 1 has no balloon, which makes these two neighbours in the sequence.
  EXPECT_NEAR(std::fmod(a + 0.35f, 1.0f), b, 1e-5f);
}

TEST_F(StageInstantiatorTest, ALinkPrizeShowsOnlyWhileTheNextStageIsNotPlayable) {
  BuildMap({{1, 3}});
  auto stages = Chapter(1);
  for (const auto& s : stages) {
    s->specialPrizeType = Rerora::CareerPrizeTypes::link;
    s->specialPrizeID = "prize";
  }
  instantiator->InstantiateGroup(1, stages, stadiums->transform(), true, std::nullopt, std::nullopt);
  // Stage 2 is not playable before stage 1 has a star: its link carries the balloon.
  Career3DLinkInstance* first = instantiator->GetInstantiatedLink(1);
  ASSERT_NE(first, nullptr);
  // The expected value comes from the career's own rule, so the balloon and the playability of
  // stage 2 must agree whichever way that rule falls.
  EXPECT_EQ(static_cast<bool>(first->linkPrizeItemIngame), !career->IsStagePlayable(2));
  EXPECT_EQ(instantiator->GetInstantiatedLink(3), nullptr);  // the last stage has no link
}

TEST_F(StageInstantiatorTest, ALinksBalloonSideFollowsItsDirectionOnTheMap) {
  const engine::Vector3 right{1, 0, 0};
  struct Case {
    float degrees;
    bool left;
  };
  // The split is not a plain sign test. The side changes between 30 and 60 degrees one way and
  // between -60 and -120 the other, so 60 is left while -60 is not.
  for (const Case& c : std::vector<Case>{{0, false}, {30, false}, {60, true}, {-60, false}, {-120, true}}) {
    const float r = c.degrees * 3.14159265f / 180.0f;
    // Positive angles turn from right towards forward (a positive y in the cross product).
    const engine::Vector3 d{std::cos(r), 0, -std::sin(r)};
    // For 60 degrees d is about (0.5, 0, -0.87), and the y of right cross d is +0.87. The streamed
    // angle names the case that failed.
    EXPECT_EQ(Career3DStageInstantiator::LinkBalloonOnLeft(right, d), c.left) << c.degrees;
  }
}

TEST_F(StageInstantiatorTest, MoreStagesThanThePoolHoldsMakeItGrowAndRebuildingFreesFirst) {
  BuildMap({{1, 20}});
  instantiator->InstantiateGroup(1, Chapter(1), stadiums->transform(), true, std::nullopt, std::nullopt);
  EXPECT_EQ(instantiator->basePool()->items().size(), 20u);
  EXPECT_EQ(instantiator->linkPool()->items().size(), 19u);
  // The same group id again: the old 20 stages must return to the pool before new ones are taken.
  // Taken the other way round, the pool would have to grow past 20.
  instantiator->InstantiateGroup(1, Chapter(1), stadiums->transform(), true, std::nullopt, std::nullopt);
  EXPECT_EQ(instantiator->basePool()->items().size(), 20u);
  EXPECT_EQ(instantiator->groupCount(), 1u);
}

TEST_F(StageInstantiatorTest, RequestsForStagesNotBuiltEndAtOnce) {
  BuildMap({{1, 2}});
  std::vector<std::pair<int32_t, int32_t>> updates, unlocks;
  instantiator->OnStageUpdateAnimationEnded.Subscribe(
      [&updates](Career3DStageInstantiator*, const auto& e) { updates.emplace_back(e.stageId, e.stepId); });
  instantiator->OnStageUnlockAnimationEnded.Subscribe(
      [&unlocks](Career3DStageInstantiator*, const auto& e) { unlocks.emplace_back(e.stageId, e.stepId); });
  // The map has only stages 1 and 2, so stage 9 is never built. No frame is stepped before the
  // checks, so the events must arrive during the calls themselves.
  instantiator->AnimateStageUpdate(9, 3);
  instantiator->AnimateStageUnlock(9, 4);
  // These two calls must add nothing to either list, which the exact comparisons below would
  // reveal.
  instantiator->AnimateStageToCurrent(9);
  instantiator->AnimateLinkToState(9, 1, true);
  // The update event carries step 0 rather than the 3 passed in, while the unlock event hands back
  // its 4.
  EXPECT_EQ(updates, (std::vector<std::pair<int32_t, int32_t>>{{9, 0}}));
  EXPECT_EQ(unlocks, (std::vector<std::pair<int32_t, int32_t>>{{9, 4}}));
}

TEST_F(StageInstantiatorTest, PrewarmTakesEveryKindOnceAndGivesItAllBack) {
  instantiator->Prewarm();
  EXPECT_EQ(instantiator->basePool()->freeCount(), 15u);
  EXPECT_EQ(instantiator->challengePool()->freeCount(), 6u);
  EXPECT_EQ(instantiator->linkPool()->freeCount(), 18u);
  EXPECT_EQ(instantiator->prizePool()->freeCount(), 6u);
  // Stages waiting in the pool must be inactive, or they would show on the map.
  for (const auto& stage : instantiator->basePool()->items()) EXPECT_FALSE(stage->gameObject()->activeSelf());
}

TEST_F(StageInstantiatorTest, WarmUpShowsOneOfEachKindAndTheEndDestroysWhatWaits) {
  FrameDelayer* delayer = CreateWith<FrameDelayer>("delayer");
  instantiator->FillInFrameDelayer(delayer);
  // One job waits for each kind: base stage, challenge, link and prize. None has run before the
  // first frame.
  EXPECT_EQ(delayer->PendingCount(), 4u);
  StepFrames(120);
  EXPECT_EQ(delayer->PendingCount(), 0u);
  // The warm-up empties the pools first, then shows one new object of each kind and keeps it.
  for (size_t count : {instantiator->basePool()->items().size(), instantiator->challengePool()->items().size(),
                       instantiator->linkPool()->items().size(), instantiator->prizePool()->items().size()})
    EXPECT_EQ(count, 1u);
  // The object that was shown is free again, so a later build can take it.
  EXPECT_EQ(instantiator->basePool()->freeCount(), 1u);
  // Destroy empties the pools themselves, unlike FreeAll, which leaves their items waiting.
  instantiator->Destroy();
  EXPECT_TRUE(instantiator->basePool()->items().empty());
  EXPECT_TRUE(instantiator->prizePool()->items().empty());
}

}  // namespace
