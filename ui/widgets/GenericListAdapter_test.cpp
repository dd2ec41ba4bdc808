// The generic list adapter and the list snap, on the test scene's chat list.
#include "ui/widgets/GenericListAdapter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/ListViewSnap.h"

namespace {

// The text is both what a row shows and what Texts reads back from the store.
struct TextRecord : IListItemData {
  explicit TextRecord(std::string t) : text(std::move(t)) {}
  std::string text;
};

// A row kind that shows its record's text.
class TestTextRow : public UIBaseItem {
 public:
  engine::Ref<engine::ui::Text> label;
  void Setup(const std::shared_ptr<IListItemData>& data, int32_t idx) override {
    UIBaseItem::Setup(data, idx);
    if (auto* record = dynamic_cast<TextRecord*>(data.get()); record && label) label->SetText(record->text);
  }
  void Fields(engine::FieldVisitor& v) override {
    UIBaseItem::Fields(v);
    v.Field("label", label);
  }
};

// A list that offers itself to the snap, as the feature pages' lists do.
class SnapTestList : public GenericListAdapter<>, public IListSnap {
 public:
  // Item indexes in the order the snap asked for them, so a test can check both how often it fired
  // and where it aimed.
  std::vector<int32_t> snappedTo;
  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) override {
    snappedTo.push_back(itemIndex);
    SmoothScrollTo(itemIndex, duration, offsetFromStart, 0.0f);
  }
  void ICancelAnimations() override { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t i) override { return GetItemViewsHolder(i); }
  engine::Vector2 IGetCurrentVelocity() override { return velocity(); }
  int32_t IGetItemsCount() override { return GetItemsCount(); }
  bool IGetIsDragging() override { return isDragging(); }
};

}  // namespace

ENGINE_REGISTER_TYPE(TestTextRow, UIBaseItem);
ENGINE_REGISTER_TYPE(SnapTestList, engine::ui::RecyclingListView);

namespace {

using engine::Vector2;
using Item = std::shared_ptr<IListItemData>;

std::vector<Item> Records(const std::vector<std::string>& texts) {
  std::vector<Item> out;
  for (const auto& t : texts) out.push_back(std::make_shared<TextRecord>(t));
  return out;
}

std::vector<Item> Numbered(int32_t n, const std::string& prefix = "Message ") {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < n; ++i) texts.push_back(prefix + std::to_string(i));
  return Records(texts);
}

// The chat list: 400 high, rows of 100.
class ListTest : public EngineFixture {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use list_ without checking
  // it again.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Screen::SetSize(800, 600);
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/recycled_list"));
    list_ = engine::GameObject::Find("Canvas/Chat")->GetComponent<SnapTestList>();
    ASSERT_NE(list_, nullptr);
    driver_ = std::make_unique<PageDriver>(harness());
  }
  // Reads through Data, which is null until Initialize, so call it only after that. The cast is
  // unchecked and relies on the tests storing nothing but TextRecords.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& item : list_->Data->List()) out.push_back(static_cast<TextRecord*>(item.get())->text);
    return out;
  }
  Vector2 ListCentre() const { return PageDriver::CentreOf(list_->gameObject()); }

  SnapTestList* list_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

TEST_F(ListTest, ShowsItsRecordsAtOnceAndRefillsAfterAClear) {
  std::vector<int32_t> setUp;
  // Set before Initialize, since the first rows are bound inside that call.
  list_->OnDataSetup = [&](int32_t i) { setUp.push_back(i); };
  list_->Initialize(Numbered(30));  // before the list's own first frame
  // Rows of 100 in a view of 400 give four bound rows, 0 to 3. Sets are compared because the order
  // and number of binds do not matter.
  EXPECT_EQ(std::set<int32_t>(setUp.begin(), setUp.end()), (std::set<int32_t>{0, 1, 2, 3}));
  Step();
  ASSERT_TRUE(driver_->SetPage("Chat"));
  EXPECT_EQ(driver_->TextOf("item_2"), "Message 2");
  ASSERT_TRUE(driver_->ScrollToItem("Chat", 20));
  EXPECT_EQ(driver_->TextOf("item_20"), "Message 20");
  // UpdateViewsHolder names a row after its index, so no object keeps the old name once row 2 has
  // left the view.
  EXPECT_EQ(driver_->Find("item_2"), nullptr);

  // Clear empties the store but keeps Data, which is what lets SetData pass its Ready check below.
  list_->Clear();
  Step();
  EXPECT_EQ(list_->GetItemsCount(), 0);
  EXPECT_EQ(driver_->Find("item_0"), nullptr);
  list_->SetData(Records({"Hi", "Hello"}));  // no new Initialize needed
  Step();
  EXPECT_EQ(driver_->TextOf("item_1"), "Hello");
}

TEST_F(ListTest, AddItemAtTakesPlacesFromTheStartToTheEndOnly) {
  list_->Initialize(Records({"a", "b", "c"}));
  struct Case {
    int32_t index;
    std::vector<std::string> after;
  };
  // The cases build on one another, so their order counts: 4 is past the end while the list has
  // three records, but would be accepted once index 3 has appended a fourth.
  const Case cases[] = {
      {-1, {"a", "b", "c"}},
      {4, {"a", "b", "c"}},
      {3, {"a", "b", "c", "x"}},
      {0, {"x", "a", "b", "c", "x"}},
  };
  for (const auto& c : cases) {
    list_->AddItemAt(c.index, std::make_shared<TextRecord>("x"));
    EXPECT_EQ(Texts(), c.after) << c.index;
  }
  EXPECT_EQ(list_->GetItemsCount(), 5);
}

TEST_F(ListTest, AddItemsAtEndGivesTheSameOrderOnEmptyAndFilledLists) {
  list_->Initialize({});
  // The first call finds an empty list and takes the InsertItems branch; the second takes
  // InsertItemsAtEnd.
  list_->AddItemsAtEnd(Records({"a", "b"}));
  list_->AddItemsAtEnd(Records({"c"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "c"}));
  Step();
  ASSERT_TRUE(driver_->SetPage("Chat"));
  EXPECT_EQ(driver_->TextOf("item_0"), "a");
  EXPECT_EQ(driver_->TextOf("item_2"), "c");
}

TEST_F(ListTest, CallsBeforeInitializeAreRefused) {
  list_->SetData(Records({"a"}));
  list_->Clear();
  list_->AddItemAt(0, std::make_shared<TextRecord>("a"));
  list_->AddItemsAtEnd(Records({"a"}));
  // One error from each of the four calls, and none of them creates the store.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "before Initialize"), 4u);
  EXPECT_EQ(list_->Data, nullptr);
  Step();
}

TEST_F(ListTest, AHolderPastTheEndIsLeftAlone) {
  list_->Initialize(Numbered(2));
  int32_t setUps = 0;
  // Set only after Initialize, so the binding of the two real rows is not counted.
  list_->OnDataSetup = [&](int32_t) { ++setUps; };
  GenericItemViewsHolder stale;
  // Valid indexes are 0 and 1, so the bounds check must return before OnDataSetup is called.
  stale.itemIndex = 2;
  list_->UpdateViewsHolder(stale);
  EXPECT_EQ(setUps, 0);
}

TEST_F(ListTest, TheFadesFollowTheRowsAndThePosition) {
  auto* top = engine::GameObject::Create("TopFade")->AddComponent<engine::ui::CanvasGroup>();
  auto* bottom = engine::GameObject::Create("BottomFade")->AddComponent<engine::ui::CanvasGroup>();
  list_->topGradient = top;
  list_->botGradient = bottom;
  list_->Initialize(Numbered(4));  // exactly the four rows the view holds
  list_->ResetTopBottomGradient();
  // The view holds ceil(400 / 100 - 0.001) = 4 rows, and four records reach that. Three do not,
  // although all three are visible, because RowsTheViewHolds takes the larger of the two counts.
  EXPECT_TRUE(list_->botGradientVisible);
  EXPECT_FLOAT_EQ(bottom->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(top->alpha(), 0.0f);
  list_->SetData(Numbered(3));
  list_->ResetTopBottomGradient();
  EXPECT_FALSE(list_->botGradientVisible);
  EXPECT_FLOAT_EQ(bottom->alpha(), 0.0f);

  list_->SetData(Numbered(10));
  // Ten rows are 1000 long in a view of 400, so the list can scroll. At the start p is 1 and only
  // the bottom flag is set; at the end p is 0 and only the top one is.
  list_->CheckScrollerPosition();
  EXPECT_FALSE(list_->topGradientVisible);
  EXPECT_TRUE(list_->botGradientVisible);
  list_->ScrollTo(9);
  list_->CheckScrollerPosition();
  EXPECT_TRUE(list_->topGradientVisible);
  EXPECT_FALSE(list_->botGradientVisible);
}

TEST_F(ListTest, AFlingSnapsOnceItSlowsToTheNextRowWhileStillMovingOn) {
  list_->Initialize(Numbered(40));
  Step();
  // Dragging upward moves the list forward, and 300 in six steps leaves it fast at release.
  driver_->Drag(ListCentre(), ListCentre() + Vector2{0.0f, 300.0f}, 6);
  // Still fast: no snap yet.
  EXPECT_TRUE(list_->snappedTo.empty());
  // Stops at the first snap; the limit of 300 frames makes a list that never snaps fail instead of
  // hanging.
  for (int32_t i = 0; i < 300 && list_->snappedTo.empty(); ++i) Step();
  ASSERT_EQ(list_->snappedTo.size(), 1u);
  // Below 100 but above 20 it goes on to the second row in view.
  const int32_t first = static_cast<int32_t>(list_->scrollPosition() / 100.0f);
  // At scroll position 730, for example, first is 7 and the snap must aim at 8.
  EXPECT_EQ(list_->snappedTo[0], first + 1);
  StepSeconds(1.1);
  EXPECT_NEAR(list_->scrollPosition(), 100.0f * static_cast<float>(list_->snappedTo[0]), 0.01f);
  StepFrames(60);
  EXPECT_EQ(list_->snappedTo.size(), 1u);  // once per drag
}

TEST_F(ListTest, ASlowReleaseSnapsToTheFirstRowInView) {
  list_->Initialize(Numbered(40));
  Step();
  const Vector2 from = ListCentre();
  engine::Input::InjectTouchBegin(0, from);
  Step();
  for (int32_t i = 1; i <= 10; ++i) {
    engine::Input::InjectTouchMove(0, from + Vector2{0.0f, 26.0f * static_cast<float>(i)});
    Step();
  }
  StepFrames(60);  // held still
  EXPECT_TRUE(list_->snappedTo.empty());  // never while dragging
  engine::Input::InjectTouchEnd(0, from + Vector2{0.0f, 260.0f});
  Step();
  Step();
  ASSERT_EQ(list_->snappedTo.size(), 1u);
  EXPECT_EQ(list_->snappedTo[0], 2);  // 250 scrolled: row 2 is the first in view
}

TEST_F(ListTest, NoSnapBeforeADragNorWhileTheListIsPulledPastItsStart) {
  list_->Initialize(Numbered(40));
  StepFrames(10);
  EXPECT_TRUE(list_->snappedTo.empty());  // slow, but no drag has ended
  driver_->Drag(ListCentre(), ListCentre() + Vector2{0.0f, -150.0f}, 30);
  int32_t pulledFrames = 0;
  // Watches only the frames spent more than 0.5 before the start; a snap after the list has come
  // back is not checked.
  for (int32_t i = 0; i < 120 && list_->scrollPosition() < -0.5f; ++i, ++pulledFrames) {
    EXPECT_TRUE(list_->snappedTo.empty()) << "frame " << i << " at " << list_->scrollPosition();
    Step();
  }
  // Shows that the loop did run, since with no pulled frames it would have checked nothing.
  EXPECT_GT(pulledFrames, 3);  // it springs back over several slow frames
}

}  // namespace
