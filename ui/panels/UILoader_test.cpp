/*
 * Drives the shipped loader through a start and an end by stepping frames, and reads the
 * animator's state hash and the object's active flag to see where it stands. The cases cover an
 * end that arrives during the start, at rest or on an inactive loader, and the progress bar with
 * its text and fade.
 */
#include "ui/panels/UILoader.h"

#include <gtest/gtest.h>

#include "testing/ui/SystemPanelsTestScene.h"

namespace {

class UILoaderTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    SystemPanelsTest::SetUp();
    // Looked up again for each case, after the base set-up has run.
    loader = UILoader::Instance();
    ASSERT_NE(loader, nullptr);
  }
  bool Active() const { return loader->gameObject()->activeSelf(); }
  int32_t State() const { return loader->myAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash; }
  UILoader* loader = nullptr;
};

TEST_F(UILoaderTest, RestsInactiveAndGoesThroughItsStatesToInactiveAgain) {
  EXPECT_FALSE(Active()) << "the inactive state switches the shipped loader off";
  loader->LoadingStart(false, false);
  EXPECT_TRUE(Active());
  StepSeconds(0.5);
  EXPECT_EQ(State(), UILoader::IdleHash());
  loader->LoadingEnd();
  StepSeconds(0.5);
  EXPECT_FALSE(Active());
}

TEST_F(UILoaderTest, AnEndDuringTheStartWaitsForTheStartToFinish) {
  loader->LoadingStart(false, false);
  // One frame enters the start state without finishing it, so the end below falls in the middle of
  // the start.
  Step();
  loader->LoadingEnd();
  EXPECT_TRUE(loader->endRequested());
  EXPECT_EQ(State(), UILoader::StartLoadingHash());
  // The cap of 100 frames turns an animator stuck in its start into a failed expectation instead
  // of an endless loop.
  int32_t frames = 0;
  while (State() == UILoader::StartLoadingHash() && frames++ < 100) Step();
  // The first frame after the start left: the stop is played.
  Step();
  EXPECT_FALSE(loader->endRequested());
  EXPECT_EQ(State(), UILoader::StopLoadingHash());
  StepSeconds(0.5);
  EXPECT_FALSE(Active());

  // Started without fade it rests in idle, so an end stops at once.
  loader->LoadingStart(false, true);
  loader->LoadingEnd();
  EXPECT_FALSE(loader->endRequested());
  EXPECT_EQ(State(), UILoader::StopLoadingHash());
}

TEST_F(UILoaderTest, TheBarShowsTheUpdatingTextAndTheRoundedPercentThenFadesAway) {
  loader->LoadingStart(true, true);
  // 0.456 is 45.6 percent: the text rounds it to 46, while the bar keeps the unrounded value.
  loader->SetProgressBar(true, 0.456f);
  Step();
  EXPECT_TRUE(loader->updateBar->activeSelf());
  EXPECT_EQ(loader->updateBarText->text(), "menu_updating 46%");
  EXPECT_FLOAT_EQ(loader->updateBarUIBar->Value(), 0.456f);
  StepSeconds(0.6);
  EXPECT_GE(loader->updateBarCanvasGroup->alpha(), 1.0f);

  loader->SetProgressBar(false, 0.5f);
  Step();
  EXPECT_EQ(loader->updateBarText->text(), "menu_updating 50%") << "written while it fades";
  EXPECT_TRUE(loader->updateBar->activeSelf());
  StepSeconds(0.6);
  EXPECT_FALSE(loader->updateBar->activeSelf());
  EXPECT_FLOAT_EQ(loader->updateBarCanvasGroup->alpha(), 0.0f);
}

TEST_F(UILoaderTest, EndingAnInactiveLoaderDoesNothing) {
  loader->LoadingEnd();
  EXPECT_FALSE(Active());
  EXPECT_FALSE(loader->endRequested());
}

}  // namespace
