/*
 * Checks how a pool of five rows turns as the centred entry moves, how a two-cell row is filled,
 * and how a new row is made. The fixture keeps the pool that gets reordered beside a fixed list of
 * the same rows, so a test can tell which row went where. Its Turn helper runs the real function
 * and returns both the rows shown and the order they end in.
 */
#include "ui/widgets/ScrollerRowPool.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "testing/EngineFixture.h"

namespace {

class ScrollerRowPoolTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FreshPool();
  }
  // rows_ records the starting order and is not reordered by a turn, so an index into it names the
  // same row after pool_ has changed.
  void FreshPool() {
    pool_.clear();
    rows_.clear();
    for (int i = 0; i < 5; ++i) pool_.emplace_back(CreateObject(("Row" + std::to_string(i)).c_str()));
    for (const auto& row : pool_) rows_.push_back(row.get());
  }
  // Which rows (by their first place) were shown at which entries, and the pool's order after.
  std::pair<std::vector<std::pair<int, int32_t>>, std::vector<int>> Turn(int32_t previous, int32_t now) {
    std::vector<std::pair<int, int32_t>> shown;
    // Three rows on screen and one spare on each side make the five on the scroller, so a centred
    // entry c is covered by rows for c - 1 to c + 3.
    ScrollerRowPool::Turn(pool_, previous, now, /*onScreen=*/3, /*plus=*/1, /*onScroller=*/5,
                          [&](engine::GameObject* row, int32_t entry) { shown.emplace_back(IndexOf(row), entry); });
    std::vector<int> order;
    for (const auto& row : pool_) order.push_back(IndexOf(row.get()));
    return {shown, order};
  }
  // Gives a row's starting place, or -1 for an object that was not in the fresh pool.
  int IndexOf(engine::GameObject* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i] == row) return static_cast<int>(i);
    return -1;
  }
  std::vector<engine::Ref<engine::GameObject>> pool_;
  std::vector<engine::GameObject*> rows_;
};

TEST_F(ScrollerRowPoolTest, RowsThatLeaveOneEndGoRoundToTheOtherAtTheirNewEntries) {
  struct Case {
    int32_t previous, now;
    std::vector<std::pair<int, int32_t>> shown;
    std::vector<int> order;
  };
  // Going 0 to 2, the first moved row takes entry 0 + 3 + 1 = 4 and the next 5. Going 2 to 1, the
  // last row takes 2 - 1 - 1 = 0. An unchanged entry shows nothing and leaves the order alone.
  const Case cases[] = {
      // The first fill shows every row, one before the centred entry.
      {-1, 0, {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}}, {0, 1, 2, 3, 4}},
      // Two forward: the first two rows stand after the last shown entry (3).
      {0, 2, {{0, 4}, {1, 5}}, {2, 3, 4, 0, 1}},
      // One back: the last row stands before the others, one before the new centre.
      {2, 1, {{4, 0}}, {4, 0, 1, 2, 3}},
      {2, 2, {}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Each case needs the starting order again, since the turn before it has rearranged the pool.
    FreshPool();
    const auto [shown, order] = Turn(c.previous, c.now);
    EXPECT_EQ(shown, c.shown) << c.previous << " -> " << c.now;
    EXPECT_EQ(order, c.order) << c.previous << " -> " << c.now;
  }
}

// A previous entry of -1 asks for a first fill, yet an empty pool returns before any row is looked
// up.
TEST_F(ScrollerRowPoolTest, AnEmptyPoolShowsNothing) {
  pool_.clear();
  EXPECT_TRUE(Turn(-1, 0).first.empty());
}

TEST_F(ScrollerRowPoolTest, APairRowShowsItsTwoEntriesAndHidesACellPastTheLast) {
  // Cells are the pool's objects; GameObject::gameObject() is what a component would answer.
  struct Cell {
    engine::GameObject* go;
    engine::GameObject* gameObject() const { return go; }
  };
  Cell first{rows_[0]}, second{rows_[1]};
  struct Case {
    int32_t row;
    size_t entries;
    bool firstShown, secondShown;
    std::vector<size_t> setUp;
  };
  // Row 1 of three entries stands for entries 2 and 3, and 3 is past the end. Row 2 stands for 4
  // and 5, so both cells are hidden and setup is not called.
  const Case cases[] = {
      {0, 4, true, true, {0, 1}},
      {1, 3, true, false, {2}},  // an odd count leaves the last row half empty
      {2, 3, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Both cells start active, so a hidden cell must have been hidden by this call and not by the
    // case before.
    rows_[0]->SetActive(true);
    rows_[1]->SetActive(true);
    std::vector<size_t> setUp;
    ScrollerRowPool::FillPair(&first, &second, c.row, c.entries, [&](Cell*, size_t entry) { setUp.push_back(entry); });
    EXPECT_EQ(rows_[0]->activeSelf(), c.firstShown);
    EXPECT_EQ(rows_[1]->activeSelf(), c.secondShown);
    EXPECT_EQ(setUp, c.setUp);
  }
  // A missing cell is passed over.
  std::vector<size_t> setUp;
  // The cell type is spelled out because it cannot be deduced from nullptr.
  ScrollerRowPool::FillPair<Cell>(nullptr, &second, 0, 2, [&](Cell*, size_t entry) { setUp.push_back(entry); });
  EXPECT_EQ(setUp, std::vector<size_t>{1});
}

// The remembered entry is passed by reference and moves only when a turn is made. It is still -1
// after the filling call, so the next call counts as a first fill and shows all five rows; going
// from 2 to 3 then shows one.
TEST_F(ScrollerRowPoolTest, FollowingTurnsOnlyOnceTheListHasFilledAndKeepsThePreviousEntry) {
  int32_t previous = -1;
  int shows = 0;
  const auto show = [&](engine::GameObject*, int32_t) { ++shows; };
  ScrollerRowPool::Follow(/*filling=*/true, pool_, previous, 2, 3, 1, 5, show);
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(previous, -1) << "a move seen while filling is not remembered";
  ScrollerRowPool::Follow(false, pool_, previous, 2, 3, 1, 5, show);
  EXPECT_EQ(shows, 5);
  EXPECT_EQ(previous, 2);
  ScrollerRowPool::Follow(false, pool_, previous, 3, 3, 1, 5, show);
  EXPECT_EQ(shows, 6) << "one step turns one row";
  EXPECT_EQ(previous, 3);
}

TEST_F(ScrollerRowPoolTest, ANewRowIsNamedAndSizedOnlyWhenAHeightIsGivenAndAMissingTemplateIsLogged) {
  engine::GameObject* content = CreateObject("Content");
  engine::GameObject* sized = ScrollerRowPool::NewRow("ui/friends/FriendItem", content, 3, 42.0f, "rows test");
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->name(), "item3");
  EXPECT_EQ(sized->transform()->parent(), content->transform());
  const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(sized);
  ASSERT_NE(rect, nullptr);
  EXPECT_FLOAT_EQ(rect->rect().height, 42.0f);
  engine::GameObject* asDesigned = ScrollerRowPool::NewRow("ui/friends/FriendItem", content, 4, std::nullopt, "rows test");
  ASSERT_NE(asDesigned, nullptr);
  EXPECT_NE(engine::ui::RectTransform::Of(asDesigned)->rect().height, 42.0f) << "no height keeps the template's own";
  EXPECT_EQ(ScrollerRowPool::NewRow("ui/friends/NoSuchRow", content, 5, 42.0f, "rows test"), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "rows test: no row template \"ui/friends/NoSuchRow\""));
}

}  // namespace
