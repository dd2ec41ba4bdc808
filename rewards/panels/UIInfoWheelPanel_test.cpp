/*
 * Runs the information panel from its real template against prize sheets built in memory. Open
 * loads and parses the sheet before it creates the panel, and each panel test then calls Setup and
 * inspects the grid's children by name and order. Together they cover a first fill, a shorter list
 * shown after a longer one, and the note's return on hiding. The last test checks the item's
 * static icon and label helpers without a panel.
 */
#include "rewards/panels/UIInfoWheelPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/config/ConfigSheetsFixture.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/wheel/UIWheelInfoPrizeItem.h"
#include "ui/shell/UIData.h"

namespace info_wheel_panel_test {

// Seven gold rows and eight free ones, as the sheet's rows come.
std::string WheelSheets(int32_t gold, int32_t free) {
  std::string rows;
  // Amounts count on across both groups, so a free row never repeats a gold amount: with 8 gold
  // rows, the first free one is 500 * 9 = 4500.
  for (int32_t i = 0; i < gold + free; ++i) {
    if (!rows.empty()) rows += ",";
    rows += R"({"type": "coins", "amount": )" + std::to_string(500 * (i + 1)) + R"(, "category": 1, "isGoldSpinPrize": )" +
            (i < gold ? "true" : "false") + "}";
  }
  return R"({"dailySpin": [)" + rows + "]}";
}

class UIInfoWheelPanelTest : public config_test::SheetsFixture {
 protected:
  // Returns void because the ASSERT macros leave the function with a plain return.
  void Open(int32_t gold, int32_t free) {
    Load(WheelSheets(gold, free));
    manager->ParseSpinPrizes();
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIInfoWheelPanel"));
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UIInfoWheelPanel>();
    ASSERT_NE(panel, nullptr);
  }
  engine::Transform* Items() const { return panel->itemsParent->transform(); }
  // The names of the shown children of the item grid, in order.
  std::vector<std::string> ShownCells() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < Items()->childCount(); ++i) {
      engine::GameObject* child = Items()->GetChild(i)->gameObject();
      // Looks at the child's own flag, so the result does not depend on whether the panel above it
      // is active.
      if (child->activeSelf()) names.push_back(child->name());
    }
    return names;
  }

  UIInfoWheelPanel* panel = nullptr;
};

TEST_F(UIInfoWheelPanelTest, AGoldListOfSevenFillsTheLastRowAndEndsWithTheBagNote) {
  // The two counts differ, so the list size alone proves that the gold rows were taken.
  Open(7, 2);
  panel->Setup(false);
  EXPECT_EQ(panel->tfTitle->text(), "spin_info_gold_title");
  ASSERT_EQ(panel->wheelInfoPrizeList.size(), 7u);
  // Seven cells make the list odd, so the filler has been moved behind info_6, and the note was
  // put last after it.
  EXPECT_EQ(ShownCells(), (std::vector<std::string>{"info_0", "info_1", "info_2", "info_3", "info_4", "info_5",
                                                    "info_6", "Filler", "BagNote"}));
  // Index 2 is the third row: 500 * 3 = 1500.
  EXPECT_EQ(panel->wheelInfoPrizeList[2]->tfLabel->text(), "x 1,500");
  auto* note = panel->bagDescrContainer->transform()->Find("tfDescription")->gameObject()->GetComponent<engine::ui::Text>();
  EXPECT_EQ(note->text(), "spin_and_win_bags_open_immediately");
  // The background follows the grid's height.
  panel->Update();
  // The call to Update is needed first, since Setup only looks up the layout element and leaves
  // its height alone.
  EXPECT_FLOAT_EQ(panel->bgLayoutElement->preferredHeight(),
                  panel->itemsParentRectTransform->rect().height + UIInfoWheelPanel::kBackgroundExtraHeight);
}

TEST_F(UIInfoWheelPanelTest, AShorterListAfterALongerOneHidesTheSurplusAndLeavesTheFillerInPlace) {
  Open(8, 7);
  panel->Setup(false);
  EXPECT_EQ(ShownCells().size(), 9u);  // eight prizes and the note, no filler
  // The second Setup runs on the same panel: 7 free rows reuse the 8 existing cells and leave one
  // over.
  panel->Setup(true);
  EXPECT_EQ(panel->tfTitle->text(), "spin_info_free_title");
  ASSERT_EQ(panel->wheelInfoPrizeList.size(), 8u);
  EXPECT_FALSE(panel->wheelInfoPrizeList[7]->gameObject()->activeSelf());
  // The free rows start at i = 8, so the seventh has i = 14 and the amount 500 * 15 = 7500. A cell
  // still holding its gold prize would show 3,500.
  EXPECT_EQ(panel->wheelInfoPrizeList[6]->tfLabel->text(), "x 7,500");
  // Visibility follows the 7 rows, which are odd, while position follows the 8 cells, which are
  // even.
  EXPECT_TRUE(panel->filler->activeSelf());
  // The even list never moved it: it is still the grid's first child.
  EXPECT_EQ(Items()->GetChild(0)->gameObject(), panel->filler.get());
  EXPECT_EQ(Items()->GetChild(Items()->childCount() - 1)->gameObject(), panel->bagDescrContainer->gameObject());
}

TEST_F(UIInfoWheelPanelTest, HidingTakesTheBagNoteBackHome) {
  Open(2, 2);
  panel->Setup(true);
  // Confirms that the note really was in the grid, without which the check after Hide would prove
  // nothing.
  ASSERT_EQ(panel->bagDescrContainer->parent(), Items());
  panel->Hide(false);
  EXPECT_EQ(panel->bagDescrContainer->parent(), panel->root->transform());
}

TEST_F(UIInfoWheelPanelTest, EachPrizeTypeTakesItsIcon) {
  engine::GameObject* dataObject = CreateObject("UIData");
  auto* data = dataObject->AddComponent<UIData>();
  std::vector<std::shared_ptr<engine::Sprite>> soft, hard;
  // Four separate sprites per currency make a wrong index or a swapped table fail the pointer
  // comparison.
  for (int32_t i = 0; i < 4; ++i) {
    soft.push_back(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}));
    hard.push_back(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}));
  }
  data->softCurrencyIcons = soft;
  data->hardCurrencyIcons = hard;
  using C = BagData::BagCategory;
  EXPECT_EQ(UIWheelInfoPrizeItem::IconFor("coins"), soft[2]);
  for (const char* type : {"cash", "bucks", "lucky_shot"}) EXPECT_EQ(UIWheelInfoPrizeItem::IconFor(type), hard[2]) << type;
  EXPECT_EQ(UIWheelInfoPrizeItem::IconFor("bag_vip"), data->GetBagSprite(C::vip));
  EXPECT_EQ(UIWheelInfoPrizeItem::IconFor("timed_bag_premium"), data->GetBagSprite(C::timedPremium));
  // Two entries leave indices 0 and 1, so the coin icon at index 2 no longer exists.
  data->softCurrencyIcons.resize(2);
  EXPECT_EQ(UIWheelInfoPrizeItem::IconFor("coins"), nullptr);  // a short table names none
  EXPECT_EQ(UIWheelInfoPrizeItem::LabelFor(1234567), "x 1,234,567");
}

}  // namespace info_wheel_panel_test
