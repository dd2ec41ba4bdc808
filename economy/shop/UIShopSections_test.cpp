// Shop sections as the client packages them: the grid their cells stand in,
// the height they take, the description they pick, and refreshes that change
// how many products a section lists; the currency cell's bonus and price.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/ShopSectionData.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/UIShopCurrencyItem.h"
#include "economy/shop/UIShopDefaultSection.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "testing/EngineFixture.h"

namespace shop_sections_test {

// The defaults describe a plain coin pack with no bonus; tests override just what they check.
std::shared_ptr<ProductData> Product(const std::string& id, int32_t amount = 100, const std::string& currency = "coins",
                                     int32_t price = 10) {
  auto product = std::make_shared<ProductData>();
  product->id = id;
  product->amount = amount;
  product->currency = currency;
  product->price = price;
  product->productType = "type_coins";
  return product;
}

// Both descriptions are "none", so no description is picked unless a test sets one. Product ids
// end in their index, which lets a test tell from an id which cell it is looking at.
std::shared_ptr<ShopSectionData> Section(int32_t products, const std::string& item = "ShopItem") {
  auto section = std::make_shared<ShopSectionData>();
  section->sectionID = "Coins";
  section->sectionName = "shop_coins";
  section->sectionDescription = "none";
  section->sectionDescriptionIdAbTest = "none";
  section->itemTemplateName = item;
  for (int32_t i = 0; i < products; ++i) section->purchases.push_back(Product("coins_pack_" + std::to_string(i)));
  return section;
}

class ShopSectionsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    config = CreateWith<ConfigurationManager>("configuration");
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/ShopScrollerPage"));
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    page = made;
    StepFrames(2);  // the configuration is reachable once started
  }
  // The section hangs under the page but has no cells until Build or OnCreate runs. A template
  // that fails to load gives null.
  UIShopDefaultSection* NewSection() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopSection"), page);
    return made != nullptr ? made->GetComponent<UIShopDefaultSection>() : nullptr;
  }
  // Created as the scroller does: one cell per step until the section answers done.
  static int32_t Build(UIShopDefaultSection& section, const std::shared_ptr<ShopSectionData>& data) {
    section.OnCreate(std::any(data), nullptr, "");
    int32_t steps = 0;
    // The phase passed is the count before the increment, so the call that answers done is counted
    // too: seven products take seven steps, and none still takes one. The limit of 100 ends the
    // loop for a section that never answers done.
    while (!section.OnInstantiate(steps++) && steps < 100) {
    }
    return steps;
  }
  // Cells() keeps hidden cells and may hold null ones, so both are left out here. The order is
  // that of the cells.
  static std::vector<std::string> ShownIds(const UIShopDefaultSection& section) {
    std::vector<std::string> ids;
    for (const auto& cell : section.Cells())
      if (cell && cell->gameObject()->activeSelf()) ids.push_back(cell->currentData().id);
    return ids;
  }

  ConfigurationManager* config = nullptr;
  engine::GameObject* page = nullptr;
};

// Column is phase % 3 and row is phase / 3. The middle column sits at x = 0 and y is measured to
// the cell's centre, so phase 5 is column 2 of row 1: x = 310 and y = -(210 + 100) = -310.
TEST(ShopSectionLayout, SevenCellsStandInRowsOfThreeAroundTheCentre) {
  const engine::Vector2 size{300.0f, 200.0f};
  const engine::Vector2 gap{10.0f, 10.0f};
  struct Case {
    int32_t phase;
    float x, y;
  };
  // w = 310, h = 210, half = 100; the seventh alone on the left of the third row.
  for (const Case& c : {Case{0, -310, -100}, Case{1, 0, -100}, Case{2, 310, -100}, Case{3, -310, -310},
                        Case{5, 310, -310}, Case{6, -310, -520}}) {
    const engine::Vector2 at = UIShopDefaultSection::CellPosition(c.phase, size, gap);
    EXPECT_EQ(at.x, c.x) << "phase " << c.phase;
    EXPECT_EQ(at.y, c.y) << "phase " << c.phase;
  }
  // Sizes with fractions are truncated before use.
  const engine::Vector2 odd = UIShopDefaultSection::CellPosition(4, {100.7f, 51.0f}, {0.0f, 0.0f});
  EXPECT_EQ(odd.x, 0.0f);
  EXPECT_EQ(odd.y, -(51.0f + 25.0f));
}

// Seven cells need three rows of three or two rows of four. A row takes its height plus the gap,
// 200 + 10, and the 100 and the 10 are added once, so an empty section still measures 110.
TEST(ShopSectionLayout, HeightCountsRowsOfMaxCols) {
  const engine::Vector2 size{300.0f, 200.0f};
  const engine::Vector2 gap{10.0f, 10.0f};
  EXPECT_EQ(UIShopDefaultSection::SectionHeight(7, 3, 100, 10, size, gap), 100 + 3 * 210 + 10);
  EXPECT_EQ(UIShopDefaultSection::SectionHeight(7, 4, 100, 10, size, gap), 100 + 2 * 210 + 10);
  EXPECT_EQ(UIShopDefaultSection::SectionHeight(0, 3, 100, 10, size, gap), 110);
  // Zero columns count as one, which also keeps the row count from dividing by zero.
  EXPECT_EQ(UIShopDefaultSection::SectionHeight(3, 0, 0, 0, size, gap), 3 * 210);  // a broken template: one per row
}

TEST_F(ShopSectionsTest, ASectionMakesOneNamedCellPerProductInTheGrid) {
  UIShopDefaultSection* section = NewSection();
  ASSERT_NE(section, nullptr);
  // One step per product: the call that makes the last cell also answers done.
  EXPECT_EQ(Build(*section, Section(7)), 7);
  ASSERT_EQ(section->Cells().size(), 7u);
  EXPECT_EQ(section->elementSize.y, 200.0f);  // the item template's own size
  const auto* own = section->gameObject()->GetComponent<engine::ui::RectTransform>();
  // Three rows for seven cells: 110 + 630 + 10 = 750, with 110 and 10 coming from the template.
  EXPECT_EQ(own->sizeDelta().y, 110 + 3 * 210 + 10);
  UIShopPurchaseItem* last = section->Cells()[6].get();
  ASSERT_NE(last, nullptr);
  // Cells are named after the item template and their index.
  EXPECT_EQ(last->gameObject()->name(), "ShopItem_6");
  EXPECT_EQ(last->gameObject()->transform()->parent(), section->childContainer.get());
  // Index 6 starts the third row, so it stands in the left column, one cell width plus gap from
  // the centre.
  EXPECT_EQ(last->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, -310.0f);
  EXPECT_EQ(last->currentData().id, "coins_pack_6");
  EXPECT_EQ(section->MyData()->sectionID, "Coins");
}

TEST_F(ShopSectionsTest, AnEmptyOrMisfedSectionMakesNoCell) {
  UIShopDefaultSection* empty = NewSection();
  EXPECT_EQ(Build(*empty, Section(0)), 1);  // done at once, nothing read
  EXPECT_TRUE(empty->Cells().empty());

  UIShopDefaultSection* holed = NewSection();
  std::shared_ptr<ShopSectionData> data = Section(3);
  // A null product leaves a gap and does not end the build: the product after it still gets its
  // cell.
  data->purchases[1] = nullptr;
  Build(*holed, data);
  EXPECT_EQ(ShownIds(*holed), (std::vector<std::string>{"coins_pack_0", "coins_pack_2"}));

  UIShopDefaultSection* wrong = NewSection();
  wrong->OnCreate(std::any(42), nullptr, "");
  // Data of the wrong type must still answer done, or whoever steps the section would wait for it
  // forever.
  EXPECT_TRUE(wrong->OnInstantiate(0));
  EXPECT_EQ(wrong->MyData(), nullptr);
  // A refresh with the wrong type is ignored in the same way and leaves the section without data.
  wrong->OnRefreshData(std::any(std::string("x")));
  EXPECT_EQ(wrong->MyData(), nullptr);
}

TEST_F(ShopSectionsTest, ARefreshHidesCellsNoLongerOfferedAndAddsTheNewOnes) {
  UIShopDefaultSection* section = NewSection();
  Build(*section, Section(4));
  // Going from four products to two hides cells 2 and 3, and the first two stay shown.
  section->OnRefreshData(std::any(Section(2)));
  EXPECT_EQ(ShownIds(*section), (std::vector<std::string>{"coins_pack_0", "coins_pack_1"}));
  std::shared_ptr<ShopSectionData> more = Section(5);
  // The changed price shows that a refresh hands cells that were already there their product
  // again, and does not just add the missing ones.
  more->purchases[0]->price = 99;
  section->OnRefreshData(std::any(more));
  EXPECT_EQ(ShownIds(*section).size(), 5u);
  EXPECT_EQ(section->Cells()[0]->currentData().price, 99);
  // Index 4 is the middle of the second row, so its x is 0.
  EXPECT_EQ(section->Cells()[4]->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0.0f);
}

// The section's own description decides first: when it is "none" or empty, the test key is not
// used at all. Otherwise a non-payer sees the test key unless that is "none", and a payer sees the
// description.
TEST_F(ShopSectionsTest, TheDescriptionKeyFollowsTheTestKeyOnlyForNonPayers) {
  struct Case {
    std::string description, testKey;
    bool payer;
    bool moved;  // a key was chosen: the cells step down
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"none", "none", false, false, "keep"},
      {"", "shop_test_descr", false, false, "keep"},
      {"shop_coins_descr", "shop_test_descr", false, true, "shop_test_descr"},
      {"shop_coins_descr", "shop_test_descr", true, true, "shop_coins_descr"},
      {"shop_coins_descr", "none", false, true, "shop_coins_descr"},
  };
  ZeviveDoVari* purchases = CreateWith<ZeviveDoVari>("purchases");
  for (const Case& c : cases) {
    // Must be set before OnCreate, which picks the key.
    purchases->SetUserIsPurchaser(c.payer);
    UIShopDefaultSection* section = NewSection();
    // A marker text: if it is still there afterwards, no key was chosen.
    section->tfSectionDescription->SetText("keep");
    // Read anew for each case, as every case has its own section in the template's position.
    const float before = section->childContainer->anchoredPosition().y;
    std::shared_ptr<ShopSectionData> data = Section(1);
    data->sectionDescription = c.description;
    data->sectionDescriptionIdAbTest = c.testKey;
    section->OnCreate(std::any(data), nullptr, "");
    const std::string label = section->tfSectionDescription->text();
    // Compares two yes-or-no answers: the label must be untouched exactly when the case says so.
    // The text itself is checked next, in its localised form.
    EXPECT_EQ(label == "keep", c.shown == "keep") << c.description << "/" << c.testKey;
    if (c.shown != "keep") { EXPECT_EQ(label, LocalizationManager::Localized(c.shown)); }
    // Choosing a key moves the cells down by 10 to make room for the text.
    EXPECT_EQ(section->childContainer->anchoredPosition().y, c.moved ? before - 10.0f : before);
    // A refresh shows the key again without a second step down.
    section->OnRefreshData(std::any(data));
    EXPECT_EQ(section->childContainer->anchoredPosition().y, c.moved ? before - 10.0f : before);
  }
}

TEST_F(ShopSectionsTest, ACurrencyCellShowsItsBonusStruckAndItsPriceInTheOtherCurrency) {
  // The bonus adds up: 1,000 plus 25% is 1,250, the amount now given for 20,000 coins.
  std::shared_ptr<ProductData> bonus = Product("cash_pack_5", 1250, "coins", 20000);
  bonus->productType = "type_cash";
  bonus->freePercentage = 25;
  bonus->previousAmount = 1000;
  std::shared_ptr<ProductData> plain = Product("coins_pack_1", 5000, "cash", 30);
  // The two products are entered in the catalogue under their ids. The third is left out on
  // purpose, to see what a cell does without a record.
  config->productsDictionary.Add(bonus->id, bonus);
  config->productsDictionary.Add(plain->id, plain);
  // A copy of an empty currency section, so that just its products have to be replaced.
  auto data = std::make_shared<ShopSectionData>(*Section(0, "ShopCurrencyItem"));
  data->purchases = {bonus, plain, Product("coins_pack_9")};  // the last has no catalogue record
  UIShopDefaultSection* section = NewSection();
  Build(*section, data);
  ASSERT_EQ(section->Cells().size(), 3u);
  auto* first = dynamic_cast<UIShopCurrencyItem*>(section->Cells()[0].get());
  auto* second = dynamic_cast<UIShopCurrencyItem*>(section->Cells()[1].get());
  auto* orphan = dynamic_cast<UIShopCurrencyItem*>(section->Cells()[2].get());
  // The casts give null if the template made another kind of cell, so this has to come before the
  // pointers are used.
  ASSERT_TRUE(first && second && orphan);

  EXPECT_TRUE(first->isHardCurrency);
  // Both suffixes tested here fit five minus the number: 5 - 5 = 0 for this cell and 5 - 1 = 4 for
  // the second.
  EXPECT_EQ(first->rowIndex, 0);  // "_5": the first picture
  EXPECT_TRUE(first->OfferGo->activeSelf());
  EXPECT_EQ(first->tfOfferPerc->text(), "+25%");
  EXPECT_EQ(first->tfPrevPrice->text(), "1,000");
  // Five characters in "1,000" at 16 each make 80.
  EXPECT_EQ(first->lineRect->sizeDelta().x, 80.0f);
  EXPECT_EQ(first->tfTotal->text(), "1,250");
  EXPECT_EQ(first->tfPrice->text(), "20,000");
  EXPECT_TRUE(first->currencyIconLayout->activeSelf());
  EXPECT_TRUE(first->button->interactable());

  EXPECT_EQ(second->rowIndex, 4);  // "_1"
  // No free percentage was set, so neither the badge nor the struck amount may show.
  EXPECT_FALSE(second->OfferGo->activeSelf());
  EXPECT_FALSE(second->PrevPriceGo->activeSelf());

  // Without a record there is no price to show, and the button is dead so the product cannot be
  // bought.
  EXPECT_EQ(orphan->tfPrice->text(), "");
  EXPECT_FALSE(orphan->button->interactable());
}

// Five characters give 80. One gives 16, raised to 30, and twenty give 320, cut to 250. The cell
// stands on its own here, since the width depends on the text alone.
TEST(ShopCurrencyStrike, TheLineIsSixteenPerCharacterBetweenThirtyAndTwoHundredFifty) {
  UIShopCurrencyItem cell;
  EXPECT_EQ(cell.StrikeWidth("1,000"), 80.0f);
  EXPECT_EQ(cell.StrikeWidth("1"), 30.0f);
  EXPECT_EQ(cell.StrikeWidth(std::string(20, '9')), 250.0f);
}

// The ID printed is the numeric id, not sectionID, which is left unset here and does not appear.
TEST(ShopSectionRecord, ItsLogLineNamesTheSectionItsIdAndBothDescriptions) {
  ShopSectionData section;
  section.id = 4;
  section.sectionName = "shop_bags";
  section.sectionDescription = "shop_bags_descr";
  section.sectionDescriptionIdAbTest = "none";
  EXPECT_EQ(section.Log(), "Section 'shop_bags' (ID: 4):\nDescription: shop_bags_descr, Description AB Test: none.");
}

}  // namespace shop_sections_test
