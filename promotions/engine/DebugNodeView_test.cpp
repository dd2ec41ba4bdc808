#include "promotions/engine/DebugNodeView.h"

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
  view->clockSlider->SetValue(static_cast<float>(now_ + 600));
  Step();
  EXPECT_EQ(PromoSystem::Instance()->CurrentTimestamp, now_ + 600);
  view->OnNextEventClick();
  EXPECT_EQ(view->selectedEventLabel->text(), "Go");
  view->OnPostClick();
  Step();
  EXPECT_EQ(Colour(0), DebugNodeView::StyleColour("flow node 2")) << "the opener is active";
  EXPECT_EQ(Colour(1), DebugNodeView::StyleColour("flow node 2")) << "and its announcement started the follower";
  EXPECT_NE(view->NodeBoxes().at(0)->GetComponentInChildren<engine::ui::Text>()->text().find("Opener"), std::string::npos);

  view->OnResetClick();
  Step();
  EXPECT_EQ(view->clockSlider->value(), static_cast<float>(view->startTimestamp)) << "the slider is back at the start";
  EXPECT_EQ(Colour(0), fresh);
  EXPECT_EQ(Colour(1), fresh);
}

TEST_F(DebugNodeViewTest, ATouchOnANodeSelectsAndDragsItAndPansTheCanvas) {
  SimulationNode& node = *view->simulation.nodes.at(1);
  node.rect = {300, 400, 200, 100};
  const float height = static_cast<float>(engine::Screen::height());
  engine::Input::InjectTouchBegin(0, {350, height - 450});
  Step();
  EXPECT_TRUE(node.IsSelected);
  engine::Input::InjectTouchMove(0, {390, height - 470});
  Step();
  EXPECT_EQ(node.rect.position(), (engine::Vector2{340, 420}));
  EXPECT_EQ(view->offset, (engine::Vector2{40, 20}));
  engine::Input::InjectTouchEnd(0, {390, height - 470});
  Step();
  engine::Input::InjectTouchBegin(0, {5, height - 150});
  Step();
  EXPECT_FALSE(node.IsSelected) << "a touch elsewhere lets go of the selection";
  engine::Input::InjectTouchEnd(0);
  Step();
}

TEST_F(DebugNodeViewTest, ADateFieldReadsLocalTimeAndUnreadableTextIsTheEarliestDate) {
  EXPECT_EQ(DebugNodeView::ReadDate(DebugNodeView::DateText(1735689600)), 1735689600);
  EXPECT_EQ(DebugNodeView::ReadDate("not a date"), DebugNodeView::kEarliestDate);
}

}  // namespace debug_node_view_test
