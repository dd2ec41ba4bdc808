/*
 * Drives the entry against a real ranks handler fed with hand-made server answers, without going
 * through pages. Serve changes only the handler; the entry follows when Read is called or when the
 * bar's completion callback fires. The tests use that gap to check when the entry changes state,
 * not just which state it ends in.
 */
#include "career/prizes/UICareerRewardsEntry.h"

#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerRanksHandler.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "protocol/req.pb.h"
#include "testing/career/CareerTestFixture.h"

namespace career_rewards_entry_test {

using State = UICareerRewardsEntry::CareerEntryState;

// Ranks 0..3 at 0, 10, 25 and 45 stars, each paying coins; the server holds `stars`.
class RewardsEntryTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    // Requests are reported as sent but go nowhere; the answers come from Serve.
    CareerRanksHandler::hooks().send = [](const protocol::req&) { return true; };
    std::vector<CareerRanksHandler::CareerProgressionData> rows;
    const int32_t stars[] = {0, 10, 25, 45};
    for (int32_t r = 0; r < 4; ++r) rows.push_back({r, stars[r], 8000, 100, "", 8001, 5, "", r == 3});
    ranks().SetRankTable(rows);
    engine::GameObject* go = CreateObject("Entry");
    entry = go->AddComponent<UICareerRewardsEntry>();
    entry->progressBarHolder = CreateObject("Bar", go);
    entry->progressBar = CreateObject("StarsBar", entry->progressBarHolder.get())->AddComponent<ReroraMissionProgressBar>();
    entry->claimGO = CreateObject("Claim", go);
    entry->maxRankStarsText = CreateObject("MaxStars", go)->AddComponent<engine::ui::Text>();
    entry->prizeSprite = CreateObject("Prize", go)->AddComponent<engine::ui::Image>();
  }
  CareerRanksHandler& ranks() { return career->careerRanksHandler(); }
  // The server's status: `stars` in all, rank 0's prize claimed unless asked otherwise.
  void Serve(uint64_t stars, bool rankZeroClaimed = true) {
    protocol::career_reward_track_response answer;
    answer.mutable_state()->set_points(stars);
    // Leaving rank 0 unclaimed is enough for a waiting prize at any star count, because its
    // threshold is 0.
    if (rankZeroClaimed) {
      protocol::career_reward_track_prize* claimed = answer.mutable_state()->add_claimed_prizes();
      claimed->set_rank(0);
      claimed->set_type(protocol::career_reward_track_prize::Free);
      claimed->set_position(1);
    }
    ranks().OnCareerRankStatusReceived(answer);
  }
  // The same two calls, in the same order, as OnEnable makes, but with no dependence on the
  // previous page.
  void Read() {
    entry->SetupValues();
    entry->CheckProgression();
  }

  UICareerRewardsEntry* entry = nullptr;
};

TEST_F(RewardsEntryTest, TheStateFollowsTheTrackInProgressAPrizeWaitingOrTheTrackComplete) {
  struct Case {
    uint64_t stars;
    bool rankZeroClaimed;
    State state;
    bool bar, claim, maxStars;
  };
  // With 5 stars only rank 0 is reached, so its claim decides the state. With 12 the threshold of
  // 10 is passed and rank 1's prize waits although rank 0's is claimed. The star count is the
  // total, not the stars since the last rank.
  for (const Case& c : {Case{5, true, State::inProgress, true, false, false},
                        Case{5, false, State::completed, false, true, false},
                        Case{12, true, State::completed, false, true, false}}) {
    SCOPED_TRACE(c.stars);
    Serve(c.stars, c.rankZeroClaimed);
    Read();
    EXPECT_EQ(entry->currentState, c.state);
    EXPECT_EQ(entry->progressBarHolder->activeSelf(), c.bar);
    EXPECT_EQ(entry->claimGO->activeSelf(), c.claim);
    EXPECT_EQ(entry->maxRankStarsText->gameObject()->activeSelf(), c.maxStars);
    EXPECT_EQ(entry->currentStars, static_cast<int32_t>(c.stars));
  }
}

TEST_F(RewardsEntryTest, StarsWonWhileAPrizeWaitsCountButDoNotMoveTheBar) {
  Serve(5, false);
  Read();
  ASSERT_EQ(entry->currentState, State::completed);
  entry->IncrementProgressBar(3);
  EXPECT_EQ(entry->currentStars, 8);
  // One frame gives a wrongly started animation the chance to show itself.
  StepFrames(1);
  EXPECT_FALSE(entry->progressBar->CurrentlyAnimating());
  entry->IncrementProgressBar(0);
  EXPECT_EQ(entry->currentStars, 8);
}

TEST_F(RewardsEntryTest, StarsThatReachARankTurnTheEntryToAWaitingPrizeOnceTheBarHasFilled) {
  Serve(5);
  Read();
  ASSERT_EQ(entry->currentState, State::inProgress);
  entry->IncrementProgressBar(7);
  // Must come before the bar finishes: the callback reads the handler again and would otherwise
  // put the count back to 5.
  Serve(12);  // the server's count after the match
  EXPECT_EQ(entry->currentState, State::inProgress) << "not before the bar has filled";
  StepSeconds(1.0);
  EXPECT_EQ(entry->currentState, State::inProgress) << "the bar waits a second and a half first";
  // Together with the first second this makes 3 seconds plus the fill time, against the 1.5 plus
  // fill time needed, so frame rounding cannot fail the test.
  StepSeconds(1.5 + entry->progressBar->progressAnimationDuration + 0.5);
  EXPECT_EQ(entry->currentState, State::completed);
  EXPECT_TRUE(entry->claimGO->activeSelf());
  EXPECT_EQ(entry->currentStars, 12);
}

}  // namespace career_rewards_entry_test
