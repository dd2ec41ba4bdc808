// The shop through the shipped client against the loopback game server: the
// currency bar's cash "+" opens the shop on "Cash", a cash pack bought there
// is validated by the server, the wallet takes the server's total and the bar
// counts up to it while the currency popup shows; a daily deal is opened at
// the server first and bought at the store with the server's transaction id.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/state/AppStateManager.h"
#include "config/records/ProductData.h"
#include "economy/CurrencyBarManager.h"
#include "economy/OnShopDealPurchaseRequest.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/UIShopPopup.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/StoreClientFixture.h"
#include "testing/PurchaseAnswers.h"
#include "lobby/UIMainPage.h"
#include "controller/GameManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace shop_journey_test {

using InAppsFlowWrapper::Utils::InAppPurchase;
using protocol::req;

class ShopJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-shop", "shop-token");
  }

  static UIShopScrollerPage* FrontShop() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  }
  std::vector<protocol::validate_transaction> Validations() const {
    std::vector<protocol::validate_transaction> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::ValidateTransactionRequest) out.push_back(r.validate_transaction_request_data());
    return out;
  }
  std::vector<std::string> DealRequests() const {
    std::vector<std::string> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::ShopDealRequest) out.push_back(r.shop_deal_request_data().id());
    return out;
  }

};

TEST_F(ShopJourneyTest, ACashPackBoughtInTheShopEndsOnTheServersTotalWithTheCurrencyPopup) {
  SignedInWithProducts();
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  ASSERT_NE(bars, nullptr);
  UIRoot* root = UIRoot::Instance();
  bars->ShowCurrencyBar(root->MainPage->transform(), true);
  UICurrencyBar* bar = bars->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->HardCurrencyText(), "50");

  // The cash "+" opens the shop on its cash section, with the bar inside it.
  Step(kFrame);
  bar->Signal_OnHardCurrencyPlusRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  UIShopScrollerPage* shop = FrontShop();
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Cash"), 1u);
  EXPECT_TRUE(UIShopScrollerPage::areaToBeShownAtStartup.empty());
  ASSERT_TRUE(shop->shopScroller);
  RunSeconds(0.5);
  std::vector<std::string> areas;
  for (const auto& area : shop->shopScroller->CreatedScrollableAreas()) areas.push_back(area.name);
  EXPECT_NE(std::find(areas.begin(), areas.end(), "Cash"), areas.end());
  EXPECT_EQ(bar->transform()->parent(), shop->currencyBarPlaceholder.get());
  ASSERT_TRUE(shop->genericFooterBar);
  EXPECT_TRUE(shop->genericFooterBar->activeSelf());  // a detour: its own back footer

  const std::shared_ptr<ProductData> pack = ConfigurationManager::Instance()->GetProductInfo("cash_pack_2");
  ASSERT_TRUE(pack);
  shop->OnCurrencyReleased(*pack);
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  ASSERT_EQ(Validations().size(), 1u);
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
  EXPECT_TRUE(reports_[0].validationIsSuccessful);

  // The server's total, not a sum of ours: 50 + 120.
  const PlayerData* player = PlayerData::Instance();
  EXPECT_EQ(player->userData.hardCurrency, 170u);
  EXPECT_EQ(player->userData.prevHardCurrency, 170u);
  ASSERT_TRUE(root->acquisitionFeedbackGo);
  EXPECT_TRUE(root->acquisitionFeedbackGo->activeInHierarchy());
  RunSeconds(0.2);
  EXPECT_TRUE(bar->HardCountRunning());
  EXPECT_TRUE(bar->hardCurrencyBouncing);
  EXPECT_EQ(bar->HardCountDuration(), 1.5f);  // 120 up: the long count
  RunSeconds(2.0);
  EXPECT_EQ(bar->HardCurrencyText(), "170");
  EXPECT_FALSE(bar->hardCurrencyBouncing);
}

// The shop's tap on a real-money pack holds it busy only until the purchase
// ends, paid or refused: nothing else (a friend's challenge) stays held after.
TEST_F(ShopJourneyTest, ARealMoneyPackHoldsTheShopBusyOnlyUntilItsPurchaseEnds) {
  using Verdict = protocol::validate_transaction_result;
  struct Case {
    const char* name;
    Verdict::result_enum verdict;
    const char* product;
  };
  const Case cases[] = {
      {"paid", Verdict::Success, "cash_pack_2"},
      {"refused", Verdict::InvalidReceipt, "coins_pack_2"},
  };
  SignedInWithProducts();
  UIShopScrollerPage::areaToBeShownAtStartup = "Cash";
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers_->SetVerdict(c.verdict);
    const size_t before = reports_.size();
    const std::shared_ptr<ProductData> pack = ConfigurationManager::Instance()->GetProductInfo(c.product);
    ASSERT_TRUE(pack);
    FrontShop()->OnCurrencyReleased(*pack);
    EXPECT_TRUE(UIShopPopup::buyingObject);
    ASSERT_TRUE(RunUntil([this, before] { return reports_.size() > before; }));
    EXPECT_FALSE(UIShopPopup::buyingObject);
    RunSeconds(3.0);
    UIRoot::RemoveAllPanelsForChallenge();
  }
}

// A bought pack's emote is new to the player: it joins the new items.
TEST_F(ShopJourneyTest, ANewEmoteFromAPackJoinsTheNewItems) {
  SignedInWithProducts();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  ASSERT_NE(prefs, nullptr);
  const auto count = [prefs](int32_t id) {
    const std::vector<int32_t>& items = prefs->GetNewItemsList();
    return std::count(items.begin(), items.end(), id);
  };
  protocol::user_info_update emote;
  emote.set_type(protocol::user_info_update::Product);
  emote.set_product_id(35003);
  emote.set_delta_amount(1);
  ZeviveDoVari::Instance()->FinalizePackPurchase("emote_pack", {emote}, false);
  EXPECT_EQ(count(35003), 1);
}

// The shop is a sub-flow of the application states: it opens one "Shop"
// parenthesis over the main page's state and its back button drops it.
TEST_F(ShopJourneyTest, TheShopRunsInItsOwnSubFlowOfStatesUntilItIsLeft) {
  SignedInWithProducts();
  auto* states = StateManagement::AppStateManager::Get();
  ASSERT_NE(states, nullptr);
  const auto shops = [states] {
    size_t n = 0;
    for (const auto& p : states->parenthesis()) n += p.name == std::optional<std::string>("Shop") ? 1 : 0;
    return n;
  };
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  bars->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
  Step(kFrame);
  bars->CurrencyBar()->Signal_OnHardCurrencyPlusRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  EXPECT_EQ(states->CurrentMajor(), StateManagement::State::Shop);
  EXPECT_EQ(shops(), 1u);
  RunSeconds(0.5);
  FrontShop()->Signal_OnBackRelease();
  RunSeconds(0.5);
  EXPECT_EQ(shops(), 0u);
  EXPECT_EQ(FrontShop(), nullptr);
}

TEST_F(ShopJourneyTest, ADailyDealIsOpenedAtTheServerAndBoughtWithItsTransactionId) {
  SignedInWithProducts();
  ZeviveDoVari::Instance()->PurchaseShopDeal("deal_7", "coins_pack_3");
  EXPECT_TRUE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_EQ(DealRequests(), std::vector<std::string>{"deal_7"});
  EXPECT_FALSE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  ASSERT_EQ(Validations().size(), 1u);
  EXPECT_EQ(reports_[0].fullProductId, ZeviveDoVari::Instance()->ProductIdHeader() + "coins_pack_3");
  EXPECT_EQ(reports_[0].payload, "deal-tx-1");
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
}

TEST_F(ShopJourneyTest, ADealTheServerNeverOpensTimesOutAndBuysNothing) {
  answers_->SetAnswerDeals(false);
  SignedInWithProducts();
  ZeviveDoVari::Instance()->PurchaseShopDeal("deal_7", "coins_pack_3");
  ASSERT_TRUE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  // It waits its five seconds of game time from the request, then gives up once.
  RunSeconds(4.5);
  EXPECT_TRUE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  RunSeconds(1.0);
  EXPECT_FALSE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  ASSERT_TRUE(RunUntil([this] { return answers_->DealRequests() == 1; }));
  RunSeconds(2.0);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "deal deal_7: no answer in time"), 1u);
  // The player is told, and the processing panel does not stay.
  EXPECT_TRUE(UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf());
  EXPECT_EQ(UIFeedbackNegativeMessage::feedback(), "The purchase did not go through.");
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const UIWaitingPanel* waiting = dynamic->GetElement<UIWaitingPanel>();
  EXPECT_TRUE(waiting == nullptr || !waiting->gameObject()->activeInHierarchy() || !waiting->canvas->enabled());
  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(plugin_->OwnedCount(), 0u);
  EXPECT_TRUE(Validations().empty());
}

// Opening the shop over the main page: the promotions hear it open on its
// section, the main page's promotion object and the 3D menu go under it and
// the particle camera comes on; leaving it undoes each and tells the promotions.
TEST_F(ShopJourneyTest, TheShopOverTheMainPageTellsThePromotionsAndCoversTheMenuUntilItIsLeft) {
  SignedInWithProducts();
  ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  const auto heard = [](const std::string& name) {
    const std::vector<std::string> queued = Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), name);
  };
  UIMainPage* main = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->PromoGo);
  main->PromoGo->SetActive(true);
  UI3DManager* menus = UI3DManager::Get();
  ASSERT_NE(menus, nullptr);
  ASSERT_TRUE(menus->ui3dCameraGO);
  menus->ui3dCameraGO->SetActive(true);
  const auto enters = heard("ENTER_SHOP"), cashEnters = heard("ENTER_SHOP_CASH"), leaves = heard("LEAVE_SHOP");

  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  bars->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
  Step(kFrame);
  bars->CurrencyBar()->Signal_OnHardCurrencyPlusRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  EXPECT_EQ(heard("ENTER_SHOP"), enters + 1);
  EXPECT_EQ(heard("ENTER_SHOP_CASH"), cashEnters + 1);
  EXPECT_FALSE(main->PromoGo->activeSelf());
  EXPECT_FALSE(menus->ui3dCameraGO->activeSelf()) << "the 3D menu draws under the shop";
  EXPECT_TRUE(UIRoot::IsParticleCameraActive());

  RunSeconds(0.5);
  FrontShop()->Signal_OnBackRelease();
  RunSeconds(0.5);
  ASSERT_EQ(FrontShop(), nullptr);
  EXPECT_EQ(heard("LEAVE_SHOP"), leaves + 1);
  EXPECT_FALSE(UIRoot::IsParticleCameraActive());
  EXPECT_TRUE(menus->ui3dCameraGO->activeSelf());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// A section that leaves the shop for the mode selection shows that dynamic
// page over the main page, where a plain page change would find no such page.
TEST_F(ShopJourneyTest, ASectionLeavingForTheModeSelectionShowsItsDynamicPage) {
  SignedInWithProducts();
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  bars->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
  Step(kFrame);
  bars->CurrencyBar()->Signal_OnSoftCurrencyPlusRelease();
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  RunSeconds(0.5);
  FrontShop()->GoToPageFromSection("UIModeSelectionPage");
  RunSeconds(1.0);
  EXPECT_EQ(FrontShop(), nullptr);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  EXPECT_TRUE(dynamic->IsNamedElementActive("UIModeSelectionPage"));
}

// A career prize's bag leaves the bag page in the career's mode; a bag bought
// in the lobby's shop afterwards is the shop's: its page is out of that mode,
// so it offers the customise button and its back leads to the shop, not to
// the career (the page's own tests show both for each mode).
TEST_F(ShopJourneyTest, ABagBoughtInTheShopAfterACareerPrizeOpensAsTheShopsBag) {
  SignedInWithProducts();
  // As the career prize panel's "open now" leaves the bag page.
  UIOpenBagPage::isInCareer = true;
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
  RunSeconds(1.0);
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  GameManager::Instance()->BuyBag(GameManager::BagCategory::common);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600)) << UIManager::ActivePageName();
  EXPECT_LT(PlayerData::Instance()->userData.softCurrency, coins) << "bought with coins";
  EXPECT_FALSE(UIOpenBagPage::isInCareer);
}

}  // namespace shop_journey_test
