// The stat cards and the stats panel: what a card shows at each count, the
// upgrade tap's refusals, the rows of two and the shared upgrade flag.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/OtherProductData.h"
#include "config/records/SkillData.h"
#include "customization/SkillsManager.h"
#include "customization/panels/PerkFeedbackFlight.h"
#include "customization/panels/UISkillItem.h"
#include "customization/panels/UISkillPickerItem.h"
#include "customization/panels/UISkillsPanel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace stats_panel_test {

using Rerora::SkillTypes;

// Makes a stat with three levels and its own price list, so no two stats in a test share a record.
// The count gets an id apart from the stat's own: 9001 has 9501.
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

// Gives each test an engine, a player and four stats numbered 9001 to 9004. The panel's upgrade
// flag and chosen stat are static and outlive a test, so they are cleared both before and after.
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

  // Builds by hand the parts a card works on. The upgrade button sits under the selection object,
  // so the tests read its activeSelf, which does not depend on whether the parent shows.
  UISkillItem* Card(engine::GameObject* parent = nullptr, const char* name = "SkillItem") {
    auto* root = CreateObject(name, parent);
    auto* card = root->AddComponent<UISkillItem>();
    card->tfExp = CreateObject("Exp", root)->AddComponent<engine::ui::Text>();
    card->tfLevel = CreateObject("Level", root)->AddComponent<engine::ui::Text>();
    card->expBar = CreateObject("Bar", root)->AddComponent<engine::ui::Image>();
    card->SelectedFeedback = CreateObject("Selected", root);
    card->UpgradeButton = CreateObject("Upgrade", card->SelectedFeedback.get());
    card->upgradeArrow = CreateObject("Arrow", root);
    card->barLightFX = CreateObject("Light", root);
    // Starts dark, so that any frame with the light on comes from the card's own sweep.
    card->barLightFX->SetActive(false);
    return card;
  }

  PlayerData* player = nullptr;
};

// Four counts around the need of 10. The bar is 8 / 10 = 0.8 when short and stops at 1 for 13
// cards, though the text still says 13/10. At level 3 a fixed text replaces the count and no
// upgrade is offered.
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
    // The count goes before the level here, the reverse of their order in Case.
    skills().UpdateSkillQuantity(9001, c.cards, c.level);
    UISkillItem* card = Card();
    card->Setup({false, SkillTypes::POWER}, false);
    EXPECT_EQ(card->tfExp->text(), c.exp);
    EXPECT_EQ(card->UpgradeButton->activeSelf(), c.upgrade);
    // The bar is filled by scaling it along x, so the scale is the fill.
    EXPECT_FLOAT_EQ(card->expBar->transform()->localScale().x, c.fill);
    engine::Destroy(card->gameObject());
    Step();
  }
}

// Every session state makes new stat records: a card and the panel's chosen
// stat kept across it read the new records, with the counts carried over.
TEST_F(StatsPanelTest, ACardAndTheChosenStatKeptAcrossANewSessionReadTheNewRecords) {
  skills().UpdateSkillQuantity(9001, 8, 1);
  UISkillsPanel::selectedSkill = skills().GetSkill(9001);
  UISkillItem* card = Card();
  card->Setup({false, SkillTypes::POWER}, false);
  ASSERT_EQ(card->tfExp->text(), "8/10");

  // The new record needs 20 cards for level 2 where the old one needed 10. A later 8/20 therefore
  // proves both halves: the need comes from the new record and the 8 was carried over.
  auto power = Stat(9001, SkillTypes::POWER);
  power->data = std::make_shared<Rerora::SkillData>(9001, SkillTypes::POWER, "0,20,40", "icon", "stat_title", "stat_desc",
                                                    engine::Color{0.2f, 0.4f, 0.6f, 1}, power->data->productData);
  skills().Initialize({power, Stat(9002, SkillTypes::ACCURACY)});
  ASSERT_NE(skills().GetSkill(9001), power.get()) << "the manager keeps a record of its own";
  // The choice was made before Initialize, yet it must lead to the record the manager holds now.
  EXPECT_EQ(static_cast<Rerora::Skill*>(UISkillsPanel::selectedSkill), skills().GetSkill(9001));
  card->SetupStatus(false);
  EXPECT_EQ(card->tfExp->text(), "8/20");
  card->Signal_OnSkillUpgradeRelease();
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks()) << "short of the new need";
}

TEST_F(StatsPanelTest, TheUpgradeTapIsRefusedWhileTheManagerWaitsOrAtTheLastLevel) {
  // Money and cards are both enough at level 1, so only the manager's wait can be the reason for
  // the first refusal.
  player->userData.softCurrency = 5000;
  skills().UpdateSkillQuantity(9001, 10, 1);
  UISkillItem* card = Card();
  card->Setup({false, SkillTypes::POWER}, false);
  skills().waitingUpdateData = true;
  card->Signal_OnSkillUpgradeRelease();
  EXPECT_TRUE(card->canUpgradeButton);
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks()) << "no second purchase whose answer would be ignored";
  skills().waitingUpdateData = false;

  // The wait is over here, which leaves the last level as the reason for the second refusal.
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
  // Two seconds outlast the arrow and the drain, so a card still animating after them would be
  // waiting for an answer that cannot come.
  StepSeconds(2.0);  // the animation plays out without waiting
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks());
  EXPECT_FALSE(UISkillsPanel::upgradingStat);
  EXPECT_TRUE(card->canUpgradeButton);
  EXPECT_EQ(card->tfLevel->text(), "1");
  EXPECT_TRUE(card->UpgradeButton->activeSelf()) << "the old level with its button";
}

// Plays the upgrade once refused and once granted. The needs are cumulative, so at level 2 the 13
// cards count from 10 and the step is 30 - 10 = 20, which gives 3/20; a refusal goes back to
// 13/10.
TEST_F(StatsPanelTest, TheUpgradeDrainsTheBarWaitsForTheAnswerThenRefillsWhatIsLeft) {
  struct Case {
    const char* what;
    bool levelled;
    const char* exp;
    const char* level;
    bool upgradeOffered;
  };
  // Level 1 with 13 of the 10 cards it needs; level 2 keeps 3 of its 20.
  for (const Case& c : {Case{"refused", false, "13/10", "1", true}, Case{"answered", true, "3/20", "2", false}}) {
    SCOPED_TRACE(c.what);
    skills().UpdateSkillQuantity(9001, 13, 1);
    UISkillItem* card = Card();
    card->Setup({false, SkillTypes::POWER}, false);
    // Raised by hand to act as a purchase under way. The animation is then started directly,
    // because a tap would be refused during the wait.
    skills().waitingUpdateData = true;
    card->AnimateUpgrade();
    StepSeconds(0.1);
    EXPECT_TRUE(card->upgradeArrow->activeSelf());
    EXPECT_LT(card->upgradeArrow->transform()->localScale().x, 1.0f) << "the arrow falls away";
    // With the 0.1 s above this makes 0.45 s: 0.25 for the arrow and 0.2 of the drain, hence a bar
    // near one half. The tolerance allows for whole frames.
    StepSeconds(0.15 + 0.2);  // the rest of the arrow's 0.25 s and half the drain
    EXPECT_FALSE(card->upgradeArrow->activeSelf());
    const float fill = card->expBar->transform()->localScale().x;
    EXPECT_NEAR(fill, 0.5f, 0.06f);
    // The shown count is cut to a whole number: a fill of 0.48 reads 4/10.
    EXPECT_EQ(card->tfExp->text(), std::to_string(static_cast<int32_t>(fill * 10)) + "/10") << "the drain counts down the old step";
    // Far longer than the drain needs, so what keeps the card animating is the wait alone.
    StepSeconds(3.0);
    EXPECT_TRUE(card->IsAnimatingWithLocalChecks()) << "the answer is awaited";
    EXPECT_TRUE(UISkillsPanel::upgradingStat);

    // The new level has to be in place before the wait ends, since the card reads the result as
    // soon as the flag drops.
    if (c.levelled) skills().UpdateSkillQuantity(9001, 13, 2);
    skills().waitingUpdateData = false;
    StepSeconds(1.5);
    EXPECT_FALSE(card->IsAnimatingWithLocalChecks());
    EXPECT_FALSE(UISkillsPanel::upgradingStat);
    EXPECT_EQ(card->tfExp->text(), c.exp);
    EXPECT_EQ(card->tfLevel->text(), c.level);
    EXPECT_EQ(card->UpgradeButton->activeSelf(), c.upgradeOffered);
    engine::Destroy(card->gameObject());
    Step();
  }
}

// A page that goes while its card animates (a deal's description closed, a
// bag page left) stops the routine: the flags it raised must come down, or
// the stats panel's buttons and that card's next animation wait for good.
TEST_F(StatsPanelTest, ACardsAnimationStoppedMidWayLeavesNoFlagRaised) {
  // Runs both animations the card has here, since each raises flags of its own that stopping must
  // clear.
  for (const bool upgrade : {true, false}) {
    SCOPED_TRACE(upgrade ? "upgrade" : "card count");
    skills().UpdateSkillQuantity(9001, 13, 1);
    engine::GameObject* page = CreateObject("Page");
    UISkillItem* card = Card(page);
    card->Setup({false, SkillTypes::POWER}, false);
    if (upgrade) {
      card->AnimateUpgrade();
    } else {
      // The count needs a starting point below the present 13, and 8 makes it pass the need of 10
      // on the way.
      card->currSkill()->PrevQuantity = 8;
      card->AnimateExpFromPrevToCurrent();
    }
    StepSeconds(0.1);
    ASSERT_TRUE(card->IsAnimatingWithLocalChecks());
    // Only the upgrade raises the panel's shared flag; counting cards leaves it down.
    ASSERT_EQ(UISkillsPanel::upgradingStat, upgrade);
    // Hides the parent and not the card, so the card has to notice that it went inactive through
    // the hierarchy.
    page->SetActive(false);
    Step();
    EXPECT_FALSE(card->IsAnimatingWithLocalChecks());
    EXPECT_FALSE(card->IsAnimating());
    EXPECT_FALSE(UISkillsPanel::upgradingStat);
    EXPECT_TRUE(card->canUpgradeButton);
    engine::Destroy(page);
    Step();
  }
}

// Going from 8 to 11 reaches the need of 10 once, at the second card, so the light must sweep a
// single time.
TEST_F(StatsPanelTest, ThreeCardsOnEightOfTenSweepTheBarOnceAtTenAndEndOfferingTheUpgrade) {
  skills().UpdateSkillQuantity(9001, 11, 1);
  UISkillItem* card = Card();
  card->Setup({false, SkillTypes::POWER}, false);
  card->currSkill()->PrevQuantity = 8;
  // With the last argument true the card shows the previous count, the state the animation starts
  // from.
  card->Setup({false, SkillTypes::POWER}, true);
  EXPECT_EQ(card->tfExp->text(), "8/10");
  EXPECT_FALSE(card->UpgradeButton->activeSelf()) << "the previous count offers nothing yet";
  card->AnimateExpFromPrevToCurrent();
  int32_t lightFrames = 0;
  bool shownEleven = false;
  // At most 200 steps of 0.02 s, or 4 s, so an animation that never ends fails the test instead of
  // hanging it.
  for (int32_t f = 0; f < 200 && card->IsAnimatingWithLocalChecks(); ++f) {
    Step(0.02);
    if (card->barLightFX->activeSelf()) ++lightFrames;
    if (card->tfExp->text() == "11/10") shownEleven = true;
  }
  EXPECT_FALSE(card->IsAnimatingWithLocalChecks());
  // A sweep of 0.45 s is about 22 frames of 0.02 s; two sweeps would be about 45 and break the
  // upper bound.
  EXPECT_GT(lightFrames, 15) << "the sweep lasts 0.45 s";
  EXPECT_LT(lightFrames, 30) << "once, at ten";
  EXPECT_TRUE(shownEleven);
  EXPECT_EQ(card->tfExp->text(), "11/10");
  EXPECT_TRUE(card->UpgradeButton->activeSelf());
}

// Rows share the viewport's height evenly and give up the spacing: 650 over two rows is 325 each,
// less 20 leaves 305. With a single row the offset is 0.
TEST_F(StatsPanelTest, TheGridFitsWholeRowsToItsViewportAndNeverFewerThanOne) {
  struct Case {
    float height, size, space;
    int32_t rows;
    float itemSize, offset;
  };
  for (const Case& c : {Case{600, 300, 0, 2, 300, 150}, Case{650, 300, 20, 2, 305, 162},
                        // Shorter than one row: one row of the viewport's height, not a division by zero.
                        Case{200, 300, 0, 1, 200, 0}, Case{200, 300, 20, 1, 180, 0}}) {
    SCOPED_TRACE(c.height);
    const UISkillsPanel::GridMeasure m = UISkillsPanel::MeasureGrid(c.height, c.size, c.space);
    EXPECT_EQ(m.rowsOnScreen, c.rows);
    EXPECT_FLOAT_EQ(m.itemSize, c.itemSize);
    EXPECT_FLOAT_EQ(m.offset, c.offset);
  }
}

// The level feedback of the stats panel and the perk feedback of the balls panel fly alike.
TEST_F(StatsPanelTest, APerkFeedbackEasesOntoItsTargetLandsOnceAndHidesTwoSecondsAfterItsLaunch) {
  // The flyer's parent stands at depth 5 while the launch point has 9 and the target -3, so the
  // depth checks can tell which of the three was used.
  engine::GameObject* layer = CreateObject("Layer");
  layer->transform()->SetPosition({0.0f, 0.0f, 5.0f});
  engine::GameObject* flyer = CreateObject("Flyer", layer);
  flyer->SetActive(false);
  engine::GameObject* label = CreateObject("Label");
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* glow = label->AddComponent<engine::Animation>();
  engine::AnimationClipPtr clip = engine::AnimationClip::Load("SeasonActualRankAppear@");
  // Without a loaded clip the checks on playing and on the clip's time would prove nothing.
  ASSERT_NE(clip, nullptr);
  glow->SetClip(clip);

  PerkFeedbackFlight flight;
  flight.Launch(*flyer, {100.0f, 40.0f, 9.0f});
  ASSERT_TRUE(flyer->activeSelf());
  EXPECT_EQ(flyer->transform()->position().z, 5.0f);  // the parent's depth, not the card's
  const engine::Vector3 target{0.0f, 0.0f, -3.0f};
  float shown = 0.0f, lastX = 100.0f;
  bool landed = false;
  // Stops short of the 2 s at which the flyer hides, so a flight that is too slow fails at the
  // landing check.
  while (!landed && shown < 1.9f) {
    // The steps grow at first as the pace builds up: x goes from 100 to 84 and then to about 58.5.
    landed = flight.Step(*flyer, target, 0.1f);
    shown += 0.1f;
    const engine::Vector3 at = flyer->transform()->position();
    EXPECT_LT(at.x, lastX);
    EXPECT_GE(at.x, 0.0f);  // never past the target
    EXPECT_EQ(at.z, 5.0f);
    lastX = at.x;
  }
  ASSERT_TRUE(landed) << "lands before it hides";
  EXPECT_TRUE(flight.Land(text));
  EXPECT_TRUE(glow->isPlaying());
  // Moves the clip off its start. Its time must still be above zero after the second Land, which
  // shows that the refused call did not rewind it.
  glow->Advance(0.05f);
  EXPECT_FALSE(flight.Land(text)) << "the figure lights once a flight";
  ASSERT_NE(glow->GetState(clip->name), nullptr);
  EXPECT_GT(glow->GetState(clip->name)->time, 0.0f);

  // Standing on the target it still shows, until two seconds after the launch.
  while (shown < 1.85f) {
    EXPECT_TRUE(flight.Step(*flyer, target, 0.1f));
    shown += 0.1f;
    EXPECT_TRUE(flyer->activeSelf());
  }
  // The age is about 1.9 s here, so another 0.2 s takes it past the limit of 2.
  flight.Step(*flyer, target, 0.2f);
  EXPECT_FALSE(flyer->activeSelf());
  // Hidden, it no longer moves.
  flight.Step(*flyer, {50.0f, 50.0f, 0.0f}, 0.1f);
  // Exact equality holds because from the tenth step on the pace is above 5, which brings the
  // blend factor to 1 and puts the flyer right on the target.
  EXPECT_EQ(flyer->transform()->position().x, 0.0f);

  // A new launch starts the flight over; without a parent the card's depth stays.
  engine::GameObject* loose = CreateObject("Loose");
  flight.Launch(*loose, {10.0f, 10.0f, 7.0f});
  EXPECT_EQ(loose->transform()->position().z, 7.0f);
  // The first step after a launch covers 0.16 of the 20 units, leaving 16.8, far outside the
  // landing reach.
  EXPECT_FALSE(flight.Step(*loose, {-10.0f, 10.0f, 0.0f}, 0.1f));
  EXPECT_TRUE(loose->activeSelf());
  // The new launch has made landing possible again, and a flight without a text still counts as
  // landed.
  EXPECT_TRUE(flight.Land(nullptr));
}

// The second call aims from another place while the first flyer is showing; the unchanged position
// proves it was ignored and did not restart the flight.
TEST_F(StatsPanelTest, ALevelFeedbackThatStartsWhileAnotherIsShownIsDropped) {
  auto* panel = CreateWith<UISkillsPanel>("SkillsPanel");
  panel->PerkFeedback = CreateObject("Feedback", panel->gameObject());
  panel->PerkFeedback->SetActive(false);
  panel->ShowPerkFeedback(engine::Vector3{10, 20, 0}, 0);
  ASSERT_TRUE(panel->PerkFeedback->activeSelf());
  panel->ShowPerkFeedback(engine::Vector3{300, 400, 0}, 1);
  EXPECT_FLOAT_EQ(panel->PerkFeedback->transform()->position().x, 10.0f);
  EXPECT_FLOAT_EQ(panel->PerkFeedback->transform()->position().y, 20.0f);
}

// Three stats still need two rows, since the odd one takes a row of its own. The third stat is
// then the first card of the second row, and only its neighbour is hidden.
TEST_F(StatsPanelTest, FourStatsFillTwoRowsOfTwoAndThreeHideTheLastSecondCard) {
  for (int32_t count : {4, 3}) {
    SCOPED_TRACE(count);
    std::vector<std::shared_ptr<Rerora::Skill>> list = {Stat(9001, SkillTypes::POWER), Stat(9002, SkillTypes::ACCURACY),
                                                        Stat(9003, SkillTypes::CURVE), Stat(9004, SkillTypes::GLOVES)};
    // Cutting the list to three drops the last stat, the one that would fill the second card of
    // the last row.
    list.resize(static_cast<size_t>(count));
    skills().Initialize(list);
    auto* panel = CreateWith<UISkillsPanel>("SkillsPanel");
    auto* row = CreateObject("Row", panel->gameObject());
    auto* container = row->AddComponent<UISkillItemsContainer>();
    container->skillItem1 = Card(row, "SkillItem1");
    container->skillItem2 = Card(row, "SkillItem2");
    // The row only serves as a template, so it stays hidden and the panel's own two rows are what
    // is counted.
    row->SetActive(false);
    panel->rowTemplate = row;
    panel->OnShow(-1);
    // Gives the panel a few frames to fill its rows; the check on fillingScroller confirms that it
    // finished.
    StepFrames(5);
    ASSERT_EQ(panel->scrollerItems.size(), 2u);
    EXPECT_FALSE(panel->fillingScroller);
    UISkillItemsContainer* last = panel->scrollerItems[1].get();
    EXPECT_EQ(last->skillItem1->currSkill()->Skilltype, SkillTypes::CURVE);
    EXPECT_EQ(last->skillItem2->gameObject()->activeSelf(), count == 4);
    engine::Destroy(panel->gameObject());
    Step();
  }
}

// The flag is raised by hand with no card animating, so only the panel's own back handling can
// bring it down. The shop button respects the flag, while back closes regardless.
TEST_F(StatsPanelTest, BackDuringAnUpgradeClosesAndClearsTheSharedFlag) {
  auto* panel = CreateWith<UISkillsPanel>("SkillsPanel");
  UISkillsPanel::upgradingStat = true;
  Step();  // one input per frame
  panel->Signal_OnShopBagRelease();
  EXPECT_FALSE(panel->exiting) << "the banner waits for the upgrade";
  // The shop tap used up this frame's input, so back needs a new frame to be heard.
  Step();
  panel->Signal_OnBackRelease();
  EXPECT_TRUE(panel->exiting);
  EXPECT_FALSE(UISkillsPanel::upgradingStat);
}

// Picking the cell counts its 5 reward cards onto the 8 owned, one every 0.42 s, and dropping the
// pick must return to 8 at once.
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
  // The first card takes 0.42 s, so at 0.6 s the second one is under way and the text has reached
  // 10.
  StepSeconds(0.6);
  EXPECT_EQ(cell->tfExp->text(), "10/10") << "the second card shows early in its 0.42 s";
  EXPECT_EQ(cell->expBar->color(), engine::Color(0.41568628f, 0.9098039f, 0.3764706f, 1)) << "green at the need";
  cell->SetSelectFeedback(false);
  EXPECT_EQ(cell->tfExp->text(), "8/10") << "deselected mid-count: the present state";
  // Long enough for the rest of the count to have run, so an unchanged text shows that it was
  // really stopped.
  StepSeconds(2.0);
  EXPECT_EQ(cell->tfExp->text(), "8/10");

  cell->SetSelectFeedback(true);
  // Five cards at 0.42 s take 2.1 s, so the count has ended on 8 + 5 = 13.
  StepSeconds(2.5);
  EXPECT_EQ(cell->tfExp->text(), "13/10");

  // The cell is set up again after the change, so that it starts from the last level, where a pick
  // has nothing to count towards.
  skills().UpdateSkillQuantity(9001, 30, 3);
  cell->SetupById(9001, false, 5);
  cell->SetSelectFeedback(true);
  StepSeconds(1.0);
  EXPECT_EQ(cell->tfExp->text(), "stats_max") << "the last level counts nothing";
}

}  // namespace stats_panel_test
