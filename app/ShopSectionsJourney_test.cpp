// The shop's sections through the shipped client against the loopback game
// server: opened from the bar's coins "+", the coins section holds one pack
// cell per configured pack in rows of three, a pressed cell buys its pack at
// the store, and a press without a network sends nothing.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/UIShopCurrencyItem.h"
#include "economy/shop/UIShopDefaultSection.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/req.pb.h"
#include "testing/StoreClientFixture.h"
#include "testing/PurchaseAnswers.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace shop_sections_journey_test {

using InAppsFlowWrapper::Utils::InAppPurchase;
using protocol::req;

class ShopSectionsJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    reachability_ = engine::Application::internetReachability();
    ServeStore("u-sections", "sections-token");
  }
  void TearDown() override {
    engine::Application::SetInternetReachability(reachability_);
    StoreClientFixture::TearDown();
  }

  // Signed in, the shop opened from the bar's coins "+" and its sections built.
  UIShopDefaultSection* CoinsSection() {
    EXPECT_TRUE(StartWithProducts());
    CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
    bars->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
    Step(kFrame);
    bars->CurrencyBar()->Signal_OnSoftCurrencyPlusRelease();
    EXPECT_TRUE(RunUntil([] { return FrontShop() != nullptr; }));
    RunSeconds(0.5);
    UIShopScrollerPage* shop = FrontShop();
    if (shop == nullptr || !shop->shopScroller) return nullptr;
    for (const auto& area : shop->shopScroller->CreatedScrollableAreas())
      if (area.name == "Coins") return dynamic_cast<UIShopDefaultSection*>(area.createdScrollableArea.get());
    return nullptr;
  }
  static UIShopScrollerPage* FrontShop() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  }
  size_t Validations() const {
    size_t n = 0;
    for (const req& r : peer_->Received()) n += r.type() == req::ValidateTransactionRequest ? 1 : 0;
    return n;
  }

  engine::NetworkReachability reachability_ = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

TEST_F(ShopSectionsJourneyTest, TheCoinsSectionShowsSixPackCellsInTwoRowsAndACellBuysItsPack) {
  UIShopDefaultSection* coins = CoinsSection();
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Coins"), 1u);
  ASSERT_EQ(coins->Cells().size(), 6u);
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
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->productId, "coins_pack_2");
  EXPECT_EQ(pack->tfTotal->text(), "12,000");
  EXPECT_EQ(pack->tfPrevPrice->text(), "10,000");
  EXPECT_EQ(pack->tfOfferPerc->text(), "+20%");
  EXPECT_FALSE(pack->tfPrice->text().empty());  // the store's price
  ASSERT_TRUE(pack->button->interactable());

  pack->button->Press();
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_EQ(Validations(), 1u);
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, 13000u);  // the server's total: 1,000 + 12,000
}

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

}  // namespace shop_sections_journey_test
