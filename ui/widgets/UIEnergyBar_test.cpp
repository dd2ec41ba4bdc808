/*
 * Checks the bar's height for values inside and outside the range, and the marker's place at the
 * middle and the top.
 */
#include "ui/widgets/UIEnergyBar.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine::ui::testsupport;

class UIEnergyBarTest : public EngineFixture {};

TEST_F(UIEnergyBarTest, HeightFollowsTheClampedValueAndTheMarkerIsCentred) {
  auto canvas = MakeCanvas(800, 600, false);
  auto* bar = CreateObject("Power", canvas.go)->AddComponent<UIEnergyBar>();
  engine::ui::RectTransform* fill = MakeBox("Fill", canvas.go, 0, 0, 40, 10);
  engine::GameObject* marker = CreateObject("Best", canvas.go);
  // The x and y differ from zero, so that the checks below can tell a kept x from a reset one and
  // a written y from an untouched one.
  marker->transform()->SetLocalPosition({7.0f, 50.0f, 2.0f});
  bar->shotBarRectTransform = fill;
  bar->bestShotIndicator = marker->transform();

  struct Case {
    float in;
    float height;
  };
  // 2 is clamped to 1 and -1 to 0, giving the largest and smallest heights; 0.5 lands halfway
  // between them.
  for (Case c : {Case{2.0f, 463.0f}, Case{-1.0f, 3.0f}, Case{0.5f, 233.0f}}) {
    bar->UpdatePowerBar(c.in);
    EXPECT_FLOAT_EQ(fill->sizeDelta().y, c.height) << c.in;
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, 40.0f);
  }
  bar->SetBestShotIndicator(0.5f);
  EXPECT_FLOAT_EQ(marker->transform()->localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(marker->transform()->localPosition().x, 7.0f);
  bar->SetBestShotIndicator(1.0f);
  EXPECT_FLOAT_EQ(marker->transform()->localPosition().y, 230.0f);
}

}  // namespace
