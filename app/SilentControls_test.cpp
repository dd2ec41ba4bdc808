#include "app/SilentControls.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace freekick::app {
namespace {

using namespace engine::ui::testsupport;

// A screen of two buttons and what each changes, the way the explorer's ear
// sees it; the quality settings may change the screen's size at any moment.
class SilentControlsTest : public ::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(1440, 810);
    plus_ = MakeRect("Plus", canvas_.go, RectSpec{{0.3f, 0.5f}, {0.3f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 80}})->gameObject();
    plus_->AddComponent<engine::ui::Image>();
    plus_->AddComponent<engine::ui::Button>();
    other_ = MakeRect("Other", canvas_.go, RectSpec{{0.7f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 80}})->gameObject();
    other_->AddComponent<engine::ui::Image>();
    other_->AddComponent<engine::ui::Button>();
    count_ = MakeRect("Count", canvas_.go, RectSpec{{0.3f, 0.8f}, {0.3f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {120, 40}})
                 ->gameObject()
                 ->AddComponent<engine::ui::Text>();
    count_->SetText("0");
    mark_ = MakeRect("Mark", canvas_.go, RectSpec{{0.7f, 0.8f}, {0.7f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {120, 40}})
                ->gameObject()
                ->AddComponent<engine::ui::Text>();
    mark_->SetText("off");
  }

  // One tap of `control`, `answer` run while it is watched, judged once its time is up.
  std::optional<std::string> Tap(engine::GameObject* control, const std::function<void()>& answer) {
    ear_.Tapped("Page", *control, now_);
    if (answer) answer();
    now_ += 2;
    std::optional<std::string> verdict = ear_.Judge("Page", now_);
    now_ += 1;
    return verdict;
  }
  // Plus answers once, then Other changes the screen, so Plus owes an answer again.
  void PlusAnsweredOnce() {
    ASSERT_FALSE(Tap(plus_, [this] { count_->SetText("1"); }).has_value());
    ASSERT_FALSE(Tap(other_, [this] { mark_->SetText("on"); }).has_value());
  }

  TestCanvas canvas_;
  engine::GameObject* plus_ = nullptr;
  engine::GameObject* other_ = nullptr;
  engine::ui::Text* count_ = nullptr;
  engine::ui::Text* mark_ = nullptr;
  SilentControls ear_;
  double now_ = 10;
};

TEST_F(SilentControlsTest, AScreenResizedDuringSilentTapsIsNoAnswer) {
  PlusAnsweredOnce();
  const int32_t sizes[][2] = {{1080, 608}, {810, 456}, {1440, 810}};
  std::optional<std::string> verdict;
  for (const auto& size : sizes) {
    const int32_t width = size[0], height = size[1];
    verdict = Tap(plus_, [this, width, height] {
      engine::Screen::SetSize(width, height);
      Step();
    });
  }
  ASSERT_TRUE(verdict.has_value()) << "three silent taps, each under a new screen size";
  EXPECT_NE(verdict->find("Plus"), std::string::npos) << *verdict;
}

TEST_F(SilentControlsTest, AScreenResizedBetweenTapsLeavesTheEarHearing) {
  PlusAnsweredOnce();
  // Two quiet looks at the screen, a new size between them: nothing moved on its own,
  // so what the controls show still counts as their answers.
  ear_.Idle("Page", now_ += 5);
  engine::Screen::SetSize(1080, 608);
  Step();
  ear_.Idle("Page", now_ += 1);
  std::optional<std::string> verdict;
  for (int32_t tap = 0; tap < SilentControls::kSilentTaps; ++tap) verdict = Tap(plus_, {});
  ASSERT_TRUE(verdict.has_value()) << "the latch left set is still heard";
  EXPECT_NE(verdict->find("Plus"), std::string::npos) << *verdict;
}

}  // namespace
}  // namespace freekick::app
