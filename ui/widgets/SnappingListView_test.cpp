#include "ui/widgets/SnappingListView.h"

#include <gtest/gtest.h>

namespace {

// A snap to an item glides to the row in the middle of the screenful that
// starts there: v/2 further on for an odd number of rows in view, one less
// for an even number; never before the first row nor past the last.
TEST(SnappingListViewTest, TheSnapTargetIsTheMiddleOfTheScreenfulStartingAtTheItem) {
  struct Case {
    int32_t item, visible, count, target;
  };
  for (const Case& c : {Case{3, 5, 20, 5}, Case{3, 4, 20, 4}, Case{3, 1, 20, 3}, Case{3, 2, 20, 3}, Case{0, 0, 20, 0},
                        Case{18, 5, 20, 19}, Case{2, 5, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.item << " with " << c.visible << " in view of " << c.count);
    EXPECT_EQ(SnappingListView::SnapTarget(c.item, c.visible, c.count), c.target);
  }
}

}  // namespace
