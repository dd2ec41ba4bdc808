/*
 * Checks the screen fader by stepping engine time and reading its alpha, its layer's state and
 * whether taps get through. The fixture puts a button on a canvas, instantiates the fader from its
 * template and counts presses, so a test can tell a blocking layer from an open one. Fades asked
 * for while one is running, delayed or of zero length each get their own test.
 */
#include "ui/shell/UIFader.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine::ui::testsupport;

class UIFaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = MakeCanvas(800, 600);
    // A button under the fader, covering the middle of the screen.
    auto* image = MakeWith<engine::ui::Image>("Play", canvas.go, 300, 200, 200, 200);
    image->SetRaycastTarget(true);
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([this] { ++presses; });
    ASSERT_NE(engine::Instantiate(engine::Template::Load("UIFader")), nullptr);
    fader = UIFader::Instance();
    ASSERT_NE(fader, nullptr);
    // Real time since start-up is never 0 on a device.
    Step();
  }
  // Begin and end get a step each, so a tap also moves a running fade on by two steps.
  void Tap() {
    engine::Input::InjectTouchBegin(0, {400, 300});
    Step();
    engine::Input::InjectTouchEnd(0, {400, 300});
    Step();
  }
  engine::GameObject* Layer() const { return fader->fadeGo->gameObject(); }

  TestCanvas canvas;
  UIFader* fader = nullptr;
  int presses = 0;
};

TEST_F(UIFaderTest, StartsTransparentWithItsLayerDown) {
  EXPECT_FALSE(UIFader::IsActive());
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 0.0f);
  EXPECT_FALSE(Layer()->activeSelf());
  Tap();
  EXPECT_EQ(presses, 1);
}

// 0.15 s of a 0.5 s fade gives 0.15 / 0.5 = 0.3, where the tap still reaches the button. A further
// 0.1 s brings it to at least about 0.5, past 0.4, and the press count stays at 1.
TEST_F(UIFaderTest, AFadeToBlackRisesOnRealTimeAndBlocksTapsAboveFourTenths) {
  UIFader::FadeToBlack(0.5f, 0.0f);
  StepSeconds(0.15, 0.05);
  EXPECT_NEAR(UIFader::Alpha(), 0.3f, 0.02f);
  Tap();
  EXPECT_EQ(presses, 1);
  StepSeconds(0.1, 0.05);
  EXPECT_GT(UIFader::Alpha(), 0.4f);
  Tap();
  EXPECT_EQ(presses, 1);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 1.0f);
  EXPECT_TRUE(UIFader::IsActive());
}

// Pausing the master source brings timeScale to 0, yet half of the one-second fade still passes.
TEST_F(UIFaderTest, FadesGoOnWhileTheGameIsPaused) {
  TimeManager::Instance()->MasterSource()->Pause();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  UIFader::FadeToBlack(1.0f, 0.0f);
  StepSeconds(0.5, 0.05);
  EXPECT_NEAR(UIFader::Alpha(), 0.5f, 0.06f);
}

TEST_F(UIFaderTest, ASecondRequestTheSameWayIsRefusedAndTheOtherWayStartsFromBlack) {
  UIFader::FadeToBlack(1.0f, 0.0f);
  StepSeconds(0.3, 0.05);
  const float partway = UIFader::Alpha();
  // Refused: the next 0.05 s adds about 0.05 to the running one-second fade, while a fade of 0.1 s
  // would already be half done.
  UIFader::FadeToBlack(0.1f, 0.0f);
  Step(0.05);
  EXPECT_LT(UIFader::Alpha(), partway + 0.1f);
  // The way back starts at 1 and not at the alpha reached so far (about 0.35), hence 1 - 0.01 =
  // 0.99 one step later.
  UIFader::FadeToTransparent(1.0f, 0.0f);
  Step(0.01);
  EXPECT_NEAR(UIFader::Alpha(), 0.99f, 0.01f);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 0.0f);
  EXPECT_FALSE(Layer()->activeSelf());
  // Transparent again: another fade to transparent is refused.
  UIFader::FadeToTransparent(0.0f, 0.0f);
  EXPECT_FALSE(Layer()->activeSelf());
}

TEST_F(UIFaderTest, ZeroLengthFades) {
  // With no length the 5 s delay is not waited for: the layer is black and blocking before any
  // step runs.
  UIFader::FadeToBlack(0.0f, 5.0f);
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 1.0f);
  EXPECT_TRUE(fader->fadeGo->blocksRaycasts());
  // The way back takes effect only at the next step, and it leaves the layer active.
  UIFader::FadeToTransparent(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 1.0f);
  Step();
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 0.0f);
  EXPECT_FALSE(UIFader::IsActive());
  EXPECT_TRUE(Layer()->activeSelf());
  // The layer is up even at alpha 0, so a fade in and out is refused.
  bool called = false;
  UIFader::FadeInAndOut(0.0f, 0.1f, 0.1f, [&](bool) { called = true; }, false);
  StepSeconds(1.0);
  EXPECT_FALSE(called);
}

// The connecting panel takes a black layer away without fading it: nothing
// covers the screen then, so the start-up popups may show.
TEST_F(UIFaderTest, ALayerTakenAwayByResetCoversNothing) {
  UIFader::FadeToBlack(0.0f, 0.0f);
  ASSERT_TRUE(UIFader::IsActive());
  fader->Reset();
  EXPECT_FALSE(Layer()->activeSelf());
  EXPECT_FALSE(UIFader::IsActive());
  Tap();
  EXPECT_EQ(presses, 1);
}

TEST_F(UIFaderTest, ADelayedFadeHoldsUntilItsStart) {
  UIFader::FadeToBlack(0.5f, 0.3f);
  StepSeconds(0.25, 0.05);
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 0.0f);
  EXPECT_TRUE(Layer()->activeSelf());
  // 0.25 + 0.3 = 0.55 s in all, less the 0.3 s delay, is 0.25 s of a 0.5 s fade: alpha about 0.5.
  StepSeconds(0.3, 0.05);
  EXPECT_GT(UIFader::Alpha(), 0.3f);
}

TEST_F(UIFaderTest, FadeInAndOutCallsBackInTheDark) {
  // Starts outside the alpha range, so a callback that never came would fail the check below.
  float alphaAtCall = -1.0f;
  bool scored = false;
  UIFader::FadeInAndOut(0.2f, 0.3f, 0.3f,
                        [&](bool s) {
                          alphaAtCall = UIFader::Alpha();
                          scored = s;
                        },
                        true);
  StepSeconds(0.7, 0.05);
  EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
  EXPECT_TRUE(scored);
  StepSeconds(0.5);
  EXPECT_FALSE(UIFader::IsActive());
}

TEST_F(UIFaderTest, TheLoadingSignShowsAndSpins) {
  UIFader::FadeToBlack(0.0f, 0.0f);
  fader->loading = true;
  // 0.25 s at 180 degrees a second is 45 degrees, and clockwise lowers z: 360 - 45 = 315.
  Step(0.25);
  EXPECT_TRUE(fader->LoadingCanvasGroup->gameObject()->activeSelf());
  // 180 degrees a second, clockwise as seen on screen.
  EXPECT_NEAR(fader->AnimatedLoadingTransform->localEulerAngles().z, 315.0f, 0.1f);
  fader->loading = false;
  Step();
  EXPECT_FALSE(fader->LoadingCanvasGroup->gameObject()->activeSelf());
  fader->loading = true;
  fader->Reset();
  EXPECT_FALSE(fader->loading);
  EXPECT_FALSE(Layer()->activeSelf());
  EXPECT_TRUE(UIFader::IsFaderOverlay(Layer()));
  EXPECT_FALSE(UIFader::IsFaderOverlay(canvas.go));
}

TEST(UIFaderWithoutInstance, ClassWideCallsDoNothing) {
  EngineHarness harness;
  EXPECT_FALSE(UIFader::IsActive());
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 0.0f);
  UIFader::FadeToBlack(0.0f, 0.0f);
  UIFader::FadeToTransparent(1.0f, 0.0f);
  UIFader::FadeInAndOut(0.0f, 0.0f, 0.0f, nullptr, false);
  UIFader::ResetFade();
  EXPECT_FALSE(UIFader::IsFaderOverlay(nullptr));
}

}  // namespace
