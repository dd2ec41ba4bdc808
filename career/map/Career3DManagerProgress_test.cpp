/*
 * Plays won, lost and quit matches on a small built map and checks what the progress sequence
 * leaves behind. The fixture builds the map and manager, records a match as the stage popup would,
 * and runs frames until the sequence's record is gone. Two hooks stand in for the prize panel and
 * the direct credit and write what they receive into lists, so each test can tell a shown prize
 * from a credited one. A test first calls Show, then sets the stage's prize, then Won, and only
 * then OnUpdateCareer, since each step reads what the one before has set.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "career/UICareer3DPage.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "config/records/CareerChapterData.h"
#include "controller/GameManager.h"
#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "persistence/LocalizationManager.h"
#include "testing/PackagedTexts.h"
#include "testing/career/CareerMapTestFixture.h"

namespace career_progress_test {

using career_map_test::ChapterSpec;
using Prize = Rerora::CareerPrizeTypes;

// Holds the manager, the label's canvas group and the two prize lists that the tests look at. The
// map itself, with its career, stadiums and stages, comes from the base fixture.
class ProgressTest : public career_map_test::MapTest {
 protected:
  // A shown map with the player's label; the stage before `current` won as given.
  void Show(const std::vector<ChapterSpec>& chapters, int32_t medalsBefore) {
    BuildMap(chapters);
    // Mini-game stages: playable without a tier.
    for (const auto& [id, stage] : career->StagesData()) stage->stageType = Rerora::CareerStageTypes::single;
    engine::GameObject* camera = CreateObject("Camera", root);
    camera->AddComponent<engine::Camera>()->SetAspect(1.0f);
    auto* follower = camera->AddComponent<QuantizedDragMovementFollower>();
    engine::GameObject* label = CreateObject("Label", root);
    label->AddComponent<engine::ui::Canvas>();
    group = label->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* host = CreateObject("Controller");
    // The host stays inactive while the manager's fields are filled, so that all of them are in
    // place when it is switched on.
    host->SetActive(false);
    map = host->AddComponent<Career3DManager>();
    map->quantizedDragMovementHandler = scroller;
    map->career3DStadiumHandler = stadiums;
    map->career3DStageHandler = stageHandler;
    map->career3DCamera = follower;
    map->playerLabelCanvas = label->GetComponent<engine::ui::Canvas>();
    host->SetActive(true);
    (void)medalsBefore;
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(map->StartCareer());
    map->OnShowCareer(false);
    Step();
    // Sets the hooks anew on each call, so a test that wants its own panel, or none, must change
    // them after Show.
    Career3DManager::hooks().showPrizePanel = [this](const Career3DManager::StagePrize& p) {
      shown.push_back(p.prizeId + " x" + std::to_string(p.amount));
    };
    Career3DManager::hooks().creditPrizeWithoutPanel = [this](const Career3DManager::StagePrize& p) {
      credited.push_back(p.prizeId + " x" + std::to_string(p.amount));
    };
  }

  // The match's start as the stage popup records it, then its won result.
  void Won(int32_t stageId, int32_t stars) {
    std::shared_ptr<CareerStageData> stage = career->FindStage(stageId);
    CareerManager::StageStarsBeforeGame = stage->stars;
    const auto next = career->GetNextStage(stage);
    CareerManager::NextStageWasLocked = !stage->AlreadyPlayed() || !next;
    CareerManager::NextStageWas = next ? next->ID : -1;
    map->UpdateCareerUpdateData(stage, true, stars);
    // Raised by hand so that the tests can see the end of the sequence clear it.
    map->StadiumUnlockAnimationOngoing = true;
  }

  // Frames until the sequence ends (at most `seconds`).
  bool RunToEnd(double seconds = 20) {
    for (double t = 0; t < seconds && map->progressAnimationData; t += 1.0 / 30) StepSeconds(1.0 / 30);
    return !map->progressAnimationData;
  }

  Career3DStageInstance* Stage(int32_t id) const { return instantiator->GetInstantiatedStage(id); }
  // The stage shows itself as the player's current one.
  bool Lit(int32_t id) const {
    // False for a stage that is not on the map or has no effect object, so a missing stage fails
    // the check instead of crashing.
    Career3DStageInstance* stage = Stage(id);
    return stage != nullptr && stage->currentFx && stage->currentFx->activeSelf();
  }

  Career3DManager* map = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  std::vector<std::string> shown, credited;
};

TEST_F(ProgressTest, TheRecordsTextListsItsSixFieldsInOrder) {
  // The field prizeDue is left at its default, as the text does not show it.
  Career3DManager::ProgressAnimationData data{4, 5, 2, true, false, std::nullopt};
  EXPECT_EQ(data.ToString(),
            "playerIsOnStageId = 4, stageWonId = 5, starsWon = 2, prizePopupOpened = True, prizeTaken = False, "
            "stageToMoveTo = NULL, ");
  data.stageToMoveTo = 6;
  EXPECT_NE(data.ToString().find("stageToMoveTo = 6, "), std::string::npos);
}

TEST_F(ProgressTest, TwoResultsForOneStageKeepTheMoreStarsAndCountAsWonWhenEitherWas) {
  Show({{1, 3}}, 0);
  const auto first = career->FindStage(1);
  map->UpdateCareerUpdateData(first, true, 1);
  // Each later result is worse in one respect. The loss with 3 stars raises the stars but keeps
  // the win, and the 2 stars after it lower nothing.
  map->UpdateCareerUpdateData(first, false, 3);
  map->UpdateCareerUpdateData(first, false, 2);
  ASSERT_TRUE(map->careerUpdateData);
  EXPECT_TRUE(map->careerUpdateData->won);
  EXPECT_EQ(map->careerUpdateData->starsWon, 3);
  // Another stage's result replaces it whole.
  map->UpdateCareerUpdateData(career->FindStage(2), false, 1);
  EXPECT_FALSE(map->careerUpdateData->won);
  EXPECT_EQ(map->careerUpdateData->starsWon, 1);
}

TEST_F(ProgressTest, ALostOrQuitMatchEndsAtOnceAndAQuitTakesOneLifeNeverBelowNone) {
  Show({{1, 3}}, 0);
  struct Case {
    bool quitting;
    int32_t before, after;
  };
  // Quitting with 3 lives leaves 2, losing without quitting leaves 3, and quitting with none left
  // stays at 0.
  for (const Case& c : std::vector<Case>{{true, 3, 2}, {false, 3, 3}, {true, 0, 0}}) {
    SCOPED_TRACE(c.before);
    career->Health = c.before;
    UICareer3DPage::LifeLostQuitting = c.quitting;
    map->UpdateCareerUpdateData(career->FindStage(1), false, 0);
    map->StadiumUnlockAnimationOngoing = true;
    map->OnUpdateCareer(true);
    EXPECT_EQ(career->Health, c.after);
    EXPECT_FALSE(UICareer3DPage::LifeLostQuitting);
    EXPECT_FALSE(map->progressAnimationData);
    EXPECT_FALSE(map->careerUpdateData);
    EXPECT_FALSE(map->StadiumUnlockAnimationOngoing);
    EXPECT_TRUE(UICareer3DPage::canTap);
    // -1 is the value of a stage never won, so a lost match has recorded nothing.
    EXPECT_EQ(career->FindStage(1)->stars, -1);
  }
}

TEST_F(ProgressTest, AWonStageOpensTheNextOneAndTheLabelTravelsThere) {
  Show({{1, 3}}, 0);
  ASSERT_NE(Stage(1), nullptr);
  ASSERT_NE(Stage(2), nullptr);
  Won(1, 2);
  map->OnUpdateCareer(true);
  ASSERT_TRUE(map->progressAnimationData);
  EXPECT_EQ(map->progressAnimationData->stageWonId, 1);
  EXPECT_EQ(map->progressAnimationData->playerIsOnStageId, 1);
  EXPECT_EQ(map->progressAnimationData->starsWon, 2);
  EXPECT_EQ(map->progressAnimationData->stageToMoveTo, 2);
  EXPECT_FALSE(UICareer3DPage::canTap);
  // Checked before any frame has run: the career has taken the win and moved on to stage 2 while
  // the map is only beginning to show it.
  EXPECT_EQ(career->FindStage(1)->stars, 2);
  EXPECT_EQ(career->GetCurrentStageId(), 2);
  ASSERT_TRUE(RunToEnd());
  EXPECT_FALSE(map->StadiumUnlockAnimationOngoing);
  EXPECT_TRUE(Lit(2));
  // The label stands over the new stage at its scale.
  const engine::Vector3 at = map->playerLabelCanvas->transform()->position();
  const engine::Transform* place = Stage(2)->playerLabelPlaceholder.get();
  const engine::Vector3 want = place != nullptr ? place->position() : Stage(2)->transform()->position();
  EXPECT_NEAR(at.x, want.x, 1e-4f);
  EXPECT_NEAR(at.z, want.z, 1e-4f);
  // The stage has no prize, so neither hook may be called.
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(credited.empty());
}

// In LabelMove the light normally comes at 0.6 of the way. One frame that passes both that point
// and the end must still light the stage, through the branch for the end.
TEST_F(ProgressTest, AFrameThatJumpsPastTheLightAndTheEndStillLightsTheNextStage) {
  Show({{1, 3}}, 0);
  Won(1, 1);
  map->OnUpdateCareer(true);
  // Until the label has begun to move, then one long frame.
  const engine::Vector3 start = map->playerLabelCanvas->transform()->position();
  auto moved = [&] {
    const engine::Vector3 p = map->playerLabelCanvas->transform()->position();
    return p.x != start.x || p.z != start.z;
  };
  for (int i = 0; i < 600 && map->progressAnimationData && !moved(); ++i) Step(1.0 / 30);
  ASSERT_TRUE(moved());
  // The label has only just begun to move, so the light is not due yet. Without this check, the
  // one after the long frame would prove nothing.
  EXPECT_FALSE(Lit(2));
  // The game clock caps a frame too: let this one run 1.5 s.
  TimeSource* clock = TimeManager::Instance()->MasterSource();
  ASSERT_NE(clock, nullptr);
  // Both caps have to be raised, as either one alone would cut the frame of 1.5 seconds short.
  // They are set back to a third of a second afterwards, so later tests run with the usual limit.
  clock->maxDeltaTime = 2.0f;
  engine::Time::SetMaximumDeltaTime(2.0f);
  Step(1.5);
  EXPECT_TRUE(Lit(2));
  clock->maxDeltaTime = 1.0f / 3;
  engine::Time::SetMaximumDeltaTime(1.0f / 3);
  EXPECT_TRUE(Lit(2));
  ASSERT_TRUE(RunToEnd());
}

// The only stage has no next one, so there is no target and AnimateProgressThird ends the
// sequence. Being the last of its chapter and won for the first time, the stage passes through the
// celebration on the way.
TEST_F(ProgressTest, AWonStageThatOpensNothingEndsAfterTheStadiumStep) {
  Show({{1, 1}}, 0);
  Won(1, 3);
  map->OnUpdateCareer(true);
  ASSERT_TRUE(map->progressAnimationData);
  EXPECT_FALSE(map->progressAnimationData->stageToMoveTo);
  ASSERT_TRUE(RunToEnd(5));
  EXPECT_FALSE(map->playerLabelAnimationCount && map->progressAnimationData);
  EXPECT_EQ(career->FindStage(1)->stars, 3);
  EXPECT_TRUE(UICareer3DPage::canTap);
}

TEST_F(ProgressTest, AFinalPrizeWonForTheFirstTimeOpensItsPopupAndWaitsForIt) {
  Show({{1, 2}, {2, 1, 99}}, 0);
  const auto last = career->FindStage(2);
  last->specialPrizeType = Prize::final;
  last->specialPrizeID = "coins";
  last->specialPrizeAmount = 500;
  // Stage 1 is won directly, without a sequence, so that the match on stage 2 is the only one the
  // map has to show.
  career->WonAtStage(1, 3, true);
  Won(2, 1);
  map->OnUpdateCareer(true);
  // Three seconds are not enough because the sequence waits for the panel, which this test closes
  // by hand further down.
  ASSERT_TRUE(RunToEnd(3) == false);
  EXPECT_EQ(shown, (std::vector<std::string>{"coins x500"}));
  EXPECT_TRUE(map->RoutinesPaused());
  EXPECT_TRUE(map->animateStadiumCompletedExultPending);
  EXPECT_TRUE(map->progressAnimationData->prizePopupOpened);
  // Closed: the celebration and the rest run, nothing credited twice.
  map->OnLinkPrizePopupClosed();
  EXPECT_FALSE(map->RoutinesPaused());
  ASSERT_TRUE(RunToEnd(20));
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(credited.empty());

  // Won again with stars already there: no popup.
  shown.clear();
  // The stage now has 1 star before the match, so the test for a first win fails and both the
  // popup and the celebration are passed over.
  Won(2, 2);
  map->OnUpdateCareer(true);
  ASSERT_TRUE(RunToEnd(5));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(credited.empty());
}

// The panel's two lines as the packaged English file words them, not their keys.
TEST_F(ProgressTest, TheLinkPrizePanelShowsThePackagedTextsRatherThanTheirKeys) {
  ASSERT_NE(LoadPackagedEnglishTexts(harness()), nullptr);
  Show({{1, 3}}, 0);
  std::vector<Career3DManager::StagePrize> panels;
  Career3DManager::hooks().showPrizePanel = [&panels](const Career3DManager::StagePrize& p) { panels.push_back(p); };
  const auto first = career->FindStage(1);
  first->specialPrizeType = Prize::link;
  first->specialPrizeID = "coins";
  first->specialPrizeAmount = 50;
  Won(1, 1);
  map->OnUpdateCareer(true);
  // The panel of a link prize opens only when the label is past half its way, so frames run until
  // it appears, for at most 20 seconds.
  for (int i = 0; i < 600 && panels.empty(); ++i) StepSeconds(1.0 / 30);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Prize acquired!");
  EXPECT_EQ(panels[0].description, "You won a prize on your way");
}

// The parameter tells whether the popup is already open when the map is hidden.
class HideMidRunTest : public ProgressTest, public ::testing::WithParamInterface<bool> {};

// Hidden with the link prize's popup open, or before it: only a prize whose
// popup never opened is credited by the forced end.
TEST_P(HideMidRunTest, HidingTheMapCreditsOnlyAPrizeWhosePopupNeverOpened) {
  const bool popupOpen = GetParam();
  Show({{1, 3}}, 0);
  const auto first = career->FindStage(1);
  first->specialPrizeType = Prize::link;
  first->specialPrizeID = "cash";
  first->specialPrizeAmount = 5;
  Won(1, 1);
  map->OnUpdateCareer(true);
  // Otherwise the map is hidden right after the start, long before the label has come halfway.
  if (popupOpen) {
    for (int i = 0; i < 600 && shown.empty(); ++i) StepSeconds(1.0 / 30);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(map->RoutinesPaused());
  }
  map->OnHideCareer();
  // With the popup opened, the prize has gone to the panel and a credit would be a second one.
  // Before that, the forced end has to credit it, or the prize would be lost.
  const size_t credits = popupOpen ? 0 : 1;
  EXPECT_FALSE(map->progressAnimationData);
  EXPECT_FALSE(map->StadiumUnlockAnimationOngoing);
  EXPECT_EQ(credited.size(), credits);
  // The panel's late close changes nothing on a hidden map.
  map->OnLinkPrizePopupClosed();
  EXPECT_EQ(credited.size(), credits);
  EXPECT_FALSE(map->RoutinesPaused());
}

INSTANTIATE_TEST_SUITE_P(PopupOpenOrNot, HideMidRunTest, ::testing::Bool());

TEST_F(ProgressTest, WithoutAPrizePanelTheLinkPrizeIsCreditedOnceAndTheLabelGoesOn) {
  Show({{1, 3}}, 0);
  // With no panel, ShowLinkPrizePopup credits the prize and reports the close itself. The routines
  // are never paused, so the label reaches stage 2 without help.
  Career3DManager::hooks().showPrizePanel = nullptr;
  const auto first = career->FindStage(1);
  first->specialPrizeType = Prize::link;
  first->specialPrizeID = "coins";
  first->specialPrizeAmount = 50;
  Won(1, 1);
  map->OnUpdateCareer(true);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(credited, (std::vector<std::string>{"coins x50"}));
  EXPECT_TRUE(Lit(2));
}

// A replay of a won stage owes none of its prize: neither a forced end of its
// sequence (the map hidden mid-run) nor the sequence without animation credits it.
struct ReplayCase {
  Prize type;
  bool animate;
};
class ReplayTest : public ProgressTest, public ::testing::WithParamInterface<ReplayCase> {};

// Winning the stage once before Won makes the stars before the match 2, so prizeDue is false and
// WonStagePrize gives nothing in all four cases. The better result of 3 stars is still recorded.
TEST_P(ReplayTest, AReplayedStagesPrizeIsNeverCreditedWhateverEndsItsSequence) {
  const ReplayCase c = GetParam();
  Show({{1, 3}}, 0);
  const auto first = career->FindStage(1);
  first->specialPrizeType = c.type;
  first->specialPrizeID = "coins";
  first->specialPrizeAmount = 50;
  career->WonAtStage(1, 2, true);
  Won(1, 3);
  map->OnUpdateCareer(c.animate);
  if (c.animate) {
    // Lets the sequence get under way first, so that hiding the map forces its end midway.
    StepSeconds(0.1);
    map->OnHideCareer();
  }
  EXPECT_FALSE(map->progressAnimationData);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(credited.empty());
  EXPECT_EQ(career->FindStage(1)->stars, 3);
}

// Pairs both kinds of prize with both ways to finish, as each way reaches the credit through a
// different call.
INSTANTIATE_TEST_SUITE_P(PrizeKindAndEnd, ReplayTest,
                         ::testing::Values(ReplayCase{Prize::link, true}, ReplayCase{Prize::final, true},
                                           ReplayCase{Prize::link, false}, ReplayCase{Prize::final, false}));

// Stage 1 is the only one of its chapter, so the target lies in chapter 2 and the label must fade
// instead of travelling.
TEST_F(ProgressTest, ANextStageInAnotherChapterFadesTheLabelOutAndInThere) {
  Show({{1, 1}, {2, 2, 1}}, 0);
  Won(1, 3);
  map->OnUpdateCareer(true);
  ASSERT_TRUE(map->progressAnimationData);
  EXPECT_EQ(map->progressAnimationData->stageToMoveTo, 2);
  bool faded = false;
  // Steps by hand rather than with RunToEnd, because the moment when the label is invisible has to
  // be caught on the way. The limit is 900 frames, or 30 seconds.
  for (int i = 0; i < 900 && map->progressAnimationData; ++i) {
    StepSeconds(1.0 / 30);
    faded = faded || group->alpha() < 0.01f;
  }
  EXPECT_FALSE(map->progressAnimationData);
  EXPECT_TRUE(faded);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(career->GetCurrentStageId(), 2);
  // LabelFadeOut sets this to the target's chapter, so the map stays at the new stadium after the
  // end.
  EXPECT_EQ(map->stageToShow, 2);
}

TEST_F(ProgressTest, CreditingWithoutAnimationAddsThePrizeAtOnce) {
  Show({{1, 3}}, 0);
  const auto first = career->FindStage(1);
  first->specialPrizeType = Prize::link;
  first->specialPrizeID = "coins";
  first->specialPrizeAmount = 20;
  Won(1, 2);
  map->OnUpdateCareer(false);
  EXPECT_FALSE(map->progressAnimationData);
  // Exactly one entry: the record is gone before the forced end runs, which would otherwise credit
  // the prize again.
  EXPECT_EQ(credited, (std::vector<std::string>{"coins x20"}));
  EXPECT_EQ(career->FindStage(1)->stars, 2);
  EXPECT_TRUE(UICareer3DPage::canTap);
}

}  // namespace career_progress_test
