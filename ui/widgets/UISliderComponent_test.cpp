// The cup slider of the test scene: cups 120 wide overlapping by 40 (a slot
// every 80) in a 400-wide window.
#include "ui/widgets/UISliderComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace {

using engine::Vector2;

std::shared_ptr<engine::Sprite> Star() { return widgettest::SampleSprite("star"); }

// Ids count up from firstId, so by default the cup in slot 7 has event id 107 and a test can name
// a cup by its id.
std::vector<UISliderElementContent> Cups(int32_t n, int32_t firstId = 100) {
  std::vector<UISliderElementContent> out;
  for (int32_t i = 0; i < n; ++i) {
    out.emplace_back(Star(), firstId + i, engine::Color{0.2f + 0.08f * static_cast<float>(i), 0.6f, 0.9f, 1.0f}, i == 1);
  }
  return out;
}

class UISliderComponentTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/cup_slider"));
    slider_ = engine::GameObject::Find("Canvas/Cups")->GetComponent<UISliderComponent>();
    content_ = engine::ui::RectTransform::Of(engine::GameObject::Find("Canvas/Cups/Content"));
    // Subscribed before the first Populate, so no event is missed.
    slider_->ElementIsInListeners.Subscribe([this](UISliderElement* e) { ins_.push_back(e->Index); });
    slider_->ElementIsOutListeners.Subscribe([this](UISliderElement* e) { outs_.push_back(e->Index); });
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }
  // Sorted, so that comparisons do not depend on the order in which cups joined the row.
  std::vector<int32_t> ActiveIndices() const {
    std::vector<int32_t> out;
    for (const auto& e : slider_->ActiveElements()) out.push_back(e->Index);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Null means that no living cup holds the slot at the moment.
  UISliderElement* Active(int32_t index) const {
    for (const auto& e : slider_->ActiveElements()) {
      if (e && e->Index == index) return e.get();
    }
    return nullptr;
  }
  static float X(const UISliderElement* e) { return e->transform()->localPosition().x; }
  static float AnchoredX(const engine::Ref<engine::ui::Image>& image) {
    return engine::ui::RectTransform::Of(image->gameObject())->anchoredPosition().x;
  }
  // A scroll pass with the content at x, as the scroll view would report it.
  void PassAt(float x) {
    // The position must be set before the call, because the pass reads it from the content and
    // ignores its argument.
    content_->SetAnchoredPosition(Vector2{x, 0.0f});
    slider_->Signal_OnValueChanged(Vector2::zero());
  }

  UISliderComponent* slider_ = nullptr;
  engine::ui::RectTransform* content_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
  // Slot numbers in the order the events arrived. Populate raises neither event, so the cups it
  // makes do not show up here.
  std::vector<int32_t> ins_, outs_;
};

TEST_F(UISliderComponentTest, ThreeCupsSitOneSlotApartWithoutAPool) {
  slider_->Populate(Cups(3), 3);
  ASSERT_EQ(slider_->ActiveElements().size(), 3u);
  // The expected positions are 0, 80 and 160.
  for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(X(Active(i)), 80.0f * static_cast<float>(i)) << i;
  EXPECT_FLOAT_EQ(content_->rect().width, 120.0f * 3 - 40.0f * 2);
  // Later cups lie behind: the first is drawn last.
  EXPECT_EQ(content_->transform()->GetChild(2)->gameObject()->GetComponent<UISliderElement>()->Index, 0);
  // Gives a pool fill time to appear if one had been started; three cups are within the limit of
  // six, so none is.
  StepFrames(5);
  EXPECT_TRUE(slider_->WaitingElements().empty());
  EXPECT_EQ(PageDriver::TextOf(Active(2)->gameObject()), "102");
}

// Populate makes at most maxActiveElements cups itself and leaves the spares to a routine, hence
// the empty pool before the frames are stepped and five inactive cups after.
TEST_F(UISliderComponentTest, TenCupsMakeSixAndPoolFiveAFrameLater) {
  slider_->Populate(Cups(10), 10);
  EXPECT_EQ(slider_->ActiveElements().size(), 6u);
  EXPECT_TRUE(slider_->WaitingElements().empty());
  StepFrames(2);
  EXPECT_EQ(slider_->WaitingElements().size(), 5u);
  for (const auto& e : slider_->WaitingElements()) EXPECT_FALSE(e->gameObject()->activeSelf());
}

// AddElements runs a scroll pass at once, and that pass stops all routines while the fill is still
// in its first wait. Slots 0 to 5 are already there and none leaves, so the pass needs no spare
// cup either.
TEST_F(UISliderComponentTest, AddingRightAfterPopulatingStopsThePoolFill) {
  std::vector<UISliderElementContent> all = Cups(10);
  slider_->Populate(std::vector<UISliderElementContent>(all.begin(), all.begin() + 7), 10);
  slider_->AddElements(std::vector<UISliderElementContent>(all.begin() + 7, all.end()));
  StepFrames(3);
  EXPECT_TRUE(slider_->WaitingElements().empty());
  EXPECT_EQ(ActiveIndices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));  // slot 6 starts one overlap past the window
}

// At -300 slots 0 to 2 would be recycled, as slot 2 at 160 plus the offset of 100 is still less
// than 300. That no cup leaves shows the content was put back before the window was worked out.
TEST_F(UISliderComponentTest, TheFirstPassAfterPopulatingReturnsToTheStart) {
  slider_->Populate(Cups(10), 10);
  content_->SetAnchoredPosition(Vector2{-300.0f, 0.0f});
  slider_->Signal_OnValueChanged(Vector2::zero());
  EXPECT_FLOAT_EQ(content_->anchoredPosition().x, 0.0f);
  EXPECT_TRUE(outs_.empty());
}

TEST_F(UISliderComponentTest, TheFirstCupIsCentredTheOthersNot) {
  slider_->Populate(Cups(3), 3);
  EXPECT_FLOAT_EQ(AnchoredX(Active(0)->badgeCircle), 22.0f);
  EXPECT_FLOAT_EQ(AnchoredX(Active(0)->eventImage), 22.0f);
  // Both images of a cup are checked, since the badge and the logo have to shift together.
  for (int32_t i : {1, 2}) {
    EXPECT_FLOAT_EQ(AnchoredX(Active(i)->badgeCircle), 30.0f);
    EXPECT_FLOAT_EQ(AnchoredX(Active(i)->eventImage), 30.0f);
  }
  // y stays as the template has it.
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(Active(1)->badgeCircle->gameObject())->anchoredPosition().y, -48.0f);
}

TEST_F(UISliderComponentTest, ScrollingRecyclesOnTheLeftButKeepsTheLastFourSlots) {
  slider_->Populate(Cups(10), 10);
  // This pass uses up the reset that Populate leaves pending; otherwise the first PassAt would be
  // put back to the start. It also cancels the pool fill, so the pool is still empty when the
  // scrolling begins.
  slider_->Signal_OnValueChanged(Vector2::zero());  // back at the start
  StepFrames(2);
  ins_.clear();
  // Window 440..960: slots 0 to 4 lie 100 or more to its left and go; the
  // refill looks four slots behind the window's first slot (5), so 1 to 4
  // come straight back, out of sight behind the mask.
  PassAt(-440.0f);
  // Compared unsorted: Populate added the cups in slot order and they leave in that order.
  EXPECT_EQ(outs_, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  // The refill counts upwards, so this order is fixed too. Slot 5 never left and is therefore
  // absent.
  EXPECT_EQ(ins_, (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(ActiveIndices(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Eight slots were filled while only the five cups just recycled were waiting, so three new ones
  // were made: nine in all, counting the six from Populate.
  const size_t made = slider_->ActiveElements().size() + slider_->WaitingElements().size();
  outs_.clear();
  // Window 700..1220: slots 6 to 9 are as far left as 5, but they are the tail.
  PassAt(-700.0f);
  // Sorted from here on, because cups leave in the order of the active list, which the refill has
  // mixed.
  std::sort(outs_.begin(), outs_.end());
  EXPECT_EQ(outs_, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // 700 / 80 gives slot 8, so the refill starts at 4 and brings back 4 and 5, which had just left.
  EXPECT_EQ(ActiveIndices(), (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
  outs_.clear();
  // Back at the start the tail goes once it lies right of the window.
  PassAt(0.0f);
  std::sort(outs_.begin(), outs_.end());
  // The window now ends at 520: slot 7 at 560 is beyond it, but slot 6 at 480 is not and stays,
  // although the refill would not have added it.
  EXPECT_EQ(outs_, (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(ActiveIndices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  // Reused cups must sit at their new slot, not where they were before recycling.
  for (const auto& e : slider_->ActiveElements()) EXPECT_FLOAT_EQ(X(e.get()), slider_->SlotX(e->Index));
  // Scrolling moves cups between the row and the pool; it makes none.
  EXPECT_EQ(slider_->ActiveElements().size() + slider_->WaitingElements().size(), made);
}

TEST_F(UISliderComponentTest, APlayerDragsTheRowAndTapsACup) {
  slider_->Populate(Cups(10), 10);
  slider_->canBeUpdated = true;
  // No pass has run yet, so the pool fill can finish before the drag starts.
  StepFrames(2);
  std::vector<int32_t> clicked;
  slider_->ElementClickedListeners.Subscribe([&](UISliderElementContent c) { clicked.push_back(c.eventId); });
  ASSERT_TRUE(driver_->DragObject("Canvas/Cups", Vector2{-300.0f, 0.0f}, 12)) << driver_->lastError();
  StepFrames(30);
  EXPECT_LT(content_->anchoredPosition().x, -200.0f);
  EXPECT_FALSE(outs_.empty());
  // Slot 9 is filled only once 1080 - 320 = 760 is less than the window's end, which means the row
  // has moved by more than 240. Being in the tail, it then stays.
  EXPECT_EQ(ActiveIndices().back(), 9);
  UISliderElement* seven = Active(7);
  ASSERT_NE(seven, nullptr);
  ASSERT_TRUE(driver_->Tap(seven->badgeCircle->gameObject())) << driver_->lastError();
  // Exactly one entry: 100 + 7, reported once even if the cup came from the pool.
  EXPECT_EQ(clicked, (std::vector<int32_t>{107}));
  EXPECT_TRUE(driver_->Snapshot(persistentPath() + "/cup_slider.png")) << driver_->lastError();
}

// Populate alone starts no light loop, so the one started here is the only one and its times count
// from this call.
TEST_F(UISliderComponentTest, TheLightSweepsEachCupInTurnThenRests) {
  slider_->Populate(Cups(3), 3);
  slider_->StartLightAnimation();
  const auto lit = [&] {
    std::vector<int32_t> out;
    for (const auto& e : slider_->ActiveElements()) {
      if (e->animatingLight()) out.push_back(e->Index);
    }
    return out;
  };
  // Steps are much shorter than the 0.1 s waits and the checks fall halfway between two ticks, so
  // small timing differences do not change the result.
  const double dt = 0.01;
  StepSeconds(0.05, dt);
  EXPECT_TRUE(lit().empty());
  StepSeconds(0.1, dt);  // 0.15
  EXPECT_EQ(lit(), (std::vector<int32_t>{0}));
  StepSeconds(0.1, dt);  // 0.25
  // The first cup is still lit when the second starts: the sweeps overlap.
  EXPECT_EQ(lit(), (std::vector<int32_t>{0, 1}));
  StepSeconds(0.1, dt);  // 0.35
  EXPECT_EQ(lit(), (std::vector<int32_t>{0, 1, 2}));
  StepSeconds(2.9, dt);  // 3.25: resting since 0.4
  EXPECT_TRUE(lit().empty());
  EXPECT_FLOAT_EQ(Active(0)->lightCanvasGroup->alpha(), 0.0f);
  StepSeconds(0.2, dt);  // 3.45
  // The 3 s rest ended at 3.4, and the round begins again with the first cup.
  EXPECT_EQ(lit(), (std::vector<int32_t>{0}));
}

TEST_F(UISliderComponentTest, LogosReachOnlyTheCupsShowingThatEvent) {
  std::vector<UISliderElementContent> cups = Cups(3);
  // A cup without a sprite hides its image, which gives the test a visible change when the logo
  // arrives.
  cups[1].eventSprite = nullptr;
  slider_->Populate(cups, 3);
  EXPECT_FALSE(Active(1)->eventImage->gameObject()->activeSelf());
  // No cup has this id, so nothing may change.
  slider_->SetLogoForElement(999, Star());
  EXPECT_FALSE(Active(1)->eventImage->gameObject()->activeSelf());
  slider_->SetLogoForElement(101, Star());
  EXPECT_TRUE(Active(1)->eventImage->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Active(1)->eventImage->color().a, 0.0f);  // fading in again
  // Long enough for the fade to reach full opacity.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Active(1)->eventImage->color().a, 1.0f);
}

TEST_F(UISliderComponentTest, HorizontalScrollWithoutAScrollViewIsOff) {
  // An object with no scroll view: setting the value must do nothing and reading it must give
  // false, not fail.
  auto* bare = CreateObject("Bare")->AddComponent<UISliderComponent>();
  bare->Initialize();
  bare->SetHorizontalScroll(true);
  EXPECT_FALSE(bare->GetHorizontalScroll());
  // Populate is not called here, so Initialize has to find the scroll view before the setter can
  // have an effect.
  slider_->Initialize();
  slider_->SetHorizontalScroll(false);
  EXPECT_FALSE(slider_->GetHorizontalScroll());
  slider_->SetHorizontalScroll(true);
  EXPECT_TRUE(slider_->GetHorizontalScroll());
}

}  // namespace
