// The ball card description of a bag deal: the cards left and the next
// price on the ladder, the note once no card is left, and the ball card
// counting up to the cards a purchase brought.

#include <gtest/gtest.h>

#include <memory>

#include "config/records/BallJsonData.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "economy/DealsManager.h"
#include "economy/panels/UIShopBallsDescriptionPanel.h"
#include "economy/shop/UIShopBallItem.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "protocol/purchases.pb.h"
#include "testing/EngineFixture.h"

namespace shop_balls_description_test {

class ShopBallsDescriptionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    deals = CreateWith<DealsManager>("deals");
    auto ball = std::make_shared<BallJsonData>();
    ball->id = 5000;
    ball->QuantityId = 6000;
    ball->Tag = "ball_fire";
    ball->category = BallJsonData::BallCategory::premium;
    ball->levelValueList = {1, 5, 15, 30};
    balls = CreateWith<BallsManager>("balls");
    balls->initialize({{5000, ball}});
    protocol::shop_cards cards;
    cards.set_seconds_remaining(60);
    for (int32_t remaining : {4, 0}) {
      protocol::shop_card* card = cards.add_cards();
      card->set_id(5000);
      card->set_quantity(5);
      card->add_prizes(1500);
      card->add_currencies("cash");
      card->add_prizes(2500);
      card->add_currencies("cash");
      card->set_remaining(remaining);
      card->set_max_buyable(4);
    }
    deals->SetupDeals(cards);
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("UIShopBallsDescriptionPanel"));
    made->SetActive(true);
    panel = made->GetComponent<UIShopBallsDescriptionPanel>();
  }
  DealsManager* deals = nullptr;
  BallsManager* balls = nullptr;
  UIShopBallsDescriptionPanel* panel = nullptr;
};

TEST_F(ShopBallsDescriptionTest, ACardWithPurchasesLeftShowsThemAndItsNextPrice) {
  panel->Setup(0);
  EXPECT_EQ(panel->tfLeft->text(), "x4");
  EXPECT_EQ(panel->tfCost->text(), "1,500");
  EXPECT_EQ(panel->tfLeftLabel->text(), "cards_left_label");
  EXPECT_EQ(panel->tfMoreDesc->text(), "");
  EXPECT_TRUE(panel->currencyIcon->gameObject()->activeSelf());

  panel->Setup(1);
  EXPECT_EQ(panel->tfLeft->text(), "");
  EXPECT_EQ(panel->tfCost->text(), "menu_ok");
  EXPECT_EQ(panel->tfBuyLabel->text(), "");
  EXPECT_EQ(panel->tfMoreDesc->text(), "no_cards_left_label");
  EXPECT_FALSE(panel->currencyIcon->gameObject()->activeSelf());
}

// The panel's card only shows the ball: the deal it describes still has cards to buy.
TEST_F(ShopBallsDescriptionTest, TheBallCardOfAnOpenDealShowsNoSoldOutRibbon) {
  panel->Setup(0);
  ASSERT_NE(panel->ballItem.get(), nullptr);
  EXPECT_EQ(panel->ballItem->tfProductName->text(), "ball_fire");
  EXPECT_FALSE(panel->ballItem->soldOutPanel->activeSelf());
  if (auto* group = panel->ballItem->GetComponent<engine::ui::CanvasGroup>()) {
    EXPECT_TRUE(group->interactable());
  }
}

// A card bought while the panel is up: the ball's card counts up to the cards it now has, one step at a time.
TEST_F(ShopBallsDescriptionTest, ACardBoughtWhileShownCountsTheBallUpToItsNewCards) {
  CreateWith<TimeManager>("TimeManager");
  BallObj* fire = balls->GetBall(5000);
  ASSERT_NE(fire, nullptr);
  fire->level = 1;
  fire->Quantity = 1;
  panel->Show();
  panel->Setup(0);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->ballItem->tfBallExp->text(), "1/4");

  fire->Quantity = 3;
  panel->OnDealCardUpdated(0, *deals->GetThisDealCard(0));
  // The first card's step begins at once, the second one 0.42 s later.
  EXPECT_EQ(panel->ballItem->tfBallExp->text(), "2/4");
  StepSeconds(0.3);
  EXPECT_EQ(panel->ballItem->tfBallExp->text(), "2/4");
  StepSeconds(0.3);
  EXPECT_EQ(panel->ballItem->tfBallExp->text(), "3/4");
  EXPECT_FALSE(panel->ballItem->soldOutPanel->activeSelf());
}

}  // namespace shop_balls_description_test
