// The medals of the packaged reward medal panel, driven on the manual clock.
#include "rewards/medals/MedalAnimationHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "career/core/CareerManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/Screen.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace {

using State = MedalAnimationHandler::AnimationState;
using Stars = MedalAnimationHandler::StarsList;

// Each test gets a freshly loaded scene, so durations or flags changed on the panel in one test
// don't reach the next. Medals are numbered 1 bronze, 2 silver, 3 gold throughout.
class MedalAnimationHandlerTest : public EngineFixture {
 protected:
  // The screen size is set before the scene loads, so the panel is laid out for it. A failed
  // ASSERT here makes gtest skip the test body, which uses medals_ unchecked.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/reward_medals"));
    medals_ = engine::GameObject::Find("Canvas/RewardMedals")->GetComponent<MedalAnimationHandler>();
    ASSERT_NE(medals_, nullptr);
  }
  // Any number other than 1 or 2 gives gold, so callers keep k within 1 to 3.
  engine::GameObject* Medal(int32_t k) const {
    return k == 1 ? medals_->BronzeMedal.get() : k == 2 ? medals_->SilverMedal.get() : medals_->GoldMedal.get();
  }
  float Alpha(int32_t k) const { return Medal(k)->GetComponent<engine::ui::CanvasGroup>()->alpha(); }
  bool Shown(int32_t k) const { return Medal(k)->activeSelf(); }
  float Scale(int32_t k) const { return Medal(k)->transform()->localScale().x; }
  engine::ui::Text* Score(int32_t k) const {
    return k == 1 ? medals_->BronzeScore.get() : k == 2 ? medals_->SilverScore.get() : medals_->GoldScore.get();
  }
  // Runs the single-player run (background, then medals) up to the medals phase.
  void StartSinglePlayer(int32_t old, int32_t total) {
    medals_->Initialize(old, total, nullptr);
    // With autoPlay on, the end of the background phase starts the medals phase by itself; with it
    // off the handler would stop in WaitingMedalsAnimation.
    medals_->autoPlay = true;
    medals_->PlayBackgroundAnimation();
    ASSERT_EQ(medals_->State(), State::PlayingBackgroundAnimation);
    // Two extra steps of 0.01 make sure that rounding can't leave the run just short of the phase
    // change. The medals phase may therefore be slightly under way when the caller starts timing.
    StepSeconds(medals_->BackgroundAnimationDuration + 0.02, 0.01);
    ASSERT_EQ(medals_->State(), State::PlayingMedalsAnimation);
  }
  MedalAnimationHandler* medals_ = nullptr;
};

TEST_F(MedalAnimationHandlerTest, StartsHiddenAndStopPutsEverythingBack) {
  EXPECT_EQ(medals_->State(), State::NotInitialized);
  EXPECT_FALSE(medals_->MedalBackground->activeSelf());
  for (int32_t k = 1; k <= 3; ++k) EXPECT_FALSE(Shown(k));
  medals_->PlayMedalsAnimation(0, 2, 0.0f);
  // At 0.3 s of a 1.5 s phase bronze is inside its 0.5 s drop, so Stop has a half-faded medal to
  // reset as well as untouched ones.
  StepSeconds(0.3, 0.01);
  medals_->Stop();
  EXPECT_EQ(medals_->State(), State::Done);
  for (int32_t k = 1; k <= 3; ++k) {
    EXPECT_FALSE(Shown(k));
    EXPECT_FLOAT_EQ(Alpha(k), 0.0f);
    EXPECT_EQ(medals_->ParticlesOf(k), nullptr);
  }
}

// Which third of the medals phase each medal drops in, for the medals held
// before and after: a medal reaches full size and alpha at the end of its third.
TEST_F(MedalAnimationHandlerTest, EarnedMedalsDropInOneThirdEach) {
  struct Case {
    int32_t old, total;
    int32_t third[3];  // 0: not animated
  };
  // A medal's third is its number less the medals already held: from 1 to 3, silver (2 - 1) takes
  // the first and gold (3 - 1) the second, leaving the last third empty. The cases reuse one
  // panel, so they also cover starting again after Done.
  for (const Case& c : {Case{0, 3, {1, 2, 3}}, Case{1, 3, {0, 1, 2}}, Case{0, 1, {1, 0, 0}}, Case{2, 3, {0, 0, 1}}}) {
    SCOPED_TRACE(testing::Message() << c.old << " to " << c.total);
    StartSinglePlayer(c.old, c.total);
    for (int32_t k = 1; k <= 3; ++k) {
      EXPECT_EQ(medals_->Animated(k), c.third[k - 1] != 0) << k;
      // Medals held before are at full alpha and in the win colour from the start of the phase,
      // with no drop of their own.
      if (k <= c.old) {
        EXPECT_TRUE(Shown(k));
        EXPECT_FLOAT_EQ(Alpha(k), 1.0f);
        EXPECT_EQ(Score(k)->color(), medals_->MedalTextWinColor);
      }
      if (k > c.total) {
        EXPECT_FALSE(Shown(k));
      }
    }
    // The length of a drop doesn't depend on how many medals are earned: going from 0 to 1 still
    // uses one third and leaves two idle.
    const float third = medals_->MedalsAnimationDuration / 3.0f;
    for (int32_t t = 1; t <= 3; ++t) {
      StepSeconds(third * 0.5, 0.01);  // half-way through third t
      for (int32_t k = 1; k <= 3; ++k) {
        if (c.third[k - 1] == 0) continue;
        // A medal that has landed keeps its burst until the whole phase ends, which is why its
        // particles are still expected here.
        if (c.third[k - 1] < t) {
          EXPECT_FLOAT_EQ(Alpha(k), 1.0f) << k;
          EXPECT_FLOAT_EQ(Scale(k), 1.0f) << k;
          EXPECT_NE(medals_->ParticlesOf(k), nullptr) << k;
        } else if (c.third[k - 1] == t) {
          // The bounds are wide because the phase began a step or two before the timing. Scale is
          // above 1 as the medal shrinks onto its place.
          EXPECT_GT(Alpha(k), 0.2f) << k;
          EXPECT_LT(Alpha(k), 0.8f) << k;
          EXPECT_GT(Scale(k), 1.2f) << k;
          EXPECT_NE(medals_->ParticlesOf(k), nullptr) << k;  // its burst started with the sound
        } else {
          EXPECT_FLOAT_EQ(Alpha(k), 0.0f) << k;
          EXPECT_EQ(medals_->ParticlesOf(k), nullptr) << k;
        }
      }
      // The second half-step reaches the end of third t, so the next pass samples the middle of
      // the following third.
      StepSeconds(third * 0.5, 0.01);
    }
    // The ending time passes, then the phase ends with every medal shown.
    EXPECT_EQ(medals_->State(), State::PlayingMedalsAnimation);
    // The three thirds have used up the animation time, and only the ending time keeps the phase
    // open; the 0.05 carries the clock past its end.
    StepSeconds(medals_->MedalsAnimationEndingTime + 0.05, 0.01);
    EXPECT_EQ(medals_->State(), State::Done);
    for (int32_t k = 1; k <= c.total; ++k) {
      EXPECT_TRUE(Shown(k));
      EXPECT_FLOAT_EQ(Alpha(k), 1.0f);
      EXPECT_EQ(medals_->ParticlesOf(k), nullptr);  // bursts cleared
    }
    // Only the case from 1 to 3 has old equal to 1, so at most one picture is written, and none
    // unless the variable is set.
    if (const char* dir = std::getenv("FREEKICK_SNAPSHOTS"); dir != nullptr && c.old == 1) {
      PageDriver driver(harness());
      EXPECT_TRUE(driver.Snapshot(std::string(dir) + "/RewardMedals.png")) << driver.lastError();
    }
  }
}

TEST_F(MedalAnimationHandlerTest, NothingToAnimateEndsTheMedalsPhaseAtOnce) {
  struct Case {
    int32_t old, total, held;
  };
  // Negative counts are held as 0, so -1 to -5 shows no medal at all.
  for (const Case& c : {Case{3, 3, 3}, Case{2, 2, 2}, Case{-1, -5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.old << " to " << c.total);
    medals_->Initialize(c.old, c.total, nullptr);
    EXPECT_EQ(medals_->OldMedals(), c.held);
    EXPECT_EQ(medals_->TotalMedals(), c.held);
    medals_->autoPlay = true;
    // With no background time both phases end inside the play call, so Done is expected without
    // stepping the clock. autoPlay has to be set before that call.
    medals_->BackgroundAnimationDuration = 0.0f;
    medals_->PlayBackgroundAnimation();
    EXPECT_EQ(medals_->State(), State::Done);
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(Shown(k), k <= c.held) << k;
  }
  // The three-value form with fewer medals after than before animates none.
  medals_->PlayMedalsAnimation(2, 1, 1.0f);
  // The 1.0 delay isn't waited for when nothing drops, and the two medals held before stay visible
  // although the new total is 1.
  EXPECT_EQ(medals_->State(), State::Done);
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(medals_->Animated(1));
}

TEST_F(MedalAnimationHandlerTest, TheMultiplayerFormWaitsItsDelayWithoutBackground) {
  medals_->PlayMedalsAnimation(0, 1, 1.0f);
  EXPECT_EQ(medals_->State(), State::PlayingMedalsAnimation);
  EXPECT_TRUE(medals_->MedalBackground->activeSelf());
  StepSeconds(0.9, 0.01);
  EXPECT_FLOAT_EQ(Alpha(1), 0.0f);  // still within the delay
  EXPECT_FALSE(Shown(2));
  // This brings the clock to 1.25 s, a quarter second past the delay and half-way through bronze's
  // 0.5 s drop.
  StepSeconds(0.35, 0.01);
  EXPECT_GT(Alpha(1), 0.0f);
  // Delay 1.0 + duration 1.5 + ending 2.0.
  StepSeconds(3.2, 0.01);
  // 0.9 + 0.35 + 3.2 is 4.45 s, just short of the 4.5 s total; the last 0.1 s crosses it.
  EXPECT_EQ(medals_->State(), State::PlayingMedalsAnimation);
  StepSeconds(0.1, 0.01);
  EXPECT_EQ(medals_->State(), State::Done);
}

TEST_F(MedalAnimationHandlerTest, TheBackgroundSlidesInFromThePanelsWidth) {
  auto* bg = engine::ui::RectTransform::Of(medals_->MedalBackground.get());
  // The resting position is read before playing, because the play call moves the background away
  // at once.
  const float originX = bg->anchoredPosition().x;
  medals_->Initialize(1, 1, nullptr);
  medals_->PlayBackgroundAnimation();
  EXPECT_FLOAT_EQ(bg->anchoredPosition().x, originX + 760.0f);
  StepSeconds(0.25, 0.01);
  // Half the way in 0.25 s means about 15 units for each 0.01 step, so a tolerance of 20 allows
  // one step of drift. The medal already held fades in along with the slide.
  EXPECT_NEAR(bg->anchoredPosition().x, originX + 380.0f, 20.0f);
  EXPECT_GT(Alpha(1), 0.3f);
  EXPECT_LT(Alpha(1), 0.7f);
  StepSeconds(0.3, 0.01);
  EXPECT_EQ(medals_->State(), State::WaitingMedalsAnimation);  // autoPlay off: waits
  EXPECT_FLOAT_EQ(bg->anchoredPosition().x, originX);
  // One medal before and after leaves nothing to drop, so leaving the waiting state leads straight
  // to Done.
  medals_->PlayMedalsAnimation(false);
  EXPECT_EQ(medals_->State(), State::Done);
  medals_->SkipBackgroundAnimation();  // wrong state: nothing
  EXPECT_EQ(medals_->State(), State::Done);
}

TEST_F(MedalAnimationHandlerTest, ScoreTextsShowTheAmountsOrTheWinLabel) {
  using CS = CareerManager::CareerStarsData;
  medals_->SetStarsDataTexts(Stars{CS{}});
  EXPECT_EQ(Score(1)->text(), "win_label");  // the key, with no language loaded
  EXPECT_EQ(Score(2)->text(), "");
  EXPECT_EQ(Score(3)->text(), "");
  // An amount of 0 in a list of three leaves its text empty, whereas the lone entry above, with no
  // amount set, shows the win label.
  medals_->SetStarsDataTexts(Stars{CS{{}, {}, 500}, CS{{}, {}, 900}, CS{{}, {}, 0}});
  EXPECT_EQ(Score(1)->text(), "500");
  EXPECT_EQ(Score(2)->text(), "900");
  EXPECT_EQ(Score(3)->text(), "");
}

}  // namespace
