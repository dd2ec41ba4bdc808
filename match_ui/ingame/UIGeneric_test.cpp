#include "match_ui/ingame/UIGeneric.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match_ui/UIIngamePage.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/shell/UIManager.h"

namespace {

// The overlay of the packaged in-match page, with game time and the
// interface clock's step the test's own.
class UIGenericTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    UIGeneric::gameTime = [this] { return gameTime_; };
    UIGeneric::interfaceDeltaTime = [this] { return uiDelta_; };
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
    UIManager::GoToPage("IngamePage");
    Step();
    page_ = UIIngamePage::Instance();
    ASSERT_NE(page_, nullptr);
    page_->Page->SetActive(true);
    overlay_ = page_->gameObject()->GetComponentInChildren<UIGeneric>();
    ASSERT_NE(overlay_, nullptr);
    driver_ = std::make_unique<PageDriver>(harness());
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      gameTime_ += 1.0f / 60;
      Step();
    }
  }
  void PutArrowAt(float x) {
    engine::Vector3 at = overlay_->DunkArrow->transform()->position();
    at.x = x;
    overlay_->DunkArrow->transform()->SetPosition(at);
  }
  bool Shown(const char* name) const { return driver_->Find(std::string("Overlay/") + name) != nullptr; }

  float gameTime_ = 10;
  float uiDelta_ = 1.0f / 60;
  UIIngamePage* page_ = nullptr;
  UIGeneric* overlay_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

// All bounds are strict: the zone edges themselves are no success.
TEST_F(UIGenericTest, TheArrowIsJudgedAgainstStrictZoneEdges) {
  using R = UIGeneric::DunkResult;
  struct Case {
    float x;
    bool useGold;
    R result;
  };
  // Success zone (1, 2), gold from 2 to 2.5.
  for (const Case& c : std::vector<Case>{{1.5f, true, R::Success}, {1.0f, true, R::Fail}, {2.0f, true, R::Fail},
                                         {2.2f, true, R::Gold}, {2.2f, false, R::Fail}, {2.5f, true, R::Fail},
                                         {0.5f, true, R::Fail}}) {
    EXPECT_EQ(UIGeneric::Judge(c.x, 1.0f, 2.0f, 2.5f, c.useGold), c.result) << c.x << " gold " << c.useGold;
  }
}

TEST_F(UIGenericTest, ATapOnTheRightEdgeOfTheZoneFailsAndAnEarlyTapIsIgnored) {
  overlay_->ShowDunkBar();
  Frames(2);
  ASSERT_TRUE(Shown("FilmBars"));
  Frames(20);
  ASSERT_TRUE(Shown("DunkBar"));
  // Before the appear delay and a quarter second: not read.
  ASSERT_LT(gameTime_ - overlay_->startDunkTime, overlay_->DunkBarAppearDelay + 0.25f);
  driver_->TapAt({10, 10});
  EXPECT_TRUE(Shown("DunkBar"));
  EXPECT_EQ(overlay_->lastResult, UIGeneric::DunkResult::None);

  Frames(30);
  uiDelta_ = 0;  // the arrow holds still where it is put
  PutArrowAt(overlay_->DunkLimit_R->position().x);
  driver_->TapAt({10, 10});
  EXPECT_EQ(overlay_->lastResult, UIGeneric::DunkResult::Fail);
  EXPECT_FALSE(Shown("DunkBar"));
  EXPECT_TRUE(Shown("DunkFail"));
}

TEST_F(UIGenericTest, ATapInsideTheZoneSucceedsAndTheArrowStopsAtTheEnd) {
  overlay_->ShowDunkBar();
  Frames(60);
  uiDelta_ = 0;
  const float inside = (overlay_->DunkLimit_L->position().x + overlay_->DunkLimit_R->position().x) / 2;
  PutArrowAt(inside);
  Frames(1);
  EXPECT_TRUE(Shown("DunkBar/Arrow/Green"));
  driver_->TapAt({10, 10});
  EXPECT_EQ(overlay_->lastResult, UIGeneric::DunkResult::Success);

  overlay_->ShowDunkBar();
  Frames(60);
  PutArrowAt(overlay_->DunkEnd_R->position().x - 0.5f);
  uiDelta_ = 1.0f / 60;
  Frames(60);
  EXPECT_GE(overlay_->DunkArrow->transform()->position().x, overlay_->DunkEnd_R->position().x);
  EXPECT_LT(overlay_->DunkArrow->transform()->position().x,
            overlay_->DunkEnd_R->position().x + overlay_->ArrowSpeed() / 60 + 1e-3f);
}

// The packaged bar lies on the interface's overlay canvas, whose world is
// screen pixels: the arrow's 3.5 units a second are the canvas's units, so
// it crosses the bar in the same couple of seconds on any screen.
TEST_F(UIGenericTest, TheArrowCrossesThePackagedBarInTheSameTimeOnEveryScreen) {
  std::vector<double> runs;
  for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{1080, 1920}, {540, 960}, {1440, 3120}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    engine::ui::Canvas::ForceUpdateCanvases();
    overlay_->ShowDunkBar();
    Frames(60);
    ASSERT_TRUE(Shown("DunkBar"));
    PutArrowAt(overlay_->DunkStart_L->position().x);
    int32_t frames = 0;
    while (overlay_->DunkArrow->transform()->position().x < overlay_->DunkEnd_R->position().x && frames < 6000) {
      Frames(1);
      ++frames;
    }
    runs.push_back(frames / 60.0);
    // The bar's 760 units at 350 a second.
    EXPECT_NEAR(runs.back(), 760.0 / 350.0, 0.05);
    overlay_->HideDunkBar();
  }
}

// On a canvas in the world the arrow runs 3.5 world units a second.
TEST_F(UIGenericTest, OnACanvasInTheWorldTheArrowRunsInWorldUnits) {
  engine::GameObject* world = CreateObject("WorldBar");
  world->AddComponent<engine::ui::RectTransform>();
  world->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::RenderMode::WorldSpace);
  engine::GameObject* arrow = CreateObject("Arrow");
  arrow->AddComponent<engine::ui::RectTransform>();
  arrow->transform()->SetParent(world->transform(), false);
  UIGeneric* bar = world->AddComponent<UIGeneric>();
  bar->DunkArrow = arrow;
  EXPECT_FLOAT_EQ(bar->ArrowSpeed(), UIGeneric::DUNK_ARROW_SPEED);
  EXPECT_FLOAT_EQ(overlay_->ArrowSpeed(),
                  UIGeneric::DUNK_ARROW_SPEED * 100 * overlay_->transform()->lossyScale().x);
}

// The showtime notice stands in for the page for two seconds; then the page
// is back. The key "l" calls it up.
TEST_F(UIGenericTest, TheShowtimeNoticeHidesThePageForAMoment) {
  engine::Input::InjectKeyDown(engine::KeyCode::L);
  Step();
  engine::Input::InjectKeyUp(engine::KeyCode::L);
  Step();
  EXPECT_TRUE(Shown("ShowtimeNotice"));
  EXPECT_FALSE(page_->Page->activeSelf());
  StepSeconds(2.1);
  EXPECT_FALSE(Shown("ShowtimeNotice"));
  EXPECT_TRUE(page_->Page->activeSelf());
}

}  // namespace
