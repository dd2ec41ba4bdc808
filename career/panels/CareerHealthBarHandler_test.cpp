/*
 * Checks how the career life bar shows lives, countdowns and infinite matches, on a bar created
 * from its UI template. The fixture builds a small career and the bar. A test then changes the
 * career's numbers, by writing its fields or by feeding it a protobuf status, steps some frames
 * and reads the bar's dots, texts and flags. Where the bar is to follow those numbers by itself,
 * EnableHealthUpdate(true) comes before the first step.
 */
#include "career/panels/CareerHealthBarHandler.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "platform/TimeSpan.h"
#include "protocol/career.pb.h"
#include "testing/career/CareerTestFixture.h"

namespace {

class HealthBarTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    TimeManager::Instance();
    Build({{3, 0}});
    bar = engine::Instantiate(engine::Template::Load("ui/career/CareerHealthBar"), nullptr)
              ->GetComponent<CareerHealthBarHandler>();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests use bar
    // without a null check.
    ASSERT_NE(bar, nullptr);
  }
  void Texts() {
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the manager below is created.
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"({
      "time_hour_text": "$h", "time_minute_single_text": "$m", "time_second_single_text": "$s"})";
    // The parsed table comes back through the main-thread queue.
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    auto* manager = CreateWith<LocalizationManager>("LocalizationManager");
    // Each turn runs a frame and then sleeps a millisecond, which leaves work off this thread time
    // to finish. The wait ends with the first texts, or after 3000 turns, which the assertion
    // below then reports.
    for (int i = 0; i < 3000 && manager->TextCount() == 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(manager->TextCount(), 0u);
  }
  CareerHealthBarHandler* bar = nullptr;
};

TEST_F(HealthBarTest, TheDotsFollowTheMaximumLivesWithTheirLayoutAndACap) {
  struct Case {
    int32_t max;
    size_t dots;
    float countdownWidth, plusWidth, scaleX;
  } cases[] = {{3, 3, 80, 40, 1}, {4, 4, 60, 35, 1}, {5, 5, 60, 35, 0.9f}, {40, 8, 60, 35, 1}};
  // Past three lives the countdown and the plus button get narrower, 80 to 60 and 40 to 35. Among
  // these cases just the five dots shrink, to 0.9, and a maximum of 40 stops at 8 dots.
  for (const Case& c : cases) {
    career->MaxHealth = c.max;
    career->Health = 2;
    bar->SetupHealthStatus(false);
    ASSERT_EQ(bar->barDots.size(), c.dots) << c.max;
    EXPECT_EQ(bar->livesList.size(), c.dots);
    EXPECT_FLOAT_EQ(bar->refillTextLayoutElement->minWidth(), c.countdownWidth) << c.max;
    EXPECT_FLOAT_EQ(bar->plusButton->minWidth(), c.plusWidth) << c.max;
    EXPECT_FLOAT_EQ(bar->livesList[0]->transform()->localScale().x, c.scaleX) << c.max;
    EXPECT_EQ(bar->livesList[0]->name(), "Life1");
    EXPECT_EQ(bar->barDots[1]->lastState, "Idle");
  }
}

TEST_F(HealthBarTest, TheShortCountdownShowsAtMostTwoUnitsWithTwoDigits) {
  Texts();
  // 3630 s is 1 h 0 min 30 s: hours and minutes take the two units, so the 30 seconds are dropped
  // and a trailing blank remains. 605 s is 10 min 5 s, with the seconds padded to 05.
  const std::pair<double, const char*> cases[] = {{3630, "1h 00m "}, {59, "59s"}, {5, "05s"}, {605, "10m 05s"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(CareerHealthBarHandler::GetTimeToNextLifeString(platform::TimeSpan::FromSeconds(seconds)), text) << seconds;
}

TEST_F(HealthBarTest, LivesLostAnimateFromTheLastDotDownAndRefilledOnesFillUp) {
  career->MaxHealth = 5;
  career->Health = 3;
  bar->EnableHealthUpdate(true);
  bar->Reset();
  // A frame with 3 lives comes first, so that the drop to 1 is a change from a count the bar has
  // already seen.
  Step();
  career->Health = 1;
  Step();
  // From 3 lives to 1 the dots at index 2 and 1 are lost and index 0 rests; from 1 to 4, indexes 1
  // to 3 refill.
  EXPECT_EQ(bar->healthPrev, 1);
  EXPECT_EQ(bar->barDots[2]->lastState, "Lose");
  EXPECT_EQ(bar->barDots[1]->lastState, "Lose");
  EXPECT_EQ(bar->barDots[0]->lastState, "Idle");
  career->Health = 4;
  Step();
  for (int k : {1, 2, 3}) EXPECT_EQ(bar->barDots[static_cast<size_t>(k)]->lastState, "Refill") << k;
  EXPECT_EQ(bar->healthPrev, 4);
}

TEST_F(HealthBarTest, ARunOutTimerAsksForTheStatusOnceUntilACountdownRunsAgain) {
  protocol::career_status_data status;
  status.set_lives(2);
  status.set_max_lives(5);
  status.set_secs_to_next_free_life(-1);  // lives missing and no countdown: a lost timer
  status.set_secs_to_infinite_match_end(-1);
  career->CareerStatusUpdateReceived(status);
  bar->EnableHealthUpdate(true);
  bar->Reset();
  StepSeconds(1.1);
  EXPECT_TRUE(bar->careerRefillLifeRequested);
  EXPECT_FALSE(bar->refillTextWrapper->activeSelf());
  // The next life's countdown runs again: a later run-out may ask again.
  status.set_secs_to_next_free_life(30);
  career->CareerStatusUpdateReceived(status);
  StepSeconds(1.1);
  EXPECT_FALSE(bar->careerRefillLifeRequested);
  EXPECT_TRUE(bar->refillTextWrapper->activeSelf());
  EXPECT_NE(bar->tfRefillTimer->text(), "");
}

// With full lives no next-life countdown ever runs: each infinite period that
// runs out must still ask once for the status that ends it.
TEST_F(HealthBarTest, EveryInfinitePeriodThatRunsOutAsksOnceEvenWithFullLives) {
  protocol::career_status_data status;
  status.set_lives(3);
  status.set_max_lives(3);
  status.set_secs_to_next_free_life(-1);
  status.set_secs_to_infinite_match_end(2);
  career->CareerStatusUpdateReceived(status);
  bar->EnableHealthUpdate(true);
  bar->Reset();
  for (int period = 1; period <= 2; ++period) {
    // The period lasts 2 s: after 1.1 s it has 0.9 s left, and after 2.2 s more, 3.3 s in all, it
    // has run out.
    StepSeconds(1.1);
    EXPECT_FALSE(bar->careerRefillLifeRequested) << "period " << period << ": its countdown runs";
    EXPECT_NE(bar->InfiniteMatchesTimerText->text(), "") << period;
    StepSeconds(2.2);
    EXPECT_TRUE(bar->careerRefillLifeRequested) << "period " << period << ": run out, the status is asked for";
    EXPECT_EQ(bar->InfiniteMatchesTimerText->text(), "") << period;
    // The server ends the period; lives are full, so no countdown follows.
    status.set_secs_to_infinite_match_end(-1);
    career->CareerStatusUpdateReceived(status);
    StepSeconds(1.1);
    EXPECT_FALSE(bar->Infinite->activeSelf()) << period;
    // The player buys another period.
    status.set_secs_to_infinite_match_end(2);
    career->CareerStatusUpdateReceived(status);
  }
}

TEST_F(HealthBarTest, ThePlusButtonDoesNothingMoreWhileInfiniteMatchesRun) {
  career->infiniteMatchesTime = 100;
  career->infiniteMatchesReceiveTime = 0;
  bar->EnableHealthUpdate(true);
  Step();
  EXPECT_TRUE(bar->Infinite->activeSelf());
  EXPECT_FALSE(bar->Finite->activeSelf());
  bar->Signal_OnBuyChancesRelease();  // no interface here: a refill panel would log its absence
}

TEST_F(HealthBarTest, AttachKeepsTheWorldPlacementThenTakesTheOffset) {
  engine::GameObject* anchor = CreateObject("Anchor");
  anchor->transform()->SetPosition({10, 20, 0});
  // The anchor stands at x 10 and the offset adds 5, hence the 15 below.
  bar->Attach(anchor->transform(), {5, 0, 0});
  EXPECT_EQ(bar->transform()->parent(), anchor->transform());
  EXPECT_FLOAT_EQ(bar->transform()->position().x, 15.0f);
}

}  // namespace
