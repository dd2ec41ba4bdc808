// The small layout helpers: the fitter, notch margins, z order, item counts
// and rectangle operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "services/PluginsUtils.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/WidgetTestSupport.h"
#include "ui/widgets/CustomContentSizeFitter.h"
#include "ui/widgets/MaxContainingItems.h"
#include "ui/widgets/RectExtensions.h"
#include "ui/widgets/RectTransformExtensions.h"
#include "ui/widgets/TransformContentRandomizer.h"
#include "ui/widgets/UIRatioAdapter.h"
#include "ui/widgets/ZOrderChildHandler.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Gives each test an empty canvas on a 1000 by 2000 screen and a shortcut for adding boxes to it.
class LayoutHelpersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(1000, 2000);
    canvas_ = widgettest::MakeCanvas();
    Step();
  }
  void TearDown() override {
    // The notch settings are static and would otherwise leak into later tests.
    PluginsUtils::Reset();
    EngineFixture::TearDown();
  }
  // Without a parent the box goes directly under the canvas. The size is a size delta, so it
  // equals the real size while the anchors are not stretched.
  engine::ui::RectTransform* Box(const char* name, Vector2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = CreateObject(name, parent != nullptr ? parent : canvas_);
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
  }
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(LayoutHelpersTest, TheFitterTakesThePreferredSizeWithinItsBounds) {
  struct Case {
    float preferred, minSize, maxSize;
    bool checkMin, checkMax;
    float width;
  };
  // The third case settles the order: 80 is within the largest size of 100 and is then raised to
  // the smallest, 120. Applying the smallest first would end at 100. In the last case both checks
  // are off, so the limit of 100 is ignored and 300 stands.
  for (const Case& c : {Case{150, 0, 100, false, true, 100}, Case{80, 0, 100, false, true, 80},
                        Case{80, 120, 100, true, true, 120},  // the smallest wins over the largest
                        Case{30, 40, 100, true, false, 40}, Case{300, 0, 100, false, false, 300}}) {
    engine::ui::RectTransform* rect = Box("Fitted", Vector2{10, 50});
    rect->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetPreferredWidth(c.preferred);
    auto* fitter = rect->gameObject()->AddComponent<CustomContentSizeFitter>();
    fitter->minSize = c.minSize;
    fitter->maxSize = c.maxSize;
    fitter->checkMinSize = c.checkMin;
    fitter->checkMaxSize = c.checkMax;
    Step();
    EXPECT_FLOAT_EQ(rect->rect().width, c.width) << c.preferred << " " << c.minSize << " " << c.maxSize;
    // The fitter works on the width here and must leave the height alone.
    EXPECT_FLOAT_EQ(rect->rect().height, 50.0f);
    engine::Object::DestroyImmediate(rect->gameObject());
  }
}

TEST_F(LayoutHelpersTest, NotchMarginsInCanvasUnits) {
  struct Case {
    bool notch;
    const char* notches;
    float top, bottom;
  };
  // The canvas is as tall as the screen (2000): a pixel is a unit.
  for (const Case& c : {Case{false, R"({"Top": 80})", 0, 0}, Case{true, R"({"Top": 80})", 80, 12},
                        Case{true, R"({"Top": 80, "Bottom": 40})", 80, 40}}) {
    // Set before the adapter is added: no frame runs before the checks, so the margins have to be
    // right as soon as the component is there.
    PluginsUtils::SetNotchActive(c.notch);
    PluginsUtils::SetNotchesData(c.notches);
    engine::ui::RectTransform* rect = Box("Safe", Vector2{0, 0});
    // Stretched to the whole canvas, the box loses exactly the two margins in height: 2000 - 80 -
    // 12 = 1908 in the second case.
    rect->SetAnchors(Vector2{0, 0}, Vector2{1, 1});
    auto* adapter = rect->gameObject()->AddComponent<UIRatioAdapter>();
    EXPECT_FLOAT_EQ(adapter->TopMargin(), c.top) << c.notches;
    EXPECT_FLOAT_EQ(adapter->BottomMargin(), c.bottom) << c.notches;  // 0.6 % of 2000 without a bottom notch
    EXPECT_FLOAT_EQ(rect->rect().height, 2000.0f - c.top - c.bottom) << c.notches;
    engine::Object::DestroyImmediate(rect->gameObject());
  }
}

TEST_F(LayoutHelpersTest, ChildrenFollowTheirZOrderTiesInArrivalOrder) {
  engine::ui::RectTransform* holder = Box("Holder", Vector2{100, 100});
  Box("Existing", Vector2{10, 10}, holder->gameObject());
  auto* handler = holder->gameObject()->AddComponent<ZOrderChildHandler>();
  std::vector<engine::Transform*> added;
  for (int32_t z : {5, 1, 5, 3}) {
    // The name holds the z order and then the arrival number, so the expected list below shows
    // both.
    engine::ui::RectTransform* child = Box(("z" + std::to_string(z) + "_" + std::to_string(added.size())).c_str(), Vector2{10, 10});
    handler->AddChild(child, z);
    added.push_back(child);
  }
  std::vector<std::string> names;
  for (engine::Transform* t : holder->transform()->children()) names.push_back(t->gameObject()->name());
  // The two children with order 5 arrived as 0 and 2 and keep that sequence. The child that was
  // there before the handler stays in front.
  EXPECT_EQ(names, (std::vector<std::string>{"Existing", "z1_1", "z3_3", "z5_0", "z5_2"}));
  engine::ui::RectTransform* stranger = Box("Stranger", Vector2{10, 10});
  handler->RemoveChild(stranger, holder);  // not its child: nothing happens
  EXPECT_EQ(stranger->parent(), canvas_->transform());
  handler->RemoveChild(added[1], canvas_->transform());
  EXPECT_EQ(added[1]->parent(), canvas_->transform());
  // Three of the four added children remain, and the one that was there from the start is counted
  // too.
  EXPECT_EQ(handler->OrderedChilds().size(), 4u);
}

// Counts are whole items per axis: 350 / 100 gives 3. An item height of 0 gives a count of 0 on
// that axis, whatever the height of the box.
TEST_F(LayoutHelpersTest, ItemCountsAreReportedWhenTheyChange) {
  engine::ui::RectTransform* rect = Box("Grid", Vector2{350, 500});
  auto* counter = rect->gameObject()->AddComponent<MaxContainingItems>();
  counter->itemSize = Vector2{100, 0};
  std::vector<Vector2> reports;
  counter->onChangeEvent.AddListener([&](Vector2 v) { reports.push_back(v); });
  Step();
  EXPECT_EQ(reports, (std::vector<Vector2>{Vector2{3, 0}}));
  rect->SetSizeDelta(Vector2{390, 700});  // still 3
  Step();
  // 420 / 100 passes the next whole number, so a second report comes; the step to 390 before it
  // added none.
  rect->SetSizeDelta(Vector2{420, 700});
  Step();
  EXPECT_EQ(reports, (std::vector<Vector2>{Vector2{3, 0}, Vector2{4, 0}}));
  // Too small for one item: the counts start at (0, 0), so nothing is reported.
  auto* small = Box("Small", Vector2{50, 50})->gameObject()->AddComponent<MaxContainingItems>();
  small->itemSize = Vector2{100, 100};
  int32_t smallReports = 0;
  small->onChangeEvent.AddListener([&](Vector2) { ++smallReports; });
  Step();
  EXPECT_EQ(smallReports, 0);
}

TEST_F(LayoutHelpersTest, RectanglesMoveAndScaleAboutAPivot) {
  const Rect r{10, 20, 100, 50};
  EXPECT_EQ(RectExtensions::Clone(r), r);
  // The pivot point of the rectangle lands on (200, 100): x = 200 - 0.5 * 100 = 150 and y = 100 -
  // 1 * 50 = 50.
  EXPECT_EQ(RectExtensions::RePositionOnPivot(r, Vector2{200, 100}, Vector2{0.5f, 1.0f}), (Rect{150, 50, 100, 50}));
  // The pivot point stays put while the size changes. In x it is 10 + 0.5 * 100 = 60, and 60 - 0.5
  // * 200 = -40; in y it is the lower edge, so 20 remains.
  EXPECT_EQ(RectExtensions::Scale(r, 2.0f, 0.5f, Vector2{0.5f, 0.0f}), (Rect{-40, 20, 200, 25}));
  engine::ui::RectTransform* rect = Box("Edges", Vector2{0, 0});
  rect->SetAnchors(Vector2{0, 0}, Vector2{1, 1});
  // The distances are given as top, bottom, left, right. Top and right are measured inwards, so
  // they become negative in offsetMax.
  RectTransformExtensions::SetRectTransform(rect, 10, 20, 30, 40);
  EXPECT_EQ(rect->offsetMin(), (Vector2{30, 20}));
  EXPECT_EQ(rect->offsetMax(), (Vector2{-40, -10}));
  // Infinity marks an edge to leave as it is: left and right keep 30 and -40 while top and bottom
  // change.
  const float keep = std::numeric_limits<float>::infinity();
  RectTransformExtensions::SetRectTransform(rect, 1, 2, keep, keep);
  EXPECT_EQ(rect->offsetMin(), (Vector2{30, 2}));
  EXPECT_EQ(rect->offsetMax(), (Vector2{-40, -1}));
}

// The choice is random, so the test counts the active children instead of naming one.
TEST_F(LayoutHelpersTest, TheRandomizerShowsOneChildAndLeavesAnEmptyObject) {
  engine::ui::RectTransform* holder = Box("Variants", Vector2{10, 10});
  for (const char* n : {"A", "B", "C"}) Box(n, Vector2{1, 1}, holder->gameObject());
  // Added last, because the children must exist when it makes its choice and no frame runs before
  // the count.
  holder->gameObject()->AddComponent<TransformContentRandomizer>();
  int32_t shown = 0;
  for (engine::Transform* t : holder->transform()->children()) shown += t->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  Box("Empty", Vector2{1, 1})->gameObject()->AddComponent<TransformContentRandomizer>();  // no children: nothing
}

}  // namespace

#include "engine/ui/Text.h"
#include "ui/widgets/UIIconGroup.h"
#include "ui/widgets/UIUtils.h"

namespace {

// The first argument of Setup picks the set, clamped to those that exist; the second says how many
// of its icons get the active sprite.
TEST_F(LayoutHelpersTest, IconGroupsShowOneSetWithItsFirstIconsActive) {
  engine::ui::RectTransform* holder = Box("Achievement", Vector2{300, 60});
  auto* group = holder->gameObject()->AddComponent<UIIconGroup>();
  group->activeIcon = widgettest::SampleSprite("star");
  group->inactiveIcon = widgettest::SampleSprite("coin");
  for (int32_t set = 0; set < 2; ++set) {
    UIIconGroup::IconSet icons;
    for (int32_t i = 0; i < 3; ++i) icons.icons.emplace_back(Box("Icon", Vector2{20, 20}, holder->gameObject())->gameObject()->AddComponent<engine::ui::Image>());
    group->iconSets.push_back(icons);
  }
  // Reads whether the icon objects are switched on, which is separate from the sprite they carry.
  const auto shown = [&](int32_t set) {
    std::vector<bool> out;
    for (const auto& icon : group->iconSets[static_cast<size_t>(set)].icons) out.push_back(icon->gameObject()->activeSelf());
    return out;
  };
  group->Setup(7, 2);  // past the last set: the last
  EXPECT_EQ(shown(1), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(shown(0), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group->iconSets[1].icons[1]->sprite(), group->activeIcon);
  // With a count of 2 the third icon is still shown, but with the inactive sprite.
  EXPECT_EQ(group->iconSets[1].icons[2]->sprite(), group->inactiveIcon);
  group->Setup(-3, 0);  // negative: the first
  EXPECT_EQ(shown(0), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(group->iconSets[0].icons[0]->sprite(), group->inactiveIcon);
}

// Comparing a text with its double avoids fixed numbers that would depend on the font.
TEST_F(LayoutHelpersTest, TheSizeOfATextIsTheSumOfItsAdvances) {
  auto* text = Box("Label", Vector2{10, 10})->gameObject()->AddComponent<engine::ui::Text>();
  text->SetText("ab");
  const float two = QRT::Core::UIUtils::GetSizeOfText(text);
  text->SetText("abab");
  EXPECT_FLOAT_EQ(QRT::Core::UIUtils::GetSizeOfText(text), 2.0f * two);
  // Without this, a method that returned 0 for everything would pass the doubling check.
  EXPECT_GT(two, 0.0f);
  EXPECT_FLOAT_EQ(QRT::Core::UIUtils::GetSizeOfText(nullptr), 0.0f);
}

}  // namespace
