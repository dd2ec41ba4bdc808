/*
 * Runs the drop-down on a small canvas, once with items already among the content's children and
 * once with items made from an in-memory template. Each test builds its objects under an inactive
 * root and then calls Finish, which wires the component and activates the root. The second test
 * walks one list through adding, picking, closing and clearing, so its later checks depend on the
 * earlier steps.
 */
#include "ui/widgets/UIDropDown.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIDropDownItem.h"

namespace {

using namespace engine::ui::testsupport;

class UIDropDownTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600, false);
    root_ = MakeBox("Languages", canvas_.go, 100, 100, 300, 50)->gameObject();
    // Kept inactive until Finish has set the fields, so that the drop-down finds them in place
    // when it is enabled.
    root_->SetActive(false);
    content_ = MakeBox("Content", root_, 0, 0, 300, 0)->gameObject();
    bg_ = MakeBox("Background", content_, 0, 0, 100, 0);
    label_ = MakeWith<engine::ui::Text>("Label", root_, 0, 0, 300, 50);
  }
  UIDropDown* Finish() {
    auto* dropdown = root_->AddComponent<UIDropDown>();
    dropdown->content = content_;
    dropdown->bg = bg_;
    dropdown->tfLabel = label_;
    // The item is 40 high, which the height and position checks rely on. The refs name the label
    // and check mark by their path from the item's root.
    dropdown->itemTemplate = std::make_shared<engine::Template>(
        "Item", "memory/Item",
        nlohmann::json{{"name", "Item"},
                       {"components",
                        {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {120, 40}}}}},
                         {{"type", "UIDropDownItem"}, {"fields", {{"tfLabel", {{"ref", "Item/Label"}}}, {"checkGo", {{"ref", "Item/Check"}}}}}}}},
                       {"children",
                        {{{"name", "Label"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
                         {{"name", "Check"}, {"components", {{{"type", "RectTransform"}}}}}}}});
    root_->SetActive(true);
    return dropdown;
  }
  TestCanvas canvas_;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* content_ = nullptr;
  engine::ui::RectTransform* bg_ = nullptr;
  engine::ui::Text* label_ = nullptr;
};

TEST_F(UIDropDownTest, FindsNumberedItemsUpToTheFirstGap) {
  // Number 2 is left out, so the search ends after 0 and 1 and item 3 is not counted.
  for (int n : {0, 1, 3}) {
    MakeBox("dropDownItem" + std::to_string(n), content_, 0, 0, 100, 40)->gameObject()->AddComponent<UIDropDownItem>();
  }
  UIDropDown* dropdown = Finish();
  EXPECT_EQ(dropdown->ItemCount(), 2);
  EXPECT_FALSE(content_->activeSelf());  // closed when enabled
}

TEST_F(UIDropDownTest, AddedItemsStackBelowAndPickingNeedsAnOpenList) {
  UIDropDown* dropdown = Finish();
  dropdown->AddItem("English", "en");
  UIDropDownItem* spanish = dropdown->AddItem("Español", "es");
  ASSERT_NE(spanish, nullptr);
  EXPECT_EQ(spanish->name(), "dropDownItem1");
  EXPECT_FLOAT_EQ(dropdown->ItemHeight(), 40.0f);
  // Two items of 40 put the second at -80 and make the background 2 * 40 = 80 high.
  EXPECT_FLOAT_EQ(spanish->transform()->localPosition().y, -80.0f);
  EXPECT_FLOAT_EQ(bg_->rect().height, 80.0f);
  EXPECT_EQ(dropdown->GetItemIdxByText("Español"), 1);
  // The text has to match exactly: a small first letter already gives -1.
  EXPECT_EQ(dropdown->GetItemIdxByText("español"), -1);

  std::vector<int32_t> picked;
  std::vector<bool> opened;
  dropdown->onActualItemIdxChanged.Subscribe([&](int32_t i) { picked.push_back(i); });
  dropdown->onDropDownOpened.Subscribe([&](bool open) { opened.push_back(open); });

  spanish->Signal_OnItemClick();  // closed: ignored
  EXPECT_TRUE(picked.empty());
  dropdown->Signal_OnDropDownClick();
  EXPECT_TRUE(content_->activeSelf());
  // The background started 100 wide and takes the 300 of the drop-down.
  EXPECT_FLOAT_EQ(bg_->rect().width, 300.0f);  // fitted to the drop-down
  // Nothing has been picked yet, so the check mark is on the item at the initial value 0.
  EXPECT_TRUE(dropdown->GetItem(0)->checkGo->activeSelf());
  spanish->Signal_OnItemClick();
  EXPECT_EQ(picked, std::vector<int32_t>{1});
  EXPECT_EQ(label_->text(), "Español");
  EXPECT_TRUE(dropdown->IsOpen());  // stays open
  dropdown->Close();
  // One notice for opening and one for closing; the pick in between sent none.
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));

  // Index 7 lies beyond the two items, and the label is emptied instead of keeping the last text.
  dropdown->SetValue(7);
  EXPECT_EQ(label_->text(), "");
  dropdown->ClearItems();
  EXPECT_EQ(dropdown->ItemCount(), 0);
  EXPECT_EQ(dropdown->GetItem(0), nullptr);
}

}  // namespace
