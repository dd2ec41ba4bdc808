// The shop's sections through the shipped client against the loopback game
// server: opened from the bar's coins "+", the coins section holds one pack
// cell per configured pack in rows of three, a pressed cell buys its pack at
// the store, and a press without a network sends nothing.

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/UIShopPopup.h"
#include "economy/ZeviveDoVari.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "economy/panels/UIShopBagsDescriptionPanel.h"
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"
#include "economy/shop/UIShopBagItem.h"
#include "economy/shop/UIShopCurrencyItem.h"
#include "economy/shop/UIShopDefaultSection.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/req.pb.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "economy/panels/UIBagCardSection.h"
#include "testing/BagAnswers.h"
#include "testing/PageDriver.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/widgets/ScrollerController.h"
#include "testing/PurchaseAnswers.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace shop_sections_journey_test {

using InAppsFlowWrapper::Utils::InAppPurchase;
using protocol::req;

// Drives the scroller shop, the popup shop and the panels and pages they lead to, by pressing
// their widgets and then reading the widgets, the player's data and the requests that reached the
// test server. The section helpers sign in, open a shop on one area and hand back a pointer that
// is null when the shop or area did not come up, so each caller asserts on it first. Startup
// choices such as the area to show are statics, and have to be set before the popup is pushed.
// Real-money packs are counted through Validations and packs paid from the wallet through
// Purchases. The expected totals rest on a starting wallet of 1,000 coins and 50 cash.
class ShopSectionsJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    // Reachability is held by the application, not by the fixture, so the value found here is kept
    // for TearDown to put back. Without that, a test that cuts the network would leave it cut for
    // the next one.
    reachability_ = engine::Application::internetReachability();
    ServeStore("u-sections", "sections-token");
  }
  void TearDown() override {
    engine::Application::SetInternetReachability(reachability_);
    StoreClientFixture::TearDown();
  }

  // The popup shop pushed as its callers push it, a second after: null when it is not in front.
  UIShopPopup* OpenPopupShop() {
    // The opening flags, fromCustomizeBag and gotoBalls, are read from statics while the shop
    // opens, so a test sets them before it calls this.
    UIManager::Instance()->PushPopup("ShopPopup");
    RunSeconds(1.0);
    UIPopup* front = UIManager::Instance()->FrontPopup();
    return front != nullptr ? front->GetComponent<UIShopPopup>() : nullptr;
  }

  // Signed in, the shop opened from the bar's coins "+" and its sections built.
  UIShopDefaultSection* CoinsSection() {
    // EXPECT is used in these helpers because a gtest ASSERT can only return from a void function.
    // A failed step is recorded and the helper goes on, and the caller's null check ends the test.
    EXPECT_TRUE(StartWithProducts());
    CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
    // The bar has to be shown on the main page first, since it is its "+" that opens the shop. The
    // single frame stepped afterwards comes before the press.
    bars->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
    Step(kFrame);
    bars->CurrencyBar()->Signal_OnSoftCurrencyPlusRelease();
    EXPECT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
    RunSeconds(0.5);
    UIShopScrollerPage* shop = FrontShop();
    if (shop == nullptr || !shop->shopScroller) return nullptr;
    // Areas are found by name, not by position, so reordering the shop's sections does not disturb
    // the tests. The cast gives null for an area that is not a default section, which callers
    // treat like a missing one.
    for (const auto& area : shop->shopScroller->CreatedScrollableAreas())
      if (area.name == "Coins") return dynamic_cast<UIShopDefaultSection*>(area.createdScrollableArea.get());
    return nullptr;
  }
  // Signed in with `premiumOwned` premium bags, the shop opened on its bags.
  UIShopDefaultSection* BagsSection(int32_t premiumOwned) {
    EXPECT_TRUE(StartWithProducts());
    // The bags are written straight into the player's data, after sign-in and before the shop is
    // pushed, so the cells are built with the count. With 0 no entry is made at all, which is how
    // a bag that is not owned looks here.
    if (premiumOwned > 0) PlayerData::Instance()->bagsOwned[3001] = {3001, premiumOwned, false, false};
    UIShopScrollerPage::areaToBeShownAtStartup = "Bags";
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    EXPECT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
    RunSeconds(0.5);
    UIShopScrollerPage* shop = FrontShop();
    if (shop == nullptr || !shop->shopScroller) return nullptr;
    for (const auto& area : shop->shopScroller->CreatedScrollableAreas())
      if (area.name == "Bags") return dynamic_cast<UIShopDefaultSection*>(area.createdScrollableArea.get());
    return nullptr;
  }
  // Signed in, the shop opened on its cash packs, the coin-priced pack pressed.
  UIShopCurrencyDescriptionPanel* CashForCoinsPanel() {
    // Gives null unless the pack is found and its panel is really on screen. The price of 500 and
    // the visible currency icon are checked on the way, because they show that this cash pack is
    // paid in coins and not at the store.
    EXPECT_TRUE(StartWithProducts());
    CurrencyBarManager::GetOrCreate()->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
    UIShopScrollerPage::areaToBeShownAtStartup = "Cash";
    UIManager::Instance()->PushPopup("ShopScrollerPage");
    EXPECT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
    RunSeconds(0.5);
    UIShopCurrencyItem* pack = nullptr;
    for (const auto& area : FrontShop()->shopScroller->CreatedScrollableAreas()) {
      auto* section = dynamic_cast<UIShopDefaultSection*>(area.createdScrollableArea.get());
      // Skips other areas, and a Cash area of another type, before its cells are read.
      if (area.name != "Cash" || section == nullptr) continue;
      for (const auto& cell : section->Cells())
        if (auto* c = dynamic_cast<UIShopCurrencyItem*>(cell.get()); c != nullptr && c->productId == "cash_pack_coins_1") pack = c;
    }
    if (pack == nullptr) return nullptr;
    EXPECT_EQ(pack->tfPrice->text(), "500");
    EXPECT_TRUE(pack->currencyIconLayout->activeSelf());
    pack->button->Press();
    RunSeconds(0.5);
    UIRoot* root = UIRoot::Instance();
    // The panel object can exist in the root while hidden, so being present is not enough: it must
    // also be active in the hierarchy.
    if (!root->shopCurrencyDescriptionPanel || !root->shopCurrencyDescriptionPanel->activeInHierarchy()) return nullptr;
    return root->shopCurrencyDescriptionPanel->GetComponent<UIShopCurrencyDescriptionPanel>();
  }
  // Counts over everything the server received since the test began, so a result of 0 proves that
  // nothing was sent at any point, not just after the last press.
  size_t Purchases() const {
    size_t n = 0;
    for (const req& r : peer_->Received()) n += r.type() == req::PurchaseProductRequest ? 1 : 0;
    return n;
  }
  // Cells that are not bag items fail the cast and are passed over. The result is null when no
  // cell carries the id.
  static UIShopBagItem* BagCell(UIShopDefaultSection& section, const std::string& id) {
    for (const auto& cell : section.Cells())
      if (auto* bag = dynamic_cast<UIShopBagItem*>(cell.get()); bag != nullptr && bag->currentData().id == id) return bag;
    return nullptr;
  }
  // Null covers three cases: no manager yet, no popup in front, or a different popup in front.
  // That makes it usable as a wait condition while the shop opens and as a check that it has gone.
  static UIShopScrollerPage* FrontShop() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  }
  // Store purchases are confirmed by the server with this request, while packs paid in coins or
  // cash use the one Purchases counts. A test that expects silence has to look at the right
  // counter.
  size_t Validations() const {
    size_t n = 0;
    for (const req& r : peer_->Received()) n += r.type() == req::ValidateTransactionRequest ? 1 : 0;
    return n;
  }

  engine::NetworkReachability reachability_ = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

// Follows a real-money pack from its place in the grid to the credited coins. The log line must
// appear exactly once, so opening the shop twice from one press would fail here.
TEST_F(ShopSectionsJourneyTest, TheCoinsSectionShowsSixPackCellsInTwoRowsAndACellBuysItsPack) {
  UIShopDefaultSection* coins = CoinsSection();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Coins"), 1u);
  ASSERT_EQ(coins->Cells().size(), 6u);
  // Sets keep only distinct positions: six cells in a full grid leave 3 values of x and 2 of y.
  // The floats are compared exactly, so a cell slightly out of line with its column or row adds a
  // value and fails the count.
  std::set<float> columns, rows;
  for (const auto& cell : coins->Cells()) {
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
    const auto at = cell->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    columns.insert(at.x);
    rows.insert(at.y);
  }
  EXPECT_EQ(columns.size(), 3u);
  EXPECT_EQ(rows.size(), 2u);

  // The catalogue order: "coins_pack_2" is the second, with its bonus over 10,000.
  auto* pack = dynamic_cast<UIShopCurrencyItem*>(coins->Cells()[1].get());
  // The texts belong together: 10,000 coins with 20% more is 2,000 extra, giving the 12,000 shown
  // as the total.
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->productId, "coins_pack_2");
  EXPECT_EQ(pack->tfTotal->text(), "12,000");
  EXPECT_EQ(pack->tfPrevPrice->text(), "10,000");
  EXPECT_EQ(pack->tfOfferPerc->text(), "+20%");
  EXPECT_FALSE(pack->tfPrice->text().empty());  // the store's price
  ASSERT_TRUE(pack->button->interactable());

  pack->button->Press();
  // The report arrives some frames after the press, so the wait is on the report. The validation
  // count and the wallet are read only once the purchase has ended.
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_EQ(Validations(), 1u);
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 13000u);  // the server's total: 1,000 + 12,000
}

// The two biggest packs' pictures overflow their holder: only those are clipped to it.
TEST_F(ShopSectionsJourneyTest, ThePicturesOfTheBiggestPacksAreClippedToTheirHolder) {
  UIShopDefaultSection* coins = CoinsSection();
  ASSERT_NE(coins, nullptr);
  const std::set<std::string> clipped = {"coins_pack_5", "coins_pack_4"};
  UIShopCurrencyItem* biggest = nullptr;
  for (const auto& cell : coins->Cells()) {
    auto* pack = dynamic_cast<UIShopCurrencyItem*>(cell.get());
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(pack->icon);
    SCOPED_TRACE(pack->productId);
    // Comparing the two conditions checks both directions at once: the listed packs must have a
    // clip, and the others must have none.
    EXPECT_EQ(pack->icon->GetComponent<engine::ui::RectMask2D>() != nullptr, clipped.count(pack->productId) == 1);
    EXPECT_EQ(pack->prizeIconGo->transform()->parent(), pack->icon->transform());
    if (pack->productId == "coins_pack_5") biggest = pack;
  }
  ASSERT_NE(biggest, nullptr);
  // The cell shown again with a pack that fits loses its clip; with the big one again, it has one clip.
  const std::shared_ptr<ProductData> small = ConfigurationManager::Instance()->GetProductInfo("coins_pack_1");
  const std::shared_ptr<ProductData> big = ConfigurationManager::Instance()->GetProductInfo("coins_pack_5");
  ASSERT_TRUE(small && big);
  // Setup can run again on a cell that already shows a pack, so it has to undo what the previous
  // pack needed. The mask must be gone as soon as Setup returns, since no frame is stepped before
  // the check.
  biggest->Setup(*small);
  EXPECT_EQ(biggest->icon->GetComponent<engine::ui::RectMask2D>(), nullptr);
  // A material is planted on the picture so that its clearing can be seen; otherwise the default
  // could simply have been there all along.
  biggest->prizeIconGo->SetMaterial(std::make_shared<engine::Material>("UI/Default"));
  biggest->Setup(*big);
  // The second call with the same pack is deliberate: if Setup added a mask without looking for an
  // existing one, the cell would now hold two.
  biggest->Setup(*big);
  EXPECT_EQ(biggest->icon->GetComponents<engine::ui::RectMask2D>().size(), 1u);
  EXPECT_EQ(biggest->prizeIconGo->material(), engine::ui::Graphic::defaultGraphicMaterial()) << "its own material is cleared";
}

// The store's prices come while the shop is open (the first load failed, the
// resume loads again): its real-money packs show them and can be bought.
TEST_F(ShopSectionsJourneyTest, PricesThatComeWhileTheShopIsOpenReachItsPacks) {
  // Registration has to fail before the client starts, because loading the products is part of the
  // start. The check after the one-second run confirms that no load succeeded; without it, the
  // empty price below would prove nothing.
  plugin_->SetRegistrationFails(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
  RunSeconds(1.0);
  ASSERT_FALSE(ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce());
  UIShopScrollerPage::areaToBeShownAtStartup = "Cash";
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  RunSeconds(0.5);
  // The cell is looked up anew on each call, so the checks after the resume read whatever cell the
  // shop holds then, even if the section was rebuilt.
  const auto pack = []() -> UIShopCurrencyItem* {
    for (const auto& area : FrontShop()->shopScroller->CreatedScrollableAreas()) {
      auto* section = dynamic_cast<UIShopDefaultSection*>(area.createdScrollableArea.get());
      if (area.name != "Cash" || section == nullptr) continue;
      for (const auto& cell : section->Cells())
        if (auto* c = dynamic_cast<UIShopCurrencyItem*>(cell.get()); c != nullptr && c->productId == "cash_pack_2") return c;
    }
    return nullptr;
  };
  ASSERT_NE(pack(), nullptr);
  EXPECT_FALSE(pack()->button->IsInteractable());
  EXPECT_EQ(pack()->tfPrice->text(), "");

  // The store must accept registration again before the pause and resume, since it is the resume
  // that triggers the second load.
  plugin_->SetRegistrationFails(false);
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  ASSERT_TRUE(RunUntil([] { return ZeviveDoVari::Instance()->ProductsHaveBeenLoadedOnce(); }));
  // One frame lets the open shop pass the loaded prices on to its cells.
  Step(kFrame);
  ASSERT_NE(FrontShop(), nullptr);
  ASSERT_NE(pack(), nullptr);
  EXPECT_TRUE(pack()->button->IsInteractable());
  // The cell must show the same text as the store's own lookup. Equality alone would also hold if
  // both still said "...", so that text is ruled out separately.
  EXPECT_EQ(pack()->tfPrice->text(), ZeviveDoVari::Instance()->GetPriceString("cash_pack_2"));
  EXPECT_NE(pack()->tfPrice->text(), "...");
}

// Sign-in and the building of the shop run with the network up; it is cut only just before the
// press. The outcome is then checked from several sides: the error is visible, no purchase was
// reported, no validation was sent and the 1,000 coins are untouched.
TEST_F(ShopSectionsJourneyTest, APackPressedWithoutANetworkShowsTheErrorAndSendsNothing) {
  UIShopDefaultSection* coins = CoinsSection();
  ASSERT_NE(coins, nullptr);
  ASSERT_FALSE(coins->Cells().empty());
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  coins->Cells()[0]->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(1.0);
  UIRoot* root = UIRoot::Instance();
  ASSERT_TRUE(root->networkErrorGo);
  EXPECT_TRUE(root->networkErrorGo->activeInHierarchy());
  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(Validations(), 0u);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 1000u);
}

// An owned bag turns its cell from an offer into a shortcut: the count appears, the price gives
// way to "Open" and the holder of the currency icon is hidden. The common bag in the same section
// is the control that keeps its price.
TEST_F(ShopSectionsJourneyTest, AnOwnedPremiumBagShowsItsCountAndOpensTheBagPage) {
  UIShopDefaultSection* bags = BagsSection(3);
  ASSERT_NE(bags, nullptr);
  UIShopBagItem* premium = BagCell(*bags, "bag_premium");
  UIShopBagItem* common = BagCell(*bags, "bag_common");
  ASSERT_NE(premium, nullptr);
  ASSERT_NE(common, nullptr);
  EXPECT_TRUE(premium->QuantityPanel->activeSelf());
  EXPECT_EQ(premium->tfQuantity->text(), "3");
  EXPECT_EQ(premium->tfProductPrice->text(), "Open");
  EXPECT_FALSE(premium->productCurrencyIcon->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(premium->tfProductName->text(), "Premium bag");
  // The common bag is not owned: its price in coins.
  EXPECT_FALSE(common->QuantityPanel->activeSelf());
  EXPECT_EQ(common->tfProductPrice->text(), "1,000");
  EXPECT_TRUE(common->productCurrencyIcon->transform()->parent()->gameObject()->activeSelf());

  premium->GetComponent<engine::ui::Button>()->Press();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }));
  // The press goes straight to the bag page: the shop is no longer in front, the setup data asks
  // for the premium bags, and the description panel used for bags still to be bought stays closed.
  EXPECT_EQ(FrontShop(), nullptr);
  ASSERT_TRUE(UIOpenBagPage::openBagSetupData.has_value());
  EXPECT_EQ(UIOpenBagPage::openBagSetupData->openingBagFlowCriteria, OpenBagSetupData::OpeningFlowCriteria::AllPremium);
  EXPECT_FALSE(UIDynamic::UIDynamicManager::Instance()->IsNamedElementActive("UIShopBagsDescriptionPanel"));
}

// Two owned premium bags opened from the shop: the bag page offers the
// second once the first one's cards are shown, its button opens it on the
// same page, and after it no bag is left to offer.
TEST_F(ShopSectionsJourneyTest, TwoOwnedBagsOpenOneAfterTheOtherFromTheBagPage) {
  freekick::testing::BagAnswers bags(
      (std::filesystem::path(engine::Application::streamingAssetsPath()) / "config" / "GameConfiguration.json").string());
  // The server side holds two bags here and BagsSection(2) gives the client the same number. The
  // two must agree, as the client shows its own count while the answers come from this one.
  bags.HoldBags(3001, 2);
  // Set before BagsSection, because signing in already sends requests. User info is answered
  // first, bag requests next, and the store's answers take what is left; each branch returns, so a
  // request is not answered twice.
  peer_->SetResponder([this, &bags](const req& request, std::vector<req>& replies) {
    if (request.type() == req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
      return;
    }
    if (bags.Answer(request, replies)) return;
    answers_->Answer(request, replies);
  });
  UIShopDefaultSection* section = BagsSection(2);
  ASSERT_NE(section, nullptr);
  UIShopBagItem* premium = BagCell(*section, "bag_premium");
  ASSERT_NE(premium, nullptr);
  premium->GetComponent<engine::ui::Button>()->Press();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  PageDriver driver(harness());
  // The same point serves for opening the bag and for turning cards. It lies near the left edge,
  // 20 units in and at 0.6 of the screen height, so the taps do not land on a button.
  const engine::Vector2 empty{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
  // A tap opens the bag once the page allows it; taps on empty space then turn its cards.
  const auto openAndTurn = [&](size_t asked) {
    ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }));
    driver.TapAt(empty);
    // The argument is the running total of bag requests, 1 for the first bag and 2 for the second.
    // Waiting for the exact number also ties each opening to a single request.
    ASSERT_TRUE(RunUntil([this, asked] { return peer_->CountOf(req::BagRequest) == asked; }));
    ASSERT_TRUE(RunUntil([page] { return page->tokensInstantiated && page->AreBagCardsReady(); }, 60 * 12));
    // One tap need not show every card, so the loop taps until the page says all are shown. It
    // stops after 40 rounds of 0.6 seconds, 24 seconds in all, so that a stuck page fails the
    // assertion below instead of hanging.
    for (int32_t i = 0; i < 40 && !page->allTokenShown; ++i) {
      driver.TapAt(empty);
      RunSeconds(0.6);
    }
    ASSERT_TRUE(page->allTokenShown);
    EXPECT_EQ(static_cast<int32_t>(page->EquipTokens().size()), bags.PlainItems("premium"));
  };
  openAndTurn(1);
  // Two bags were owned and one is open, so the offer reads "1" and uses the single-bag picture,
  // not the one for several.
  ASSERT_TRUE(page->openOtherBags->activeInHierarchy()) << "one premium bag is left";
  EXPECT_EQ(page->bagsQuantity->text(), "1");
  EXPECT_TRUE(page->bagImage->gameObject()->activeSelf());
  EXPECT_FALSE(page->multipleBagsImage->gameObject()->activeSelf());

  // Tapping the offer hides it at once and stays on this page, so the same page pointer serves for
  // the second bag.
  ASSERT_TRUE(driver.Tap(page->openOtherBags.get())) << driver.lastError();
  EXPECT_FALSE(page->openOtherBags->activeInHierarchy());
  EXPECT_EQ(UIManager::ActivePageName(), "OpenBagPage");
  openAndTurn(2);
  // Collected in the order received, so this checks the kind of each bag asked for as well as the
  // number of requests.
  std::vector<protocol::bag_request::bag_type> asked;
  for (const req& r : peer_->Received())
    if (r.type() == req::BagRequest) asked.push_back(r.bag_request_data().type());
  EXPECT_EQ(asked, (std::vector<protocol::bag_request::bag_type>{protocol::bag_request::Premium,
                                                                  protocol::bag_request::Premium}));
  EXPECT_FALSE(page->openOtherBags->activeInHierarchy()) << "no owned bag is left";
  // When the last bag is used the entry itself disappears, so a lookup gives no value rather than
  // a count of zero.
  EXPECT_FALSE(PlayerData::Instance()->GetBagsInfo(3001).has_value());
}

// A bag that is not owned leads to a description first and not to a purchase. The VIP bag costs 80
// and the wallet holds 50, so the panel opens even for a bag the player cannot pay for yet.
TEST_F(ShopSectionsJourneyTest, ABagNotOwnedOpensItsDescriptionWithItsCardsAndPrice) {
  UIShopDefaultSection* bags = BagsSection(0);
  ASSERT_NE(bags, nullptr);
  UIShopBagItem* vip = BagCell(*bags, "bag_vip");
  ASSERT_NE(vip, nullptr);
  EXPECT_FALSE(vip->QuantityPanel->activeSelf());
  auto* states = StateManagement::AppStateManager::Get();
  ASSERT_NE(states, nullptr);
  // A step of the shop's own to come back to.
  states->ChangeMinorState(std::string("ShopSection"));
  vip->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_TRUE(dynamic->IsNamedElementActive("UIShopBagsDescriptionPanel"));
  // While the panel is open its name is the minor state, replacing the "ShopSection" set above. A
  // distinct earlier state is needed to tell a real step back from a state that never changed.
  EXPECT_EQ(states->CurrentMinor(), "UIShopBagsDescriptionPanel");
  auto* panel = dynamic->GetElement<UIShopBagsDescriptionPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(UIOpenBagPage::openBagSetupData.has_value());  // a single bag
  EXPECT_EQ(panel->tfTitle->text(), "VIP bag");
  EXPECT_EQ(panel->tfCost->text(), "80");
  EXPECT_TRUE(panel->premiumCards->gameObject()->activeSelf());
  EXPECT_TRUE(panel->vipCards->gameObject()->activeSelf());
  EXPECT_FALSE(panel->tfYouCanPurchase->gameObject()->activeSelf());

  panel->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([dynamic] { return !dynamic->IsNamedElementActive("UIShopBagsDescriptionPanel"); }));
  EXPECT_NE(FrontShop(), nullptr);
  // Closing steps back to the shop's own state.
  EXPECT_EQ(states->CurrentMinor(), "ShopSection");
}

// The pack gives 25 cash for 500 coins, so the wallet goes from 50 to 75 cash and from 1,000 to
// 500 coins. Data is checked first, then the effect, then the bar, because the bar catches up only
// after the panel has left.
TEST_F(ShopSectionsJourneyTest, ACashPackBoughtWithCoinsEndsTheBarOnTheServersTotalAndThePanelCloses) {
  UIShopCurrencyDescriptionPanel* panel = CashForCoinsPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tfTitle->text(), "Pile of cash");
  EXPECT_EQ(panel->tfAmount->text(), "25");
  EXPECT_EQ(panel->tfCost->text(), "500");
  ASSERT_TRUE(panel->interactable);

  panel->btBuy->Press();
  ASSERT_TRUE(RunUntil([] { return PlayerData::Instance()->userData.hardCurrency == 75u; }));
  EXPECT_EQ(Purchases(), 1u);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 500u);
  // The collect effect bursts from the pack's picture.
  ASSERT_TRUE(RunUntil([panel] { return static_cast<bool>(panel->collectEffect); }));
  EXPECT_EQ(panel->collectEffect->transform()->parent(), panel->imgProductIcon->transform());
  auto* burst = panel->collectEffect->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  // The collect plays, then the panel leaves by itself and the bar counts up to the totals.
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->shopCurrencyDescriptionPanel->activeInHierarchy(); }));
  // The bar counts up over time, so its texts are read only after it has had three seconds to
  // reach the totals.
  RunSeconds(3.0);
  UICurrencyBar* bar = CurrencyBarManager::Get()->CurrencyBar();
  EXPECT_EQ(bar->tfHardCurrency->text(), "75");
  EXPECT_EQ(bar->tfSoftCurrency->text(), "500");
  EXPECT_NE(FrontShop(), nullptr);
}

// A refusal must leave things as they were before the press: the panel usable, the 50 cash
// unchanged and the buying flag down, so that another purchase can follow.
TEST_F(ShopSectionsJourneyTest, ARefusedPurchaseLeavesTheCurrencyPanelPressableAndItCloses) {
  answers_->SetPurchaseVerdict(protocol::purchase_product_result::InvalidPurchase);
  UIShopCurrencyDescriptionPanel* panel = CashForCoinsPanel();
  ASSERT_NE(panel, nullptr);
  panel->btBuy->Press();
  // The request is awaited before the panel's state, because the panel is already interactable
  // when the button is pressed. Waiting on that alone could succeed before the purchase had even
  // been sent.
  ASSERT_TRUE(RunUntil([this] { return Purchases() == 1; }));
  ASSERT_TRUE(RunUntil([panel] { return panel->interactable; }));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 50u);
  EXPECT_FALSE(UIShopPopup::buyingObject);

  panel->btClose->Press();
  panel->btClose->Press();  // a second close while closing does nothing
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->shopCurrencyDescriptionPanel->activeInHierarchy(); }));
  EXPECT_EQ(Purchases(), 1u);
  EXPECT_NE(FrontShop(), nullptr);
}

// The promotions hear each section the popup shop enters and leaves, as the
// walk goes: the menu, the bags, the cash it lacks, and back out.
// A pack the player cannot pay for buys nothing: the shop scrolls to the
// currency it lacks and nothing stays held busy (a friend's challenge waits on it).
TEST_F(ShopSectionsJourneyTest, AnUnaffordablePackFromThePanelBuysNothingAndHoldsNothingBusy) {
  UIShopCurrencyDescriptionPanel* panel = CashForCoinsPanel();
  ASSERT_NE(panel, nullptr);
  // Lowered only once the panel is open, so the shortage of 400 coins is met when the buy button
  // is pressed and not when the pack is chosen.
  PlayerData::Instance()->userData.softCurrency = 100;  // the pack costs 500 coins
  panel->btBuy->Press();
  RunSeconds(1.0);
  EXPECT_EQ(Purchases(), 0u);
  EXPECT_FALSE(UIShopPopup::buyingObject);
  EXPECT_FALSE(UIRoot::Instance()->shopCurrencyDescriptionPanel->activeInHierarchy());
}

// Walks menu, bags, cash packs and back again, checking the shop's state at each stop and then the
// whole trail of promotion events in one comparison.
TEST_F(ShopSectionsJourneyTest, ThePopupShopDetoursToTheCurrencyItLacksAndItsBackLeavesIt) {
  ASSERT_TRUE(StartWithProducts());
  const auto shopNames = [] {
    std::vector<std::string> names;
    // Comparing rfind from position 0 with 0 is a test for a prefix, so the section events such as
    // ENTER_SHOP_BAGS are kept along with the plain ones, in queue order.
    for (const std::string& name : Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents())
      if (name.rfind("ENTER_SHOP", 0) == 0 || name.rfind("LEAVE_SHOP", 0) == 0) names.push_back(name);
    return names;
  };
  // The queue may already hold shop events, so its length is noted before the shop is pushed and
  // the walk is cut out from there. The later size check keeps that cut within the list.
  const size_t heardBefore = shopNames().size();
  UIManager* pages = UIManager::Instance();
  pages->PushPopup("ShopPopup");
  auto frontShop = [pages] {
    UIPopup* front = pages->FrontPopup();
    return front != nullptr ? front->GetComponent<UIShopPopup>() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return frontShop() != nullptr; }));
  UIShopPopup* shop = frontShop();
  RunSeconds(1.0);
  EXPECT_EQ(shop->CurrentState(), UIShopPopup::MenuPage);
  shop->Signal_OnBagsRelease();
  RunSeconds(0.5);
  ASSERT_EQ(shop->CurrentState(), UIShopPopup::Bags);
  // 80 cash for the VIP bag, 50 in the wallet: the cash packs instead, and nothing sent.
  shop->BagsSection->transform()->Find("VipBag/btCost")->gameObject()->GetComponent<engine::ui::Button>()->Press();
  RunSeconds(0.5);
  EXPECT_EQ(shop->CurrentState(), UIShopPopup::HardCurrency);
  EXPECT_EQ(Purchases(), 0u);
  // Back retraces the detour one step at a time: from the cash packs to the bags that led there,
  // then to the menu. Only from the menu does the next back close the shop.
  shop->Signal_OnBackRelease();
  RunSeconds(0.5);
  EXPECT_EQ(shop->CurrentState(), UIShopPopup::Bags);
  shop->Signal_OnBackRelease();
  RunSeconds(0.5);
  EXPECT_EQ(shop->CurrentState(), UIShopPopup::MenuPage);
  shop->OnBackButtonAction();
  ASSERT_TRUE(RunUntil([&] { return frontShop() == nullptr; }));
  // The shop is read after it has left the front, so closing it has to leave the object alive,
  // with its state reset to NONE.
  EXPECT_EQ(shop->CurrentState(), UIShopPopup::NONE);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");

  const std::vector<std::string> heard = shopNames();
  ASSERT_GE(heard.size(), heardBefore);
  const std::vector<std::string> walk(heard.begin() + static_cast<std::ptrdiff_t>(heardBefore), heard.end());
  // Each move sends the leave events of the old section before the enter events of the new one.
  // The menu has its own enter name, ENTER_SHOP_NORMAL, but leaving it sends just the plain
  // LEAVE_SHOP, which is why the closing step ends the list with a single name.
  EXPECT_EQ(walk, (std::vector<std::string>{
                      "ENTER_SHOP", "ENTER_SHOP_NORMAL",                                  // opened on the menu
                      "LEAVE_SHOP", "ENTER_SHOP", "ENTER_SHOP_BAGS",                      // the bags
                      "LEAVE_SHOP", "LEAVE_SHOP_BAGS", "ENTER_SHOP", "ENTER_SHOP_CASH",  // the cash it lacks
                      "LEAVE_SHOP", "LEAVE_SHOP_CASH", "ENTER_SHOP", "ENTER_SHOP_BAGS",  // back to the bags
                      "LEAVE_SHOP", "LEAVE_SHOP_BAGS", "ENTER_SHOP", "ENTER_SHOP_NORMAL",  // back to the menu
                      "LEAVE_SHOP"}));                                                    // closed
}

// With this flag the shop starts on the bags, and back closes it instead of going to the menu as
// it does in an ordinary visit. The flag must be down afterwards, or the next opening would take
// the same shortcut.
TEST_F(ShopSectionsJourneyTest, ThePopupShopOpenedFromTheCustomisePagesBagButtonClosesOnBack) {
  ASSERT_TRUE(StartWithProducts());
  UIShopPopup::fromCustomizeBag = true;
  UIManager* pages = UIManager::Instance();
  UIShopPopup* shop = OpenPopupShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->CurrentState(), UIShopPopup::Bags);
  shop->Signal_OnBackRelease();
  // The shop counts as closed both when nothing is in front and when another popup has taken its
  // place.
  ASSERT_TRUE(RunUntil([pages] { return pages->FrontPopup() == nullptr || pages->FrontPopup()->GetComponent<UIShopPopup>() == nullptr; }));
  EXPECT_FALSE(UIShopPopup::fromCustomizeBag);
}

// The list computes how many items fit its height and builds its pool from that, so the checks
// follow the same sum on whatever screen the test runs.
TEST_F(ShopSectionsJourneyTest, ThePopupShopOpenedOnTheBallsFitsItsListToTheScreenAndClosesOnBack) {
  ASSERT_TRUE(StartWithProducts());
  UIShopPopup::gotoBalls = true;
  UIManager* pages = UIManager::Instance();
  UIShopPopup* shop = OpenPopupShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->CurrentState(), UIShopPopup::Balls);
  ScrollerController* scroller = shop->ballsScroller.get();
  ASSERT_NE(scroller, nullptr);
  // The count is in interface units, whatever the screen's scale.
  engine::Vector3 corners[4];
  engine::ui::RectTransform::Of(scroller->gameObject())->GetWorldCorners(corners);
  // Corners 0 and 1 are the lower and upper ends of the left edge, so their difference in y is the
  // height in world units. Dividing by the root's scale turns it into the units that itemSize and
  // itemsSpace use.
  const float height = (corners[1].y - corners[0].y) / UIRoot::Instance()->transform()->lossyScale().y;
  const float visible = shop->howManyShopBallItemsOnScreen;
  ASSERT_GT(visible, 0.0f);
  // The count always ends in a half, so one item is cut at the edge of the list. With 3.5 on
  // screen, an item and its gap take up the height divided by 3.5, and the pool holds 3 + 8 = 11
  // items, the half being dropped.
  EXPECT_EQ(std::fmod(visible, 1.0f), 0.5f);
  EXPECT_NEAR(visible * (scroller->itemSize + scroller->itemsSpace), height, 0.05f);
  EXPECT_EQ(static_cast<int32_t>(shop->ballItemsPool.size()), static_cast<int32_t>(visible) + 8);
  // The list is filled while a loading sign covers it. Once the filling is over the sign must be
  // hidden and the content shown; either one left behind would mean the fill did not finish.
  EXPECT_FALSE(shop->fillingBallsScroller);
  EXPECT_FALSE(shop->loadingFillScroller->activeSelf());
  EXPECT_TRUE(shop->ballsScrollerContent->activeSelf());
  shop->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([pages] { return pages->FrontPopup() == nullptr || pages->FrontPopup()->GetComponent<UIShopPopup>() == nullptr; }));
}

}  // namespace shop_sections_journey_test
