/*
 * Drives the stadium handler's unlock flights, chapter jumps and fireworks on a small map built by
 * the shared fixture. Time moves only through the step calls, so each test adds up flight and text
 * durations and checks the state between them. Two counters subscribed to the handler's end events
 * show that a sequence ended, and that it ended once. Some tests raise the scroller's event by
 * hand to reach a callback without waiting for its flight.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/map/stadiums/Career3DStadiumInstance.h"
#include "career/map/stadiums/Career3DStageBlocker.h"
#include "config/records/StadiumConfiguration.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "testing/career/CareerMapTestFixture.h"
#include "ui/widgets/TextInterpolation.h"

namespace stadium_unlock_test {

// The counters are separate so that a test can also prove that the other event stayed silent.
class StadiumUnlockTest : public career_map_test::MapTest {
 protected:
  // Chapters 1 and 2 open at 0 medals, chapter 3 asks for 3; the map shows 0 medals on chapter 2.
  void SetUpMap() {
    BuildMap({{1, 1, 0}, {2, 1, 0}, {3, 1, 3}});
    Configure(0, 2);
    StepSeconds(0.1);
    // Subscribed after the map has been configured and stepped, so the counters start from zero
    // for the action under test.
    stadiums->OnUnlockStageAnimationEnded.Subscribe([this](Career3DStadiumHandler*) { ++unlockEnded; });
    stadiums->OnMoveAnimationEnded.Subscribe([this](Career3DStadiumHandler*) { ++moveEnded; });
  }
  float Position() const { return scroller->GetDragPosition(); }

  int unlockEnded = 0, moveEnded = 0;
};

// Two medals fall short of the 3 that chapter 3 asks for, so the last open chapter is still 2. The
// second check after a full second rules out a late flight or a repeated event.
TEST_F(StadiumUnlockTest, MedalsThatReachNoNewChapterEndAtOnceAndMoveNothing) {
  SetUpMap();
  const float before = Position();
  stadiums->AnimateStageUnlocking(2, 3);
  EXPECT_EQ(unlockEnded, 1);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Position(), before);
  EXPECT_EQ(unlockEnded, 1);
}

// Configure is not called, so no chapter limit has been shown. Five medals would open chapter 2,
// yet there is no earlier limit to fly from.
TEST_F(StadiumUnlockTest, BeforeAnyLimitIsShownTheSequenceEndsAtOnce) {
  BuildMap({{1, 1, 0}, {2, 1, 3}});
  stadiums->OnUnlockStageAnimationEnded.Subscribe([this](Career3DStadiumHandler*) { ++unlockEnded; });
  stadiums->AnimateStageUnlocking(5, 2);
  EXPECT_EQ(unlockEnded, 1);
}

TEST_F(StadiumUnlockTest, NewMedalsFlyToTheSignTurnItToUnlockedAndOnToTheNextStadium) {
  SetUpMap();
  const auto* lastOpen = stadiums->FindStadium(2);
  const auto* next = stadiums->FindStadium(3);
  stadiums->AnimateStageUnlocking(3, 3);
  EXPECT_EQ(unlockEnded, 0);
  EXPECT_EQ(stadiums->nextKeyPositionToGo, next->mainViewId);
  // Leaves 0.2 s for the text, enough for about two letters.
  StepSeconds(1.0);  // flight 0 (0.8 s) at the sign's view
  EXPECT_NEAR(Position(), scroller->FindKeyPosition(lastOpen->nextStadiumViewId)->dragPosition, 1e-3f);
  ASSERT_NE(stadiums->stageBlocker(), nullptr);
  // The sign's text turns letter by letter, a tenth of a second each, from the left.
  const std::string& shown = stadiums->stageBlocker()->mainTextMesh->text;
  EXPECT_NE(shown, "backboard_unlocked");
  EXPECT_EQ(shown.substr(0, 1), "b");
  // The word has 18 letters, which at a tenth of a second each need 1.8 s. The clock is now at 2.8
  // s and the text was complete at about 2.6 s.
  StepSeconds(1.8);
  EXPECT_EQ(shown, "backboard_unlocked");
  EXPECT_EQ(unlockEnded, 0);
  // The sign's second ends near 3.6 s and the flight on near 5.6 s. The clock stands at 4.0 s here
  // and at 6.2 s after the next step, on either side of the end.
  StepSeconds(1.2);  // the sign's second, then flight 1 of 2 s
  EXPECT_EQ(unlockEnded, 0);
  StepSeconds(2.2);
  EXPECT_EQ(unlockEnded, 1);
  // The unlock flights must not be reported as ordinary moves.
  EXPECT_EQ(moveEnded, 0);
}

TEST_F(StadiumUnlockTest, AFlightCutShortStillGoesOnByItsId) {
  SetUpMap();
  stadiums->AnimateStageUnlocking(3, 3);
  // A drag ends flight 0 before its time: the sign is still turned.
  scroller->OnAnimationEnded.Invoke(scroller, QuantizedDragMovementHandler::OnAnimationEndedEventArgs{Career3DStadiumHandler::kUnlockFlightToSignId, false});
  const TextInterpolation* turning = stadiums->stageBlocker()->GetComponent<TextInterpolation>();
  ASSERT_NE(turning, nullptr);
  EXPECT_TRUE(turning->animating);
  EXPECT_EQ(turning->textPool, (std::vector<std::string>{"backboard_unlocked"}));
  // No flight with this id was started, which shows that the id alone is enough to end the
  // sequence.
  scroller->OnAnimationEnded.Invoke(scroller, QuantizedDragMovementHandler::OnAnimationEndedEventArgs{Career3DStadiumHandler::kUnlockFlightOnId, false});
  EXPECT_EQ(unlockEnded, 1);
}

// The unknown chapter raises the event within the call. The known one leaves the count at 1 until
// its one-second flight is over, which 1.1 s covers.
TEST_F(StadiumUnlockTest, AJumpToAChapterWithoutARecordEndsAtOnceAndAKnownOneAfterItsFlight) {
  SetUpMap();
  stadiums->AnimateMoveToStage(42);
  EXPECT_EQ(moveEnded, 1);
  stadiums->AnimateMoveToStage(1);
  EXPECT_EQ(moveEnded, 1);
  StepSeconds(1.1);
  EXPECT_EQ(moveEnded, 2);
  EXPECT_NEAR(Position(), scroller->FindKeyPosition(stadiums->FindStadium(1)->mainViewId)->dragPosition, 1e-3f);
  EXPECT_EQ(unlockEnded, 0);
}

TEST_F(StadiumUnlockTest, FireworksPlayAtEachAnchorInTheStadiumsTintAndStopTogether) {
  BuildMap({{1, 1, 0}});
  auto* personalization = CreateWith<StadiumPersonalization>("personalization");
  auto look = std::make_shared<StadiumConfiguration>();
  // The record's stadiumConfigurationId has to match this id for the tint to be found.
  look->id = 0;
  look->particleTint = engine::Color{0, 0, 1, 1};
  personalization->OnConfigDataParsed(std::vector<std::shared_ptr<StadiumConfiguration>>{look});
  stadiums->FireworksTemplate = "career/map/Fireworks";
  Configure(0, 1);
  StepSeconds(0.1);
  const auto* record = stadiums->FindStadium(1);
  ASSERT_NE(record, nullptr);
  Career3DStadiumInstance* stadium = record->instantiatedStadium.get();
  ASSERT_NE(stadium, nullptr);
  ASSERT_TRUE(record->isLeft);
  // Replaces the model's own anchors with three new ones, so the expected number of effects does
  // not depend on the model.
  stadium->leftFxTransforms.clear();
  for (int i = 0; i < 3; ++i)
    stadium->leftFxTransforms.emplace_back(CreateObject("Anchor" + std::to_string(i), stadium->gameObject())->transform());

  stadiums->StartFireworks(1);
  ASSERT_EQ(stadiums->FireworksCount(), 3u);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* anchor = stadium->leftFxTransforms[static_cast<size_t>(i)].get();
    ASSERT_EQ(anchor->childCount(), 1) << i;
    engine::Transform* effect = anchor->GetChild(0);
    EXPECT_TRUE(effect->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    // Burst lies directly under the effect and Sparks under Burst: the two levels that recolouring
    // reaches. Blue at full and red at zero show that the chromakey was replaced, on the copies as
    // well as on the first effect.
    engine::Transform* burst = effect->Find("Burst");
    ASSERT_NE(burst, nullptr);
    const engine::Color c = burst->gameObject()->GetComponent<engine::ParticleSystem>()->startColor();
    EXPECT_FLOAT_EQ(c.b, 1.0f) << i;
    EXPECT_FLOAT_EQ(c.r, 0.0f) << i;
    const engine::Color spark = burst->Find("Sparks")->gameObject()->GetComponent<engine::ParticleSystem>()->startColor();
    EXPECT_FLOAT_EQ(spark.b, 1.0f) << i;
  }
  stadiums->StopAllFireworks();
  EXPECT_EQ(stadiums->FireworksCount(), 0u);
  // The count falls at once because the list is cleared, while the anchors are checked for
  // leftover children only after a step.
  Step();
  for (const auto& anchor : stadium->leftFxTransforms) EXPECT_EQ(anchor->childCount(), 0);
  // A chapter without a record, or without a template, gets none.
  stadiums->StartFireworks(9);
  stadiums->FireworksTemplate.clear();
  stadiums->StartFireworks(1);
  EXPECT_EQ(stadiums->FireworksCount(), 0u);
}

}  // namespace stadium_unlock_test
