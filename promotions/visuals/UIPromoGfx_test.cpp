// The earlier flow's visual: its prices follow the store and the catalogue,
// its buy buttons lock while the store has no price, its buttons report the
// promotion id to the actions set up, and its countdown runs on the device's
// clock and empties when it runs out.

#include "promotions/visuals/UIPromoGfx.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotions/visuals/PromoGfx.h"
#include "testing/promotions/PromoVisualsTestScene.h"

namespace promo_visuals_test {

class UIPromoGfxTest : public PromoVisualsScene {
 protected:
  void SetUp() override {
    PromoVisualsScene::SetUp();
    engine::GameObject* root = CreateObject("Visual");
    gfx = root->AddComponent<UIPromoGfx>();
    gfx->btPromoArea = Add<engine::ui::Button>("Area", root);
    gfx->btGetNow = Add<engine::ui::Button>("GetNow", root);
    gfx->buyNowText = CreateObject("BuyLabel", root);
    gfx->priceSpinner = CreateObject("Spinner", root);
    gfx->tfTimerLabel = Add<engine::ui::Text>("TimerLabel", root);
    gfx->tfTimer = Add<engine::ui::Text>("Timer", root);
    UIPromoGfx::PriceStruct price;
    price.tfPrice = Add<engine::ui::Text>("Price", root);
    price.tfPrevPrice = Add<engine::ui::Text>("PrevPrice", root);
    price.tfDiscount = Add<engine::ui::Text>("Discount", root);
    UIPromoGfx::PriceStruct shortPrice = price;
    shortPrice.tfDiscount = Add<engine::ui::Text>("ShortDiscount", root);
    shortPrice.shortDiscrountText = true;
    gfx->Prices = {price, shortPrice};
  }
  const UIPromoGfx::PriceStruct& Price() const { return gfx->Prices[0]; }
  bool Locked() const {
    return !gfx->btPromoArea->interactable() && !gfx->btGetNow->interactable() && gfx->priceSpinner->activeSelf() &&
           !gfx->buyNowText->activeSelf();
  }

  UIPromoGfx* gfx = nullptr;
};

TEST_F(UIPromoGfxTest, PricesFollowTheStoreAndTheCatalogue) {
  Product("pack_free", 0, 0);
  Product("pack_discount", 4, 20);
  Product("pack_full", 4, 0);
  Priced({{"pack_free", 0.0}, {"pack_discount", 3.99}, {"pack_full", 3.99}});

  // A free product the store knows: the free text, buttons open.
  gfx->SetupPrices("pack_free");
  EXPECT_EQ(Price().tfPrice->text(), "FREE");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(gfx->btGetNow->interactable());

  // A discounted one: the store price, the undiscounted price with the store's symbol, the discount both ways.
  gfx->SetupPrices("pack_discount");
  EXPECT_EQ(Price().tfPrice->text(), "$3.99");
  EXPECT_TRUE(Price().tfPrevPrice->gameObject()->activeSelf());
  EXPECT_EQ(Price().tfPrevPrice->text(), "$4.99");
  EXPECT_EQ(Price().tfDiscount->text(), "20% OFF");
  EXPECT_EQ(gfx->Prices[1].tfDiscount->text(), "20%");

  // No discount: the previous price goes.
  gfx->SetupPrices("pack_full");
  EXPECT_FALSE(Price().tfPrevPrice->gameObject()->activeSelf());
  EXPECT_EQ(Price().tfDiscount->text(), "0% OFF");
}

TEST_F(UIPromoGfxTest, AProductTheStoreHasNotPricedLocksTheBuyButtonsUntilItIs) {
  Product("pack_later", 0, 0);  // free, but only once the store knows it
  Priced({});
  gfx->SetupPrices("pack_later");
  EXPECT_EQ(Price().tfPrice->text(), "...");
  EXPECT_TRUE(Locked());

  Priced({{"pack_later", 0.0}});
  gfx->SetupPrices("pack_later");
  EXPECT_EQ(Price().tfPrice->text(), "FREE");
  EXPECT_FALSE(Locked());

  // A product the catalogue does not know: no discount, locked without the store.
  gfx->SetupPrices("pack_unknown");
  EXPECT_FALSE(Price().tfPrevPrice->gameObject()->activeSelf());
  EXPECT_EQ(Price().tfDiscount->text(), "0% OFF");
  EXPECT_TRUE(Locked());
}

TEST_F(UIPromoGfxTest, ButtonsReportThePromotionIdToTheActionsSetUp) {
  std::vector<std::string> calls;
  auto record = [&calls](const char* what) { return [&calls, what](const std::string& id) { calls.push_back(std::string(what) + ":" + id); }; };
  gfx->btClose = Add<engine::ui::Button>("Close", gfx->gameObject());
  gfx->SetPromotionId("tier_pack");
  gfx->SetPromotionId("");  // an empty id keeps the one set
  gfx->SetupActions(record("area"), nullptr, record("close"),
                    [&calls](const std::string& id, int32_t index) { calls.push_back("getnow" + std::to_string(index) + ":" + id); });
  EXPECT_TRUE(gfx->btPromoArea->gameObject()->activeSelf());
  EXPECT_FALSE(gfx->btGetNow->gameObject()->activeSelf());
  EXPECT_TRUE(gfx->btClose->gameObject()->activeSelf());
  gfx->Signal_OnPromoAreaClick();
  gfx->Signal_OnGetNowClick();  // none set
  gfx->Signal_OnGetNowParametizedClick(2);

  // A later set-up without actions hides their buttons and keeps the actions.
  gfx->SetupActions(nullptr, record("getnow"), nullptr, nullptr);
  EXPECT_FALSE(gfx->btPromoArea->gameObject()->activeSelf());
  EXPECT_TRUE(gfx->btGetNow->gameObject()->activeSelf());
  gfx->Signal_OnPromoAreaClick();
  gfx->Signal_OnGetNowClick();

  // A new close button takes the old one's place and closes through the kept action.
  engine::ui::Button* old = gfx->btClose.get();
  auto* replacement = Add<engine::ui::Button>("NewClose", gfx->gameObject());
  gfx->SetupCloseButton(nullptr);  // nothing happens
  EXPECT_EQ(gfx->btClose.get(), old);
  gfx->SetupCloseButton(replacement);
  EXPECT_FALSE(old->gameObject()->activeSelf());
  EXPECT_TRUE(replacement->gameObject()->activeSelf());
  replacement->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"area:tier_pack", "getnow2:tier_pack", "area:tier_pack", "getnow:tier_pack",
                                             "close:tier_pack"}));
}

TEST_F(UIPromoGfxTest, TheCountdownRunsOnTheDeviceClockAndEmptiesWhenItRunsOut) {
  struct Case {
    double remaining;
    bool visible;
  } cases[] = {{0.0, false}, {-5.0, false}, {UIPromoGfx::kNoEndSeconds, false}, {3725.5, true}};
  for (const Case& c : cases) {
    gfx->SetupTimer(c.remaining);
    EXPECT_EQ(gfx->TimerIsVisible(), c.visible) << c.remaining;
    EXPECT_EQ(gfx->tfTimer->gameObject()->activeSelf(), c.visible) << c.remaining;
    EXPECT_EQ(gfx->tfTimerLabel->text(), "Ends in");
  }
  Step();
  EXPECT_EQ(gfx->tfTimer->text(), "1h 02m 05s");
  StepSeconds(0.3);  // within half a second: the text stands
  EXPECT_EQ(gfx->tfTimer->text(), "1h 02m 05s");
  StepSeconds(0.5);
  EXPECT_EQ(gfx->tfTimer->text(), "1h 02m 04s");

  gfx->SetupTimer(1.0);
  StepSeconds(2.0);
  EXPECT_FALSE(gfx->TimerIsVisible());
  EXPECT_EQ(gfx->tfTimer->text(), "");
  EXPECT_EQ(gfx->tfTimerLabel->text(), "");
}

// Set up by the campaign visual it sits in: the offer's id, the price of its
// purchase action's product and the offer's time left.
TEST_F(UIPromoGfxTest, TheVisualItSitsInHandsItTheOffersPriceAndTimeLeft) {
  Product("pack_tier", 4, 0);
  Priced({{"pack_tier", 3.99}});
  auto timed = NewConfig("Timed");
  timed->endDate = 1000 + 3725;
  Quillon::PromoSystem::ActionConfig buy;
  buy.ActionId = "buy";
  buy.MethodName = "purchase";
  buy.Parameter = "pack_tier";
  timed->actionConfigs.push_back(buy);
  Load({timed});
  Push(1000);
  std::vector<std::string> areaCalls;
  gfx->SetupActions([&areaCalls](const std::string& id) { areaCalls.push_back(id); }, nullptr, nullptr, nullptr);
  auto* host = gfx->gameObject()->AddComponent<PromoGfx>();
  host->SetOffer(Get("Timed"));
  host->RefreshContents();
  EXPECT_EQ(Price().tfPrice->text(), "$3.99");
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(gfx->TimerIsVisible());
  Step();
  EXPECT_EQ(gfx->tfTimer->text(), "1h 02m 04s");
  gfx->Signal_OnPromoAreaClick();
  EXPECT_EQ(areaCalls, std::vector<std::string>{"Timed"});
}

}  // namespace promo_visuals_test
