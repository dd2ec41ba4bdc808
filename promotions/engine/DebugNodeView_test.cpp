/*
 * Runs the node view on the packaged developer page, through its own controls and injected
 * touches. Each test starts from two offers chained by events: Go starts Opener, whose
 * announcement OpenerStarted starts Follower. Whatever passes through Update, such as the clock,
 * touches and box colours, needs a Step before it is checked. Injected touch positions run up from
 * the bottom of the screen, so they are written as the height minus the view's y.
 */
#include "promotions/engine/DebugNodeView.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "testing/PromoTestSupport.h"

namespace debug_node_view_test {

using namespace promo_test;

class DebugNodeViewTest : public PromoEngineFixture {
 protected:
  void SetUp() override {
    PromoEngineFixture::SetUp();
    // The developer page as packaged.
    engine::GameObject* page = engine::Instantiate(engine::Template::Load("promotions/DebugNodeView"));
    ASSERT_NE(page, nullptr);
    view = page->GetComponent<DebugNodeView>();
    ASSERT_NE(view, nullptr);
    auto opener = NewConfig("Opener");
    opener->startTriggerConfig = OnEvents({"Go"});
    opener->startTriggerConfig->OnActivateEvents = {"OpenerStarted"};
    auto follower = NewConfig("Follower");
    follower->startTriggerConfig = OnEvents({"OpenerStarted"});
    // Has to be set before the first Step, which runs Start and builds the nodes from these
    // offers. The order gives the indices used in the tests: 0 is Opener, 1 is Follower.
    view->simulation.offers = {opener, follower};
    Step();  // Start
  }
  engine::Color Colour(size_t node) const {
    return view->NodeBoxes().at(node)->GetComponent<engine::ui::Image>()->color();
  }

  DebugNodeView* view = nullptr;
};

TEST_F(DebugNodeViewTest, TheClockMovesByHandFromThePresentAndAPostedEventStartsTheChain) {
  EXPECT_EQ(view->startTimestamp, now_) << "an unset start is the promotion clock's present";
  ASSERT_EQ(view->NodeBoxes().size(), 2u);
  const engine::Color fresh = Colour(0);
  // SetValue notifies, so the time reaches currentTimestamp through the slider's listener. The
  // exact comparison below needs a time that a float can hold, and at present-day times those are
  // multiples of 128.
  view->clockSlider->SetValue(static_cast<float>(now_ + 600));
  Step();
  EXPECT_EQ(PromoSystem::Instance()->CurrentTimestamp, now_ + 600);
  view->OnEventDropDownClick();
  ASSERT_EQ(view->EventItems().size(), 2u);
  view->EventItems()[1]->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(view->selectedEventLabel->text(), "Go");
  view->OnPostClick();
  // One frame covers the whole chain: Go starts Opener and its announcement starts Follower before
  // the boxes are coloured.
  Step();
  EXPECT_EQ(Colour(0), DebugNodeView::StyleColour("flow node 2")) << "the opener is active";
  EXPECT_EQ(Colour(1), DebugNodeView::StyleColour("flow node 2")) << "and its announcement started the follower";
  EXPECT_NE(view->NodeBoxes().at(0)->GetComponentInChildren<engine::ui::Text>()->text().find("Opener"), std::string::npos);

  view->OnResetClick();
  Step();
  // Both sides are rounded to float, so the check doesn't depend on the start being a multiple of
  // 128.
  EXPECT_EQ(view->clockSlider->value(), static_cast<float>(view->startTimestamp)) << "the slider is back at the start";
  EXPECT_EQ(Colour(0), fresh);
  EXPECT_EQ(Colour(1), fresh);
}

TEST_F(DebugNodeViewTest, ATouchOnANodeSelectsAndDragsItAndPansTheCanvas) {
  SimulationNode& node = *view->simulation.nodes.at(1);
  // With the view at screen size, the touch at {350, 450} falls inside this rect and below the
  // 100-unit panel. DrawBoxes replaces the height after the touch is handled, so only the position
  // is compared later.
  node.rect = {300, 400, 200, 100};
  const float height = static_cast<float>(engine::Screen::height());
  engine::Input::InjectTouchBegin(0, {350, height - 450});
  Step();
  EXPECT_TRUE(node.IsSelected);
  // From {350, 450} to {390, 470} is a movement of {40, 20}; it takes the rect from {300, 400} to
  // {340, 420} and the offset from zero to {40, 20}.
  engine::Input::InjectTouchMove(0, {390, height - 470});
  Step();
  EXPECT_EQ(node.rect.position(), (engine::Vector2{340, 420}));
  EXPECT_EQ(view->offset, (engine::Vector2{40, 20}));
  engine::Input::InjectTouchEnd(0, {390, height - 470});
  Step();
  // View point {5, 150}, or {-35, 130} once the pan is taken off: below the panel but clear of the
  // node.
  engine::Input::InjectTouchBegin(0, {5, height - 150});
  Step();
  EXPECT_FALSE(node.IsSelected) << "a touch elsewhere lets go of the selection";
  engine::Input::InjectTouchEnd(0);
  Step();
}

TEST_F(DebugNodeViewTest, ADateFieldReadsLocalTimeAndUnreadableTextIsTheEarliestDate) {
  // The text between the two calls is in local time, so this fails if the two directions disagree
  // on the zone.
  EXPECT_EQ(DebugNodeView::ReadDate(DebugNodeView::DateText(1735689600)), 1735689600);
  EXPECT_EQ(DebugNodeView::ReadDate("not a date"), DebugNodeView::kEarliestDate);
}

// The legend names each node colour in the style of its state's nodes.
TEST_F(DebugNodeViewTest, TheLegendShowsABoxPerStateInItsNodesColour) {
  // Written out and not read from kLegend, so a change to a label, style or place there shows up
  // here. Rows are 24 apart: 22 high with a gap of 2.
  const struct {
    const char* label;
    const char* style;
    float y;
  } legend[] = {{"NotStarted", "flow node 0", 120},       {"WaitStartTrigger", "flow node 4", 144},
                {"Active", "flow node 2", 168},           {"WaitWakeUpTrigger", "flow node 5", 192},
                {"Killed", "flow node 6", 216},           {"Interrupted", "flow node 1", 240}};
  ASSERT_EQ(view->LegendBoxes().size(), std::size(legend));
  for (size_t i = 0; i < std::size(legend); ++i) {
    engine::GameObject* box = view->LegendBoxes()[i].get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponentInChildren<engine::ui::Text>()->text(), legend[i].label);
    EXPECT_EQ(box->GetComponent<engine::ui::Image>()->color(), DebugNodeView::StyleColour(legend[i].style)) << legend[i].label;
    const auto* frame = dynamic_cast<engine::ui::RectTransform*>(box->transform());
    EXPECT_EQ(frame->anchoredPosition(), (engine::Vector2{20, -legend[i].y})) << legend[i].label;
    EXPECT_EQ(frame->sizeDelta(), (engine::Vector2{110, 22}));
    EXPECT_EQ(box->transform()->parent(), view->transform()) << "over the canvas, not panned with it";
  }
  // If these two styles shared a colour, the checks that a started offer's box turns active would
  // prove little.
  EXPECT_NE(DebugNodeView::StyleColour("flow node 0"), DebugNodeView::StyleColour("flow node 2"));
}

// The drop-down lists the known events under its button; choosing one closes
// it, and so does a release of the pointer anywhere else.
TEST_F(DebugNodeViewTest, TheEventDropDownOpensUnderItsButtonAndClosesOnAChoiceOrARelease) {
  view->OnEventDropDownClick();
  ASSERT_TRUE(view->popup.isVisible);
  EXPECT_EQ(GUIPopup::Current(), &view->popup);
  ASSERT_EQ(view->EventItems().size(), view->simulation.KnownEvents.size());
  const auto* first = dynamic_cast<engine::ui::RectTransform*>(view->EventItems()[0]->transform());
  EXPECT_EQ(first->anchoredPosition(), (engine::Vector2{view->secRect3.x, -view->secRect3.yMax()}));
  EXPECT_EQ(view->EventItems()[1]->GetComponentInChildren<engine::ui::Text>()->text(), "Go");
  // Goes through the item's own click listener, which also tests the index it captured.
  view->EventItems()[1]->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(view->popup.isVisible);
  EXPECT_EQ(view->popup.GetSelectedItemIndex(), 1);
  EXPECT_EQ(view->selectedEventLabel->text(), "Go");
  Step();
  EXPECT_TRUE(view->EventItems().empty());

  view->OnEventDropDownClick();
  view->OnEventDropDownClick();
  EXPECT_FALSE(view->popup.isVisible) << "pressed again, the list closes";
  view->OnEventDropDownClick();
  const float height = static_cast<float>(engine::Screen::height());
  // View y 500 is far below the list, whose two rows of 20 end at 100. The start of the touch
  // leaves the list open; only its end closes it.
  engine::Input::InjectTouchBegin(0, {700, height - 500});
  Step();
  EXPECT_TRUE(view->popup.isVisible);
  engine::Input::InjectTouchEnd(0, {700, height - 500});
  Step();
  EXPECT_FALSE(view->popup.isVisible) << "released away from the list";
  EXPECT_EQ(GUIPopup::Current(), nullptr);
  EXPECT_EQ(view->popup.GetSelectedItemIndex(), 1) << "the choice stays";
}

// A touch on the canvas takes the keyboard from a date field being edited.
TEST_F(DebugNodeViewTest, ATouchOnTheCanvasClearsTheKeyboardFocus) {
  view->endDateField->ActivateInputField();
  ASSERT_TRUE(view->endDateField->isFocused());
  const float height = static_cast<float>(engine::Screen::height());
  // The focus goes at the start of the touch, so it is checked before the release.
  engine::Input::InjectTouchBegin(0, {700, height - 500});
  Step();
  EXPECT_FALSE(view->endDateField->isFocused());
  engine::Input::InjectTouchEnd(0, {700, height - 500});
  Step();
}

// The panel and its controls follow the view's size: two rows of controls as
// the developer page lays them out.
TEST_F(DebugNodeViewTest, ThePanelsControlsAreLaidOutOverTheViewsSize) {
  auto* frame = dynamic_cast<engine::ui::RectTransform*>(view->transform());
  ASSERT_NE(frame, nullptr);
  // With both anchors on one point the size delta is the size itself, so the view measures 1020 by
  // 700 whatever the screen.
  frame->SetAnchorMin({0, 1});
  frame->SetAnchorMax({0, 1});
  frame->SetSizeDelta({1020, 700});
  // Called directly, because Update doesn't look for a changed size.
  view->UpdateWindowSize();
  EXPECT_EQ(view->windowRect, (engine::Rect{10, 10, 1000, 680}));
  EXPECT_EQ(view->panelRect, (engine::Rect{10, 10, 1000, 100}));
  EXPECT_EQ(view->f1Rect, (engine::Rect{15, 15, 145, 20}));
  EXPECT_EQ(view->f2Rect, (engine::Rect{165, 15, 685, 20}));
  EXPECT_EQ(view->f3Rect, (engine::Rect{850, 15, 150, 20}));
  EXPECT_EQ(view->secRect1, (engine::Rect{15, 40, 242.5f, 20}));
  EXPECT_EQ(view->secRect4, (engine::Rect{757.5f, 40, 247.5f, 20}));
  // Undoes PlaceAt, turning an anchored position back into a rect that runs down from the parent's
  // corner.
  const auto place = [](const auto& control) {
    const auto* at = dynamic_cast<engine::ui::RectTransform*>(control->transform());
    return engine::Rect{at->anchoredPosition().x, -at->anchoredPosition().y, at->sizeDelta().x, at->sizeDelta().y};
  };
  // Within the panel, from its top left.
  EXPECT_EQ(place(view->clockSlider), (engine::Rect{155, 5, 685, 20}));
  EXPECT_EQ(place(view->postButton), (engine::Rect{747.5f, 30, 247.5f, 20}));
  EXPECT_EQ(place(view->panel), (engine::Rect{10, 10, 1000, 100}));
}

}  // namespace debug_node_view_test
