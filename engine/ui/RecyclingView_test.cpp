/*
 * Exercises the recycling views on a built canvas and reads back positions, holder counts and
 * label texts. Build makes the scene and returns an adapter without items; a test then gives it
 * items, moves it by jumps, glides or injected touches, and checks the visible holders.
 * NumberAdapter writes the bound index into the label, so a holder left with an old item's text
 * fails the comparison. With rows of 100 in a viewport of 400, four fit exactly and five touch it
 * when one is cut.
 */
#include "engine/ui/RecyclingView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

struct RowHolder : ViewsHolder {
  Text* label = nullptr;
  void CollectViews() override { label = root()->gameObject()->GetComponentInChildren<Text>(); }
};

// Item i shows "Item i"; counts what the view asks of it.
template <class Base>
class NumberAdapter : public Base {
 public:
  int32_t updates = 0;
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
    auto h = std::make_unique<RowHolder>();
    h->Init(*this->itemTemplate->gameObject(), this->content(), itemIndex);
    return h;
  }
  void UpdateViewsHolder(ViewsHolder& holder) override {
    ++updates;
    // The cast holds because CreateViewsHolder makes only RowHolders; an adapter derived from this
    // one must keep to that type.
    static_cast<RowHolder&>(holder).label->SetText("Item " + std::to_string(holder.itemIndex));
  }
  using Base::content;
};

class RecyclingViewTest : public EngineFixture {
 protected:
  // The ScrollRect and the adapter share one object, so the adapter's scrollRect can stay empty.
  // The template hangs under the canvas rather than the content, which keeps it out of
  // LiveHolders' count.
  template <class View>
  View* Build(float viewW, float viewH, Vector2 templateSize) {
    canvas_ = MakeCanvas(800, 600);
    RectTransform* view = MakeBox("List", canvas_.go, 0, 0, viewW, viewH);
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    RectTransform* item = MakeRect("Item", canvas_.go, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, templateSize});
    item->gameObject()->AddComponent<Image>();
    MakeRect("Label", item->gameObject())->gameObject()->AddComponent<Text>();
    item->gameObject()->SetActive(false);
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    scroll_->SetContent(content);
    scroll_->horizontal = false;
    auto* adapter = view->gameObject()->AddComponent<View>();
    adapter->itemTemplate = item;
    return adapter;
  }

  // Holders that exist (visible ones and parked spares) under the content.
  static int32_t LiveHolders(RectTransform* content) {
    int32_t n = 0;
    for (Transform* t : content->children()) {
      // An object waiting to be destroyed can still be listed as a child; counting it would
      // include holders the view has given up.
      if (!t->gameObject()->IsDestroyPending()) ++n;
    }
    return n;
  }
  static std::vector<std::string> Labels(RecyclingView* v) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < v->VisibleItemsCount(); ++i) {
      out.push_back(static_cast<RowHolder*>(v->GetItemViewsHolder(i))->label->text());
    }
    return out;
  }

  TestCanvas canvas_;
  ScrollRect* scroll_ = nullptr;
};

using ListAdapter = NumberAdapter<RecyclingListView>;
using GridAdapter = NumberAdapter<RecyclingGridView>;

TEST_F(RecyclingViewTest, AThousandItemsKeepOnlyVisibleHoldersPlusOneSpare) {
  auto* list = Build<ListAdapter>(300, 400, Vector2{300, 100});
  list->ResetItems(1000);
  Step();
  EXPECT_EQ(list->visibleItemIndices(), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"Item 0", "Item 1", "Item 2", "Item 3"}));
  EXPECT_FLOAT_EQ(list->content()->rect().height, 100000.0f);

  // Scroll through the whole list in uneven steps, as a fling would.
  int32_t maxVisible = 0;
  // The largest position is 100000 - 400 = 99600, exactly 2656 steps of 37.5, so the last pass
  // stands at the very end and item 999 can be expected afterwards. At 37.5 the viewport spans
  // 37.5 to 437.5 and touches items 0 to 4.
  for (float pos = 0; pos <= list->maxScrollPosition(); pos += 37.5f) {
    list->SetNormalizedOffset(pos / list->maxScrollPosition());
    maxVisible = std::max(maxVisible, list->VisibleItemsCount());
    ASSERT_LE(LiveHolders(list->content()), 5 + 1) << "at " << pos;
    // Every visible holder shows its own item.
    for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
      auto* h = static_cast<RowHolder*>(list->GetItemViewsHolder(i));
      ASSERT_EQ(h->label->text(), "Item " + std::to_string(h->itemIndex));
    }
  }
  EXPECT_EQ(maxVisible, 5);  // four rows, five when one is cut in half
  // Counts holders ever made, not those alive now, so destroying and copying again while scrolling
  // would break this bound even with few alive.
  EXPECT_LE(list->createdHoldersCount(), maxVisible + 1);
  EXPECT_EQ(list->visibleItemIndices().back(), 999);
}

TEST_F(RecyclingViewTest, PreparedHoldersShowItemsWithoutNewCopiesAndSurviveAnEmptyList) {
  auto* list = Build<ListAdapter>(300, 400, Vector2{300, 100});
  Step();
  // Four rows in view, a fifth when one is cut in half.
  ASSERT_EQ(list->HoldersToFill(100.0f), 5);
  list->PrepareHolders(5);
  EXPECT_EQ(list->createdHoldersCount(), 5);
  EXPECT_EQ(LiveHolders(list->content()), 5);
  EXPECT_EQ(list->VisibleItemsCount(), 0);
  for (Transform* t : list->content()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
  list->PrepareHolders(3);  // never fewer, never more
  EXPECT_EQ(list->createdHoldersCount(), 5);

  // Items come, go and come again, and the list scrolls through them: no copy is made.
  for (int32_t count : {1000, 0, 1000}) {
    // With 0 items all five holders are parked although maxSpareHolders is 1: the prepared count
    // outweighs the smaller limit. With 1000, four show and one stays parked.
    list->ResetItems(count);
    Step();
    EXPECT_EQ(LiveHolders(list->content()), 5) << count;
  }
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"Item 0", "Item 1", "Item 2", "Item 3"}));
  for (float pos = 0; pos <= list->maxScrollPosition(); pos += 37.5f) {
    list->SetNormalizedOffset(pos / list->maxScrollPosition());
    auto* first = static_cast<RowHolder*>(list->GetItemViewsHolder(0));
    ASSERT_EQ(first->label->text(), "Item " + std::to_string(first->itemIndex)) << "at " << pos;
  }
  EXPECT_EQ(list->createdHoldersCount(), 5);
}

TEST_F(RecyclingViewTest, DraggingAndInertiaRebindHoldersAsTheyScroll) {
  auto* list = Build<ListAdapter>(300, 400, Vector2{300, 100});
  list->ResetItems(1000);
  Step();
  Input::InjectTouchBegin(0, {150, 100});
  Step();
  // Ten moves of 30 units carry the touch from y 100 to 400, a drag of 300 in all.
  for (int i = 1; i <= 10; ++i) {
    Input::InjectTouchMove(0, {150, 100.0f + 30.0f * static_cast<float>(i)});
    Step();
    EXPECT_TRUE(list->isDragging());
  }
  Input::InjectTouchEnd(0, {150, 400});
  Step();
  EXPECT_FALSE(list->isDragging());
  EXPECT_GT(list->velocity().y, 0.0f);
  StepSeconds(3.0);
  const float pos = list->scrollPosition();
  EXPECT_GT(pos, 290.0f);  // the drag itself, then inertia
  const int32_t first = static_cast<int32_t>(pos / 100.0f);
  EXPECT_EQ(list->visibleItemIndices().front(), first);
  EXPECT_EQ(static_cast<RowHolder*>(list->GetItemViewsHolder(0))->label->text(), "Item " + std::to_string(first));
  EXPECT_LE(LiveHolders(list->content()), 6);
}

TEST_F(RecyclingViewTest, JumpsAndGlidesPlaceTheChosenPointOfTheItem) {
  auto* list = Build<ListAdapter>(300, 400, Vector2{300, 100});
  list->ResetItems(100);
  Step();
  // Item 10's middle at the middle of the viewport.
  list->ScrollTo(10, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 10 * 100 + 50 - 200);
  list->SetNormalizedOffset(1.0f);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 100 * 100 - 400);
  // Item 99 starts at 9900, but 100 rows in a viewport of 400 cannot scroll past 9600.
  list->ScrollTo(99, 0.0f, 0.0f);  // clamped to the end
  EXPECT_FLOAT_EQ(list->scrollPosition(), 100 * 100 - 400);

  list->ScrollTo(0);
  std::vector<float> progress;
  bool done = false;
  ASSERT_TRUE(list->SmoothScrollTo(20, 0.5f, 0.0f, 0.0f, [&](float t) { progress.push_back(t); return true; },
                                   [&] { done = true; }));
  // overrideCurrent is left false, so this call is refused and the glide to item 20 keeps its
  // target and callbacks; the checks below still expect 2000.
  EXPECT_FALSE(list->SmoothScrollTo(5, 0.5f));  // one glide at a time
  StepFrames(10);
  EXPECT_GT(list->scrollPosition(), 0.0f);
  EXPECT_LT(list->scrollPosition(), 2000.0f);
  EXPECT_FALSE(done);
  StepSeconds(0.5);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 2000.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  ASSERT_TRUE(list->SmoothScrollTo(0, 1.0f));
  StepFrames(5);
  list->CancelAnimations();
  // Read after the cancel, so what is checked is that later frames add no movement, not where the
  // glide stopped.
  const float stopped = list->scrollPosition();
  StepFrames(5);
  EXPECT_FLOAT_EQ(list->scrollPosition(), stopped);
  EXPECT_FALSE(list->isAnimating());
}

TEST_F(RecyclingViewTest, InsertResetAndRefresh) {
  auto* list = Build<ListAdapter>(300, 400, Vector2{300, 100});
  list->ResetItems(50);
  Step();
  list->ScrollTo(10);
  ASSERT_EQ(list->visibleItemIndices().front(), 10);

  // Inserting above keeps the view where it is: it now shows items 10.. of the new order.
  list->InsertItems(0, 3);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 1000.0f);
  EXPECT_EQ(list->GetItemsCount(), 53);
  // The position is still 1000, so the top row is again index 10, an item that had index 7 before
  // three were put in front.
  EXPECT_EQ(list->visibleItemIndices().front(), 10);
  EXPECT_FLOAT_EQ(list->content()->rect().height, 5300.0f);

  const int32_t before = list->updates;
  list->SetVelocity(Vector2{0, 250});
  list->Refresh();
  EXPECT_EQ(list->updates - before, list->VisibleItemsCount());
  EXPECT_FLOAT_EQ(list->velocity().y, 250.0f);

  list->ResetItems(2);
  EXPECT_EQ(list->visibleItemIndices(), (std::vector<int32_t>{0, 1}));
  // Two rows make 200 units, less than the viewport's 400, so 0 is the only position left.
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);
  EXPECT_LE(LiveHolders(list->content()), 2 + 1);
}

// Items 50, 75 and 100 tall in turn.
class SizedAdapter : public NumberAdapter<RecyclingListView> {
 public:
  // The size follows the index: 4 % 3 = 1 gives 75. An item pushed to another index by an insert
  // can therefore change size, so expected places are computed afresh each time.
  float GetItemSize(int32_t itemIndex) const override { return 50.0f + 25.0f * static_cast<float>(itemIndex % 3); }
};

TEST_F(RecyclingViewTest, InsertedItemsMoveTheLinesAfterThemAndASpacingChangeMovesEveryLine) {
  // The viewport is 2000 tall while the longest list here, 11 items with gaps of 10, takes 900, so
  // every item has a holder to measure.
  auto* list = Build<SizedAdapter>(300, 2000, Vector2{300, 100});
  // Every item's top below the first one's, from the sizes and the spacing.
  auto expectPlaces = [&](const std::string& when) {
    ASSERT_EQ(list->VisibleItemsCount(), list->GetItemsCount()) << when;
    const float top0 = list->GetItemViewsHolder(0)->root()->worldRect().yMax();
    float start = 0.0f;
    for (int32_t i = 0; i < list->GetItemsCount(); ++i) {
      const Rect r = list->GetItemViewsHolder(i)->root()->worldRect();
      EXPECT_FLOAT_EQ(top0 - r.yMax(), start) << when << ", item " << i;
      EXPECT_FLOAT_EQ(r.height, list->GetItemSize(i)) << when << ", item " << i;
      start += list->GetItemSize(i) + list->spacing;
    }
    // The loop adds a gap after the last item too; the content has none there.
    EXPECT_FLOAT_EQ(list->content()->rect().height, start - list->spacing) << when;
  };
  list->ResetItems(6);
  Step();
  expectPlaces("reset");
  // Each index refers to the list as the earlier cases left it: 6 items grow to 8, 9, 10 and 11,
  // so 8 and 9 are the ends at their turn. The third case inserts at the end after a spacing
  // change, where laying out only the new line would leave earlier ones at their old places.
  const struct {
    const char* when;
    float spacing;
    int32_t index, count;
  } inserts[] = {{"two in the middle", 0.0f, 2, 2}, {"one at the end", 0.0f, 8, 1},
                 {"one at the end after a spacing change", 10.0f, 9, 1}, {"one at the start", 10.0f, 0, 1}};
  for (const auto& c : inserts) {
    list->spacing = c.spacing;
    list->InsertItems(c.index, c.count);
    expectPlaces(c.when);
  }
}

TEST_F(RecyclingViewTest, GridRecyclesWholeRows) {
  auto* grid = Build<GridAdapter>(330, 400, Vector2{100, 100});
  grid->spacing = Vector2{10, 10};
  // Rows start at 0, 110, 220 and 330, all before the viewport's end at 400, and the next would
  // start at 440; four rows of three make the twelve items expected.
  grid->ResetItems(100);
  Step();
  // Three cells per row (3 x 100 + 2 x 10 = 320 <= 330); rows 110 apart.
  EXPECT_EQ(grid->visibleItemIndices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // Item 4 is row 1, column 1: x is one step of 110, and the lower edge is 400 - 110 - 100 = 190.
  EXPECT_EQ(grid->GetItemViewsHolder(4)->root()->worldRect(), (Rect{110, 400 - 110 - 100, 100, 100}));
  grid->ScrollTo(30);  // row 10
  EXPECT_FLOAT_EQ(grid->scrollPosition(), 1100.0f);
  EXPECT_EQ(grid->visibleItemIndices().front(), 30);
  EXPECT_LE(LiveHolders(grid->content()), 15 + 1);
}

}  // namespace

namespace {

// Even items and odd items are two kinds of row; a holder shows one kind only.
class TwoKindsAdapter : public NumberAdapter<RecyclingListView> {
 public:
  std::vector<int32_t> kindOfHolder;  // by creation order
  bool IsRecyclable(const ViewsHolder& holder, int32_t itemIndex) const override {
    return holder.root()->gameObject()->name() == KindName(itemIndex);
  }
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
    auto h = NumberAdapter<RecyclingListView>::CreateViewsHolder(itemIndex);
    // Set once per holder. Rebinding changes itemIndex but not this name, which IsRecyclable
    // compares with the new item's kind.
    h->root()->gameObject()->SetName(KindName(itemIndex));
    return h;
  }
  static std::string KindName(int32_t itemIndex) { return itemIndex % 2 == 0 ? "even" : "odd"; }
};

TEST_F(RecyclingViewTest, AParkedHolderOnlyShowsItemsOfItsKind) {
  auto* list = Build<TwoKindsAdapter>(300, 400, Vector2{300, 100});
  // Neighbouring rows alternate in kind, so a single spare could be of the wrong kind for the row
  // scrolling in; four leave room for both.
  list->maxSpareHolders = 4;
  list->ResetItems(200);
  for (float pos = 0; pos <= list->maxScrollPosition(); pos += 130.0f) {
    list->SetNormalizedOffset(pos / list->maxScrollPosition());
    for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
      ViewsHolder* h = list->GetItemViewsHolder(i);
      ASSERT_EQ(h->root()->gameObject()->name(), TwoKindsAdapter::KindName(h->itemIndex)) << "at " << pos;
    }
  }
  // Holders of both kinds are reused rather than made anew for each row.
  EXPECT_LE(list->createdHoldersCount(), 12);
}

}  // namespace
