// The friends list's own operations on a list built as the friends page
// builds it: rows added, removed and replaced keep the rows in view bound to
// their entries, and the page's snap component finds the list.

#include "social/friends/FriendsListAdapter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestSupport.h"
#include "social/friends/UIFriendItem.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/ListViewSnap.h"

namespace friends_list_test {

namespace ts = engine::ui::testsupport;
using FriendsData::UIFriendData;

// The id doubles as the display name, so a row can be told apart by either. The record is always
// set, which lets Ids read it without a null check.
UIFriendData Friend(const std::string& id) {
  auto f = std::make_shared<protocol::friend_info>();
  f->set_user_id(id);
  f->set_display_name(id);
  f->set_level(1);
  f->set_challengeable(true);
  return {f, nullptr, false};
}

std::vector<UIFriendData> Friends(const std::vector<std::string>& ids) {
  std::vector<UIFriendData> out;
  for (const std::string& id : ids) out.push_back(Friend(id));
  return out;
}

// A list 800 x 900 over rows of 110 with 6 between: eight rows in view at the top.
class FriendsListTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas = ts::MakeCanvas(1080, 1920);
    engine::GameObject* list = ts::MakeRect("List", canvas.go, ts::RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 900}})->gameObject();
    // The viewport stretches over the whole list. The content hangs from its top edge with no
    // height of its own yet.
    engine::ui::RectTransform* viewport = ts::MakeRect("Viewport", list, ts::RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::ui::RectTransform* content =
        ts::MakeRect("Content", viewport->gameObject(), ts::RectSpec{{0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 0}});
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->horizontal = false;
    engine::GameObject* row = engine::Instantiate(engine::Template::Load("ui/friends/FriendItem"), list);
    ASSERT_NE(row, nullptr);
    // The row serves only as the pattern for copies, so it is switched off to keep it from showing
    // as an entry.
    row->SetActive(false);
    adapter = list->AddComponent<FriendsListAdapter>();
    adapter->itemTemplate = engine::ui::RectTransform::Of(row);
    // Template and spacing are set before the first frame. A row and its gap take 116, so the
    // eighth row starts at 7 x 116 = 812 and is still partly inside the 900.
    adapter->spacing = 6;
    snap = list->AddComponent<ListViewSnap>();
    Step();
  }
  // The ids the rows in view show, in item order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // Reads the id from the row itself, not from `Data`, so a row left bound to an old entry shows
    // up as a difference.
    for (UIFriendItem* row : adapter->VisibleRows()) out.push_back(row->UserId());
    return out;
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    for (const UIFriendData& d : adapter->Data) out.push_back(d.friendInfo->user_id());
    return out;
  }

  ts::TestCanvas canvas;
  FriendsListAdapter* adapter = nullptr;
  ListViewSnap* snap = nullptr;
};

TEST_F(FriendsListTest, AddedRemovedAndReplacedRowsShowTheirEntries) {
  adapter->Initialize(Friends({"a", "b", "c"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));

  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> ids;
  };
  // The cases run on from one another: each list of ids is the whole content after that change and
  // the start of the next. Changing or moving one case alters the ones below it. The longest list
  // has seven rows, 7 x 110 + 6 x 6 = 806, which fits into 900, so Shown can be compared with the
  // full list.
  const std::vector<Case> cases = {
      {"two at 1", [this] { adapter->AddItemsAt(1, Friends({"x", "y"})); }, {"a", "x", "y", "b", "c"}},
      {"one past the end lands last", [this] { adapter->AddItemsAt(99, Friends({"z"})); }, {"a", "x", "y", "b", "c", "z"}},
      {"one before the start lands first", [this] { adapter->AddItemsAt(-3, Friends({"w"})); }, {"w", "a", "x", "y", "b", "c", "z"}},
      {"two from 1", [this] { adapter->RemoveItemsFrom(1, 2); }, {"w", "y", "b", "c", "z"}},
      {"more than are left", [this] { adapter->RemoveItemsFrom(3, 10); }, {"w", "y", "b"}},
      {"none", [this] { adapter->RemoveItemsFrom(0, 0); }, {"w", "y", "b"}},
      {"all replaced", [this] { adapter->SetItems(Friends({"p", "q"})); }, {"p", "q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // The frame lets the view settle before its rows are read.
    Step();
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(adapter->GetItemsCount(), static_cast<int32_t>(c.ids.size()));
    EXPECT_EQ(Shown(), c.ids) << "every row fits in view, each bound to its entry";
  }
}

TEST_F(FriendsListTest, TheSnapFindsTheListAndReadsItsRows) {
  std::vector<std::string> ids;
  // Twenty rows take 20 x 110 + 19 x 6 = 2314 against a view of 900, so there is enough below row
  // 6 for it to reach the top.
  for (int32_t i = 0; i < 20; ++i) ids.push_back("f" + std::to_string(i));
  adapter->Initialize(Friends(ids));
  Step();
  IListSnap* driven = snap->adapterRef();
  // The cast gives the adapter's address as an IListSnap, so this checks that the snap found this
  // very list.
  ASSERT_EQ(driven, static_cast<IListSnap*>(adapter));
  EXPECT_EQ(driven->IGetItemsCount(), 20);
  ASSERT_NE(driven->IGetVisibleItemViewsHolder(0), nullptr);
  EXPECT_EQ(driven->IGetVisibleItemViewsHolder(0)->itemIndex, 0);
  EXPECT_FALSE(driven->IGetIsDragging());
  // A glide to row 6 puts it at the start of the list.
  driven->ISmoothScrollTo(6, 0.2f, 0.0f);
  for (int32_t i = 0; i < 30; ++i) Step();
  EXPECT_EQ(adapter->GetActualItemIdx(), 6);
  EXPECT_EQ(Shown().front(), "f6");
  // Rows removed above the view: the rows in view still show their own entries.
  adapter->RemoveItemsFrom(0, 2);
  Step();
  const std::vector<std::string> shown = Shown();
  // Without rows in view the loop below would pass having compared nothing.
  ASSERT_FALSE(shown.empty());
  const std::vector<std::string> all = Ids();
  // Read after the removal, because the cut shifts every index: f6 now stands at 4. The loop
  // compares from whichever row is first, so it checks the binding of rows to entries and not the
  // exact scroll position.
  const int32_t first = adapter->GetActualItemIdx();
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], all[static_cast<size_t>(first) + i]);
}

}  // namespace friends_list_test
