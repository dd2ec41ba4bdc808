// The smart scroller and its focus window, on the test scene's ranking.
#include "ui/widgets/SScrollerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/SScrollerItemFocus.h"

namespace {

using namespace UI::SmartScroller;

int32_t& IndexChanges() {
  static int32_t count = 0;
  return count;
}

// A ranking row: shows "Rank k" and counts how often it is refilled.
class IndexRow : public SScrollItem {
 public:
  engine::Ref<engine::ui::Text> label;
  float waitAround = 0.0f;
  void OnItemIndexChanged(int32_t idx) override {
    SScrollItem::OnItemIndexChanged(idx);
    ++IndexChanges();
    if (label) label->SetText("Rank " + std::to_string(idx));
  }
  float OnItemMoving(bool) override { return waitAround; }
  void Fields(engine::FieldVisitor& v) override {
    SScrollItem::Fields(v);
    v.Field("label", label);
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(IndexRow, UI::SmartScroller::SScrollItem);

namespace {

using engine::Vector2;
using State = SScrollerItemFocus::State;

// Ten rows of 100 in a 1000-high view.
class SmartScrollerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    IndexChanges() = 0;
    engine::Screen::SetSize(800, 1200);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/smart_scroller"));
    main_ = engine::GameObject::Find("Canvas/Ranking")->GetComponent<SScrollerController>();
    focus_ = engine::GameObject::Find("Canvas/Ranking/FocusWindow")->GetComponent<SScrollerItemFocus>();
    row_ = main_->transform()->Find("Row")->gameObject()->GetComponent<IndexRow>();
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }
  float Y() const { return main_->content->anchoredPosition().y; }
  void SetY(float y) { main_->content->SetAnchoredPosition(Vector2{0.0f, y}); }
  IndexRow* Shown(int32_t index) const { return dynamic_cast<IndexRow*>(main_->GetItemAt(index)); }

  SScrollerController* main_ = nullptr;
  SScrollerItemFocus* focus_ = nullptr;
  IndexRow* row_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

TEST_F(SmartScrollerTest, TenVisibleRowsPoolThirteenAndTheRowAboveTheTopIsOff) {
  main_->Setup(row_, 50, 0, 0.0f);
  EXPECT_EQ(main_->VisibleCount(), 10);
  EXPECT_EQ(main_->PoolItems().size(), 13u);
  EXPECT_FLOAT_EQ(main_->content->rect().height, 5000.0f);
  EXPECT_FALSE(main_->PoolItems()[12].scrollItem->gameObject()->activeSelf());
  ASSERT_NE(Shown(11), nullptr);
  EXPECT_FLOAT_EQ(Shown(11)->transform()->localPosition().y, -1100.0f);
  Step();
  ASSERT_TRUE(driver_->SetPage("Ranking"));
  EXPECT_EQ(driver_->TextOf("Row(Clone)"), "Rank 0");
  main_->Setup(row_, 20, 0, 0.0f);  // a later set-up keeps the rows
  EXPECT_EQ(main_->PoolItems().size(), 13u);
}

TEST_F(SmartScrollerTest, OpensWithAnEntryAtAHeightOfTheViewNeverAboveTheStart) {
  main_->Setup(row_, 50, 20, 0.5f);
  EXPECT_FLOAT_EQ(Y(), 1550.0f);  // entry 20 centred
  EXPECT_EQ(main_->CurrentIndex(), 15);
  EXPECT_NE(Shown(20), nullptr);
  EXPECT_EQ(Shown(13), nullptr);
  main_->SetCurrentIndex(2, 0.5f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  main_->SetCurrentIndex(49, 1.0f);  // at the bottom of the view
  EXPECT_FLOAT_EQ(Y(), 4000.0f);
}

TEST_F(SmartScrollerTest, ASlowListSnapsToTheNearestWholeRow) {
  main_->Setup(row_, 50, 0, 0.0f);
  auto* rect = main_->scrollRect();
  struct Case {
    float y;
    float velocity;  // set on the first frame; 0 where no snap is due
  };
  const Case cases[] = {
      {1260.0f, 120.0f},   // to 1300
      {1250.0f, -150.0f},  // a half goes to the even row, 1200
      {1350.0f, 150.0f},   // and 1400
      {1203.0f, 0.0f},     // 3 off: left alone
      {3960.0f, 0.0f},     // the last whole view: no snap at the end
  };
  for (const auto& c : cases) {
    SetY(c.y);
    rect->StopMovement();
    Step();
    EXPECT_NEAR(rect->velocity().y, c.velocity, 1.0f) << c.y;
  }
}

TEST_F(SmartScrollerTest, ADraggedListComesToRestOnAWholeRow) {
  main_->Setup(row_, 50, 0, 0.0f);
  const Vector2 centre = PageDriver::CentreOf(main_->gameObject());
  driver_->Drag(centre, centre + Vector2{0.0f, 340.0f}, 60);
  StepFrames(240);
  EXPECT_NEAR(std::fmod(Y(), 100.0f), 0.0f, 5.0f);
  EXPECT_GT(Y(), 250.0f);
}

TEST_F(SmartScrollerTest, RequestUpdateRefillsAtOnceNextFrameOrLater) {
  TimeManager::Instance();
  main_->Setup(row_, 50, 0, 0.0f);
  Step();
  IndexChanges() = 0;
  main_->RequestUpdate(-1.0f);
  EXPECT_EQ(IndexChanges(), 12);  // every row of entries 0 .. 11, at once
  IndexChanges() = 0;
  main_->RequestUpdate(0.0f);
  EXPECT_EQ(IndexChanges(), 0);
  Step();
  EXPECT_EQ(IndexChanges(), 12);
  IndexChanges() = 0;
  main_->RequestUpdate(2.0f);
  Step();
  EXPECT_EQ(IndexChanges(), 12);  // rows that show no entry are refilled next frame
  StepSeconds(1.9);
  EXPECT_EQ(IndexChanges(), 12);
  StepSeconds(0.2);
  EXPECT_EQ(IndexChanges(), 24);  // and again two seconds on
}

TEST_F(SmartScrollerTest, AMoveOfFourRowsShiftsTheRowsBetweenAndHoldsTheList) {
  main_->Setup(row_, 50, 0, 0.0f);
  std::vector<std::pair<bool, float>> notices;
  main_->OnMoveItem.Subscribe([&](int32_t, int32_t, float, float, bool finished) {
    notices.emplace_back(finished, engine::Time::time());
  });
  const float start = engine::Time::time();
  main_->MoveItem(6, 2, 0.08f, 0.0f);
  StepSeconds(0.1);
  // The moving row is up 4 rows; the rows of 2 .. 5 one row down.
  EXPECT_FLOAT_EQ(main_->PoolItems()[6].transform->anchoredPosition().y, -200.0f);
  EXPECT_FLOAT_EQ(main_->PoolItems()[2].transform->anchoredPosition().y, -300.0f);
  EXPECT_FLOAT_EQ(main_->PoolItems()[5].transform->anchoredPosition().y, -600.0f);
  EXPECT_FLOAT_EQ(main_->PoolItems()[7].transform->anchoredPosition().y, -700.0f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  StepSeconds(0.3);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_FALSE(notices[0].first);
  EXPECT_TRUE(notices[1].first);
  EXPECT_NEAR(notices[1].second - start, 0.32f, 1.5f / 60.0f);  // four rows of 0.08 s
}

TEST_F(SmartScrollerTest, TheFocusWindowPinsTheEntryScrolledOutOfView) {
  main_->Setup(row_, 50, 0, 0.0f);
  std::vector<std::pair<State, State>> changes;
  focus_->OnStateChanged.Subscribe([&](State now, State before) { changes.emplace_back(now, before); });
  focus_->FocusOn(30, 1, 0.0f);
  Step();
  // Entry 30 lies below the view: pinned at the bottom edge.
  EXPECT_EQ(focus_->CurrentState(), State::Bottom);
  EXPECT_TRUE(focus_->content->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(focus_->parent->anchorMin().y, 0.0f);
  EXPECT_EQ(dynamic_cast<IndexRow*>(focus_->GetItemAt(30))->label->text(), "Rank 30");

  main_->SetCurrentIndex(25, 0.0f);  // in view
  Step();
  EXPECT_EQ(focus_->CurrentState(), State::Disabled);
  EXPECT_FALSE(focus_->content->gameObject()->activeSelf());
  main_->SetCurrentIndex(35, 0.0f);  // scrolled past it
  Step();
  EXPECT_EQ(focus_->CurrentState(), State::Top);
  EXPECT_FLOAT_EQ(focus_->parent->pivot().y, 1.0f);
  EXPECT_EQ(changes, (std::vector<std::pair<State, State>>{
                         {State::Bottom, State::Disabled}, {State::Disabled, State::Bottom}, {State::Top, State::Disabled}}));
}

TEST_F(SmartScrollerTest, AFocusWindowCutToOneRowLeavesNoStaleRowOverItsEntry) {
  main_->Setup(row_, 50, 0, 0.0f);
  focus_->FocusOn(10, 3, 0.5f);  // three rows tall: a pool of six
  Step();
  ASSERT_EQ(focus_->PoolItems().size(), 6u);
  focus_->FocusOn(10, 1, 0.5f);  // one row tall: four of the six in use
  focus_->RequestUpdate(-1.0f);
  Step();
  // Entry 10 sits at -1000: exactly one live row may draw there.
  int32_t overTen = 0;
  for (const SScrollItemData& row : focus_->PoolItems()) {
    if (row.scrollItem->gameObject()->activeSelf() && row.transform->anchoredPosition().y == -1000.0f) ++overTen;
  }
  EXPECT_EQ(overTen, 1);
  for (size_t p = 4; p < focus_->PoolItems().size(); ++p) {
    EXPECT_FALSE(focus_->PoolItems()[p].scrollItem->gameObject()->activeSelf()) << p;
  }
  EXPECT_EQ(focus_->GetItemAt(10), focus_->PoolItems()[2].scrollItem.get());
}

TEST_F(SmartScrollerTest, AGlideEndsOnItsEntryAndTheFocusFollowsIt) {
  main_->Setup(row_, 50, 0, 0.0f);
  focus_->FocusOn(3, 1, 0.0f);
  main_->AnimateToIndex(20, 0.5f, 0.2f, 0.0f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(Y(), 0.0f);  // still waiting
  StepSeconds(0.3);
  EXPECT_GT(Y(), 500.0f);
  StepSeconds(0.4);
  EXPECT_NEAR(Y(), 2000.0f, 5.0f);  // the row snap may nudge it within its 5 units
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "OnAnimateToPos 20"));
  EXPECT_EQ(focus_->focusIndex, 20);
}

TEST_F(SmartScrollerTest, ARowTemplateWithoutHeightIsRefused) {
  auto* flat = engine::ui::RectTransform::Of(row_->gameObject());
  flat->SetSizeDelta(Vector2{400.0f, 0.0f});
  main_->Setup(row_, 50, 0, 0.0f);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "set up refused"));
  EXPECT_TRUE(main_->PoolItems().empty());
  main_->SetCurrentIndex(4, 0.0f);
  main_->RequestUpdate(-1.0f);
  StepFrames(2);
}

}  // namespace
