// The achievements on their own: the rule's commands, the levels asked for and
// confirmed, collections, the games platform, and the manager's loading,
// reconciliation, counts and latest achievements.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameevents/GameEventsSystem.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"
#include "missions/level_up.h"
#include "match/events/shot.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace achievement_test {

using Live = RYAchievements::Achievement;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

::Achievement Row(int32_t id, std::vector<int32_t> levelIds, std::vector<int32_t> objectives,
                  const std::string& rule = "UPDATE(VAR(n))", const std::string& type = "shot") {
  ::Achievement a;
  a.ID = id;
  a.ActionType = type;
  a.ActionData = rule;
  a.LevelIds = std::move(levelIds);
  a.LevelObjectives = std::move(objectives);
  // Level i pays 10 * (i + 1), with the odd indexes in hard currency, so three levels pay 10 soft,
  // 20 hard and 30 soft. The reward checks below rely on these amounts.
  for (size_t i = 0; i < a.LevelIds.size(); ++i) a.AchiRewards.push_back({static_cast<int32_t>(10 * (i + 1)), i % 2 == 1});
  return a;
}

// Runs the real manager, event system and preferences against a test store. The fixture's
// listeners record requests without answering them, so a request stays open until the test itself
// calls the manager's response method.
class AchievementTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Prefs::InitializeUser("u-achievements");
    // The tests write steps and levels straight into the user's preferences, so set-up stops here
    // unless that data has become ready.
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    RYGameEvents::GameEventsSystem::Initialize();
    // Having a listener also keeps the manager from taking its automatic confirmation path, which
    // applies when nobody listens.
    Manager().OnAchievementLevelUpRequest.Subscribe(
        [this](const AchievementsManager::AchievementEventArgs& args) { levelUps.push_back(args.achiLevelId); });
    Manager().OnAchievementRewardCollectRequest.Subscribe(
        [this](const AchievementsManager::AchievementEventArgs& args) { collects.push_back(args.achiLevelId); });
    Manager().OnAchievementLeveledUp.Subscribe(
        [this](const AchievementsManager::AchievementEventArgs& args) { leveled.push_back(args.achiLevelId); });
  }

  static AchievementsManager& Manager() { return AchievementsManager::Instance(); }

  // Returns the first loaded achievement, so at least one row must pass the manager's filters. The
  // manager owns the object; do not keep the reference across another Initialize.
  Live& Start(std::vector<::Achievement> rows, int32_t version = 0) {
    Manager().Initialize(version, std::move(rows));
    return *Manager().Find(Manager().achievements().front().ID);
  }

  // The event carries n under the name that the default rule reads, so Shot(45) adds 45 to the
  // step. For a rule without VAR(n) it is just a trigger.
  static void Shot(int32_t n) {
    RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::shot>(RYGameEvents::GameEventTriggerData("n", n));
  }

  std::vector<int32_t> levelUps, collects, leveled;
};

TEST_F(AchievementTest, AFreshPlayerReadsStepZeroAndNoLevels) {
  Live& a = Start({Row(12, {1, 2}, {10, 50})});
  EXPECT_EQ(a.GetStep(), 0);
  // Levels are zero-based indexes into LevelIds, and -1 means that none has been reached, which
  // leaves index 0 with its objective of 10 as the next one.
  EXPECT_EQ(a.GetLevel(), -1);
  EXPECT_EQ(a.GetLocalCollectedUI(false), -1);
  // Stored progress is found under this exact text; with another spelling an existing player would
  // read as a fresh one.
  EXPECT_EQ(Live::StepKey(12), "12LStp");
  EXPECT_EQ(a.GetObjectiveForThisLevel(), 10);
}

TEST_F(AchievementTest, AnUpdateAsksForEveryReachedLevelInOrderAndStoresNoLevelUntilTheServerAnswers) {
  Live& a = Start({Row(3, {30, 31, 32}, {10, 50, 100})});
  Prefs::SaveInt(Live::StepKey(3), 9);
  Shot(45);
  // 9 + 45 = 54 passes the objectives 10 and 50 but not 100, so levels 30 and 31 are requested and
  // 32 is not.
  EXPECT_EQ(a.GetStep(), 54);
  EXPECT_EQ(levelUps, (std::vector<int32_t>{30, 31}));
  EXPECT_EQ(a.GetLevel(), -1);
  // Unconfirmed levels are asked for again on the next progress.
  Shot(1);
  EXPECT_EQ(levelUps, (std::vector<int32_t>{30, 31, 30, 31}));
}

TEST_F(AchievementTest, AConfirmationOfAHigherLevelCompletesTheSkippedOnesInOrder) {
  Live& a = Start({Row(3, {30, 31, 32}, {10, 50, 100})});
  // Index 0 is already complete, so the answer for 32, at index 2, has to complete indexes 1 and
  // 2, which pay 20 and 30.
  Prefs::SaveInt(Live::CompletedKey(3), 0);
  std::vector<int32_t> completedRewards;
  a.OnAchievementCompleted.Subscribe([&](const Live::OnRewardCollectedEventArgs& r) { completedRewards.push_back(r.amount); });
  Manager().AchievementLevelUpResponse(32, true);
  EXPECT_EQ(a.GetLevel(), 2);
  EXPECT_EQ(leveled, (std::vector<int32_t>{31, 32}));
  EXPECT_EQ(completedRewards, (std::vector<int32_t>{20, 30}));
  // Refusals, repeats and unknown ids change nothing.
  Manager().AchievementLevelUpResponse(31, true);
  // Level 31 is already complete by now, and 999 has no owner, so the manager logs a warning and
  // returns before reaching an achievement.
  Manager().AchievementLevelUpResponse(999, true);
  EXPECT_EQ(leveled.size(), 2u);
}

TEST_F(AchievementTest, ARefusedLevelUpChangesNothing) {
  Live& a = Start({Row(3, {30}, {1})});
  Shot(1);
  Manager().AchievementLevelUpResponse(30, false);
  EXPECT_EQ(a.GetLevel(), -1);
  EXPECT_TRUE(leveled.empty());
}

TEST_F(AchievementTest, TheRulesCommandsTakeOnlyWholeNumbers) {
  struct Case {
    const char* rule;
    int32_t start;
    int32_t completed;
    int32_t expected;
  };
  // Both objectives are 10 and 50. UPDATE adds to the step, so 4 with 0-3 gives 1. SET replaces
  // it: 5 is lifted to 50 when level index 1 is complete, yet 7 stands when no level is. VALUE(0)
  // reads the current step, so 4 + 2 gives 6.
  const Case cases[] = {
      {"UPDATE(2.5)UPDATE(1)", 4, -1, 4},  // a fraction stops the rule
      {"UPDATE(0-3)", 4, -1, 1},           // a negative amount lowers the counter
      {"SET(5)", 70, 1, 50},               // never below the completed level's objective
      {"SET(7)", 70, -1, 7},
      {"SET(VALUE(0)+2)", 4, -1, 6},
      {"UPDATE(99999999999)", 4, -1, 4},  // out of range
  };
  int32_t id = 100;
  for (const Case& c : cases) {
    // A fresh id gives each case its own preference keys and level ids, so nothing stored by an
    // earlier case leaks into the next.
    ++id;
    Live& a = Start({Row(id, {1000 + id, 2000 + id}, {10, 50}, c.rule)});
    // These values are written after Start, which works because the achievement reads its step and
    // levels from the preferences when it needs them.
    Prefs::SaveInt(Live::StepKey(id), c.start);
    Prefs::SaveInt(Live::CompletedKey(id), c.completed);
    Shot(0);
    EXPECT_EQ(a.GetStep(), c.expected) << c.rule;
  }
}

TEST_F(AchievementTest, ACollectionIsAnsweredPerLevelAndOnlyForCompletedUncollectedLevels) {
  Live& a = Start({Row(5, {50, 51, 52}, {1, 2, 3})});
  // Completed index 1 covers levels 50 and 51 and leaves 52 open, while nothing is collected yet.
  Prefs::SaveInt(Live::CompletedKey(5), 1);
  std::vector<int32_t> paid;
  int32_t failures = 0;
  a.OnRewardCollected.Subscribe([&](const Live::OnRewardCollectedEventArgs& r) { paid.push_back(r.amount); });
  a.OnRewardCollectionFailed.Subscribe([&] { ++failures; });
  EXPECT_TRUE(a.GetIsCollectable(false));
  a.ManageCollect();
  // The claim names the lowest uncollected level, not the highest completed one.
  EXPECT_EQ(collects, (std::vector<int32_t>{50}));

  Manager().AchievementLevelRewardCollect(52, true);  // not completed
  // The refusal of 51 also covers 50, which is still uncollected, hence two failures. The answer
  // for 52 before it adds none.
  Manager().AchievementLevelRewardCollect(51, false);
  EXPECT_EQ(failures, 2) << "once per level up to the answered one";
  EXPECT_EQ(a.GetLocalCollectedUI(false), -1);
  // Success for index 1 collects index 0 on the way, so 10 and 20 are paid in that order.
  Manager().AchievementLevelRewardCollect(51, true);
  EXPECT_EQ(a.GetLocalCollectedUI(false), 1);
  EXPECT_EQ(paid, (std::vector<int32_t>{10, 20}));
  Manager().AchievementLevelRewardCollect(50, true);  // already collected
  EXPECT_EQ(paid.size(), 2u);
  EXPECT_FALSE(a.GetIsCollectable(false));
}

TEST_F(AchievementTest, AnUnansweredClaimIsGivenBackAsARefusalAndALateSuccessStillCollectsOnce) {
  Live& a = Start({Row(5, {50, 51}, {1, 2})});
  Prefs::SaveInt(Live::CompletedKey(5), 0);
  std::vector<int32_t> paid;
  int32_t failures = 0;
  a.OnRewardCollected.Subscribe([&](const Live::OnRewardCollectedEventArgs& r) { paid.push_back(r.amount); });
  a.OnRewardCollectionFailed.Subscribe([&] { ++failures; });
  a.ManageCollect();
  ASSERT_EQ(collects, (std::vector<int32_t>{50}));

  // The first step stops one second short of the deadline and the next one ends a second past it,
  // so the claim expires between the two checks.
  StepSeconds(AchievementsManager::COLLECT_ANSWER_SECONDS - 1.0);
  EXPECT_EQ(failures, 0) << "the claim still waits";
  StepSeconds(2.0);
  EXPECT_EQ(failures, 1) << "the row gets its button back";
  StepSeconds(AchievementsManager::COLLECT_ANSWER_SECONDS * 2);
  EXPECT_EQ(failures, 1) << "given up once";

  // Giving up a claim removes its deadline but not the level's right to be paid. The first late
  // success collects index 0, and the second finds it collected and pays nothing.
  Manager().AchievementLevelRewardCollect(50, true);
  Manager().AchievementLevelRewardCollect(50, true);
  EXPECT_EQ(paid, (std::vector<int32_t>{10}));
  EXPECT_EQ(a.GetLocalCollectedUI(false), 0);

  // An answered claim leaves nothing to give up.
  Prefs::SaveInt(Live::CompletedKey(5), 1);
  a.ManageCollect();
  Manager().AchievementLevelRewardCollect(51, true);
  // The answer removed the deadline, so passing the full waiting time raises no further failure.
  StepSeconds(AchievementsManager::COLLECT_ANSWER_SECONDS + 1.0);
  EXPECT_EQ(failures, 1);
}

TEST_F(AchievementTest, TheInterfaceRefreshComesOnce0_85SecondsAfterTheLastCollectionAnswer) {
  Start({Row(5, {50}, {1})});
  int32_t refreshes = 0;
  Manager().OnUpdateInterface.Subscribe([&] { ++refreshes; });
  // No achievement has level 777, yet its answer still arms the refresh, because the manager sets
  // the timer outside the owner check.
  Manager().AchievementLevelRewardCollect(777, true);
  StepSeconds(0.5);
  Manager().AchievementLevelRewardCollect(777, true);
  // The second answer at 0.5 s moves the refresh from 0.85 s to 1.35 s. At 1.3 s it has not come,
  // and at 1.4 s it has.
  StepSeconds(0.8);
  EXPECT_EQ(refreshes, 0);
  StepSeconds(0.1);
  EXPECT_EQ(refreshes, 1);
  StepSeconds(2.0);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(AchievementTest, ThePlatformGetsProgressForBarsAndUnlocksOtherwiseUntilItAcknowledges) {
  ::Achievement bar = Row(7, {70, 71}, {1, 20});
  bar.progressBar = true;
  // The platform ids run parallel to the levels. The plain row gets none, so the same shots move
  // it forward without any platform call.
  bar.AndroidID = {std::string("p_first"), std::string("p_twenty")};
  ::Achievement plain = Row(8, {80}, {1});
  std::vector<std::string> calls;
  bool accept = false;
  Manager().OnAchievementProgress.Subscribe([&](const AchievementsManager::AchievementProgressArgs& args) {
    calls.push_back("progress " + args.androidId + " " + std::to_string(static_cast<int>(args.progress)));
    args.callback(accept);
  });
  Manager().OnAchievementUnlock.Subscribe([&](const AchievementsManager::AchievementProgressArgs& args) {
    calls.push_back("unlock " + args.androidId);
    args.callback(accept);
  });
  Live& a = Start({bar, plain});
  // Step 5 against the second objective of 20 is 25 percent. The first objective of 1 is reached
  // too, but its level is not confirmed yet.
  Shot(5);
  // Objective 1 unlocks only once confirmed; objective 20 reports its share; no id, no call.
  EXPECT_EQ(calls, (std::vector<std::string>{"progress p_twenty 25"}));
  calls.clear();
  Manager().AchievementLevelUpResponse(70, true);
  // The listener refused the earlier report, so 25 percent is sent again together with the new
  // unlock.
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock p_first", "progress p_twenty 25"}));
  accept = true;
  calls.clear();
  Shot(15);
  // The shot of 15 brings the step to 20, which is 100 percent, and both calls are accepted. This
  // last shot therefore adds no call to the list.
  Shot(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"unlock p_first", "progress p_twenty 100"}));
  EXPECT_TRUE(a.receivedCompletedAck[0]);
  EXPECT_TRUE(a.receivedCompletedAck[1]);
}

TEST_F(AchievementTest, RowsLoadWithinTheirVersionBoundsAndOnlyWithAKnownEvent) {
  struct Case {
    int32_t min, max;
    bool loads;
  } const cases[] = {{5, 5, true}, {6, 0, false}, {0, 4, false}, {0, 0, true}, {1, 9, true}};
  // The client version is 5 for all cases. Both bounds are inclusive and 0 means no bound, so {5,
  // 5} loads, {6, 0} is too new and {0, 4} is too old.
  std::vector<::Achievement> rows;
  for (size_t i = 0; i < std::size(cases); ++i) {
    rows.push_back(Row(static_cast<int32_t>(i + 1), {static_cast<int32_t>(i + 10)}, {1}));
    rows.back().minClientVersion = cases[i].min;
    rows.back().maxClientVersion = cases[i].max;
  }
  rows.push_back(Row(99, {99}, {1}));
  // Without an action type the row resolves to no event and is skipped, although its version
  // bounds would let it in.
  rows.back().ActionType.reset();
  Manager().Initialize(5, rows);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Manager().Find(static_cast<int32_t>(i + 1)) != nullptr, cases[i].loads) << i;
  EXPECT_EQ(Manager().Find(99), nullptr);
}

TEST_F(AchievementTest, ASecondRowWithATakenIdIsNotCountedButOwnsItsLevelIds) {
  std::vector<::Achievement> rows = {Row(4, {40}, {1}), Row(4, {41}, {1})};
  Manager().Initialize(0, rows);
  // The total counts levels of listed achievements, and just the first row with id 4 is listed.
  // Level 41 still reaches the second row's own object.
  EXPECT_EQ(Manager().GetTotalAchievementsCount(true), 1);
  Manager().AchievementLevelUpResponse(41, true);
  EXPECT_EQ(leveled, (std::vector<int32_t>{41}));
}

TEST_F(AchievementTest, TheSessionsLevelsRaiseTheStoredLevelsAtTheNextStart) {
  // Both lists must be filled before Initialize, which reads them while reconciling.
  AchievementsManager::completedAchiesLevels = {61, 71};
  AchievementsManager::achiLevelsToCollect = {61};
  Manager().Initialize(0, std::vector<::Achievement>{Row(6, {60, 61}, {3, 8}), Row(7, {70, 71}, {2, 4})});
  Live& six = *Manager().Find(6);
  Live& seven = *Manager().Find(7);
  EXPECT_EQ(six.GetLevel(), 1);
  // Completing 61, at index 1, lifts the step from 0 to that level's objective of 8.
  EXPECT_EQ(six.GetStep(), 8);
  EXPECT_EQ(six.GetLocalCollectedUI(false), -1);
  EXPECT_TRUE(six.GetIsCollectable(false));
  // Level 71 is completed but not waiting for collection, so it is taken as already collected.
  EXPECT_EQ(seven.GetLocalCollectedUI(false), 1);
  EXPECT_EQ(Manager().GetCollectableAchievementsCount(false), 1);
  // Achievement six contributes -1 + 1 = 0 and seven 1 + 1 = 2, since the count goes by collected
  // levels.
  EXPECT_EQ(Manager().GetCompletedAchievementsCount(false, false), 2);
}

TEST_F(AchievementTest, WithoutAListenerRequestsAreConfirmedOnTheSpotOnlyWhenAllowed) {
  // Removes the fixture's recorder. With no listener and the flag off, the first request is
  // dropped, and the second shot asks again once the flag is on.
  Manager().OnAchievementLevelUpRequest.Clear();
  Live& a = Start({Row(9, {90}, {1})});
  Shot(1);
  EXPECT_EQ(a.GetLevel(), -1);
  Manager().CanConfirmProgressAutomaticallyIfNoListenerIsSet = true;
  Shot(1);
  EXPECT_EQ(a.GetLevel(), 0);
}

TEST_F(AchievementTest, TheLatestAchievementsKeepFourAndLoadOnlyKnownIds) {
  std::vector<::Achievement> rows;
  for (int32_t id = 1; id <= 7; ++id) rows.push_back(Row(id, {id * 10}, {1}));
  // Index 5 is the achievement with id 6. The loop below lists hidden ones too, so that it reaches
  // the check inside the enqueue call.
  rows[5].hidden = true;
  Manager().Initialize(0, rows);
  std::vector<std::string> saved;
  Manager().OnSaveLatestAchievement.Subscribe([&](const std::string& text) { saved.push_back(text); });
  for (int32_t id : {1, 2, 3, 4, 6, 5}) {
    auto list = Manager().GetAchievementsListCopy(true);
    for (const auto& a : list)
      if (a->ID == id) Manager().EnqueueLastestAchievement(a);
  }
  EXPECT_EQ(saved.back(), "2,3,4,5") << "the hidden one is left out and the oldest dropped";
  EXPECT_EQ(Prefs::GetString(AchievementsManager::LATEST_ACHIEVEMENTS_KEY, ""), "2,3,4,5");

  // 99 is unknown and is left out without ending the reading, while "x" further down ends it, so
  // the 2 behind it is not read.
  Manager().LoadFromServerLatestAchievements("3,7,99");
  EXPECT_EQ(Manager().GetLatestAchievements().size(), 2u);
  Manager().LoadFromServerLatestAchievements("none");
  EXPECT_TRUE(Manager().GetLatestAchievements().empty());
  Manager().LoadFromServerLatestAchievements("1,x,2");
  ASSERT_EQ(Manager().GetLatestAchievements().size(), 1u);
  EXPECT_EQ(Manager().GetLatestAchievements()[0]->ID, 1);
}

TEST_F(AchievementTest, ListsAreSortedStablyAndHiddenOnesCountOnlyWhenAsked) {
  std::vector<::Achievement> rows = {Row(1, {10, 11}, {1, 2}), Row(2, {20}, {1}), Row(3, {30}, {1})};
  rows[0].UISortingOrder = 5;
  rows[1].UISortingOrder = 1;
  rows[2].UISortingOrder = 1;
  rows[2].hidden = true;
  Manager().Initialize(0, rows);
  const auto visible = Manager().GetAchievementsListCopy(false);
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible[0]->ID, 2);
  EXPECT_EQ(visible[1]->ID, 1);
  // Achievements 2 and 3 share sorting order 1 and keep their loading order, which gives 2, 3, 1
  // with hidden ones included.
  EXPECT_EQ(Manager().GetAchievementsListCopy(true)[1]->ID, 3);
  // Totals are sums of levels: two for the first row and one for the second make 3, and the hidden
  // row makes it 4.
  EXPECT_EQ(Manager().GetTotalAchievementsCount(false), 3);
  EXPECT_EQ(Manager().GetTotalAchievementsCount(true), 4);
}

TEST_F(AchievementTest, BeforeItsStartTheManagerWarnsAndAnswersNothing) {
  EXPECT_EQ(Manager().GetTotalAchievementsCount(true), 0);
  EXPECT_TRUE(Manager().GetAchievementsListCopy(true).empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Requested function while AchievementsManager is not initialized"));
  // A missing list is refused before the manager marks itself initialized; an empty list would be
  // accepted.
  Manager().Initialize(0, std::nullopt);
  EXPECT_FALSE(Manager().IsInitialized());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Achievements list can not be null!"));
}

TEST_F(AchievementTest, LevelListsOfUnequalLengthAreCutToTheShortest) {
  ::Achievement row = Row(11, {110, 111, 112}, {1, 5});
  row.AndroidID = {std::string("a"), std::nullopt, std::string("c")};
  Live& a = Start({row});
  // Three level ids against two objectives leave two levels, and the rewards and acknowledgements
  // shrink with them so that one index fits all lists.
  EXPECT_EQ(a.GetMaxLevel(), 2);
  EXPECT_EQ(a.AchiRewards.size(), 2u);
  EXPECT_EQ(a.receivedCompletedAck.size(), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "unequal length"));
}

TEST_F(AchievementTest, TheUiQueriesFollowTheCollectedLevel) {
  ::Achievement row = Row(13, {130, 131, 132}, {1, 5, 20});
  Live& a = Start({row});
  Prefs::SaveInt(Live::StepKey(13), 30);
  EXPECT_EQ(a.GetObjectiveForThisLevelUI(false), 1);
  EXPECT_EQ(a.GetLocalStepUI(), 30);
  Prefs::SaveInt(Live::CompletedKey(13), 2);
  // With index 0 collected the page shows index 1, whose objective is 5 and whose reward is 20 in
  // hard currency, even though all three levels are complete.
  Prefs::SaveInt(Live::CollectedKey(13), 0);
  EXPECT_EQ(a.GetObjectiveForThisLevelUI(false), 5);
  EXPECT_EQ(a.GetThisLevelRewardAmountUI(false), 20);
  EXPECT_TRUE(a.GetThisLevelRewardIsHardCurrencyUI(false));
  EXPECT_EQ(a.GetLocalStepUI(), 20) << "capped at the last objective";
  Prefs::SaveInt(Live::CollectedKey(13), 2);
  EXPECT_TRUE(a.GetIsCompletedUI(false));
  // The last level is complete, so there is no next objective and 0 is returned.
  EXPECT_EQ(a.GetObjectiveForThisLevel(), 0);
}

}  // namespace achievement_test
