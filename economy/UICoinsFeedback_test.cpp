// The coin feedback of a small canvas scene with the packaged icon templates.
#include "economy/UICoinsFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/UICurrencyBar.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

// Loads a scene with a feedback in it and pins the two destinations to known points, so flights
// can be checked without depending on a currency bar's layout.
class UICoinsFeedbackTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The two points differ in x so that an icon sent to the wrong counter shows up in the
    // destination checks.
    UICurrencyBar::COINS_POS = Vector3{600, 500, 0};
    UICurrencyBar::CASH_POS = Vector3{700, 500, 0};
    ASSERT_TRUE(engine::SceneManager::LoadScene("tests/coins_feedback"));
    feedback_ = UICoinsFeedback::Get();
    ASSERT_NE(feedback_, nullptr);
  }
  void TearDown() override {
    // These are statics that outlive the scene, so they are put back for whichever test runs next.
    UICurrencyBar::COINS_POS = Vector3::zero();
    UICurrencyBar::CASH_POS = Vector3::zero();
    EngineFixture::TearDown();
  }
  // Counts the active icons of a pool, which are those still in flight; empty entries are skipped.
  static int32_t Flying(const QueuePool<UICoin>* pool) {
    int32_t n = 0;
    for (const auto& icon : pool->items()) n += icon && icon->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  UICoinsFeedback* feedback_ = nullptr;
};

TEST_F(UICoinsFeedbackTest, PoolsAreMadeUpFrontAndTheTemplatesHidden) {
  // Ten is kPooledAhead, reached before anything has been launched.
  EXPECT_EQ(feedback_->CoinsPool()->items().size(), 10u);
  EXPECT_EQ(feedback_->CashPool()->items().size(), 10u);
  EXPECT_FALSE(feedback_->coinTemplate->gameObject()->activeSelf());
  EXPECT_FALSE(feedback_->cashTemplate->gameObject()->activeSelf());
  EXPECT_FALSE(feedback_->FeedbackEffect->activeSelf());
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 0);
}

TEST_F(UICoinsFeedbackTest, AHundredGivesTenCoinsATenthApart) {
  feedback_->SpawnCoins(100, Vector3{100, 100, 0}, 0.1f);
  EXPECT_TRUE(feedback_->FeedbackEffect->activeSelf());  // restarted at the spawn point
  EXPECT_EQ(feedback_->FeedbackEffect->transform()->position(), (Vector3{100, 100, 0}));
  // The first icon leaves inside the SpawnCoins call, before any time has been stepped.
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 1);
  // The checks fall between launches: 0.05 s is before the second icon at 0.1 s, 0.15 s is after
  // it, and 0.95 s is after the tenth at 0.9 s. An eleventh would have left at 1.0 s, which the
  // last step to 1.45 s covers.
  StepSeconds(0.05, 0.01);
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 1);
  StepSeconds(0.1, 0.01);
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 2);
  StepSeconds(0.8, 0.01);
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 10);
  StepSeconds(0.5, 0.01);
  EXPECT_LE(Flying(feedback_->CoinsPool()), 10);  // capped: no eleventh
  EXPECT_EQ(feedback_->CoinsPool()->items().size(), 10u);
  EXPECT_EQ(Flying(feedback_->CashPool()), 0);
}

TEST_F(UICoinsFeedbackTest, NoIconsForZeroButTheEffectStillPlays) {
  feedback_->SpawnCash(0, Vector3{50, 60, 0}, 0.1f);
  EXPECT_TRUE(feedback_->FeedbackEffectCash->activeSelf());
  // The coin effect staying hidden shows that a cash burst restarts only its own effect.
  EXPECT_FALSE(feedback_->FeedbackEffect->activeSelf());
  StepSeconds(0.3, 0.01);
  EXPECT_EQ(Flying(feedback_->CashPool()), 0);
}

TEST_F(UICoinsFeedbackTest, OverlappingBurstsGrowThePoolAndArrivalsReturnIcons) {
  feedback_->SpawnCoins(10, Vector3{100, 100, 0}, 0.0f);
  feedback_->SpawnCoins(10, Vector3{120, 100, 0}, 0.0f);
  // Twelve frames of a millisecond let both bursts launch all their icons while none has had time
  // to arrive, so the pool of ten has to grow to twenty.
  StepFrames(12, 0.001);
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 20);
  EXPECT_EQ(feedback_->CoinsPool()->items().size(), 20u);
  // The step limit, 40 s of game time, makes a stuck icon fail the next check instead of hanging
  // the test.
  for (int32_t i = 0; i < 2000 && Flying(feedback_->CoinsPool()) > 0; ++i) Step(0.02);
  EXPECT_EQ(Flying(feedback_->CoinsPool()), 0);
  EXPECT_EQ(feedback_->CoinsPool()->freeCount(), 20u);  // every icon back once, none destroyed
  EXPECT_EQ(feedback_->CoinsPool()->items().size(), 20u);
}

TEST_F(UICoinsFeedbackTest, AnIconRestsThenFliesAndCoinsTurnWhileCashNever) {
  UICoin* coin = feedback_->SpawnCoin(Vector3{100, 100, 0});
  UICoin* cash = feedback_->SpawnCash(Vector3{100, 100, 0});
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(cash, nullptr);
  EXPECT_FALSE(coin->IsCash());
  EXPECT_TRUE(cash->IsCash());
  EXPECT_EQ(coin->Destination(), (Vector3{600, 500, 0}));
  EXPECT_EQ(cash->Destination(), (Vector3{700, 500, 0}));
  // The launch scales must be read before any step, since Update starts shrinking them at once.
  EXPECT_FLOAT_EQ(coin->transform()->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(cash->transform()->localScale().x, 2.0f);
  for (UICoin* icon : {coin, cash}) {
    const Vector3 p = icon->transform()->position();
    // Ten is the default CoinPosSpreadMax, the widest offset an icon can draw on either axis.
    EXPECT_LE(std::fabs(p.x - 100.0f), 10.0f);
    EXPECT_LE(std::fabs(p.y - 100.0f), 10.0f);
    EXPECT_GE(icon->Speed(), feedback_->CoinSpeedMin);
    EXPECT_LE(icon->Speed(), feedback_->CoinSpeedMax);
    EXPECT_LE(icon->SpeedCurrent(), 0.0f);
  }
  // Both start below zero speed; a tiny step cannot lift them, so they rest.
  const Vector3 coinStart = coin->transform()->position();
  // A step of 0.001 s adds at most 4 * 0.001 = 0.004 to the speed.
  Step(0.001);
  EXPECT_EQ(coin->transform()->position().x, coinStart.x);
  const engine::Quaternion cashTurn = cash->transform()->localRotation();
  const engine::Quaternion coinTurn = coin->transform()->localRotation();
  StepFrames(5, 0.001);
  EXPECT_EQ(cash->transform()->localRotation(), cashTurn);
  EXPECT_NE(coin->transform()->localRotation(), coinTurn);
  for (int32_t i = 0; i < 3000 && cash->gameObject()->activeSelf(); ++i) Step(0.02);
  EXPECT_FALSE(cash->gameObject()->activeSelf());
  // Checked again after the whole flight, because cash must keep its rotation while moving as well
  // as while resting.
  EXPECT_EQ(cash->transform()->localRotation(), cashTurn);
  EXPECT_EQ(feedback_->CashPool()->freeCount(), 10u);
}

TEST_F(UICoinsFeedbackTest, AnIconAlreadyAtItsDestinationGoesBackOnItsFirstFrame) {
  // With no spread the random offset is zero and the icon starts exactly on its destination.
  feedback_->CoinPosSpreadMin = 0.0f;
  feedback_->CoinPosSpreadMax = 0.0f;
  UICoin* coin = feedback_->SpawnCoin(Vector3{600, 500, 0});
  ASSERT_NE(coin, nullptr);
  // The speed is still about zero or below on this frame, so it is the distance check alone, not
  // any movement, that sends the icon back.
  Step();
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(feedback_->CoinsPool()->freeCount(), 10u);
}

TEST_F(UICoinsFeedbackTest, TheCollectedColourFadeWaitsThenBlendsAndOneAtATime) {
  auto* icon = engine::GameObject::Find("Canvas/Icon")->GetComponent<engine::ui::Graphic>();
  ASSERT_NE(icon, nullptr);
  icon->SetColor(engine::Color::white());
  feedback_->CollectedColor(icon);
  // At 0.7 s the fade is still inside its 0.76 s wait. At 0.9 s it has blended for about 0.14 s,
  // which leaves a little under half of the colour gap, so the value lies strictly between start
  // and end.
  StepSeconds(0.7, 0.01);
  EXPECT_EQ(icon->color(), engine::Color::white());
  StepSeconds(0.2, 0.01);
  EXPECT_LT(icon->color().r, 1.0f);
  EXPECT_GT(icon->color().r, 0.6f);
  for (int32_t i = 0; i < 500 && feedback_->IsFading(); ++i) Step(0.02);
  EXPECT_FALSE(feedback_->IsFading());
  EXPECT_EQ(icon->color(), feedback_->m_CollectedColor);

  // Null stops the running fade and starts none.
  icon->SetColor(engine::Color::white());
  feedback_->CollectedColor(icon);
  StepSeconds(0.9, 0.01);
  const engine::Color midway = icon->color();
  feedback_->CollectedColor(nullptr);
  EXPECT_FALSE(feedback_->IsFading());
  // Half a second is ample for a fade that was still running to change the colour noticeably.
  StepSeconds(0.5, 0.01);
  EXPECT_EQ(icon->color(), midway);

  // Already collected: ends after the wait, unchanged.
  icon->SetColor(feedback_->m_CollectedColor);
  feedback_->CollectedColor(icon);
  // Just past the 0.76 s wait: the first look at the colour finds it equal to the target and ends
  // the routine without a blend.
  StepSeconds(0.8, 0.01);
  EXPECT_FALSE(feedback_->IsFading());
  EXPECT_EQ(icon->color(), feedback_->m_CollectedColor);
}

}  // namespace
