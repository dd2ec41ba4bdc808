/*
 * Builds small rect hierarchies under an 800 by 600 canvas, lays them out and compares the
 * resulting rectangles with figures worked out by hand. The first four tests call
 * ForceRebuildLayoutImmediate on the panel, so they check the placement arithmetic alone. The last
 * three go through Step instead, so they also depend on changes being noticed and settled within a
 * frame. World y grows upwards, which is why positions counted from the top are written as the
 * panel height minus padding, rows and gaps.
 */
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class LayoutTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600, false);
  }
  // A panel whose bottom-left is at the screen origin.
  RectTransform* Panel(float w, float h) { return MakeBox("Panel", canvas_.go, 0, 0, w, h); }
  // The 10 by 10 default differs from every size the tests expect of a controlled child, so a
  // group that left a child alone would show up.
  RectTransform* Child(RectTransform* parent, const std::string& name, float w = 10, float h = 10) {
    return MakeBox(name, parent->gameObject(), 0, 0, w, h);
  }
  // Returns the new element so that a test can chain one more setting, as the ignored row does
  // with SetIgnoreLayout.
  static LayoutElement* Sizes(RectTransform* rt, float prefW, float prefH, float flexW = -1, float flexH = -1) {
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    e->SetFlexibleWidth(flexW);
    e->SetFlexibleHeight(flexH);
    return e;
  }
  TestCanvas canvas_;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
  RectTransform* panel = Panel(200, 400);
  auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The expectations below read these as left 10, right 20, top 5 and bottom 15.
  group->SetPadding(RectOffset{10, 20, 5, 15});
  group->SetSpacing(4);
  group->SetChildForceExpand(true, false);
  RectTransform* a = Child(panel, "A");
  RectTransform* b = Child(panel, "B");
  Sizes(a, 50, 30);
  Sizes(b, 60, 40);

  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

  // Width: controlled and expanded to the inner width; height: preferred.
  EXPECT_EQ(a->worldRect(), (Rect{10, 400 - 5 - 30, 170, 30}));
  // B lies under A and the gap, at y = 321. Its width is 200 - 10 - 20 = 170 rather than the
  // preferred 60.
  EXPECT_EQ(b->worldRect(), (Rect{10, 400 - 5 - 30 - 4 - 40, 170, 40}));
  EXPECT_FLOAT_EQ(group->preferredHeight(), 5 + 30 + 4 + 40 + 15);
  // Across the stacking direction the widest child counts, not the sum: 60 from B plus 30 of
  // padding gives 90.
  EXPECT_FLOAT_EQ(group->preferredWidth(), 10 + 60 + 20);
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWeight) {
  RectTransform* panel = Panel(300, 50);
  auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Expanding the height makes children that prefer 10 fill the panel's 50; the width is shared by
  // weight alone.
  group->SetChildForceExpand(false, true);
  RectTransform* a = Child(panel, "A");
  RectTransform* b = Child(panel, "B");
  RectTransform* c = Child(panel, "C");
  Sizes(a, 50, 10, 1);
  Sizes(b, 50, 10, 3);
  Sizes(c, 100, 10, 0);

  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

  // 100 px of surplus: A gets 25, B gets 75, C none.
  EXPECT_EQ(a->worldRect(), (Rect{0, 0, 75, 50}));
  // B begins where A ends and is 50 + 75 = 125 wide, which puts C at 200 with just its preferred
  // 100.
  EXPECT_EQ(b->worldRect(), (Rect{75, 0, 125, 50}));
  EXPECT_EQ(c->worldRect(), (Rect{200, 0, 100, 50}));
}

TEST_F(LayoutTest, UncontrolledChildrenAreAlignedInsideTheirCells) {
  RectTransform* panel = Panel(300, 100);
  auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Without control the group places the children but keeps their own sizes, 40 by 20 and 60 by
  // 30.
  group->SetChildControl(false, false);
  group->SetChildForceExpand(false, false);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  group->SetSpacing(10);
  RectTransform* a = Child(panel, "A", 40, 20);
  RectTransform* b = Child(panel, "B", 60, 30);

  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

  // 110 px of content centred in 300: starts at 95.
  EXPECT_EQ(a->worldRect(), (Rect{95, 40, 40, 20}));
  // x is 95 + 40 + 10 = 145. Each child is centred in the height by itself: (100 - 30) / 2 = 35
  // here, 40 for A.
  EXPECT_EQ(b->worldRect(), (Rect{145, 35, 60, 30}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* panel = Panel(230, 300);
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->SetCellSize(Vector2{100, 50});
  grid->SetSpacing(Vector2{10, 5});
  grid->SetPadding(RectOffset{5, 5, 5, 5});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Child(panel, "Cell" + std::to_string(i)));

  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

  // Two columns fit in 230 (5 + 100 + 10 + 100 + 5 = 220).
  EXPECT_EQ(cells[0]->worldRect(), (Rect{5, 300 - 5 - 50, 100, 50}));
  EXPECT_EQ(cells[1]->worldRect(), (Rect{115, 300 - 5 - 50, 100, 50}));
  EXPECT_EQ(cells[2]->worldRect(), (Rect{5, 300 - 5 - 50 - 55, 100, 50}));
  // Cell 4 is alone in the third row, two steps of 50 + 5 below the first.
  EXPECT_EQ(cells[4]->worldRect(), (Rect{5, 300 - 5 - 50 - 110, 100, 50}));

  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->startCorner = GridLayoutGroup::Corner::LowerLeft;
  LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // One column filled from the bottom up; the block stays aligned to the top.
  EXPECT_EQ(cells[4]->worldRect(), (Rect{5, 300 - 5 - 50, 100, 50}));
  // Five rows take 5 * 50 + 4 * 5 = 270, so with the padding 20 px stay free. They lie below the
  // block: cell 0 ends up at y = 25, not at the bottom padding of 5.
  EXPECT_EQ(cells[0]->worldRect(), (Rect{5, 300 - 5 - 50 - 4 * 55, 100, 50}));
  EXPECT_EQ(cells[1]->worldRect(), (Rect{5, 300 - 5 - 50 - 3 * 55, 100, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsGroupAndSettlesAtTheEndOfTheFrame) {
  // Pinned to the canvas's top left corner with a height of 0, so whatever height is measured
  // later comes from the fitter.
  RectTransform* content = MakeRect("Content", canvas_.go, RectSpec{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 0}});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetChildForceExpand(true, false);
  auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) Sizes(Child(content, "Row" + std::to_string(i)), -1, 40);
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, 120);

  // A new row, an ignored row and a hidden row: only the new one counts.
  Sizes(Child(content, "Row3"), -1, 40);
  Sizes(Child(content, "Ignored"), -1, 40)->SetIgnoreLayout(true);
  RectTransform* hidden = Child(content, "Hidden");
  Sizes(hidden, -1, 40);
  hidden->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(content->rect().height, 120);  // not before the frame ends
  Step();
  // Four rows of 40 count. Had the ignored and the hidden row been included, the height would be
  // 240.
  EXPECT_FLOAT_EQ(content->rect().height, 160);

  // Reactivating is noticed without anyone marking the layout.
  hidden->gameObject()->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, 200);
}

TEST_F(LayoutTest, PreferredHeightOfWrappedTextFollowsTheWidthTheGroupGives) {
  RectTransform* content = MakeRect("Content", canvas_.go, RectSpec{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 0}});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetChildForceExpand(true, false);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto* text = MakeBox("Label", content->gameObject(), 0, 0, 10, 10)->gameObject()->AddComponent<Text>();
  text->SetFontSize(20);
  // Each "aaaa" is 40 px wide; a space 5 px: two words fit in 100, the third wraps.
  text->SetText("aaaa aaaa aaaa");
  Step();
  // The line height is taken from the font, so the expectations hold whatever its metrics are.
  const float line = text->font()->LineHeight(20);
  EXPECT_FLOAT_EQ(text->rectTransform()->rect().width, 100);
  EXPECT_FLOAT_EQ(content->rect().height, 2 * line);

  // Only the width changes. The three words need 3 * 40 + 2 * 5 = 130 px, which fits in 200, so
  // the text returns to one line and the fitter has to shrink the content.
  content->SetSizeDelta(Vector2{200, content->sizeDelta().y});
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, line);
}

TEST_F(LayoutTest, AStretchedGroupReplacesItsChildrenWhenAnAncestorResizes) {
  RectTransform* outer = Panel(200, 100);
  // Anchored to both corners of outer with no size of its own, so inner follows outer's size. The
  // test never touches inner again: its group has to learn of the resize through the ancestor.
  RectTransform* inner = MakeRect("Inner", outer->gameObject(), RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* group = inner->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetChildForceExpand(true, true);
  RectTransform* a = Child(inner, "A");
  RectTransform* b = Child(inner, "B");
  Step();
  EXPECT_FLOAT_EQ(a->rect().width, 100);

  outer->SetSizeDelta(Vector2{400, 100});
  Step();
  EXPECT_FLOAT_EQ(a->rect().width, 200);
  EXPECT_EQ(b->worldRect(), (Rect{200, 0, 200, 100}));
}

}  // namespace
