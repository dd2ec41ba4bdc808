// The balls panel's parts: the ball list order, the listed cosmetics, the
// scroller's rows, drag, fling and elastic edges, the ball card's looks and
// taps, and the panel's covers, closing and cosmetic equipping.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ControllerFeatureServices.h"
#include "config/records/BallJsonData.h"
#include "controller/GameManager.h"
#include "config/records/OtherProductData.h"
#include "customization/BallsBonuses.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/TrailsGridAdapter.h"
#include "customization/panels/UIBallCustomizationItem.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UIBallPerksBalloon.h"
#include "customization/panels/UIBallsPanel.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "protocol/match.pb.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIElasticInAndOut.h"

namespace balls_panel_test {

using Category = BallJsonData::BallCategory;
namespace ts = engine::ui::testsupport;

// Builds a ball with three levels. The other ids follow from the first: 5000 gives QuantityId 6000
// and UpgradePurchaseId 100. The level list {1, 5, 15} is behind the needs the card tests expect:
// 1 card to unlock, then 4 (5 - 1), then 10 (15 - 5). Each of the three skills equals the level,
// so level 2 sums to 6.
std::shared_ptr<BallJsonData> Data(int32_t id, Category category, bool foundInBags = true) {
  auto ball = std::make_shared<BallJsonData>();
  ball->id = id;
  ball->QuantityId = id + 1000;
  ball->UpgradePurchaseId = id - 4900;
  ball->Tag = "Ball" + std::to_string(id);
  ball->category = category;
  ball->levelValueList = {1, 5, 15};
  ball->PowerLevelString = {1, 2, 3};
  ball->AccuracyLevelString = {1, 2, 3};
  ball->CurveLevelString = {1, 2, 3};
  ball->productData = std::make_shared<OtherProductData>();
  ball->productData->priceList = {100, 250, 500};
  ball->productData->currencyList = {"coins", "coins", "coins"};
  ball->UpgradeCosts = ball->productData->priceList;
  ball->MinTier = 4;
  ball->foundInBags = foundInBags;
  return ball;
}

class BallsPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Hooks are static and outlive a test, so they are reset both before and after each one.
    BallsManager::Hooks::Reset();
    UIBallsPanel::Hooks::Reset();
    player = CreateWith<PlayerData>("PlayerData");
    balls = CreateWith<BallsManager>("balls");
  }
  void TearDown() override {
    UIBallsPanel::Hooks::Reset();
    BallsManager::Hooks::Reset();
    EngineFixture::TearDown();
  }

  // Calling it again rebuilds the balls' table, so BallObj pointers fetched earlier must be
  // fetched again.
  void Catalogue(const std::vector<std::shared_ptr<BallJsonData>>& rows) {
    BallsManager::Catalogue catalogue;
    for (const auto& row : rows) catalogue.emplace(row->id, row);
    balls->initialize(catalogue);
  }

  PlayerData* player = nullptr;
  BallsManager* balls = nullptr;
};

// ---------------------------------------------------------------- the list

TEST_F(BallsPanelTest, TheListKeepsOwnedOrFoundBallsAndOrdersThem) {
  Catalogue({Data(5000, Category::common), Data(5001, Category::common), Data(5002, Category::premium),
             Data(5003, Category::vip), Data(5004, Category::premium), Data(5005, Category::vip, false),
             Data(5006, Category::legendary)});
  // 5000: level 2 (sum 6); 5001: level 2 (sum 6), 5002: level 2 (sum 6, premium);
  // 5003: level 1 with cards for the next (sum 3.5); the rest not owned.
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 2, 5));
  // 5001 holds one card more than 5000 but is expected behind it: with equal sums in one category
  // the card count does not decide.
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 2, 6));
  ASSERT_TRUE(balls->UpdateBallQuantity(5002, 2, 5));
  ASSERT_TRUE(balls->UpdateBallQuantity(5003, 1, 5));
  std::vector<int32_t> ids;
  for (const BallObj* b : UIBallsPanel::SortedBallList(*balls)) ids.push_back(b->ID);
  // Equal sums: the premium one leads; the two commons keep the catalogue order.
  // Not owned: higher category first; 5005 is neither owned nor found in bags.
  EXPECT_EQ(ids, (std::vector<int32_t>{5002, 5000, 5001, 5003, 5006, 5004}));
}

TEST_F(BallsPanelTest, EqualSumsOfOneCategoryPutTheHigherLevelFirst) {
  Catalogue({Data(5000, Category::common)});
  // The last argument is the level. The two balls are built directly and not taken from the
  // manager, so their skill sums can be set freely.
  BallObj low(Data(5000, Category::common), 1, 1), high(Data(5001, Category::common), 1, 2);
  // Set by hand because levels 1 and 2 would give different sums, and the sum is compared before
  // the level.
  low.SkillPower = high.SkillPower = 3;
  EXPECT_TRUE(UIBallsPanel::BallComesFirst(high, low));
  // The reverse is tested as well: a sort needs a strict order, in which two balls cannot both
  // come first.
  EXPECT_FALSE(UIBallsPanel::BallComesFirst(low, high));
  // A level 1 vip goes before a level 2 common, so at equal sums the category is looked at before
  // the level.
  BallObj vip(Data(5002, Category::vip), 1, 1);
  vip.SkillPower = 3;
  EXPECT_TRUE(UIBallsPanel::BallComesFirst(vip, high)) << "different categories: the higher category";
}

TEST_F(BallsPanelTest, CosmeticsListedAreOwnedOrFoundOwnedFirstThenRarity) {
  auto* cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
  using Type = BallsCustomizationDataManager::BallCustomizationItemType;
  // Adds rows straight to the manager's list, so each test row differs only in id, type, bag flag
  // and rarity.
  auto add = [&](int32_t id, Type type, bool found, CustomizationItemRarity rarity) {
    BallsCustomizationDataManager::BallCustomizationData row;
    row.id = id;
    row.tag = "c" + std::to_string(id);
    row.type = type;
    row.foundInBags = found;
    row.rarity = rarity;
    cosmetics->ballCustomizationItemsById.push_back(row);
  };
  add(30000, Type::Trail, false, CustomizationItemRarity::common);
  add(30001, Type::Trail, true, CustomizationItemRarity::common);
  add(30002, Type::Trail, false, CustomizationItemRarity::vip);
  add(30003, Type::Trail, true, CustomizationItemRarity::vip);
  add(30004, Type::Trail, true, CustomizationItemRarity::premium);
  add(30034, Type::GoalEffect, false, CustomizationItemRarity::common);
  add(30040, Type::GoalEffect, false, CustomizationItemRarity::vip);
  // Ownership is passed in as a function, so no product records are needed. Among the trails, the
  // owned 30004 (premium) and 30000 (common) lead, then the found 30003 (vip) and 30001 (common).
  // 30002 drops out although it is vip, being neither owned nor found.
  auto owned = [](int32_t id) { return id == 30000 || id == 30004; };
  EXPECT_EQ(UIBallsPanel::ListedCosmetics(false, owned), (std::vector<int32_t>{30004, 30000, 30003, 30001}));
  EXPECT_EQ(UIBallsPanel::ListedCosmetics(true, owned), (std::vector<int32_t>{30034}))
      << "the default goal effect is always listed; one neither owned nor found is not";
}

TEST_F(BallsPanelTest, ACosmeticCellShowsLockedOrOwnedAndTheLastMatchingColoursWin) {
  auto* cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
  using Data = BallsCustomizationDataManager::BallCustomizationData;
  Data owned;
  owned.id = 30007;
  owned.tag = "trail_comet";
  owned.nameId = "trail_comet";
  owned.package = "cosmetics_pack";  // its art is not here yet
  owned.rarity = CustomizationItemRarity::premium;
  // A copy, so the locked item differs only in id and tier. Only 30007 is entered in productsOwned
  // below, and that makes the difference between the two.
  Data locked = owned;
  locked.id = 30009;
  locked.minTier = 3;
  cosmetics->ballCustomizationItemsById = {owned, locked};
  player->productsOwned.emplace(30007, PlayerData::ProductInfo{30007, 1, false, true});

  auto* root = CreateObject("Cell");
  auto* cell = root->AddComponent<UIBallCustomizationItem>();
  cell->tfName = CreateObject("Name", root)->AddComponent<engine::ui::Text>();
  cell->tfFindInTier = CreateObject("Tier", root)->AddComponent<engine::ui::Text>();
  cell->topImage = CreateObject("Top", root)->AddComponent<engine::ui::Image>();
  cell->icon = CreateObject("Icon", root)->AddComponent<engine::ui::Image>();
  cell->loadingGo = CreateObject("Loading", root);
  cell->lockedGo = CreateObject("Locked", root);
  const engine::Color early{1, 0, 0, 1}, late{0, 0, 1, 1};
  cell->nameOutline = cell->tfName->gameObject()->AddComponent<engine::ui::Outline>();
  // Both sets are for premium and differ only in the colours for the top image and the outline, so
  // those colours tell which set was applied.
  cell->colorSets = {{CustomizationItemRarity::premium, {}, early, {}, {}, early, {}},
                     {CustomizationItemRarity::premium, {}, late, {}, {}, late, {}}};
  // Zero stands for no tap, as no item here has that id.
  int32_t clicked = 0;
  cell->Setup(owned, [&](int32_t id) { clicked = id; });
  EXPECT_EQ(cell->topImage->color(), late) << "two sets for one rarity: the later one";
  EXPECT_EQ(cell->nameOutline->effectColor, late) << "the name's outline takes its set's colour too";
  EXPECT_TRUE(cell->loadingGo->activeSelf()) << "owned, its art still loading";
  EXPECT_FALSE(cell->lockedGo->activeSelf());
  EXPECT_EQ(cell->tfName->text(), "trail_comet");
  // A frame passes before each tap, so that a refusal comes from the cell's state and not from the
  // limit of one input per frame.
  Step();
  cell->OnItemClick();
  EXPECT_EQ(clicked, 0) << "no tap while loading";

  // The grid reuses the cell for a locked item.
  cell->Setup(locked, [&](int32_t id) { clicked = id; });
  // The loading sign was on for the owned item; binding the cell again must switch it off as well
  // as show the lock.
  EXPECT_FALSE(cell->loadingGo->activeSelf());
  EXPECT_TRUE(cell->lockedGo->activeSelf());
  EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
  EXPECT_EQ(cell->tfName->text(), "menu_locked");
  EXPECT_EQ(cell->tfFindInTier->text(), "unlock_ball_level");
  Step();
  cell->OnItemClick();
  EXPECT_EQ(clicked, 0) << "a locked item is not equipped";
}

TEST_F(BallsPanelTest, PerkValuesCountWithTwoDecimalsAndEndOnThePlainTarget) {
  struct Case {
    Category category;
    float value;
    bool final;
    const char* text;
  };
  // The "$" in the pattern gives way to the value and the "-" marks disappear. While counting,
  // premium shows two decimals (1.754 gives 1.75) and common shows whole numbers (12.6 gives 13).
  // The final value is written in its shortest form: 2.0 as "2", 12.6 as "12.6".
  for (const Case& c : {Case{Category::premium, 1.5f, false, "+1.50% XP"}, Case{Category::premium, 1.754f, false, "+1.75% XP"},
                        Case{Category::premium, 2.0f, true, "+2% XP"}, Case{Category::vip, 0.25f, true, "+0.25% XP"},
                        Case{Category::common, 12.6f, false, "+13% XP"}, Case{Category::common, 12.6f, true, "+12.6% XP"}}) {
    EXPECT_EQ(UIBallsPanel::PerkValueText("+-$% XP-", c.category, c.value, c.final), c.text) << c.value;
  }
}

// ---------------------------------------------------------------- the scroller

class ScrollerTest : public BallsPanelTest {
 protected:
  static constexpr float kRow = 200.0f;

  void SetUp() override {
    BallsPanelTest::SetUp();
    canvas = ts::MakeCanvas(1000, 1000);
    // A viewport of 2.5 rows: three rows on screen at most, four row objects.
    auto* rect = ts::MakeRect("Scroller", canvas.go, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0, 250}, {600, 500}});
    scroller = rect->gameObject()->AddComponent<ContentScrollerUI>();
    auto* row = ts::MakeRect("RowTemplate", canvas.go, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {600, kRow}});
    // Each column is a CanvasGroup with the card as its only child. Card and ColumnAlpha find
    // their objects by these child positions, so a change to the nesting must be made there too.
    for (int32_t c = 0; c < 3; ++c) {
      auto* column = ts::MakeRect("Column" + std::to_string(c), row->gameObject());
      column->gameObject()->AddComponent<engine::ui::CanvasGroup>();
      auto* card = ts::MakeRect("BallItem", column->gameObject());
      card->gameObject()->AddComponent<UIBallItem>();
    }
    // The template is only a pattern for the row objects and must not be seen as a row itself.
    row->gameObject()->SetActive(false);
    scroller->rowTemplate = row->gameObject();
  }

  // Makes count common balls with ids from 5000 up and opens the list at start, or at the top when
  // start is null. The frames run afterwards, seven with four row objects, let the scroller settle
  // before a test looks at it.
  void Fill(int32_t count, const BallObj* start = nullptr) {
    std::vector<std::shared_ptr<BallJsonData>> rows;
    for (int32_t i = 0; i < count; ++i) rows.push_back(Data(5000 + i, Category::common));
    Catalogue(rows);
    list = balls->GetBallList();
    scroller->Setup(list, start, 0.0f);
    StepFrames(scroller->maxNeededChild + 3);
  }

  // The slot is the index of a row object in the pool, not of a row in the list. The two agree
  // only until scrolling moves an object to another row.
  UIBallItem* Card(int32_t slot, int32_t column) const {
    engine::GameObject* row = scroller->pool()[static_cast<size_t>(slot)].get();
    return row->transform()->GetChild(column)->GetChild(0)->gameObject()->GetComponent<UIBallItem>();
  }
  float ColumnAlpha(int32_t slot, int32_t column) const {
    engine::GameObject* row = scroller->pool()[static_cast<size_t>(slot)].get();
    return row->transform()->GetChild(column)->gameObject()->GetComponent<engine::ui::CanvasGroup>()->alpha();
  }
  // The drag steps as the touches would call them, a frame apart.
  void Drag(float dy) {
    scroller->startScroll(0, 0);
    // Engine time has to pass between the start and the release. Without it there is no speed to
    // measure and the fling does not coast, as AFlingInNoEngineTimeDoesNotCoast shows.
    Step();
    scroller->updateScroll(0, dy);
    scroller->endScroll(0, dy);
  }

  ts::TestCanvas canvas;
  ContentScrollerUI* scroller = nullptr;
  std::vector<BallObj*> list;
};

TEST_F(ScrollerTest, SevenBallsMakeThreeRowsTheLastWithOneCard) {
  // Seven balls at three to a row fill two rows and put one ball in a third. The view holds 2.5
  // rows, so three are visible at most, and one more makes the pool of four.
  Fill(7);
  EXPECT_EQ(scroller->maxNeededChild, 4) << "visible rows rounded up, plus one";
  EXPECT_EQ(scroller->pool().size(), 4u);
  EXPECT_EQ(scroller->childCount, 3);
  // The list can be scrolled until its last row is at the top: (3 - 1) * 200 = 400.
  EXPECT_FLOAT_EQ(scroller->fullScroll, 2 * kRow);
  EXPECT_EQ(Card(2, 0)->ball(), list[6]);
  EXPECT_FLOAT_EQ(ColumnAlpha(2, 0), 1.0f);
  EXPECT_FLOAT_EQ(ColumnAlpha(2, 1), 0.0f);
  EXPECT_FLOAT_EQ(ColumnAlpha(2, 2), 0.0f);
  EXPECT_FLOAT_EQ(ColumnAlpha(3, 0), 0.0f) << "the spare row shows no ball";
}

TEST_F(ScrollerTest, SixBallsDoNotRestScrolledButPullAndComeBackAtThreeRowsASecond) {
  // Six balls are two rows, 400 units high in a view of 500, so there is nothing to scroll to.
  Fill(6);
  EXPECT_FLOAT_EQ(scroller->fullScroll, 0.0f);
  Drag(1000.0f);
  EXPECT_FLOAT_EQ(scroller->scrollDelta, ContentScrollerUI::kElasticRange) << "the pull stops 140 units out";
  Step();  // the fling began in the elastic zone: it does not coast
  EXPECT_FALSE(scroller->flying);
  EXPECT_FLOAT_EQ(scroller->scrollDelta, 140.0f);
  // Three rows a second are 600 units a second. Six frames of 0.02 s bring back 72 of the 140
  // units and leave 68.
  StepFrames(6, 0.02);
  EXPECT_NEAR(scroller->scrollDelta, 140.0f - 6 * 0.02f * 3 * kRow, 1e-3);
  // Ten more frames could cover 120 units but only 68 are left, so this also checks that the
  // return stops at 0 and does not overshoot.
  StepFrames(10, 0.02);
  EXPECT_FLOAT_EQ(scroller->scrollDelta, 0.0f);
}

TEST_F(ScrollerTest, AFlingCoastsInsideTheListButNotFromBeyondItsEnd) {
  // Thirty balls make ten rows, long enough for a drag of 100 units to end well inside the list.
  Fill(30);
  Drag(100.0f);
  ASSERT_TRUE(scroller->flying);
  const float released = scroller->scrollDelta;
  Step();
  EXPECT_GT(scroller->scrollDelta, released) << "coasting on";

  // Set by hand to 50 units past the end, within the elastic range, so the next drag starts and
  // ends outside the list.
  scroller->scrollDelta = scroller->fullScroll + 50.0f;
  Drag(10.0f);
  Step();
  EXPECT_FALSE(scroller->flying) << "a fling that begins past the last row";
}

TEST_F(ScrollerTest, AFlingInNoEngineTimeDoesNotCoast) {
  Fill(30);
  scroller->startScroll(0, 0);
  // There is no Step between the three calls, so the elapsed time is zero, and a speed taken as
  // distance over time would divide 80 by 0.
  scroller->updateScroll(0, 80.0f);
  scroller->endScroll(0, 80.0f);  // the clock did not move
  EXPECT_FALSE(scroller->flying);
  EXPECT_TRUE(std::isfinite(scroller->scrollInertia));
  StepFrames(5);
  // The list stays exactly where the finger left it.
  EXPECT_FLOAT_EQ(scroller->scrollDelta, 80.0f);
}

TEST_F(ScrollerTest, ScrollingRebindsOnlyTheRowThatChanges) {
  Fill(30);
  ASSERT_EQ(Card(0, 0)->ball(), list[0]);
  // A redraw resets this flag: it tells which cards were bound again.
  Card(2, 0)->canUpgradeButton = false;
  scroller->startScroll(0, 0);
  Step();
  // Two and a half rows are 500 units, so the view covers 500 to 1000: the lower half of row 2,
  // then rows 3 and 4. Each object jumps four rows ahead. Slot 0 goes from row 0 to row 4, whose
  // first ball is 4 * 3 = 12, and slot 1 goes to row 5, with ball 15.
  scroller->updateScroll(0, 2.5f * kRow);
  Step();
  // Rows 2 to 4 are in view: the first two row objects went below.
  EXPECT_EQ(Card(0, 0)->ball(), list[12]);
  EXPECT_EQ(Card(1, 0)->ball(), list[15]);
  EXPECT_FALSE(Card(2, 0)->canUpgradeButton) << "row 2 still shows row 2 and was not bound again";
}

TEST_F(ScrollerTest, AStartBallOpensAtItsRowAndALongDragStopsTheCardsTakingTaps) {
  auto* group = scroller->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  scroller->canvasGroup = group;
  std::vector<std::shared_ptr<BallJsonData>> rows;
  for (int32_t i = 0; i < 30; ++i) rows.push_back(Data(5000 + i, Category::common));
  Catalogue(rows);
  list = balls->GetBallList();
  // 13 / 3 is 4 in whole numbers, the fifth row counted from zero, so the list opens at 4 * 200 =
  // 800.
  scroller->Setup(list, list[13], 0.0f);
  StepFrames(scroller->maxNeededChild + 3);
  EXPECT_FLOAT_EQ(scroller->scrollDelta, 4 * kRow) << "ball 13 is in the fifth row";
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  scroller->startScroll(0, 0);
  // The distances are given in parts of an inch through the screen's dpi, one on each side of the
  // limit of 0.2, so the test holds on a screen of any density.
  scroller->updateScroll(0, 0.1f * engine::Screen::dpi());
  EXPECT_TRUE(group->interactable());
  scroller->updateScroll(0, 0.3f * engine::Screen::dpi());
  EXPECT_FALSE(group->interactable()) << "more than a fifth of an inch";
}

// ---------------------------------------------------------------- the card

class BallCardTest : public BallsPanelTest {
 protected:
  // Builds a card by hand, with every part a child of one root and no scroller around it. Only the
  // first stat bar gets its pips, so Pips and the tests that use it speak of power alone.
  void SetUp() override {
    BallsPanelTest::SetUp();
    Catalogue({Data(5000, Category::common), Data(5001, Category::common)});
    auto* root = CreateObject("Card");
    card = root->AddComponent<UIBallItem>();
    auto text = [&](const char* name) { return CreateObject(name, root)->AddComponent<engine::ui::Text>(); };
    auto group = [&](const char* name) { return CreateObject(name, root)->AddComponent<engine::ui::CanvasGroup>(); };
    card->tfName = text("Name");
    card->tfLevel = text("Level");
    card->tfExp = text("Exp");
    card->tfMaxLvl = text("Max");
    card->tfUnlockLabel = text("Unlock");
    card->tfUpgradeButtonCost = text("Cost");
    card->expBar = CreateObject("Bar", root)->AddComponent<engine::ui::Image>();
    card->upgradeButton = group("Upgrade");
    card->LockedObj = group("Locked");
    card->EquippedObj = group("Equipped");
    card->upgradeArrow = group("Arrow");
    card->barLightFX = group("Light");
    card->levelAnim = card->tfLevel->gameObject()->AddComponent<engine::Animation>();
    // Load hands out a const clip while SetClip wants a changeable one, hence the cast.
    card->levelAnim->SetClip(std::const_pointer_cast<engine::AnimationClip>(engine::AnimationClip::Load("ball_level_badge")));
    auto* pips = CreateObject("Pips", root);
    for (int32_t i = 0; i < 5; ++i) CreateObject("Pip" + std::to_string(i), pips)->AddComponent<engine::ui::Image>();
    card->Stat1.stats_upgrade = pips->transform();
  }
  // Which of the power bar's five pips are on, as 0/1.
  std::string Pips() const {
    // The string has one character for each child in order, so "01000" means only the second pip
    // is on.
    std::string on;
    for (int32_t i = 0; i < 5; ++i)
      on += card->Stat1.stats_upgrade->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>()->enabled() ? '1' : '0';
    return on;
  }

  UIBallItem* card = nullptr;
};

TEST_F(BallCardTest, DrawsEachStateOfABall) {
  struct Case {
    const char* what;
    int32_t level, cards;
    bool forceUnlocked;
    const char* name;
    const char* levelText;
    const char* exp;
    bool upgrade, locked, maxShown;
  };
  // The needs come from the level list {1, 5, 15}: 1 card from level 0 and 4 from level 1. Five
  // cards reach the 4 and offer the upgrade, three do not. The shop case has level 0 too, but
  // being forced unlocked it is drawn as level 1 with "0/4". Level 3 is the last of three and
  // shows the maximum sign.
  for (const Case& c : {Case{"locked", 0, 0, false, "menu_locked", "0", "0/1", false, true, false},
                        Case{"in the shop", 0, 0, true, "ball5001", "1", "0/4", false, false, false},
                        Case{"cards for the next level", 1, 5, false, "ball5001", "1", "5/4", true, false, false},
                        Case{"short of the next level", 1, 3, false, "ball5001", "1", "3/4", false, false, false},
                        Case{"last level", 3, 15, false, "ball5001", "3", "", false, false, true}}) {
    SCOPED_TRACE(c.what);
    BallObj* ball = balls->GetBallForDataAccess(5001);
    ball->level = c.level;
    // Both counts are set alike, so the card has no newly arrived cards to show.
    ball->Quantity = ball->PrevQuantity = c.cards;
    // The level was written straight into the record, so the skill values have to be brought up to
    // date by hand.
    ball->updateSkillValues();
    card->Setup(ball, false, c.forceUnlocked);
    EXPECT_EQ(card->tfName->text(), c.name);
    EXPECT_EQ(card->tfLevel->text(), c.levelText);
    // At the last level there is no next need, so the progress text is not checked.
    if (!c.maxShown) { EXPECT_EQ(card->tfExp->text(), c.exp); }
    EXPECT_EQ(card->tfMaxLvl->gameObject()->activeSelf(), c.maxShown);
    // The card's groups are shown and hidden through their alpha while the objects stay active, so
    // the tests take more than 0.5 as visible.
    EXPECT_EQ(card->upgradeButton->alpha() > 0.5f, c.upgrade);
    EXPECT_EQ(card->LockedObj->alpha() > 0.5f, c.locked);
    if (c.locked) {
      EXPECT_EQ(card->tfUnlockLabel->text(), "unlock_ball_level");
      EXPECT_EQ(card->expBar->color(), engine::Color(UIBallItem::kLockedBar));
    }
    if (c.upgrade || c.maxShown) { EXPECT_EQ(card->expBar->color(), engine::Color(UIBallItem::kFullBar)); }
  }
}

// Every session state rebuilds the balls' table: a card kept across it
// draws the new record, and nothing once its ball is gone; a tap then does nothing.
TEST_F(BallCardTest, ACardKeptAcrossANewSessionReadsTheNewRecordOrNone) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 3));
  card->Setup(balls->GetBallForDataAccess(5001), false, false);
  ASSERT_EQ(card->tfExp->text(), "3/4");

  // Rebuilds the table with the same ids. The card was set up before this and is not set up again,
  // so it has to find the new record by itself.
  Catalogue({Data(5000, Category::common), Data(5001, Category::common)});
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 2, 7));
  ASSERT_EQ(card->ball(), balls->GetBallForDataAccess(5001));
  card->SetupStatus(false, false, false);
  EXPECT_EQ(card->tfLevel->text(), "2");
  // Seven cards at level 2: the 5 used to reach it are taken off and 2 remain, out of 15 - 5 = 10.
  EXPECT_EQ(card->tfExp->text(), "2/10");

  Catalogue({Data(5000, Category::common)});
  EXPECT_EQ(card->ball(), nullptr);
  card->SetupStatus(false, false, false);
  // Both taps and the redraw above run with no ball behind the card; they must return without
  // touching a record.
  card->Signal_OnEquipRelease();
  card->Signal_OnBallUpgradeRelease();
  StepFrames(3);
  EXPECT_FALSE(card->IsUpgrading());
}

TEST_F(BallCardTest, AnUpgradeTapWhileTheManagerWaitsIsRefused) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 5));
  // A thousand coins cover the dearest price in Data, 500, so the refusal can only come from the
  // manager's wait.
  player->userData.softCurrency = 1000;
  card->Setup(balls->GetBallForDataAccess(5001), false, false);
  balls->waitingUpdateData = true;
  card->Signal_OnBallUpgradeRelease();
  EXPECT_TRUE(card->canUpgradeButton);
  EXPECT_FALSE(card->IsUpgrading()) << "no second purchase whose answer would be ignored";
  EXPECT_EQ(player->userData.softCurrency, 1000u);
}

TEST_F(BallCardTest, AnUpgradeShortOfCoinsOpensTheShopOnCoins) {
  // The shop is above the card: the client's controller answers reach it.
  GameManager::SetServices(std::make_shared<freekick::app::ControllerFeatureServices>());
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 5));
  // Ten coins are below the cheapest price, 100, so the purchase must fail for lack of coins.
  player->userData.softCurrency = 10;
  // The field is static, so it is emptied first; the value found later can then only come from
  // this tap.
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
  card->Setup(balls->GetBallForDataAccess(5001), false, false);
  card->Signal_OnBallUpgradeRelease();
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "Coins");
  EXPECT_FALSE(balls->waitingUpdateData);
  EXPECT_TRUE(card->canUpgradeButton);
}

TEST_F(BallCardTest, AnUpgradeThatCannotBeSentRedrawsTheOldLevelWithItsButton) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 5));
  player->userData.softCurrency = 1000;
  card->Setup(balls->GetBallForDataAccess(5001), false, false);
  card->Signal_OnBallUpgradeRelease();  // no server connection here
  // Two seconds are enough for the whole animation when no answer is awaited. The old level and
  // the upgrade button must then be back.
  StepSeconds(2.0);  // the sequence plays out without waiting
  EXPECT_FALSE(card->IsUpgrading());
  EXPECT_TRUE(card->canUpgradeButton);
  EXPECT_EQ(card->tfLevel->text(), "1");
  EXPECT_GT(card->upgradeButton->alpha(), 0.5f);
}

TEST_F(BallCardTest, TappingEquipsAnOwnedBallButNotALockedOneOrWhileUpgrading) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 1, 1));
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 1));
  // 5000 is equipped first, so a tap that does nothing can be told from one that equips 5001.
  balls->onEquipBall(5000);
  BallObj* ball = balls->GetBallForDataAccess(5001);
  card->Setup(ball, false, false);
  // Set by hand to stand for a running upgrade, without starting the animation.
  card->upgradingBall = true;
  card->Signal_OnEquipRelease();
  EXPECT_EQ(balls->CurrentBall()->ID, 5000) << "ignored during an upgrade";
  card->upgradingBall = false;
  card->Signal_OnEquipRelease();
  EXPECT_EQ(balls->CurrentBall()->ID, 5001);
  EXPECT_GT(card->EquippedObj->alpha(), 0.5f);

  ball->level = 0;
  card->Setup(ball, false, false);
  // The last tap left 5001 equipped. Going back to 5000 lets the check below see whether the
  // locked card changes anything.
  balls->onEquipBall(5000);
  card->Signal_OnEquipRelease();
  EXPECT_EQ(balls->CurrentBall()->ID, 5000) << "a locked ball is not equipped";
}

// Before a match the server's level may stand in for the stored one: the card
// of that ball is still the equipped one, and tapping it changes nothing.
TEST_F(BallCardTest, AfterTheServersBallReportTheEquippedCardStaysEquippedAndItsTapDoesNothing) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 1));
  balls->onEquipBall(5001);
  // Reports level 3 for ball 5001, while the stored record stays at level 1. The two levels tell
  // afterwards which record is in use: equipping again would bring back the stored one.
  google::protobuf::RepeatedPtrField<protocol::stat> stats;
  protocol::stat* reported = stats.Add();
  reported->set_t(protocol::stat::Bb);
  reported->set_l(3);
  reported->set_bid(5001);
  ASSERT_TRUE(balls->BallReportReceived(stats));
  card->Setup(balls->GetBallForDataAccess(5001), false, false);
  EXPECT_GT(card->EquippedObj->alpha(), 0.5f);
  card->Signal_OnEquipRelease();
  EXPECT_EQ(balls->CurrentBall()->level, 3) << "a tap on the equipped ball must not equip it again";
}

TEST_F(BallCardTest, TheUpgradeDropsTheArrowDrainsTheBarAndWaitsForTheAnswerBeforeTheRefill) {
  struct Case {
    const char* what;
    bool levelled;
    const char* exp;
    const char* level;
    bool upgradeOffered;
  };
  // Level 1 with 7 cards of the 4 it needs; level 2 keeps 2 of the 10 it needs.
  for (const Case& c : {Case{"refused", false, "7/4", "1", true}, Case{"answered", true, "2/10", "2", false}}) {
    SCOPED_TRACE(c.what);
    // Puts the record back to level 1 with 7 cards at the start of each round, so the cases do not
    // depend on each other.
    ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 7));
    card->Setup(balls->GetBallForDataAccess(5001), false, false);
    ASSERT_GT(card->upgradeButton->alpha(), 0.5f);
    EXPECT_EQ(Pips(), "01000") << "power 1 becomes 2";
    // The steps below take about four and a half seconds, so with 60 the wait cannot run out by
    // itself: only the test ends it.
    balls->UpgradeTimeoutSeconds = 60.0f;
    // The wait is started directly and no purchase is sent. It has to run before the animation,
    // which would otherwise play through without waiting.
    balls->StartUpgradeWait();
    card->AnimateUpgrade();
    StepFrames(3, 0.02);
    const float arrow = card->upgradeArrow->transform()->localScale().x;
    EXPECT_GT(arrow, 0.0f);
    EXPECT_LT(arrow, 1.0f) << "the arrow falls away";
    EXPECT_LT(card->upgradeButton->alpha(), 0.5f);
    StepSeconds(0.12 + 0.225);  // the arrow's 0.15 s and half the drain
    EXPECT_LT(card->upgradeArrow->alpha(), 0.5f);
    const float fill = card->expBar->transform()->localScale().x;
    // The whole drain lasts 0.45 s, so 0.06 of the bar is 0.027 s, the room left for steps that
    // fall on whole frames.
    EXPECT_NEAR(fill, 0.5f, 0.06f);
    // The expected text is worked out from the measured bar, because the cast cuts off decimals:
    // 0.5 gives "2/4" but 0.48 gives 1.92 and so "1/4".
    EXPECT_EQ(card->tfExp->text(), std::to_string(static_cast<int32_t>(fill * 4)) + "/4") << "the drain counts down the old step";
    StepSeconds(3.0);
    // Three seconds are far longer than the arrow and the drain together. The card must still be
    // busy, with an empty bar, until the manager stops waiting.
    EXPECT_TRUE(card->IsUpgrading()) << "the answer is awaited";
    EXPECT_FLOAT_EQ(card->expBar->transform()->localScale().x, 0.0f);

    // The record changes before the wait is released, as the card reads it again for the refill.
    // In the refused case it is unchanged, and the bar fills back to "7/4".
    if (c.levelled) { ASSERT_TRUE(balls->UpdateBallQuantity(5001, 2, 7)); }
    balls->waitingUpdateData = false;
    StepSeconds(1.0);
    EXPECT_FALSE(card->IsUpgrading());
    EXPECT_EQ(card->tfExp->text(), c.exp);
    EXPECT_EQ(card->tfLevel->text(), c.level);
    EXPECT_EQ(card->upgradeButton->alpha() > 0.5f, c.upgradeOffered);
    EXPECT_TRUE(card->canUpgradeButton);
  }
}

TEST_F(BallCardTest, ArrivingCardsCountUpOneByOneSweepTheLightAtTheNeedThenOfferTheUpgrade) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 2));
  BallObj* ball = balls->GetBallForDataAccess(5001);
  // Written after UpdateBallQuantity so that the old and the new count differ, which is what the
  // counting animation runs between.
  ball->PrevQuantity = 2;
  ball->Quantity = 5;  // three cards came in: 2 -> 5 of 4
  balls->onEquipBall(5000);
  // The second argument makes the card draw the previous count, 2, which is below the need of 4
  // and so offers no upgrade.
  card->Setup(ball, true, false);
  EXPECT_EQ(card->tfExp->text(), "2/4");
  EXPECT_LT(card->upgradeButton->alpha(), 0.5f) << "the previous count offers nothing yet";
  card->AnimateExpFromPrevToCurrent();
  StepSeconds(0.2);
  EXPECT_EQ(card->tfExp->text(), "3/4");
  card->Signal_OnEquipRelease();
  EXPECT_EQ(balls->CurrentBall()->ID, 5000) << "no equipping while the count runs";
  int32_t lightFrames = 0;
  // At most 150 frames of 0.02 s, or 3 s, so a count that never ends fails the check after the
  // loop and does not hang the test.
  for (int32_t f = 0; f < 150 && card->IsUpgrading(); ++f) {
    Step(0.02);
    if (card->barLightFX->alpha() > 0.5f) ++lightFrames;
  }
  EXPECT_FALSE(card->IsUpgrading());
  // One sweep of 0.45 s is about 22 frames of 0.02 s. The limits 15 and 30 leave room for rounding
  // but would not let two sweeps through, at about 45 frames.
  EXPECT_GT(lightFrames, 15) << "the sweep lasts 0.45 s";
  EXPECT_LT(lightFrames, 30) << "once, at the need";
  EXPECT_EQ(card->tfExp->text(), "5/4");
  EXPECT_GT(card->upgradeButton->alpha(), 0.5f);
  EXPECT_TRUE(card->hasUpdated);
}

TEST_F(BallCardTest, ThePerkBalloonOpensOverACardInViewThatCanLevelAndClosesWhenItLeaves) {
  auto* row = CreateObject("Row")->AddComponent<engine::ui::RectTransform>();
  auto* column = CreateObject("Column", row->gameObject());
  // The card goes under a column and a row, as it does in the scroller. The test scrolls by moving
  // the row, and the balloon must follow that and not the card's own position.
  card->transform()->SetParent(column->transform(), false);
  auto* balloonGo = CreateObject("Balloon", card->gameObject());
  auto* animator = balloonGo->AddComponent<engine::Animator>();
  ASSERT_TRUE(animator->SetController("BallPerksBalloon"));
  auto* balloon = balloonGo->AddComponent<UIBallPerksBalloon>();
  balloon->anim = animator;
  balloonGo->transform()->SetPosition(engine::Vector3{0, 500, 0});  // far from the list's bottom edge
  card->ballPerksBalloon = balloon;
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 1, 5));
  card->Setup(balls->GetBallForDataAccess(5001), false, false);
  card->isInPerksRevampABTest = true;
  using State = UIBallPerksBalloon::BalloonState;
  EXPECT_EQ(balloon->GetBalloonState(), State::Hidden);

  row->SetAnchoredPosition({0, -100});  // between -420 and 70: in view
  // Only 0.06 s, short enough to catch the balloon while it opens; half a second more lets the
  // animation finish.
  StepFrames(3, 0.02);
  EXPECT_EQ(balloon->GetBalloonState(), State::Opening);
  StepSeconds(0.5);
  EXPECT_EQ(balloon->GetBalloonState(), State::Open);

  // 200 is above the upper limit of 70, so the row counts as out of view although the ball can
  // still be levelled.
  row->SetAnchoredPosition({0, 200});  // scrolled out of view
  StepFrames(3, 0.02);
  EXPECT_EQ(balloon->GetBalloonState(), State::Closing);
  StepSeconds(0.5);
  EXPECT_EQ(balloon->GetBalloonState(), State::Hidden);
  // Waits once more because the card still has an upgrade to offer and could open the balloon
  // again.
  StepSeconds(0.5);
  EXPECT_EQ(balloon->GetBalloonState(), State::Hidden) << "out of view it stays shut";
}

// ---------------------------------------------------------------- the panel

class PanelTest : public BallsPanelTest {
 protected:
  void SetUp() override {
    BallsPanelTest::SetUp();
    // Both flags are static and would carry over from the test before,
    // CloseIsIgnoredWhileEnteringAndOnceExiting among others, which leaves exiting set.
    UIBallsPanel::NoEnterAnim = false;
    UIBallsPanel::exiting = false;
    panel = CreateWith<UIBallsPanel>("BallsPanel");
    for (int i = 0; i < 2; ++i) panel->disactivablesElements.emplace_back(CreateObject("Element", panel->gameObject()));
  }
  bool ElementsOn() const { return panel->disactivablesElements.front()->activeSelf(); }

  UIBallsPanel* panel = nullptr;
};

TEST_F(PanelTest, ElementsComeBackOnlyWhenEveryShopCoverStartedToLeave) {
  panel->OnShopPopupAppeared();
  // Two covers are counted, so the first removal takes the count from 2 to 1 and the elements stay
  // off; the second brings it to 0.
  panel->OnShopPopupAppeared();
  EXPECT_FALSE(ElementsOn());
  panel->OnStartRemoveShopPopup();
  EXPECT_FALSE(ElementsOn()) << "one cover is still there";
  panel->OnStartRemoveShopPopup();
  EXPECT_TRUE(ElementsOn());
  panel->OnShopPopupAppeared();
  // One cover is still counted here. The forced call ignores it and sets the count to 0.
  panel->ReEnableElementsForFPS(true);
  EXPECT_TRUE(ElementsOn());
  EXPECT_EQ(panel->disableElementsCounter, 0) << "a forced re-enable resets the count";
}

TEST_F(PanelTest, TheFirstTabOfAShowLaysOutTheBallsAndTheHubsTabRequestIsTaken) {
  Catalogue({Data(5000, Category::common)});
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 1, 1));
  int32_t asked = 0;
  // Hands out a tab request on the first call only, as a request that is used up once taken. Tab
  // number 1 is the trails tab.
  UIBallsPanel::Hooks::takeForcedTab = [&]() -> std::optional<int32_t> {
    ++asked;
    return asked == 1 ? std::optional<int32_t>(1) : std::nullopt;
  };
  panel->OnShow(-1);
  EXPECT_EQ(panel->activeTab, UIBallsPanel::TabsType::Trails);
  panel->OnHide();
  // Set by hand, because the first show left the trails tab active. The hook has nothing left to
  // give, so the second show must keep this tab and lay out the balls.
  panel->activeTab = UIBallsPanel::TabsType::Balls;
  panel->OnShow(5000);
  EXPECT_EQ(panel->activeTab, UIBallsPanel::TabsType::Balls);
  ASSERT_EQ(panel->scrollerEntries.size(), 1u);
  EXPECT_TRUE(panel->ballSectionInitialized);
}

// Opening the trails tab starts its own grid's slide-in and leaves the other
// grid's slide-in, still running, to end in its place.
TEST_F(PanelTest, TheTrailsTabLeavesTheGoalEffectsGridSlidingInToItsPlace) {
  ts::TestCanvas canvas = ts::MakeCanvas(1000, 1000);
  for (auto* grid : {&panel->trailsAdapter, &panel->goalEffectsAdapter}) {
    auto* rect = ts::MakeRect("Grid", canvas.go, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    *grid = rect->gameObject()->AddComponent<TrailsGridAdapter>();
  }
  panel->OnShow(-1);
  panel->goalEffectsAdapter->Initialize({30034});
  panel->EnableTab(UIBallsPanel::TabsType::GoalEffects);
  // Switches tabs a tenth of a second after the goal effects began to slide in. The full second
  // afterwards lets both grids come to rest, and both must stand at x 0.
  StepSeconds(0.1);
  panel->EnableTab(UIBallsPanel::TabsType::Trails);
  StepSeconds(1.0);
  auto x = [](TrailsGridAdapter* grid) {
    return engine::ui::RectTransform::Of(grid->gameObject())->anchoredPosition().x;
  };
  EXPECT_EQ(x(panel->trailsAdapter.get()), 0.0f);
  EXPECT_EQ(x(panel->goalEffectsAdapter.get()), 0.0f) << "the goal effects stay where their slide-in was cut";
}

// The old layout shows each category's perk picture beside its value; a kind
// without a picture leaves no empty frame.
TEST_F(PanelTest, TheOldLayoutShowsEachCategorysPerkPictureOrNone) {
  auto* perks = CreateWith<BallsBonuses>("perks");
  const auto coins = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  perks->perkIcons = {nullptr, coins};  // none, coins: no picture for xp
  BallsBonuses::ByCategory rows;
  // Common pays coins and premium xp, while vip gets no row. That covers a kind with a picture, a
  // kind without one and a category without any perk.
  rows.Add(Category::common, BallsBonuses::BallCategoryBonus(Category::common, 1, 10, BallBonusType::coins, std::vector<float>{10}, std::vector<float>{1, 1}));
  rows.Add(Category::premium, BallsBonuses::BallCategoryBonus(Category::premium, 1, 10, BallBonusType::xp, std::vector<float>{10}, std::vector<float>{1, 1}));
  perks->Setup(rows);
  engine::ui::Image* icons[3];
  // Pairs each icon field of the panel with its index, so the checks can speak of 0, 1 and 2 for
  // standard, premium and vip.
  for (auto [field, i] : {std::pair{&panel->standardIcon, 0}, std::pair{&panel->premiumIcon, 1}, std::pair{&panel->vipIcon, 2}}) {
    icons[i] = CreateObject("Icon", panel->gameObject())->AddComponent<engine::ui::Image>();
    *field = icons[i];
  }
  panel->SetupCategoryDescription();
  EXPECT_EQ(icons[0]->sprite(), coins);
  EXPECT_TRUE(icons[0]->enabled());
  EXPECT_FALSE(icons[1]->enabled()) << "the xp kind has no picture";
  EXPECT_FALSE(icons[2]->enabled()) << "vip has no perk row";
}

// The info button belongs to the balls tab: it slides out on the cosmetics
// tabs and back in, and the first tab of a show puts it in place at once.
TEST_F(PanelTest, TheInfoButtonSlidesOutOnTheCosmeticsTabsAndBackOnTheBalls) {
  ts::TestCanvas canvas = ts::MakeCanvas(1000, 1000);
  auto* rect = ts::MakeRect("InfoButton", canvas.go, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, -160}, {90, 90}});
  auto* button = rect->gameObject()->AddComponent<UIElasticInAndOut>();
  button->transformToMove = rect;
  button->startPosition = {-60, -160};
  button->outPosition = {120, -160};
  // The slide takes 0.3 s, so the waits of one second below see it finished.
  button->elasticAnimationTime = 0.3f;
  panel->infoButtonAnimation = button;
  auto x = [rect] { return rect->anchoredPosition().x; };

  panel->activeTab = UIBallsPanel::TabsType::Trails;
  panel->OnShow(-1);
  // No frame runs between OnShow and this check, so the button can only have been placed directly
  // and not by a slide.
  EXPECT_EQ(x(), 120.0f) << "a show opening on trails puts it out at once";
  panel->EnableTab(UIBallsPanel::TabsType::Balls);
  StepSeconds(1.0);
  EXPECT_EQ(x(), -60.0f);
  panel->EnableTab(UIBallsPanel::TabsType::GoalEffects);
  StepSeconds(1.0);
  EXPECT_EQ(x(), 120.0f);
}

TEST_F(PanelTest, CloseIsIgnoredWhileEnteringAndOnceExiting) {
  panel->checkIfEnterFinished = true;
  Step();  // one input per frame
  panel->Signal_OnBackRelease();
  EXPECT_FALSE(UIBallsPanel::exiting);
  panel->checkIfEnterFinished = false;
  // A new frame is needed before the second press, which would otherwise be refused for the one
  // input per frame and not for the panel's state.
  Step();
  panel->Signal_OnBackRelease();
  EXPECT_TRUE(UIBallsPanel::exiting);
  EXPECT_TRUE(panel->startRemoveMsgSent);
}

TEST_F(PanelTest, EquippingTheEquippedTrailDoesNothing) {
  auto* cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
  using Type = BallsCustomizationDataManager::BallCustomizationItemType;
  for (int32_t id : {30000, 30003}) {
    BallsCustomizationDataManager::BallCustomizationData row;
    row.id = id;
    row.tag = "t" + std::to_string(id);
    row.type = Type::Trail;
    cosmetics->ballCustomizationItemsById.push_back(row);
  }
  cosmetics->EquipCustomizationItem(30000);
  // Tapping the trail in use must neither take it off nor change it. The tap on 30003 afterwards
  // shows that the same call does switch trails, and that the old one is then no longer equipped.
  panel->OnTrailClick(30000);
  EXPECT_TRUE(cosmetics->IsEquipped(30000));
  panel->OnTrailClick(30003);
  EXPECT_TRUE(cosmetics->IsEquipped(30003));
  EXPECT_FALSE(cosmetics->IsEquipped(30000));
}

}  // namespace balls_panel_test
