/*
 * Drives CareerManager through small tracks made by Build and server statuses made by Status, then
 * checks the stages, stars, lives and timers that result. Most tests follow the same order: build
 * the chapters, feed in a status, then act on the manager and read its fields. The last test also
 * steps frames, because a status that arrives in a match is applied to the stages later.
 */
#include "career/core/CareerManager.h"

#include <gtest/gtest.h>

#include "testing/career/CareerTestFixture.h"
#include "persistence/PlayerData.h"
#include "services/PluginsUtils.h"
#include "protocol/career.pb.h"

namespace {

using Rerora::CareerStageTypes;

using career_test::CareerTest;

// Each chapter pair holds its number of stages and the stars needed to enter it. With a gate of
// 10, results 2, 2, 1 give 5 stars and the player stays at stage 3. Results 3, 3, 3, 1 give
// exactly 10, which is enough to reach stage 5.
TEST_F(CareerTest, CurrentStageFollowsTheMedalsWon) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> chapters;
    std::vector<int32_t> stars;
    int32_t stage, chapter;
  } cases[] = {
      {"nothing played", {{3, 0}, {3, 0}}, {}, 1, 1},
      {"part played", {{3, 0}, {3, 0}}, {3, 2}, 3, 1},
      {"into the next chapter", {{3, 0}, {3, 0}}, {3, 3, 1}, 4, 2},
      {"all played", {{3, 0}, {3, 0}}, {1, 1, 1, 1, 1, 1}, 6, 2},
      {"chapter gate holds", {{3, 0}, {3, 10}}, {2, 2, 1}, 3, 1},
      {"chapter gate met", {{3, 0}, {3, 10}}, {3, 3, 3, 1}, 5, 2},
  };
  for (const Case& c : cases) {
    Build(c.chapters);
    career->SetupProgressStatus(Status(c.stars), true);
    EXPECT_EQ(career->currentStageId, c.stage) << c.name;
    EXPECT_EQ(career->currentChapterID, c.chapter) << c.name;
  }
}

TEST_F(CareerTest, ServerResultsForUnknownStagesAreSkipped) {
  Build({{3, 0}});
  protocol::career_status_data data = Status({2});
  protocol::career_stage* unknown = data.add_stages();
  unknown->set_id(999);
  unknown->set_status(3);
  career->SetupProgressStatus(data, true);
  EXPECT_EQ(career->FindStage(3)->stars, -1);  // not credited to the last stage
  // Stage 1 brings 2 stars and the unknown entry 3, so a total of 5 would mean the unknown one was
  // counted.
  EXPECT_EQ(career->GetPlayerStars(), 2);
  EXPECT_EQ(career->GetStageData(999), career->FindStage(3));  // lookups still lower the id
  EXPECT_GT(log().Count(engine::LogLevel::Warning, "unknown stage 999"), 0u);
}

TEST_F(CareerTest, WonAtStageKeepsTheBestAndMovesOn) {
  struct Case {
    const char* name;
    int32_t before, won, after, chapterStars, current;
  } cases[] = {
      {"worse result", 3, 2, 3, 3, 2},
      {"better result", 1, 3, 3, 3, 2},
      {"no medal on a new stage", -1, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    Build({{3, 0}});
    career->SetupProgressStatus(Status({c.before}), true);
    // The status may already have moved the current stage on, so it is put back to 1 to make
    // WonAtStage do the move being checked.
    career->currentStageId = 1;
    career->WonAtStage(1, c.won, true);
    EXPECT_EQ(career->FindStage(1)->stars, c.after) << c.name;
    EXPECT_EQ(career->FindChapter(1)->stars, c.chapterStars) << c.name;
    EXPECT_EQ(career->currentStageId, c.current) << c.name;
  }
}

TEST_F(CareerTest, TrackEndsAndChapterCrossing) {
  Build({{2, 0}, {2, 0}});
  // Stage ids run on across chapters: 1 and 2 are in the first, 3 and 4 in the second. Past either
  // end of the track the answer is -1.
  EXPECT_EQ(career->GetNextStageId(2), 3);
  EXPECT_EQ(career->GetPreviousStageId(3), 2);
  EXPECT_EQ(career->GetNextStageId(4), -1);
  EXPECT_EQ(career->GetPreviousStageId(1), -1);
  // A result of -1 means not played, so stage 2 is still open and winning it crosses into chapter
  // 2.
  career->SetupProgressStatus(Status({1, -1}), true);
  career->WonAtStage(2, 1, true);
  EXPECT_EQ(career->currentStageId, 3);
  EXPECT_EQ(career->currentChapterID, 2);
  career->currentStageId = 4;
  career->AdvanceNextStage(true);
  EXPECT_EQ(career->currentStageId, 4);
  EXPECT_GT(log().Count(engine::LogLevel::Warning, "Reached Max Stage Level!"), 0u);
}

TEST_F(CareerTest, MedalsCountOnlyTierStagesAndUnlockLevelFollowsTheServer) {
  Build({{3, 0}});
  career->FindStage(1)->stageType = CareerStageTypes::single;
  career->OnConfigDataParsed();
  // One of the three stages is now single, which leaves two tier stages of 3 medals each, so 6.
  // The total of 9 still counts all three.
  EXPECT_EQ(career->FindChapter(1)->maxStars, 6);
  EXPECT_EQ(career->FindChapter(1)->GetTotalNumberOfStars(), 9);
  career->SetCareerUnlockLevel(5);
  EXPECT_EQ(career->CareerUnlockLevel(), 5);
  career->SetCareerAlreadyUnlocked(true);
  career->SetCareerUnlockLevel(5);
  // Once the career is marked as unlocked, the same level 5 from the server reads back as 2.
  EXPECT_EQ(career->CareerUnlockLevel(), 2);
}

TEST_F(CareerTest, TimeToFullLives) {
  Build({{3, 0}});
  struct Case {
    uint32_t lives;
    int32_t nextLife;
    // With 0 of 3 lives, the next one comes in 100 seconds and the other two take 7200 each: 100 +
    // 2 * 7200 = 14500. Full lives give -1.
    double expected;
  } cases[] = {{0, 100, 14500}, {2, 100, 100}, {3, 100, -1},
               // Beyond the signed range: still more lives than the maximum, never a negative count.
               {0xFFFFFFFFu, 100, -1}};
  for (const Case& c : cases) {
    protocol::career_status_data data = Status({}, c.lives, 3);
    data.set_secs_to_next_free_life(c.nextLife);
    career->SetupCareerStatus(&data);
    EXPECT_DOUBLE_EQ(career->TimeToFullLifes(), c.expected) << c.lives;
  }
}

TEST_F(CareerTest, TimersRunOnRealTimeAndEndAtMinusOne) {
  Build({{3, 0}});
  protocol::career_status_data data = Status({});
  data.set_secs_to_next_free_life(0);
  data.set_secs_to_infinite_match_end(0);
  career->SetupCareerStatus(&data);
  EXPECT_EQ(career->NextFreeLifeRemainingTime(), -1);
  EXPECT_EQ(career->CareerInfiniteMatchesElapsedTime(), 0);
  EXPECT_TRUE(career->IsInfiniteMatchesActive());  // the reported 0 counts until the next status
  // The end lay at 0 seconds, so one second later it has passed and the time reads -1.
  StepSeconds(1);
  EXPECT_EQ(career->CareerInfiniteMatchesElapsedTime(), -1);
  data.set_secs_to_infinite_match_end(-1);
  data.set_secs_to_next_free_life(60);
  career->SetupCareerStatus(&data);
  EXPECT_FALSE(career->IsInfiniteMatchesActive());
  StepSeconds(20);
  // 60 seconds less the 20 stepped leaves 40, with a little room for frame time.
  EXPECT_NEAR(career->NextFreeLifeRemainingTime(), 40, 0.1);
}

TEST_F(CareerTest, EndlessProductZeroIsNeverActive) {
  Build({{3, 0}});
  // Evaluated for its side effect: the entry for product 0 has to exist, so that the answer is
  // false because of the id and not because nothing is owned.
  player->productsOwned[0];
  EXPECT_FALSE(career->IsEndlessInfiniteMatchesActive());
}

TEST_F(CareerTest, StatusInAMatchShowsLivesAtOnceAndStagesAfterTheMatchPages) {
  Build({{3, 0}});
  bool pagesLeft = false;
  CareerManager::canApplyKeptStatus = [&] { return pagesLeft; };
  int32_t shown = 0;
  CareerManager::onStatusShown = [&](const protocol::career_status_data&) { ++shown; };
  career->WaitingUpdateStatus = true;
  career->CareerStatusUpdateReceived(Status({3}, 1, 3));
  career->CareerStatusUpdateReceived(Status({3, 2}, 2, 3));  // only the later one is kept
  // Lives come from the second status at once, and both statuses were shown, although no stage has
  // changed yet.
  EXPECT_EQ(career->Health, 2);
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(career->WaitingUpdateStatus);
  StepFrames(3);
  EXPECT_EQ(career->FindStage(1)->stars, -1);
  EXPECT_TRUE(career->HasKeptStatus());
  pagesLeft = true;
  StepFrames(1);
  EXPECT_FALSE(career->HasKeptStatus());
  EXPECT_EQ(career->FindStage(2)->stars, 2);
  EXPECT_EQ(career->currentStageId, 3);
  // These hooks are static and hold references to this test's locals, so they must be emptied
  // before the locals go away.
  CareerManager::canApplyKeptStatus = {};
  CareerManager::onStatusShown = {};
}

}  // namespace
