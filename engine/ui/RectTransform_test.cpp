/*
 * Checks how anchors, pivot, size delta and anchored position turn into rectangles, and how those
 * rectangles respond when a parent, a canvas or the screen changes. Objects are built directly
 * with the test helpers or instantiated from JSON, then read back in local and world terms. World
 * rectangles depend on the whole chain of parents, so they show whether a change reached the
 * children. The last test needs no hierarchy and passes screen sizes straight to a CanvasScaler.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class RectTransformTest : public EngineFixture {};

// The braces in `spec` hold anchor minimum, anchor maximum, pivot, anchored position and size
// delta, in that order.
struct RectCase {
  const char* what;
  RectSpec spec;
  Rect localRect;       // expected rect()
  Rect inParent;        // expected rectangle in the parent's space (parent 400 x 200, pivot centre)
};

// In the top-right row the parent's corner lies at (200, 100). The offset of -5 puts the pivot at
// (195, 95), and a 50 x 50 box reaching down and left from there starts at (145, 45).
TEST_F(RectTransformTest, AnchorsAndPivotsGiveRects) {
  // The size delta is added to the span between the anchors: -20 and -10 on a full stretch of 400
  // x 200 leave 380 x 190. With both anchors at one point the span is zero and the delta is the
  // size itself.
  const RectCase cases[] = {
      {"centred fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
       {-50, -25, 100, 50}, {-50, -25, 100, 50}},
      {"bottom-left anchor, bottom-left pivot", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}},
       {0, 0, 30, 40}, {-190, -80, 30, 40}},
      {"top-right anchor, top-right pivot", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}},
       {-50, -50, 50, 50}, {145, 45, 50, 50}},
      {"full stretch with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
       {-190, -95, 380, 190}, {-190, -95, 380, 190}},
      {"horizontal stretch along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}},
       {-200, -30, 400, 30}, {-200, 60, 400, 30}},
      {"stretch with offset pivot", {{0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}},
       {0, 0, 200, 200}, {-100, -100, 200, 200}},
  };
  GameObject* parent = MakeRect("Parent", nullptr, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}})
                           ->gameObject();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = MakeRect(c.what, parent, c.spec);
    EXPECT_EQ(rt->rect(), c.localRect);
    const auto corners = rt->worldCorners();  // parent sits at the origin, unscaled
    // Corner 0 is the bottom-left and corner 2 the top-right, which together fix an unrotated
    // rectangle.
    EXPECT_FLOAT_EQ(corners[0].x, c.inParent.xMin());
    EXPECT_FLOAT_EQ(corners[0].y, c.inParent.yMin());
    EXPECT_FLOAT_EQ(corners[2].x, c.inParent.xMax());
    EXPECT_FLOAT_EQ(corners[2].y, c.inParent.yMax());
    // The anchored position is computed back from the local position, so this checks a round trip
    // and not a stored value.
    EXPECT_EQ(rt->anchoredPosition(), c.spec.anchoredPosition);
  }
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
  RectTransform* parent = MakeRect("P", nullptr, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  RectTransform* corner = MakeRect("Corner", parent->gameObject(), RectSpec{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}});
  RectTransform* fill = MakeRect("Fill", parent->gameObject(), RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  // Inner is not stretched, but its anchor sits on Fill's corner, so the resize has to reach it
  // through two levels.
  RectTransform* inner = MakeRect("Inner", fill->gameObject(), RectSpec{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10}});

  // The parent stays centred, so its top-right corner moves from (100, 50) to (200, 150).
  parent->SetSizeDelta(Vector2{400, 300});

  EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
  // The pivot sits 10 inside the new corner, at (190, 140), and the 20 x 20 box extends down and
  // left from it.
  EXPECT_EQ(corner->worldRect(), (Rect{170, 120, 20, 20}));
  EXPECT_EQ(fill->rect().size(), (Vector2{380, 280}));
  // The grandchild follows the stretched child's new right edge.
  EXPECT_EQ(inner->worldRect(), (Rect{180, -140, 10, 10}));
}

TEST_F(RectTransformTest, OffsetsAndSizeSetters) {
  RectTransform* parent = MakeRect("P", nullptr, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  RectTransform* rt = MakeRect("R", parent->gameObject(), RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  rt->SetOffsetMin(Vector2{10, 5});
  // Moving the upper-right corner must leave the lower-left offset alone, though both are derived
  // from the same size delta and anchored position.
  rt->SetOffsetMax(Vector2{-30, -15});
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 5}));
  EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -15}));
  // The parent spans (-100, -50) to (100, 50), so the offsets give corners at (-90, -45) and (70,
  // 35).
  EXPECT_EQ(rt->worldRect(), Rect::MinMaxRect(-90, -45, 70, 35));

  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(rt->rect().width, 50);
  // The anchors still span the parent's 200 units, so a width of 50 is stored as 50 - 200.
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, -150);

  rt->SetInsetAndSizeFromParentEdge(Edge::Top, 10, 20);
  // The parent's top edge is at 50, and the inset of 10 brings this one to 40.
  EXPECT_FLOAT_EQ(rt->worldRect().yMax(), 40);
  EXPECT_FLOAT_EQ(rt->worldRect().height, 20);
}

// The object already has a transform and links in both directions, so the swap has to carry over
// its parent above and its child below.
TEST_F(RectTransformTest, ReplacesThePlainTransformAndKeepsTheHierarchy) {
  GameObject* parent = CreateObject("Parent");
  GameObject* go = CreateObject("Item", parent);
  GameObject* child = CreateObject("Child", go);
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_EQ(go->transform(), rt);
  EXPECT_EQ(rt->parent(), parent->transform());
  ASSERT_EQ(rt->childCount(), 1);
  EXPECT_EQ(rt->GetChild(0), child->transform());
  EXPECT_EQ(child->transform()->parent(), rt);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenThroughItsScaler) {
  TestCanvas c = MakeCanvas(1600, 1200, false);
  auto* scaler = c.go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = Vector2{800, 600};
  // No frame has run since the scaler was set up, so the canvas is updated by hand before its size
  // is read.
  Canvas::ForceUpdateCanvases();
  // 1600 x 1200 over the 800 x 600 reference gives a scale of 2: the canvas measures 800 x 600 in
  // its own units and still covers the whole screen.
  EXPECT_EQ(c.rect->rect().size(), (Vector2{800, 600}));
  EXPECT_EQ(c.rect->worldRect(), (Rect{0, 0, 1600, 1200}));

  // A 100x100 box at (100, 100) in canvas units covers 200..400 screen pixels.
  RectTransform* box = MakeBox("Box", c.go, 100, 100, 100, 100);
  EXPECT_EQ(box->worldRect(), (Rect{200, 200, 200, 200}));
  Vector2 local;
  ASSERT_TRUE(box->ScreenPointToLocalPoint(Vector2{300, 300}, local));
  // The point is 100 pixels in from the box's edge at 200, which is 50 local units at scale 2.
  EXPECT_EQ(local, (Vector2{50, 50}));
  EXPECT_TRUE(box->ContainsScreenPoint(Vector2{399, 201}));
  EXPECT_FALSE(box->ContainsScreenPoint(Vector2{401, 300}));

  // Following the screen happens in the frame.
  Screen::SetSize(800, 600);
  Step();
  // At 800 x 600 the scale drops to 1, so canvas units equal pixels.
  EXPECT_EQ(box->worldRect(), (Rect{100, 100, 100, 100}));
}

// A root canvas made from data sizes itself before its children wake: the
// positions their data gave must still apply.
TEST_F(RectTransformTest, ChildrenOfARootCanvasFromDataKeepTheirPositions) {
  Screen::SetSize(1080, 1920);
  const nlohmann::json doc = nlohmann::json::parse(R"({"name": "Page",
    "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "Play", "components": [{"type": "RectTransform",
      "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [200, 100], "anchoredPosition": [0, 300]}}]}]})");
  // The list is built before the first pass, so the canvas for the nested case already exists
  // while the root case runs.
  for (GameObject* parent : {static_cast<GameObject*>(nullptr), MakeCanvas(1080, 1920).go}) {
    Template page("Page", "page.json", doc);
    GameObject* root = Instantiate(page, parent);
    ASSERT_NE(root, nullptr);
    auto* play = RectTransform::Of(root->transform()->Find("Play")->gameObject());
    EXPECT_EQ(play->anchoredPosition(), (Vector2{0, 300})) << (parent ? "nested" : "root");
    if (parent == nullptr) {
      // The anchor is the bottom middle of the screen, (540, 0). Raised by 300 and centred on the
      // default pivot, the 200 x 100 box starts at (440, 250).
      EXPECT_EQ(play->worldRect(), (Rect{440, 250, 200, 100}));
    }
  }
}

// A template kept inactive in its scene never wakes; copies of it must still
// land where its data placed its children.
TEST_F(RectTransformTest, CopiesOfAnInactiveTemplateKeepItsDataPositions) {
  Screen::SetSize(800, 600);
  const nlohmann::json doc = nlohmann::json::parse(R"({"name": "Row", "active": false,
    "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}],
    "children": [{"name": "Badge", "components": [{"type": "RectTransform",
      "fields": {"sizeDelta": [40, 20], "anchoredPosition": [30, -48]}}]}]})");
  GameObject* canvas = MakeCanvas(800, 600).go;
  Template row("Row", "row.json", doc);
  // The row is inactive from its data on, so Badge's anchored position is still waiting to be
  // applied when the copy is made.
  GameObject* original = Instantiate(row, canvas);
  ASSERT_NE(original, nullptr);
  GameObject* copy = Instantiate(*original, canvas);
  copy->SetActive(true);
  auto* badge = RectTransform::Of(copy->transform()->Find("Badge")->gameObject());
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{30, -48}));
}

TEST_F(RectTransformTest, MatchWidthOrHeightBlendsInLogSpace) {
  CanvasScaler scaler;
  scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = Vector2{1000, 1000};
  // As powers of two the ratios are 1 and -1, and halfway between them is 0, a scale of 1. A plain
  // average of 2 and 0.5 would give 1.25.
  scaler.matchWidthOrHeight = 0.5f;
  // Width ratio 2, height ratio 0.5: the log-space midpoint is 1.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(Vector2{2000, 500}, 160), 1.0f);
  scaler.matchWidthOrHeight = 1.0f;
  // A match of 1 follows the height alone: 500 / 1000.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(Vector2{2000, 500}, 160), 0.5f);
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  // Expand takes the smaller of the two ratios, so the whole reference area fits on the screen.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(Vector2{2000, 500}, 160), 0.5f);
  scaler.uiScaleMode = ScaleMode::ConstantPhysicalSize;
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(Vector2{2000, 500}, 192), 2.0f);
}

}  // namespace
