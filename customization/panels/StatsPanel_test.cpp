// The stat cards and the stats panel: what a card shows at each count, the
// upgrade tap's refusals, the rows of two and the shared upgrade flag.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/OtherProductData.h"
#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "customization/panels/UISkillItem.h"
#include "customization/panels/UISkillPickerItem.h"
#include "customization/panels/UISkillsPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace stats_panel_test {

using Rerora::SkillTypes;

std::shared_ptr<Rerora::Skill> Stat(int32_t id, SkillTypes type) {
  auto product = std::make_shared<OtherProductData>();
  product->priceList = {200, 400, 800};
  product->currencyList = {"coins", "coins", "coins"};
  // Cumulative: level 2 at 10 cards, level 3 at 30.
  auto data = std::make_shared<Rerora::SkillData>(id, type, "0,10,30", "icon", "stat_title", "stat_desc",
                                                  engine::Color{0.2f, 0.4f, 0.6f, 1}, product);
  data->QuantityId = id + 500;
  return std::make_shared<Rerora::Skill>(data, 0, 1);
}

class StatsPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UISkillsPanel::Hooks::Reset();
    UISkillsPanel::upgradingStat = false;
    UISkillsPanel::selectedSkill = nullptr;
    player = CreateWith<PlayerData>("PlayerData");
    skills().Initialize({Stat(9001, SkillTypes::POWER), Stat(9002, SkillTypes::ACCURACY), Stat(9003, SkillTypes::CURVE),
                         Stat(9004, SkillTypes::GLOVES)});
  }
  void TearDown() override {
    UISkillsPanel::upgradingStat = false;
    UISkillsPanel::selectedSkill = nullptr;
    EngineFixture::TearDown();
  }
  static Rerora::SkillsManager& skills() { return Rerora::SkillsManager::Instance(); }

  UISkillItem* Card(engine::GameObject* parent = nullptr, const char* name = "SkillItem") {
    auto* root = CreateObject(name, parent);
    auto* card = root->AddComponent<UISkillItem>();
    card->tfExp = CreateObject("Exp", root)->AddComponent<engine::ui::Text>();
    card->tfLevel = CreateObject("Level", root)->AddComponent<engine::ui::Text>();
    card->expBar = CreateObject("Bar", root)->AddComponent<engine::ui::Image>();
    card->SelectedFeedback = CreateObject("Selected", root);
    card->UpgradeButton = CreateObject("Upgrade", card->SelectedFeedback.get());
    return card;
  }

  PlayerData* player = nullptr;
};

TEST_F(StatsPanelTest, ACardShowsItsCountAndOffersTheUpgradeOnlyWithEnoughCards) {
  struct Case {
    const char* what;
    int32_t level, cards;
    const char* exp;
    bool upgrade;
    float fill;
  };
  for (const Case& c : {Case{"short", 1, 8, "8/10", false, 0.8f}, Case{"exactly enough", 1, 10, "10/10", true, 1.0f},
                        Case{"more than enough", 1, 13, "13/10", true, 1.0f},
                        Case{"last level", 3, 30, "stats_max", false, 1.0f}}) {
    SCOPED_TRACE(c.what);
    skills().UpdateSkillQuantity(9001, c.cards, c.level);
    UISkillItem* card = Card();
    card->Setup({false, SkillTypes::POWER}, false);
    EXPECT_EQ(card->tfExp->text(), c.exp);
    EXPECT_EQ(card->UpgradeButton->activeSelf(), c.upgrade);
    EXPECT_FLOAT_EQ(card->expBar->transform()->localScale().x, c.fill);
    engine::Destroy(card->gameObject());
    Step();
  }
}

TEST_F(StatsPanelTest, TheUpgradeTapIsRefusedWhileTheManagerWaitsOrAtTheLastLevel) {
  player->userData.softCurrency = 5000;
  skills().UpdateSkillQuantity(9001, 10, 1);
  UISkillItem* card = Card();
  card->Setup({false, SkillTypes::POWER}, false);
  skills().waitingUpdateData = true;
  card->Signal_OnSkillUpgradeRelease();
  EXPECT_TRUE(card->canUpgradeButton);
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks()) << "no second purchase whose answer would be ignored";
  skills().waitingUpdateData = false;

  skills().UpdateSkillQuantity(9001, 30, 3);
  card->Setup({false, SkillTypes::POWER}, false);
  card->Signal_OnSkillUpgradeRelease();
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks()) << "a stale button at the last level";
}

TEST_F(StatsPanelTest, AnUpgradeThatCannotBeSentEndsAndClearsTheSharedFlag) {
  player->userData.softCurrency = 5000;
  skills().UpdateSkillQuantity(9001, 10, 1);
  UISkillItem* card = Card();
  card->Setup({false, SkillTypes::POWER}, false);
  card->Signal_OnSkillUpgradeRelease();  // no server connection here
  StepFrames(3);
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks());
  EXPECT_FALSE(UISkillsPanel::upgradingStat);
  EXPECT_TRUE(card->canUpgradeButton);
  EXPECT_EQ(card->tfLevel->text(), "1");
  EXPECT_TRUE(card->UpgradeButton->activeSelf()) << "the old level with its button";
}

TEST_F(StatsPanelTest, FourStatsFillTwoRowsOfTwoAndThreeHideTheLastSecondCard) {
  for (int32_t count : {4, 3}) {
    SCOPED_TRACE(count);
    std::vector<std::shared_ptr<Rerora::Skill>> list = {Stat(9001, SkillTypes::POWER), Stat(9002, SkillTypes::ACCURACY),
                                                        Stat(9003, SkillTypes::CURVE), Stat(9004, SkillTypes::GLOVES)};
    list.resize(static_cast<size_t>(count));
    skills().Initialize(list);
    auto* panel = CreateWith<UISkillsPanel>("SkillsPanel");
    auto* row = CreateObject("Row", panel->gameObject());
    auto* container = row->AddComponent<UISkillItemsContainer>();
    container->skillItem1 = Card(row, "SkillItem1");
    container->skillItem2 = Card(row, "SkillItem2");
    row->SetActive(false);
    panel->rowTemplate = row;
    panel->OnShow(-1);
    StepFrames(5);
    ASSERT_EQ(panel->scrollerItems.size(), 2u);
    EXPECT_FALSE(panel->fillingScroller);
    UISkillItemsContainer* last = panel->scrollerItems[1].get();
    EXPECT_EQ(last->skillItem1->currSkill()->Type, SkillTypes::CURVE);
    EXPECT_EQ(last->skillItem2->gameObject()->activeSelf(), count == 4);
    engine::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(StatsPanelTest, BackDuringAnUpgradeClosesAndClearsTheSharedFlag) {
  auto* panel = CreateWith<UISkillsPanel>("SkillsPanel");
  UISkillsPanel::upgradingStat = true;
  Step();  // one input per frame
  panel->Signal_OnShopBagRelease();
  EXPECT_FALSE(panel->exiting) << "the banner waits for the upgrade";
  Step();
  panel->Signal_OnBackRelease();
  EXPECT_TRUE(panel->exiting);
  EXPECT_FALSE(UISkillsPanel::upgradingStat);
}

TEST_F(StatsPanelTest, APickedStatCellCountsUpCardByCardAndDeselectingRedrawsWithoutThePick) {
  skills().UpdateSkillQuantity(9001, 8, 1);
  auto* root = CreateObject("PickerSkillCell");
  auto* cell = root->AddComponent<UISkillPickerItem>();
  cell->tfExp = CreateObject("Exp", root)->AddComponent<engine::ui::Text>();
  cell->tfRewardAmount = CreateObject("Amount", root)->AddComponent<engine::ui::Text>();
  cell->expBar = CreateObject("Bar", root)->AddComponent<engine::ui::Image>();
  cell->SetupById(9001, false, 5);
  EXPECT_EQ(cell->tfExp->text(), "8/10");
  EXPECT_EQ(cell->tfRewardAmount->text(), "x5");

  cell->SetSelectFeedback(true);
  StepSeconds(0.9);
  EXPECT_EQ(cell->tfExp->text(), "10/10") << "two cards in 0.84 s";
  EXPECT_EQ(cell->expBar->color(), engine::Color(0.41568628f, 0.9098039f, 0.3764706f, 1)) << "green at the need";
  cell->SetSelectFeedback(false);
  EXPECT_EQ(cell->tfExp->text(), "8/10") << "deselected mid-count: the present state";
  StepSeconds(2.0);
  EXPECT_EQ(cell->tfExp->text(), "8/10");

  cell->SetSelectFeedback(true);
  StepSeconds(2.5);
  EXPECT_EQ(cell->tfExp->text(), "13/10");

  skills().UpdateSkillQuantity(9001, 30, 3);
  cell->SetupById(9001, false, 5);
  cell->SetSelectFeedback(true);
  StepSeconds(1.0);
  EXPECT_EQ(cell->tfExp->text(), "stats_max") << "the last level counts nothing";
}

}  // namespace stats_panel_test
