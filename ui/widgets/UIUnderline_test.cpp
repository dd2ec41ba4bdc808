/*
 * Checks the underline's width for a text that fits its rectangle and for one that overflows it.
 */
#include "ui/widgets/UIUnderline.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine::ui::testsupport;

class UIUnderlineTest : public EngineFixture {};

TEST_F(UIUnderlineTest, WidthFollowsTheTextUpToItsRectangle) {
  auto canvas = MakeCanvas(800, 600, false);
  auto* text = MakeWith<engine::ui::Text>("Link", canvas.go, 0, 0, 200, 30);
  engine::ui::RectTransform* line = MakeBox("Underline", canvas.go, 0, -20, 50, 2);
  // Awake looks up the text's rectangle, so the object stays inactive until tfText is set.
  line->gameObject()->SetActive(false);
  line->gameObject()->AddComponent<UIUnderline>()->tfText = text;
  line->gameObject()->SetActive(true);

  text->SetText("Terms");
  Step();
  const float shortWidth = line->sizeDelta().x;
  EXPECT_FLOAT_EQ(shortWidth, text->preferredWidth());
  EXPECT_FLOAT_EQ(line->sizeDelta().y, 2.0f);

  text->SetText(std::string(200, 'W'));
  Step();
  // 200 wide letters want more than the rectangle's 200 units, so the rectangle's width wins.
  EXPECT_FLOAT_EQ(line->sizeDelta().x, 200.0f);
}

}  // namespace
