// The clubs soft tutorial under the soft tutorial manager, over the packaged
// overlay: hole positions by screen shape (and not shifted again on a second
// entry), taps that move the steps except where the club page must, and the
// overlay taken away at the end.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "match_ui/tutorial/ClubsSoftTutorial.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/UISoftTutorial.h"
#include "testing/EngineFixture.h"

namespace clubs_soft_tutorial_test {

// Builds by hand the hierarchy the phase expects: a canvas holding the target, with "Tap" and the
// packaged overlay below it, and the phase as a child of the manager. Tests then start the phase
// for a given screen size and read back the steps and the hole.
class ClubsSoftTutorialTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    target_ = engine::ui::testsupport::MakeRect("Target", canvas_.go)->gameObject();
    // The name matters: the phase looks its tap object up as a child called "Tap".
    tap_ = engine::ui::testsupport::MakeRect("Tap", target_)->gameObject();
    // Placed under the target because Awake searches the target's children for the overlay.
    engine::Instantiate(engine::Template::Load("ui/UISoftTutorial"), target_);
    engine::GameObject* managerObject = CreateObject("SoftTutorialManager");
    engine::GameObject* phaseObject = CreateObject("ClubsSoftTutorial", managerObject);
    // Awake on activation, once the scene's fields are in.
    phaseObject->SetActive(false);
    phase = phaseObject->AddComponent<ClubsSoftTutorial>();
    phase->inputTarget = target_;
    // One name for each step, in the order of the ClubStep values.
    phase->StepsName = {"intro_club", "social_new_place", "open_club", "info_club_page", "recommend_club", "create_club"};
    phaseObject->SetActive(true);
    manager = managerObject->AddComponent<SoftTutorialManager>();
  }
  void TearDown() override {
    // The hook is static, so one left set by a test would reach the tests after it.
    SoftTutorialManager::isPlayerInClub = nullptr;
    EngineFixture::TearDown();
  }

  void Start(int32_t width, int32_t height) {
    // The size has to be set before the start, because the phase reads it once on entry.
    engine::Screen::SetSize(width, height);
    manager->StartSoftTutorial(0);
  }
  void Tap() {
    Step();
    // Calls the handler directly, not through the tap object, so a tap can be tried even while
    // that object is inactive, as in the third step.
    phase->OnTap();
  }
  // Reads what the overlay hands to its material: x and y are the hole's position, z and w its
  // width and height.
  engine::Vector4 Hole() const { return phase->uiSoftTutorial->blackBg->material()->GetVector("_Point"); }

  engine::ui::testsupport::TestCanvas canvas_;
  engine::GameObject* target_ = nullptr;
  engine::GameObject* tap_ = nullptr;
  ClubsSoftTutorial* phase = nullptr;
  SoftTutorialManager* manager = nullptr;
};

TEST_F(ClubsSoftTutorialTest, TallScreensMoveTheHolesOnceAndOthersKeepTheScenesValues) {
  struct Case {
    int32_t width, height;
    float hole1y, hole2y, hole3y;
  };
  // 1080 / 2400 is 0.45, which is tall: 0.12 - 0.025 = 0.095, 0.83 + 0.025 = 0.855 and 0.835 +
  // 0.025 = 0.86. 1080 / 1920 is 0.5625, so the scene's values stay.
  const Case cases[] = {{1080, 2400, 0.095f, 0.855f, 0.86f}, {1080, 1920, 0.12f, 0.83f, 0.835f}};
  for (const Case& c : cases) {
    // Twice: the second entry starts again from the scene's values.
    for (int32_t entry = 0; entry < 2; ++entry) {
      Start(c.width, c.height);
      EXPECT_NEAR(phase->holePos1.y, c.hole1y, 1e-5f) << c.height;
      EXPECT_NEAR(phase->holePos2.y, c.hole2y, 1e-5f) << c.height;
      EXPECT_NEAR(phase->holePos2_alt.y, c.hole2y, 1e-5f) << c.height;
      EXPECT_NEAR(phase->holePos3.y, c.hole3y, 1e-5f) << c.height;
      EXPECT_NEAR(phase->holePos4.y, c.hole3y, 1e-5f) << c.height;
      // The first step is showing, so the material must already hold the shifted first position.
      EXPECT_NEAR(Hole().y, c.hole1y, 1e-5f) << c.height;
      // Ends the phase so that the next start enters it anew.
      manager->SetAsComplete();
    }
  }
}

TEST_F(ClubsSoftTutorialTest, TheSecondStepsHoleMovesRightOnWideScreens) {
  struct Case {
    int32_t width, height;
    float x;
  };
  // The ratios are 0.5625 and about 1.78, on either side of 0.6. Both are above 0.47, so the
  // height stays at 0.83.
  for (const Case& c : {Case{1080, 1920, 0.5f}, Case{1920, 1080, 0.6f}}) {
    Start(c.width, c.height);
    Tap();
    EXPECT_EQ(phase->CurrentStep(), 1);
    EXPECT_NEAR(Hole().x, c.x, 1e-5f) << c.width;
    EXPECT_NEAR(Hole().y, 0.83f, 1e-5f) << c.width;
    manager->SetAsComplete();
  }
}

TEST_F(ClubsSoftTutorialTest, TapsMoveTheStepsButTheClubPageEndsTheThirdAndTheLastTapEndsThePhase) {
  Start(1080, 1920);
  EXPECT_TRUE(target_->activeSelf());
  EXPECT_EQ(phase->CurrentStep(), 0);
  EXPECT_TRUE(phase->uiSoftTutorial->tapToContinueGO->activeSelf());
  Tap();
  Tap();
  ASSERT_EQ(phase->CurrentStep(), 2);
  // Waiting for the club page: nothing takes the taps, so the footer stays in reach.
  EXPECT_FALSE(tap_->activeSelf());
  EXPECT_FALSE(phase->uiSoftTutorial->inputBlockerGO->activeSelf());
  EXPECT_FALSE(phase->uiSoftTutorial->tapToContinueGO->activeSelf());
  // Two more taps in the waiting step must leave the number at 2.
  Tap();
  Tap();
  EXPECT_EQ(phase->CurrentStep(), 2);
  // The club page's showing moves it on.
  manager->GoToNextStep();
  EXPECT_EQ(phase->CurrentStep(), 3);
  EXPECT_TRUE(tap_->activeSelf());
  Tap();
  EXPECT_EQ(phase->CurrentStep(), 4);
  // An exact comparison works here because this screen is not tall, so the position was never
  // shifted.
  EXPECT_EQ(Hole(), engine::Vector4(0.26f, 0.835f, UISoftTutorial::width, UISoftTutorial::height));
  Tap();
  EXPECT_EQ(Hole(), engine::Vector4(0.73f, 0.835f, UISoftTutorial::width, UISoftTutorial::height));
  // The tap on step 5, the last of six, ends the phase and the manager's run, and the clean-up
  // switches the target off.
  Tap();
  EXPECT_FALSE(phase->IsInProgress());
  EXPECT_FALSE(manager->IsInProgress());
  EXPECT_FALSE(target_->activeSelf());
}

TEST_F(ClubsSoftTutorialTest, APlayerInAClubNeverSeesThePhase) {
  SoftTutorialManager::isPlayerInClub = [] { return true; };
  Start(1080, 1920);
  EXPECT_FALSE(phase->IsInProgress());
  EXPECT_FALSE(target_->activeSelf());
}

}  // namespace clubs_soft_tutorial_test
