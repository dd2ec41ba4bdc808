/*
 * Runs a data store against a live list view and checks that the list, the view's item count and
 * the scrolling velocity stay in step. The fixture builds the scroller and the view and lets a
 * frame pass before a store touches them. Rows copies the template for a new holder but binds
 * nothing to it, so the tests look at counts and speed, not at item contents.
 */
#include "engine/ui/RecyclingDataStore.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class Rows : public RecyclingListView {
 public:
  // The template is dereferenced here, so the fixture sets it before items arrive.
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
    auto h = std::make_unique<ViewsHolder>();
    h->Init(*itemTemplate->gameObject(), content(), itemIndex);
    return h;
  }
  void UpdateViewsHolder(ViewsHolder&) override {}
};

class RecyclingDataStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
    RectTransform* view = MakeBox("List", canvas_.go, 0, 0, 200, 300);
    RectTransform* content = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    RectTransform* item = MakeRect("Item", canvas_.go, RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    item->gameObject()->SetActive(false);
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    scroll_->SetContent(content);
    scroll_->horizontal = false;
    rows_ = view->gameObject()->AddComponent<Rows>();
    rows_->itemTemplate = item;
    Step();
  }
  TestCanvas canvas_;
  ScrollRect* scroll_ = nullptr;
  Rows* rows_ = nullptr;
};

TEST_F(RecyclingDataStoreTest, TellsTheViewOfEveryChangeAndKeepsTheSpeedWhenAsked) {
  RecyclingDataStore<std::string> kept(rows_, true);
  kept.ResetItems({"a", "b"});
  EXPECT_EQ(rows_->GetItemsCount(), 2);
  scroll_->SetVelocity(Vector2{0.0f, 300.0f});
  kept.InsertItems(1, {"x", "y"});
  EXPECT_EQ(kept.List(), (std::vector<std::string>{"a", "x", "y", "b"}));
  EXPECT_EQ(rows_->GetItemsCount(), 4);
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 300.0f);

  RecyclingDataStore<std::string> dropped(rows_, false);
  // This store's own list is empty, so its end is index 0, and the view shared with the first
  // store inserts there. The flag given to this store then clears the speed of 300.
  dropped.InsertItemsAtEnd({"z"});
  EXPECT_FLOAT_EQ(scroll_->velocity().y, 0.0f);
}

// With one item the valid places are 0 and 1. Both calls return before the list or the view is
// touched.
TEST_F(RecyclingDataStoreTest, RefusesAPlaceOutsideTheList) {
  RecyclingDataStore<std::string> store(rows_, true);
  store.ResetItems({"a"});
  store.InsertItems(2, {"x"});
  store.InsertItems(-1, {"x"});
  EXPECT_EQ(store.Count(), 1);
  EXPECT_EQ(rows_->GetItemsCount(), 1);
  EXPECT_EQ(log().Count(LogLevel::Error, "no place"), 2u);
}

}  // namespace
