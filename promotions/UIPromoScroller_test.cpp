// The shop's promotion scroller tells its table which index changes the
// player made; a programmatic move that does not move never hides one.

#include "promotions/UIPromoScroller.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "promotions/ICyclicTable.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/ScrollerController.h"
#include "ui/widgets/UIListScroller.h"

namespace promo_scroller_test {

class RecordingTable : public engine::MonoBehaviour, public ICyclicTable {
 public:
  void SetIsUserDragging(std::function<bool()> query) override { dragging = std::move(query); }
  engine::GameObject* GetActiveOffersContainer() override { return nullptr; }
  void SetRefreshObjectsToShowAction(std::function<void()> action) override { refresh = std::move(action); }
  int32_t GetCurrentOfferIndex() const override { return current; }
  std::vector<engine::GameObject*> GetOrderedObjectsToShow() const override { return {}; }
  void ShowNextOffer() override {}
  void ShowPreviousOffer() override {}
  void SetCurrentOfferIndex(int32_t index, bool fromUserAction) override {
    current = index;
    moves.emplace_back(index, fromUserAction);
  }
  std::function<bool()> dragging;
  std::function<void()> refresh;
  int32_t current = 0;
  std::vector<std::pair<int32_t, bool>> moves;
};

class UIPromoScrollerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto* list = CreateWith<UIListScroller>("List");
    list->scrollerController = CreateWith<ScrollerController>("Strip");
    promo = CreateWith<UIPromoScroller>("Carousel");
    promo->scroller = list;
    table = CreateWith<RecordingTable>("Table");
    promo->Initialize(table, table);
  }
  UIPromoScroller* promo = nullptr;
  RecordingTable* table = nullptr;
};

TEST_F(UIPromoScrollerTest, AProgrammaticMoveThatDoesNotMoveLeavesThePlayersNextSwipeHis) {
  using Move = std::pair<int32_t, bool>;
  // The scroller already shows item 0.
  promo->ShowPromoAtIndex(0);
  promo->OnScrolledToIndex(1);
  EXPECT_EQ(table->moves, (std::vector<Move>{{1, true}}));

  // A move the table asked for lands on the table's own index: the next one is the player's again.
  table->current = 2;
  promo->ShowPromoAtIndex(2);
  ASSERT_TRUE(promo->ProgrammaticallyShownPromo());
  promo->OnScrolledToIndex(2);
  promo->OnScrolledToIndex(0);
  EXPECT_EQ(table->moves, (std::vector<Move>{{1, true}, {0, true}}));

  // One the table asked for that moves is reported as the program's.
  table->current = 0;
  promo->ShowPromoAtIndex(2);
  promo->OnScrolledToIndex(2);
  EXPECT_EQ(table->moves.back(), (Move{2, false}));
}

TEST_F(UIPromoScrollerTest, TheTableAsksTheScrollersDragEachTime) {
  ASSERT_TRUE(table->dragging);
  EXPECT_FALSE(table->dragging());
  ASSERT_TRUE(table->refresh);
  table->refresh();  // a table without a container leaves the scroller cleared
  engine::DestroyImmediate(promo->gameObject());
  EXPECT_FALSE(table->dragging()) << "a scroller that is gone drags nothing";
}

}  // namespace promo_scroller_test
