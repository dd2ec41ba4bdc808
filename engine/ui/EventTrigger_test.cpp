/*
 * Checks event dispatch through simulated touches: which entries run and in what order, and that a
 * drag begun on an object with an EventTrigger still scrolls the view around it. Touches are
 * injected and each Step lets the engine act on them before the next one.
 */
#include "engine/ui/EventTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

// Builds a canvas with one image carrying the trigger; the tests touch its centre so that the
// events reach it.
class EventTriggerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
    image_ = MakeWith<Image>("Tab", canvas_.go, 100, 100, 200, 100);
    trigger_ = image_->gameObject()->AddComponent<EventTrigger>();
    Step();
  }
  Vector2 Centre() const { return image_->rectTransform()->screenRect().center(); }
  TestCanvas canvas_;
  Image* image_ = nullptr;
  EventTrigger* trigger_ = nullptr;
};

TEST_F(EventTriggerTest, CallsTheEntriesOfEachPointerEventInOrder) {
  std::vector<std::string> calls;
  trigger_->AddEntry(EventTriggerType::PointerClick).listeners.push_back([&](BaseEventData*) { calls.push_back("click"); });
  // The exit entry is added while triggers is being walked, so it waits in added_. It joins when
  // the enter event ends, in time for the exit that follows the click on release.
  trigger_->AddEntry(EventTriggerType::PointerEnter).listeners.push_back([&](BaseEventData* e) {
    calls.push_back(e != nullptr ? "enter" : "enter without data");
    // Added during the event: heard from the next one.
    trigger_->AddEntry(EventTriggerType::PointerExit).listeners.push_back([&](BaseEventData*) { calls.push_back("exit"); });
  });
  trigger_->AddEntry(EventTriggerType::PointerDown).listeners.push_back([&](BaseEventData*) { calls.push_back("down"); });
  Input::InjectTouchBegin(0, Centre());
  Step();
  Input::InjectTouchEnd(0, Centre());
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down", "click", "exit"}));
}

TEST_F(EventTriggerTest, DragsPassThroughToTheScrollViewAround) {
  RectTransform* view = MakeBox("View", canvas_.go, 400, 100, 300, 300);
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900}});
  auto* row = MakeWith<Image>("Row", content->gameObject(), 0, -100, 300, 100);
  row->gameObject()->AddComponent<EventTrigger>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->horizontal = false;
  scroll->inertia = false;
  Step();
  const Vector2 from = row->rectTransform()->screenRect().center();
  Input::InjectTouchBegin(0, from);
  Step();
  for (int i = 1; i <= 5; ++i) {
    // Offsets are measured from the starting point, not from the last move, so the finger travels
    // 100 in all.
    Input::InjectTouchMove(0, from + Vector2{0.0f, 20.0f * static_cast<float>(i)});
    Step();
  }
  Input::InjectTouchEnd(0, from + Vector2{0.0f, 100.0f});
  Step();
  // The limit is half the finger's travel, which leaves room for movement used up before the drag
  // starts.
  EXPECT_GT(content->anchoredPosition().y, 50.0f);
}

}  // namespace
