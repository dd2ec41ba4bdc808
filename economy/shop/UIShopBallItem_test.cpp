// The ball card: the new mark of a ball not owned, a full bar, the max
// text, and the cards gained counted up in 0.42 s steps before the sold-out
// ribbon shows.

#include <memory>

#include <gtest/gtest.h>

#include "config/records/BallJsonData.h"
#include "core/TimeManager.h"
#include "customization/BallsManager.h"
#include "economy/shop/UIShopBallItem.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace shop_ball_item_test {

// Each test gets a fresh card instantiated from the shop's own template, so the label names and
// wiring under test are the real ones. The balls share one record whose level list is 1, 5, 15,
// 30, and the expected texts follow from it: from level 1 the next step needs 5 - 1 = 4 cards,
// hence "0/4" up to "4/4".
class ShopBallItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    data = std::make_shared<BallJsonData>();
    data->Tag = "ball_fire";
    data->category = BallJsonData::BallCategory::premium;
    data->levelValueList = {1, 5, 15, 30};
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/shop/ShopBallItem"));
    made->SetActive(true);
    card = made->GetComponent<UIShopBallItem>();
    // One frame runs before the test touches the card, so the engine can wake it first.
    StepFrames(1);
  }
  // The arguments are level first, then quantity, while the BallObj constructor takes quantity
  // before level. The previous quantity is where a count-up begins when the card is told to use
  // the previous value.
  BallObj Ball(int32_t level, int32_t quantity, int32_t previous) {
    BallObj ball(data, quantity, level);
    ball.PrevQuantity = previous;
    return ball;
  }

  std::shared_ptr<BallJsonData> data;
  UIShopBallItem* card = nullptr;
};

TEST_F(ShopBallItemTest, LevelAndProgressTexts) {
  const BallObj fresh = Ball(0, 0, 0);
  card->Setup(fresh, false, false);
  EXPECT_TRUE(card->tfNew->gameObject()->activeSelf());
  EXPECT_EQ(card->tfNew->text(), "LABEL_NEW");
  EXPECT_FALSE(card->statusGO->activeSelf());
  EXPECT_EQ(card->tfLevel->text(), "0");
  EXPECT_EQ(card->tfBallExp->text(), "0/4");  // the need of level 0 counts to level 1

  const BallObj full = Ball(1, 4, 4);
  card->Setup(full, false, false);
  EXPECT_FALSE(card->tfNew->gameObject()->activeSelf());
  EXPECT_EQ(card->tfBallExp->text(), "4/4");
  EXPECT_EQ(card->BarFill(), 1.0f);
  EXPECT_EQ(card->barExpIcon->color(), UIShopBallItem::kFullBar);

  // Level 4 equals the length of the level list, so there is no next need to count towards and the
  // text replaces the fraction.
  const BallObj top = Ball(4, 30, 30);
  card->Setup(top, false, true);
  EXPECT_EQ(card->tfBallExp->text(), "stats_max");
  // At the last level the card cannot be bought.
  EXPECT_TRUE(card->soldOutPanel->activeSelf());
}

TEST_F(ShopBallItemTest, ThreeCardsCountUpInThreeStepsAndOnlyThenTheRibbonShows) {
  const BallObj ball = Ball(1, 3, 0);
  // Buyable is set before Setup applies the buyable look, otherwise the ribbon would already be up
  // before the count starts.
  card->buyable = true;
  card->Setup(ball, true, true);
  EXPECT_FALSE(card->soldOutPanel->activeSelf());
  EXPECT_EQ(card->tfBallExp->text(), "0/4");
  card->buyable = false;
  card->updateBuyableGfx = true;
  // The routine is given the address of the local ball, which lives until the test ends and so
  // outlasts the last step.
  card->StartRoutine(card->AddExp(&ball, 3, true));
  // The first card lands within 0.3 s, the second by 0.72 s and the third by 1.52 s; the ribbon is
  // checked after each, to show that it waits for the last card.
  StepSeconds(0.3);
  EXPECT_EQ(card->tfBallExp->text(), "1/4");
  EXPECT_FALSE(card->soldOutPanel->activeSelf());
  StepSeconds(0.42);
  EXPECT_EQ(card->tfBallExp->text(), "2/4");
  EXPECT_FALSE(card->soldOutPanel->activeSelf());
  StepSeconds(0.8);
  EXPECT_EQ(card->tfBallExp->text(), "3/4");
  EXPECT_TRUE(card->soldOutPanel->activeSelf());
  EXPECT_EQ(card->tfSoldOut->text(), "sold_out");
  EXPECT_FALSE(card->GetComponent<engine::ui::CanvasGroup>()->interactable());
}

}  // namespace shop_ball_item_test
