/*
 * Steps frames and compares the shown text and the recorded events: settling and padding, flicker,
 * queueing and force, zero letter time, the 3D mesh, and hidden objects. The fixture's component
 * drives an interface text; the mesh test builds its own.
 */
#include "ui/widgets/TextInterpolation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using AnimState = TextInterpolation::AnimState;

class TextInterpolationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    canvas_ = engine::ui::testsupport::MakeCanvas(800, 600);
    text_ = engine::ui::testsupport::MakeWith<engine::ui::Text>("Blocker", canvas_.go, 0, 0, 300, 60);
    interpolation_ = text_->gameObject()->AddComponent<TextInterpolation>();
    interpolation_->textUi = text_;
    interpolation_->AnimEvent.Subscribe([this](AnimState s) { events_.push_back(s); });
    Step();
  }
  void Finish() {
    // The cap of 600 frames turns a run that never ends into a failed check instead of a hang.
    for (int32_t i = 0; i < 600 && interpolation_->animating; ++i) Step();
  }
  engine::ui::testsupport::TestCanvas canvas_;
  engine::ui::Text* text_ = nullptr;
  TextInterpolation* interpolation_ = nullptr;
  std::vector<AnimState> events_;
};

TEST_F(TextInterpolationTest, ALongerTextSettlesToTheNewLettersAndSpaces) {
  struct Case {
    engine::ui::TextAnchor anchor;
    const char* from;
    const char* to;
    const char* result;
  };
  // The first case has surplus letters that become spaces, the second pads at the end, and the
  // third pads at the front, starting from two spaces and "AB".
  const Case cases[] = {
      {engine::ui::TextAnchor::UpperLeft, "STAGE", "GO", "GO   "},
      {engine::ui::TextAnchor::MiddleLeft, "GO", "LOCKED", "LOCKED"},
      {engine::ui::TextAnchor::MiddleRight, "AB", "WXYZ", "WXYZ"},
  };
  for (const auto& c : cases) {
    text_->SetAlignment(c.anchor);
    text_->SetText(c.from);
    interpolation_->AnimateTo(c.to, 0.05f, false);
    Finish();
    EXPECT_EQ(text_->text(), c.result) << c.from << " -> " << c.to;
  }
}

TEST_F(TextInterpolationTest, LettersFlickerBeforeTheySettle) {
  text_->SetText("AB");
  bool called = false;
  interpolation_->AnimateTo("XY", 0.5f, false, [&] { called = true; });
  // Five frames are far less than the half second the first letter takes, so the second position
  // is still untouched.
  StepFrames(5);
  const std::string mid = text_->text();
  ASSERT_EQ(mid.size(), 2u);
  EXPECT_NE(mid[0], 'X');  // the first letter is still flickering, never a space
  EXPECT_NE(mid[0], ' ');
  EXPECT_EQ(mid[1], 'B');
  Finish();
  EXPECT_TRUE(called);
  EXPECT_EQ(text_->text(), "XY");
  // A single text raises no Next: that event only stands between queued texts.
  EXPECT_EQ(events_, (std::vector<AnimState>{AnimState::Start, AnimState::End}));
}

TEST_F(TextInterpolationTest, QueuedTextsFollowInOrderAndForceCutsShort) {
  text_->SetText("ONE");
  interpolation_->AnimateTo("TWO", 0.05f, false);
  // Asked for while the first text runs, so it joins the queue; the single Start below shows that
  // both belong to one run.
  interpolation_->AnimateTo("SIX", 0.05f, false);
  Finish();
  EXPECT_EQ(text_->text(), "SIX");
  EXPECT_EQ(events_, (std::vector<AnimState>{AnimState::Start, AnimState::Next, AnimState::End}));

  events_.clear();
  interpolation_->AnimateTo("TEN", 1.0f, false);
  // With a whole second per letter, ten frames leave the run at its first position.
  StepFrames(10);
  const std::string cut = text_->text();
  interpolation_->AnimateTo("ABC", 0.05f, true);
  // It goes on from where it had got: only the first letter has begun to flicker.
  EXPECT_EQ(text_->text().substr(1), cut.substr(1));
  // TEN has left the queue; at most the forced text is in it.
  EXPECT_FALSE(interpolation_->textPool.size() > 1);
  Finish();
  EXPECT_EQ(text_->text(), "ABC");
}

// The run starts and ends without touching a letter, so the target never appears.
TEST_F(TextInterpolationTest, NoLetterTimeLeavesTheTextAndOnlyRaisesTheEvents) {
  text_->SetText("KEEP");
  interpolation_->AnimateTo("LOST", 0.0f, false);
  Finish();
  EXPECT_EQ(text_->text(), "KEEP");
  EXPECT_EQ(events_, (std::vector<AnimState>{AnimState::Start, AnimState::End}));
}

TEST_F(TextInterpolationTest, AThreeDTextMeshIsDrivenWhenNoInterfaceTextIsSet) {
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  auto* mesh = sign->AddComponent<engine::TextMesh>();
  mesh->anchor = engine::ui::TextAnchor::MiddleCenter;
  mesh->text = "AB";
  auto* onSign = sign->AddComponent<TextInterpolation>();
  onSign->textMesh = mesh;
  Step();
  onSign->AnimateTo("WXYZ", 0.5f, false);
  // MiddleCenter is reduced to its column, which selects padding on alternating sides.
  EXPECT_EQ(onSign->alignment, 1);
  StepFrames(5);
  ASSERT_EQ(mesh->text.size(), 4u);  // padded at the front, then at the end
  EXPECT_NE(mesh->text[0], ' ');
  // The padded text is " AB "; only its first position has begun to flicker, so the rest reads "AB
  // ".
  EXPECT_EQ(mesh->text.substr(1), "AB ");
  // Finish watches the fixture's component, so this one needs its own capped loop.
  for (int32_t i = 0; i < 600 && onSign->animating; ++i) Step();
  EXPECT_EQ(mesh->text, "WXYZ");
}

// The caller waits for the end (the career sign's unlock goes on from it):
// a hidden sign, or one hidden part way, must not leave it waiting or keep
// later texts queued behind a run that no longer goes on.
TEST_F(TextInterpolationTest, AHiddenTextStillEndsAndAnswersLaterCalls) {
  text_->SetText("LOCKED");
  text_->gameObject()->SetActive(false);
  int32_t called = 0;
  interpolation_->AnimateTo("OPEN", 0.05f, false, [&] { ++called; });
  // No frame is stepped before these checks: on a hidden object the text, events and callback are
  // all done inside AnimateTo.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(text_->text(), "OPEN");
  EXPECT_EQ(events_, (std::vector<AnimState>{AnimState::Start, AnimState::End}));
  EXPECT_FALSE(interpolation_->animating);

  text_->gameObject()->SetActive(true);
  interpolation_->AnimateTo("LOCKED", 0.05f, false);
  Step();
  ASSERT_TRUE(interpolation_->animating);
  text_->gameObject()->SetActive(false);  // hidden part way: the run stops with it
  text_->gameObject()->SetActive(true);
  // Showing the object again does not resume the run; OnDisable has already cleared it.
  EXPECT_FALSE(interpolation_->animating);
  interpolation_->AnimateTo("GO", 0.05f, false);
  Finish();
  // Only the start is compared, since the longer text left from the stopped run ends in spaces.
  EXPECT_EQ(text_->text().substr(0, 2), "GO");
}

}  // namespace
