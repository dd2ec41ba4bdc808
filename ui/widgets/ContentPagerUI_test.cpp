/*
 * Checks the pager's slide and its one-place queue on a hand-built tree. The area, which is also
 * the pivot, is 400 wide, so its right edge xMax is 200 and the start and end positions follow
 * from that. Frames are stepped by hand, so the tests can look in the middle of a change.
 */
#include "ui/widgets/ContentPagerUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "testing/EngineFixture.h"

namespace {

class ContentPagerUITest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    engine::GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* area = CreateObject("Area", canvas);
    auto* areaRect = area->AddComponent<engine::ui::RectTransform>();
    areaRect->SetSizeDelta(engine::Vector2{400, 300});
    const auto make = [](const char* name, engine::GameObject* parent) {
      engine::GameObject* go = engine::GameObject::Create(name, parent);
      auto* rect = go->AddComponent<engine::ui::RectTransform>();
      rect->SetSizeDelta(engine::Vector2{400, 300});
      return rect;
    };
    child_ = make("Child", area);
    shadow_ = make("Shadow", area);
    // The pager looks for the snapshot on the shadow's first child, so it has to sit there.
    make("Snapshot", shadow_->gameObject())->gameObject()->AddComponent<engine::ui::RawImage>();
    pager_ = area->AddComponent<ContentPagerUI>();
    pager_->child = child_;
    pager_->shadow = shadow_;
    pager_->pivot = areaRect;
  }
  ContentPagerUI* pager_ = nullptr;
  engine::ui::RectTransform* child_ = nullptr;
  engine::ui::RectTransform* shadow_ = nullptr;
};

TEST_F(ContentPagerUITest, TheNewContentSlidesInAndTheSnapshotOut) {
  pager_->ChangePage([] {}, 2);  // forward: the new content comes from the right
  Step();
  EXPECT_FLOAT_EQ(child_->anchoredPosition().x, 200.0f);
  StepSeconds(0.5);
  EXPECT_FALSE(pager_->Changing());
  EXPECT_FLOAT_EQ(child_->anchoredPosition().x, 0.0f);
  // 1.1 times 200, to the left: the snapshot leaves on the side opposite the new content's entry.
  EXPECT_FLOAT_EQ(shadow_->anchoredPosition().x, -220.0f);
  EXPECT_FLOAT_EQ(shadow_->GetChild(0)->gameObject()->GetComponent<engine::ui::RawImage>()->color().a, 0.0f);
}

TEST_F(ContentPagerUITest, OneRequestWaitsBehindARunningChangeAndAThirdIsDropped) {
  std::vector<int32_t> setUp;
  pager_->ChangePage([&] { setUp.push_back(1); }, 1);
  pager_->ChangePage([&] { setUp.push_back(2); }, 0);
  pager_->ChangePage([&] { setUp.push_back(3); }, 3);
  // 0.2 s is less than the 0.25 s slide, so the first change still runs and the second setup has
  // not been called.
  StepSeconds(0.2);
  EXPECT_EQ(setUp, (std::vector<int32_t>{1}));
  StepSeconds(1.0);
  EXPECT_EQ(setUp, (std::vector<int32_t>{1, 2}));
  // The dropped request for 3 leaves no trace in the index.
  EXPECT_EQ(pager_->Index(), 0);
  EXPECT_FALSE(pager_->Changing());
  // Forward again (1 after 0): the new content comes from the right.
  pager_->ChangePage([] {}, 1);
  Step();
  EXPECT_FLOAT_EQ(child_->anchoredPosition().x, 200.0f);
}

}  // namespace
