/*
 * Checks through one engine step that the glow takes its width from the upper bar's rect and its
 * height from both bars' scales.
 */
#include "ui/widgets/UIBarGlowAdapter.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine::ui::testsupport;

class UIBarGlowAdapterTest : public EngineFixture {};

TEST_F(UIBarGlowAdapterTest, GlowSpansBothBarsAndItsBorders) {
  auto canvas = MakeCanvas(800, 600, false);
  auto* upper = MakeWith<engine::ui::Image>("Upper", canvas.go, 0, 0, 120, 1);
  auto* lower = MakeWith<engine::ui::Image>("Lower", canvas.go, 0, 0, 120, 1);
  upper->transform()->SetLocalScale({1.0f, 30.0f, 1.0f});
  lower->transform()->SetLocalScale({1.0f, 12.0f, 1.0f});
  auto* glow = MakeWith<engine::ui::Image>("Glow", canvas.go, 0, 0, 10, 10);
  auto* adapter = glow->gameObject()->AddComponent<UIBarGlowAdapter>();
  adapter->upperbar = upper;
  adapter->lowerbar = lower;
  adapter->horizontalBorder = 8.0f;
  adapter->verticalBorder = 4.0f;
  Step();
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(glow->transform());
  // 120 of rect width plus the border of 8.
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, 128.0f);
  // Scales of 30 and 12 plus the border of 4; the starting size of 10 by 10 plays no part.
  EXPECT_FLOAT_EQ(rt->sizeDelta().y, 46.0f);
}

}  // namespace
