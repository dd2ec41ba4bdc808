// Bag cells and the bag description as the client packages them: the owned
// count against the price, the name and strokes by category, what a press
// opens, the description's keys, card sections and purchases left, and the
// shop button's badge.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/OpenBagSetupData.h"
#include "config/records/ProductData.h"
#include "economy/UIShopPopup.h"
#include "economy/panels/UIShopBagsDescriptionPanel.h"
#include "economy/shop/UIShopBagItem.h"
#include "economy/shop/UIShopButton.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "economy/panels/UIBagCardSection.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace shop_bag_item_test {

using Category = BagData::BagCategory;

// Gives each test a player, a bag catalogue and a page manager. Tests change what the player owns
// through Own and read the result from cells built from the real templates.
class ShopBagItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    config = CreateWith<ConfigurationManager>("configuration");
    // The last two arguments are the premium and vip card counts. They decide which card sections
    // the description shows: 3002 has both kinds, 3001 premium cards alone and 3006 vip cards
    // alone.
    AddBag(3000, Category::common, 0, 0);
    AddBag(3001, Category::premium, 1, 0);
    AddBag(3002, Category::vip, 2, 1);
    AddBag(3006, Category::vipPromo, 0, 2);
    AddBag(3007, Category::timedCommon, 0, 0);
    AddBag(3004, Category::commonPromo, 0, 0);
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    // As the app sets the bag page up.
    UIShopPopup::hooks().bagPageSetup = [](const std::optional<OpenBagSetupData>& setup) {
      // Storing the optional as it comes lets a test tell an opened bag, which has a value, from a
      // described one, which has none.
      UIOpenBagPage::openBagSetupData = setup;
    };
    StepFrames(1);
  }
  void TearDown() override {
    // The hooks are shared by the whole process, so the lambda is taken out before the next test.
    UIShopPopup::hooks().bagPageSetup = nullptr;
    EngineFixture::TearDown();
  }
  void AddBag(int32_t id, Category category, int32_t premium, int32_t vip) {
    auto bag = std::make_shared<BagData>();
    bag->id = id;
    bag->category = category;
    bag->premiumCards = premium;
    bag->vipCards = vip;
    config->bagsDictionary.Add(id, bag);
  }
  // Replaces the entry for that bag id, so Own(3001, 0) after Own(3001, 3) leaves none rather than
  // three.
  void Own(int32_t bagId, int32_t quantity) { player->bagsOwned[bagId] = {bagId, quantity, false, false}; }
  // The product type is fixed to "type_bag", which is the name a cell shows when its category
  // brings none of its own.
  static ProductData Bag(const std::string& id, int32_t productId, const std::string& currency, int32_t price) {
    ProductData product;
    product.id = id;
    product.productId = productId;
    product.productType = "type_bag";
    product.currency = currency;
    product.price = price;
    return product;
  }
  UIShopBagItem* NewItem() {
    // Cells come from the packaged template, so the references read in the tests are the ones
    // bound there and not set by hand.
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopBagItem"));
    made->SetActive(true);
    return made->GetComponent<UIShopBagItem>();
  }
  UIShopBagsDescriptionPanel* NewPanel() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("UIShopBagsDescriptionPanel"));
    made->SetActive(true);
    return made->GetComponent<UIShopBagsDescriptionPanel>();
  }
  // Looks at the icon's parent, since that is the object ShowPrice and ShowOwnership switch.
  static bool IconShown(const engine::ui::Image& icon) { return icon.transform()->parent()->gameObject()->activeSelf(); }

  PlayerData* player = nullptr;
  ConfigurationManager* config = nullptr;
  UIManager* pages = nullptr;
};

// Walks one cell from owned to not owned: count 3 with "menu_open" and no currency icon, then
// price 30 with the icon back.
TEST_F(ShopBagItemTest, OwnedBagsOfTheCategoryReplaceThePriceWithTheirCountAndOpen) {
  Own(3001, 3);
  UIShopBagItem* item = NewItem();
  item->Setup(Bag("bag_premium", 3001, "cash", 30));
  EXPECT_TRUE(item->userOwnsThisBag);
  EXPECT_TRUE(item->QuantityPanel->activeSelf());
  EXPECT_EQ(item->tfQuantity->text(), "3");
  // No texts are loaded in these tests, so a localized text comes back as its key.
  EXPECT_EQ(item->tfProductPrice->text(), "menu_open");
  EXPECT_FALSE(IconShown(*item->productCurrencyIcon));

  // A price-tested twin of the premium bag counts the same bags.
  UIShopBagItem* twin = NewItem();
  // The twin differs in id and price but shares bag 3001, so both cells must show 3.
  twin->Setup(Bag("bag_premium_abtest", 3001, "cash", 25));
  EXPECT_EQ(twin->tfQuantity->text(), "3");

  // Opened elsewhere: the broadcast after a purchase brings back the price.
  Own(3001, 0);
  // Sent by name to prove that the message table carries the refresh, not just that the method
  // works when called directly.
  item->gameObject()->BroadcastMessage("RefreshBagsQuantitiesBadges", {}, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_FALSE(item->userOwnsThisBag);
  EXPECT_FALSE(item->QuantityPanel->activeSelf());
  // The 30 comes from the product copy the cell kept in Setup; nothing passes it in again.
  EXPECT_EQ(item->tfProductPrice->text(), "30");
  EXPECT_TRUE(IconShown(*item->productCurrencyIcon));
}

TEST_F(ShopBagItemTest, NameStrokesAndPriceFollowTheCategoryAndCurrency) {
  // This cell is never set up, so its stroke colours are the template's own and can serve as the
  // expected values.
  UIShopBagItem* probe = NewItem();
  const engine::Color vip = probe->internalStrokeColorVip;
  const engine::Color common = probe->internalStrokeColorCommon;
  struct Case {
    int32_t productId;
    const char* currency;
    int32_t price;
    const char* name;
    const char* price_text;
    bool icon;
  };
  // Between them the rows cover a named category with each kind of price, thousands grouping, the
  // hidden "matrix" icon and a category without a name.
  const Case cases[] = {
      {3002, "cash", 80, "shop_vip_bag", "80", true},
      {3000, "coins", 1500, "shop_common_bag", "1,500", true},
      {3000, "matrix", 2, "shop_common_bag", "2", false},
      // Promo bags keep the product type and the template's strokes.
      {3006, "gems", 7, "type_bag", "7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cell for each row keeps one row's name and strokes from leaking into the next, which
    // the promo row would not overwrite.
    UIShopBagItem* item = NewItem();
    // Read before Setup so that the promo row can show its stroke did not change.
    const engine::Color before = item->internalStroke[0]->color();
    item->Setup(Bag("bag", c.productId, c.currency, c.price));
    EXPECT_EQ(item->tfProductName->text(), c.name);
    EXPECT_EQ(item->tfProductPrice->text(), c.price_text);
    EXPECT_EQ(IconShown(*item->productCurrencyIcon), c.icon);
    const engine::Color stroke = item->internalStroke[0]->color();
    if (c.productId == 3002) { EXPECT_EQ(stroke, vip); }
    if (c.productId == 3000) { EXPECT_EQ(stroke, common); }
    if (c.productId == 3006) { EXPECT_EQ(stroke, before); }
  }
}

// Takes one cell through three presses: on the match page, on the main page with two bags owned,
// and on the main page with none left.
TEST_F(ShopBagItemTest, APressDuringAMatchDoesNothingAndAnUnownedBagOpensASingleBag) {
  engine::GameObject* ingame = CreateObject("IngamePage");
  pages->AddPage(ingame->AddComponent<UIPage>());
  UIManager::GoToPage("IngamePage");
  StepFrames(2);
  Own(3000, 2);
  UIShopBagItem* item = NewItem();
  item->Setup(Bag("bag_common", 3000, "coins", 1000));
  // A value other than common's 0, so a write by the ignored press would show.
  UIShopPopup::SelectedBagCategory = 2;
  item->Signal_OnBagRelease();
  EXPECT_EQ(UIShopPopup::SelectedBagCategory, 2);
  EXPECT_FALSE(UIOpenBagPage::openBagSetupData.has_value());

  engine::GameObject* main = CreateObject("MainPage");
  pages->AddPage(main->AddComponent<UIPage>());
  UIManager::GoToPage("MainPage");
  StepFrames(2);
  item->Signal_OnBagRelease();
  ASSERT_TRUE(UIOpenBagPage::openBagSetupData.has_value());
  // A common bag asks for the flow that opens all common bags, as the category is mapped to a
  // criterion.
  EXPECT_EQ(UIOpenBagPage::openBagSetupData->openingBagFlowCriteria, OpenBagSetupData::OpeningFlowCriteria::AllCommon);
  EXPECT_EQ(UIShopPopup::SelectedBagCategory, 0);

  Own(3000, 0);
  // Needed before the next press, because the cell acts on the ownership it last showed and not on
  // the player's current count.
  item->RefreshBagsQuantitiesBadges();
  item->Signal_OnBagRelease();
  // The setup left by the previous press must be gone, so this also checks that describing a bag
  // clears it.
  EXPECT_FALSE(UIOpenBagPage::openBagSetupData.has_value());
}

TEST(ShopBagsDescriptionKeys, VipNamesTakeTheTitleKeyAndTheLastPurchaseSaysNothing) {
  // Names ending in "vip" or starting with it get a "_title" suffix here, while "timedcommon" uses
  // the plain bag key.
  EXPECT_EQ(UIShopBagsDescriptionPanel::TitleKey("vippromo"), "shop_vippromo_bag_title");
  EXPECT_EQ(UIShopBagsDescriptionPanel::TitleKey("timedvip"), "shop_timedvip_bag_title");
  EXPECT_EQ(UIShopBagsDescriptionPanel::TitleKey("timedcommon"), "shop_timedcommon_bag");
  EXPECT_EQ(UIShopBagsDescriptionPanel::DescriptionKey("vippromo"), "bag_shop_desc_vippromo");
  EXPECT_EQ(UIShopBagsDescriptionPanel::RemainingText(1), "");
  EXPECT_EQ(UIShopBagsDescriptionPanel::RemainingText(4), "n_purchase_remaining");  // no texts loaded: the key
}

TEST_F(ShopBagItemTest, TheDescriptionCentresALoneCardSection) {
  UIShopBagsDescriptionPanel* panel = NewPanel();
  // Both positions are taken before the first Setup, as Setup may move a section that stands
  // alone.
  const engine::Vector3 premiumAt = panel->premiumCards->transform()->localPosition();
  const engine::Vector3 vipAt = panel->vipCards->transform()->localPosition();
  const engine::Vector3 middle = (premiumAt + vipAt) * 0.5f;

  // Two premium cards and one vip card: both sections show, and the vip amount reads "x1".
  panel->Setup(Bag("bag_vip", 3002, "cash", 80), false);
  EXPECT_EQ(panel->tfTitle->text(), "shop_vip_bag_title");
  EXPECT_EQ(panel->tfCost->text(), "80");
  EXPECT_TRUE(panel->premiumCards->gameObject()->activeSelf());
  EXPECT_TRUE(panel->vipCards->gameObject()->activeSelf());
  EXPECT_EQ(panel->vipCards->tfAmount->text(), "x1");
  EXPECT_FALSE(panel->tfYouCanPurchase->gameObject()->activeSelf());

  // The same panel is used again, so this also checks that the vip section shown before is hidden.
  panel->Setup(Bag("bag_premium", 3001, "cash", 30), false);
  EXPECT_EQ(panel->tfTitle->text(), "shop_premium_bag");
  EXPECT_EQ(panel->tfDescr->text(), "bag_shop_desc_premium");
  EXPECT_TRUE(panel->premiumCards->gameObject()->activeSelf());
  EXPECT_FALSE(panel->vipCards->gameObject()->activeSelf());
  EXPECT_EQ(panel->premiumCards->transform()->localPosition(), middle);

  // The opposite case, with vip cards alone; the "matrix" price hides the currency icon as it does
  // in a cell.
  panel->Setup(Bag("bag_vippromo", 3006, "matrix", 3), false);
  EXPECT_EQ(panel->tfTitle->text(), "shop_vippromo_bag_title");
  EXPECT_FALSE(panel->premiumCards->gameObject()->activeSelf());
  EXPECT_EQ(panel->vipCards->transform()->localPosition(), middle);
  EXPECT_FALSE(IconShown(*panel->currencyIcon));
}

TEST_F(ShopBagItemTest, TheShopButtonCountsPlainBagsOnly) {
  engine::GameObject* host = CreateObject("ShopButton");
  auto* shop = host->AddComponent<UIShopButton>();
  engine::GameObject* badge = CreateObject("badge", host);
  shop->badgeGo = badge;
  shop->tfBadgeLabel = badge->AddComponent<engine::ui::Text>();

  shop->Setup();
  // With no bags owned the badge is hidden rather than showing 0.
  EXPECT_FALSE(badge->activeSelf());
  Own(3004, 5);  // promo bags are not counted
  Own(3000, 2);
  Own(3002, 1);
  shop->Setup();
  EXPECT_TRUE(badge->activeSelf());
  // Two common and one vip bag make 3; adding the five promo bags would have made 8.
  EXPECT_EQ(shop->tfBadgeLabel->text(), "3");
  // The bags are still owned here, so the flag alone must hide the badge.
  shop->BadgeEnabled = false;
  shop->Setup();
  EXPECT_FALSE(badge->activeSelf());
}

}  // namespace shop_bag_item_test
