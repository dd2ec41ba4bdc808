// The pooling scroller on the test scene's prize list: entries of 100
// overlapping by 20 in a 500-high view.
#include "ui/widgets/PoolingScroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace {

// Test entry that shows its prize text in a label, so that a test can check both the index an
// entry holds and what it draws.
class PrizeTestEntry : public PoolingSliderEntry {
 public:
  engine::Ref<engine::ui::Text> label;
  void SetValues(const std::any& obj, int32_t index) override {
    // ActiveIndices and the child order checks read this, so it is stored even when the entry has
    // no label.
    Index = index;
    // The cast throws unless the element holds exactly a std::string, which is what Prizes puts
    // in.
    if (label) label->SetText(std::any_cast<std::string>(obj));
  }
  void Fields(engine::FieldVisitor& v) override {
    PoolingSliderEntry::Fields(v);
    v.Field("label", label);
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(PrizeTestEntry, PoolingSliderEntry);

namespace {

using engine::Vector2;

// Elements "Prize 0" up to "Prize n-1", so the number in the text equals the index in the list.
std::vector<std::any> Prizes(int32_t n) {
  std::vector<std::any> out;
  for (int32_t i = 0; i < n; ++i) out.emplace_back(std::string("Prize ") + std::to_string(i));
  return out;
}

class PoolingScrollerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 700);
    // A failed load ends SetUp here and gtest then skips the test body, so no test runs with the
    // pointers below still null.
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/pooling_scroller"));
    scroller_ = engine::GameObject::Find("Canvas/Prizes")->GetComponent<PoolingScroller>();
    content_ = engine::ui::RectTransform::Of(engine::GameObject::Find("Canvas/Prizes/Content"));
    scroller_->ElementIsInListeners.Subscribe([this](PoolingSliderEntry*) { ++ins_; });
    scroller_->ElementIsOutListeners.Subscribe([this](PoolingSliderEntry*) { ++outs_; });
    driver_ = std::make_unique<PageDriver>(harness());
    Step();
  }
  // Leaves the list filled, at the top and past its first handling, with the counters at zero, so
  // a test counts only the entries its own scrolls move.
  void Fill(int32_t n) {
    scroller_->Populate(Prizes(n), n);
    Step();
    ScrollTo(1.0f);  // the first handling only puts the content back at the top
    ScrollTo(0.0f);
    ins_ = outs_ = 0;
  }
  void ScrollTo(float y) {
    content_->SetAnchoredPosition(Vector2{0.0f, y});
    Step();
  }
  // Sorted, so the comparisons do not depend on the order in which the scroller holds its entries.
  std::vector<int32_t> ActiveIndices() const {
    std::vector<int32_t> out;
    for (const auto& e : scroller_->ActiveElements()) out.push_back(e->Index);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Both ends are included: Range(7, 9) gives 7, 8, 9.
  static std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i) out.push_back(i);
    return out;
  }

  PoolingScroller* scroller_ = nullptr;
  engine::ui::RectTransform* content_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
  // Raised by the two listeners from SetUp, and set back to zero by Fill or by the test itself.
  int32_t ins_ = 0, outs_ = 0;
};

TEST_F(PoolingScrollerTest, FillingTwentyCreatesEightEntriesLowerOnesDrawnAbove) {
  scroller_->Populate(Prizes(20), 20);
  EXPECT_EQ(scroller_->ActiveElements().size(), 8u);
  EXPECT_TRUE(scroller_->WaitingElements().empty());
  EXPECT_EQ(content_->transform()->childCount(), 8);
  // Nineteen steps of 80 and one whole entry of 100.
  EXPECT_FLOAT_EQ(content_->rect().height, 1620.0f);
  // Later siblings draw over earlier ones, so the highest index has to be the first child and
  // entry 0 the last.
  EXPECT_EQ(content_->transform()->GetChild(0)->gameObject()->GetComponent<PoolingSliderEntry>()->Index, 7);
  EXPECT_EQ(PageDriver::TextOf(content_->transform()->GetChild(7)->gameObject()), "Prize 0");
}

TEST_F(PoolingScrollerTest, EntriesStackByTheirHeightLessTheOverlap) {
  scroller_->Populate(Prizes(3), 3);
  struct Case {
    float overlap;
    float third;
    float tenTall;
  };
  // With an overlap of 20 the step is 80: entry 3 starts at -240, and ten entries take 9 * 80 +
  // 100 = 820.
  for (const Case& c : {Case{0.0f, -300.0f, 1000.0f}, Case{20.0f, -240.0f, 820.0f}}) {
    scroller_->overlapAmount = Vector2{80.0f, c.overlap};  // only the vertical part counts
    EXPECT_FLOAT_EQ(scroller_->EntryY(3), c.third) << c.overlap;
    EXPECT_FLOAT_EQ(scroller_->ListHeight(10), c.tenTall) << c.overlap;
  }
}

TEST_F(PoolingScrollerTest, TheFirstHandlingAfterFillingOnlyGoesBackToTheTop) {
  scroller_->Populate(Prizes(20), 20);
  // The 600 is thrown away: the content returns to 0 and no entry leaves.
  ScrollTo(600.0f);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
  EXPECT_EQ(outs_, 0);
  EXPECT_EQ(ActiveIndices(), Range(0, 7));
}

TEST_F(PoolingScrollerTest, ScrollingKeepsFourEntriesAboveTheViewDownToItsBottom) {
  Fill(20);
  ScrollTo(900.0f);
  // 900 / 80 = 11 first visible; kept 7 .. 17 (entry 17 starts at 1380, before 1400).
  EXPECT_EQ(ActiveIndices(), Range(7, 17));
  EXPECT_EQ(scroller_->ActiveElements().size() + scroller_->WaitingElements().size(), 11u);  // 3 more made
  ins_ = outs_ = 0;
  // 910 / 80 still rounds down to 11, so the kept span does not change.
  ScrollTo(910.0f);  // a small scroll moves nothing in or out
  EXPECT_EQ(ins_, 0);
  EXPECT_EQ(outs_, 0);
  // 1000 / 80 rounds down to 12, so the first kept entry is 8: entry 7 goes out and 18 comes in.
  ScrollTo(1000.0f);
  EXPECT_EQ(ActiveIndices(), Range(8, 18));
  EXPECT_EQ(ins_, 1);
  EXPECT_EQ(outs_, 1);
  // The entry that came in takes the lowest place in the drawing order, as at filling.
  EXPECT_EQ(content_->transform()->GetChild(0)->gameObject()->GetComponent<PoolingSliderEntry>()->Index, 18);
}

TEST_F(PoolingScrollerTest, ADragScrollsTheEntriesThrough) {
  Fill(20);
  const Vector2 centre = PageDriver::CentreOf(scroller_->gameObject());
  driver_->Drag(centre, centre + Vector2{0.0f, 400.0f}, 20);
  StepFrames(300);
  const float y = content_->anchoredPosition().y;
  // The content must end up farther than the 400 of the drag itself.
  ASSERT_GT(y, 400.0f);
  const int32_t first = static_cast<int32_t>(y / 80.0f);
  // For example, a rest at 640 gives 8 as the first visible entry and 4 as the first kept.
  EXPECT_EQ(ActiveIndices().front(), std::max(first - 4, 0));
  ASSERT_TRUE(driver_->SetPage("Prizes"));
  EXPECT_NE(driver_->Find("Label"), nullptr);
}

TEST_F(PoolingScrollerTest, TheLastSixStayWhileAboveTheView) {
  engine::ui::RectTransform::Of(scroller_->gameObject())->SetSizeDelta(Vector2{400.0f, 100.0f});
  Fill(20);
  // 1200 / 80 = 15 is the first visible entry, and four above it makes 11 the first kept.
  ScrollTo(1200.0f);
  EXPECT_EQ(ActiveIndices(), Range(11, 15));
  ScrollTo(1520.0f);  // the end: entry 19 alone in view, 15 the first kept
  // 14 is one of the last six: above the kept span it stays; 11 .. 13 go.
  EXPECT_EQ(ActiveIndices(), Range(14, 19));
}

TEST_F(PoolingScrollerTest, EntriesThatOverlapWhollyAreFilledButNeverScrolled) {
  scroller_->overlapAmount = Vector2{0.0f, 120.0f};  // more than an entry: no step between them
  Fill(20);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "cannot scroll"), 1u);
  EXPECT_FLOAT_EQ(content_->rect().height, 0.0f);
  content_->SetAnchoredPosition(Vector2{0.0f, 300.0f});
  // Calls the scroll handler directly, to show that a moved content still leaves the first eight
  // entries in place.
  scroller_->Signal_OnValueChanged(Vector2::zero());
  EXPECT_EQ(ActiveIndices(), Range(0, 7));
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "cannot scroll"), 1u);  // once, not at every scroll
}

TEST_F(PoolingScrollerTest, WithoutUpdatesOnlyTheFirstEntriesEverShow) {
  scroller_->canBeUpdated = false;
  scroller_->Populate(Prizes(20), 20);
  // Far enough to replace entries if updates were on: entry 10 would be the first visible.
  ScrollTo(800.0f);
  EXPECT_EQ(ActiveIndices(), Range(0, 7));
  scroller_->Clear();
  EXPECT_TRUE(scroller_->ActiveElements().empty());
  // The active list is empty at once; the child objects are counted only after a step.
  Step();
  EXPECT_EQ(content_->transform()->childCount(), 0);
}

}  // namespace
