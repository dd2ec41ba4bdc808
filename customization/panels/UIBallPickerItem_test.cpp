// The reward picker's ball cell on its shipped template: level, count, stat
// ticks and the ticks the next level adds, and the count-up of a pick.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/BallJsonData.h"
#include "config/records/OtherProductData.h"
#include "customization/BallsManager.h"
#include "customization/panels/UIBallPickerItem.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIData.h"

namespace ball_picker_test {

using Category = BallJsonData::BallCategory;

// Builds a premium ball with three levels. Index 0 of each stat list belongs to level 1, so level
// 3 reads power 5, accuracy 4 and curve 5, which gives the last case its ticks "11111", "11110"
// and "11111".
std::shared_ptr<BallJsonData> Data(int32_t id) {
  auto ball = std::make_shared<BallJsonData>();
  ball->id = id;
  ball->QuantityId = id + 1000;
  ball->Tag = "Ball" + std::to_string(id);
  ball->category = Category::premium;
  // Level 1 at one card, level 2 ten cards on, level 3 twenty more.
  ball->levelValueList = {1, 11, 31};
  ball->PowerLevelString = {1, 3, 5};
  ball->AccuracyLevelString = {2, 3, 4};
  ball->CurveLevelString = {1, 2, 5};
  ball->productData = std::make_shared<OtherProductData>();
  ball->productData->priceList = {100, 250, 500};
  ball->productData->currencyList = {"coins", "coins", "coins"};
  ball->UpgradeCosts = ball->productData->priceList;
  return ball;
}

class UIBallPickerItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<PlayerData>("PlayerData");
    auto* ui = CreateWith<UIData>("UIData");
    UIBallCategoryData premium;
    premium.category = Category::premium;
    premium.skillBarItemColor = engine::Color{0.1f, 0.2f, 0.3f, 1};
    premium.barsColor = engine::Color{0.9f, 0.1f, 0.1f, 1};
    // SetupById copies the look from UIData, so the premium entry has to be registered before a
    // test sets the cell up.
    ui->ballsCategorysSpecs.push_back(premium);
    balls = CreateWith<BallsManager>("balls");
    BallsManager::Catalogue catalogue;
    catalogue.emplace(5006, Data(5006));
    balls->initialize(catalogue);
    cell = engine::Instantiate(engine::Template::Load("ui/picker/PickerBallCell"))->GetComponent<UIBallPickerItem>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the cell
    // without a check of their own.
    ASSERT_NE(cell, nullptr);
  }

  // Per row, the visible ticks of one group as a text of 0/1.
  std::vector<std::string> Ticks(const char* group) const {
    // The rows come out in the order power, accuracy, curve, which the three strings of each case
    // follow.
    std::vector<std::string> rows;
    for (engine::Transform* row : {cell->ballStat1.get(), cell->ballStat2.get(), cell->ballStat3.get()}) {
      std::string marks;
      engine::Transform* g = row->Find(group);
      for (int32_t i = 0; i < g->childCount(); ++i) {
        engine::GameObject* tick = g->GetChild(i)->gameObject();
        // The cell hides ticks in two ways, the upgrade marks by switching the object off and the
        // active ones by alpha 0, so a tick counts as shown only if it passes both tests.
        const bool shown = tick->activeSelf() && tick->GetComponent<engine::ui::Image>()->color().a > 0.5f;
        marks += shown ? '1' : '0';
      }
      rows.push_back(marks);
    }
    return rows;
  }
  static engine::Color Outline(const engine::ui::Text* text) { return text->GetComponent<engine::ui::Outline>()->effectColor; }

  BallsManager* balls = nullptr;
  UIBallPickerItem* cell = nullptr;
};

TEST_F(UIBallPickerItemTest, ACellDrawsLevelCountTicksAndTheTicksTheNextLevelAdds) {
  // Each string stands for one row and each character for one tick: "01100" means that the second
  // and third ticks show.
  struct Case {
    const char* name;
    int32_t level, cards;
    std::string level_text, exp;
    std::vector<std::string> active, upgrade;
  };
  const std::vector<Case> cases = {
      {"owned, short of the step", 1, 8, "1", "8/10", {"10000", "11000", "10000"}, {"00000", "00000", "00000"}},
      // Power 1 -> 3, accuracy 2 -> 3, curve 1 -> 2: the marks are the ticks gained.
      {"owned, ready to level", 1, 11, "1", "11/10", {"10000", "11000", "10000"}, {"01100", "00100", "01000"}},
      // Not owned: the first level's stats, counted against the second level's step.
      {"not owned", 0, 0, "1", "0/10", {"10000", "11000", "10000"}, {"00000", "00000", "00000"}},
      {"last level", 3, 31, "3", "stats_max", {"11111", "11110", "11111"}, {"00000", "00000", "00000"}},
  };
  // One cell goes through all the cases, so each also proves that the marks of the case before are
  // cleared: the third has to wipe the "01100" that the second left.
  for (const Case& c : cases) {
    ASSERT_TRUE(balls->UpdateBallQuantity(5006, c.level, c.cards)) << c.name;
    // Not selected, so the reward of 4 appears as "x4" but is not added to the count: 8 cards stay
    // 8/10.
    cell->SetupById(5006, false, 4);
    EXPECT_EQ(cell->tfLevel->text(), c.level_text) << c.name;
    EXPECT_EQ(cell->tfExp->text(), c.exp) << c.name;
    EXPECT_EQ(cell->tfRewardAmount->text(), "x4") << c.name;
    EXPECT_EQ(Ticks("stat_tick_active"), c.active) << c.name;
    EXPECT_EQ(Ticks("stat_tick_upgrade"), c.upgrade) << c.name;
  }
  engine::Transform* back = cell->ballStat2->Find("stat_tick_backgorund");
  // The last tick of the middle row stands for the others, which SetupById colours in the same
  // loop.
  EXPECT_EQ(back->GetChild(4)->gameObject()->GetComponent<engine::ui::Image>()->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1}))
      << "the category's tick colour";
  // The expected text is the localization key itself, as with "stats_max" in the cases.
  EXPECT_EQ(cell->ballStat1->Find("tfStatLabel")->gameObject()->GetComponent<engine::ui::Text>()->text(), "ball_power");
}

TEST_F(UIBallPickerItemTest, APickCountsToThirteenOfTenTurningGreenAndMarkingTheLevelAtTen) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5006, 1, 8));
  // Set up unselected, so the count starts at 8 and the reward of 5 waits for the pick.
  cell->SetupById(5006, false, 5);
  EXPECT_EQ(cell->expBar->color(), (engine::Color{0.9f, 0.1f, 0.1f, 1})) << "the category's bar";
  cell->SetSelectFeedback(true);
  // The count is sampled at 0.3 s, 0.72 s and 2.72 s after the pick: on its way, exactly at the
  // need, and finished at 8 + 5 = 13.
  StepSeconds(0.3);
  EXPECT_EQ(cell->tfExp->text(), "9/10");
  EXPECT_EQ(Ticks("stat_tick_upgrade"), (std::vector<std::string>{"00000", "00000", "00000"}));
  StepSeconds(0.42);
  EXPECT_EQ(cell->tfExp->text(), "10/10");
  EXPECT_EQ(cell->expBar->color(), UICardPickerItem::kPickerReady) << "green at the need";
  EXPECT_EQ(Outline(cell->tfExp.get()), UICardPickerItem::kReachedOutline);
  EXPECT_EQ(Outline(cell->tfLevel.get()), UICardPickerItem::kReachedOutline);
  // The ball still has level 1 in the manager; the marks show what level 2 would add, as in the
  // case that is ready to level.
  EXPECT_EQ(Ticks("stat_tick_upgrade"), (std::vector<std::string>{"01100", "00100", "01000"})) << "the level it would reach";
  StepSeconds(2.0);
  EXPECT_EQ(cell->tfExp->text(), "13/10");

  // Deselecting takes the reward out of the count, and with 8 of 10 cards the marks have to go
  // too.
  cell->SetSelectFeedback(false);
  EXPECT_EQ(cell->tfExp->text(), "8/10") << "deselected: the present state";
  EXPECT_EQ(Ticks("stat_tick_upgrade"), (std::vector<std::string>{"00000", "00000", "00000"}));
}

// A cell drawn in a holder whose group is off turns it on and takes taps again.
TEST_F(UIBallPickerItemTest, ACellDrawnInAHiddenHolderShowsItAndTakesTaps) {
  engine::GameObject* holder = CreateObject("Holder");
  auto* group = holder->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  // Has to come before SetupById, because Redraw finds the group through the parent that the cell
  // has at that moment.
  cell->transform()->SetParent(holder->transform(), false);
  ASSERT_TRUE(balls->UpdateBallQuantity(5006, 1, 8));
  cell->SetupById(5006, false, 2);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts()) << "the cell's taps reach it";
}

TEST_F(UIBallPickerItemTest, TheNextPageIsTheBallsPanelAtThePickedBall) {
  cell->SetupById(5006, true, 2);
  EXPECT_EQ(cell->GetWantedNextPage(), "balls");
  // The next item is simply the id given to SetupById.
  EXPECT_EQ(cell->GetWantedNextItem(), 5006);
  EXPECT_FALSE(cell->iconReady) << "no model in the catalogue yet";
  // Asking again while the icon is still unavailable must not set the flag, or the icon would
  // never be fetched later.
  cell->RefreshBundleData();
  EXPECT_FALSE(cell->iconReady);
}

}  // namespace ball_picker_test
