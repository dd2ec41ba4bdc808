// The texts inside an offer's visual: the purchases left of its purchase
// action, its remaining time, and the trigger points that fire on page visits.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/ReroraTimerDelegate.h"
#include "promotions/engine/ActionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/visuals/PromoTimerRichTextComponent.h"
#include "promotions/visuals/PromoTriggerPoint.h"
#include "promotions/visuals/UIPromoLimitText.h"
#include "testing/EngineFixture.h"

namespace promo_texts_test {

using Quillon::PromoSystem::Offer;
using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::PromoManager;
using Quillon::PromoSystem::PromoSystem;

// Loads one offer, "pack", whose single action "buy" allows three purchases, and sets the time to
// 1000 against an end date of 5000. The tests share the offer through a plain pointer that they do
// not own.
class PromoTextsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<ReroraPromoManager>("promotions");
    auto config = std::make_shared<OfferConfig>();
    config->name = config->offerId = "pack";
    config->campaignId = "Pack";
    config->endDate = 5000;
    Quillon::PromoSystem::ActionConfig buy;
    buy.ActionId = "buy";
    buy.MethodName = "Purchase";
    // Three purchases give the limit text its four states: 3, 2, 1 and 0 left.
    buy.ActionLimit = 3;
    config->actionConfigs.push_back(buy);
    ASSERT_NE(PromoManager::Instance(), nullptr);
    PromoManager::Instance()->LoadCampaign({config});
    PromoManager::Instance()->SetCurrentTimestamp(1000, true);
    offer = PromoSystem::Instance()->GetOffer("pack");
    // A fatal failure in SetUp keeps the test body from running, so the tests use the offer
    // without checking it again.
    ASSERT_NE(offer, nullptr);
  }

  // Builds a limit label for any action id, also one the offer lacks. The object stays inactive
  // until the button, the texts and the offer are set, so nothing the component does on activation
  // meets half-filled fields.
  UIPromoLimitText* LimitText(const std::string& actionId) {
    engine::GameObject* go = CreateObject("Limit");
    go->SetActive(false);
    auto* button = CreateObject("Buy", go)->AddComponent<Quillon::PromoSystem::ActionComponent>();
    button->actionId = actionId;
    auto* limit = go->AddComponent<UIPromoLimitText>();
    limit->myText = go->AddComponent<engine::ui::Text>();
    limit->actionComponent = button;
    limit->promoID = "pack";
    limit->textMultiple = "$ left";
    limit->textSingle = "last one";
    limit->textNoAvailable = "sold out ($)";
    limit->SetOffer(offer);
    go->SetActive(true);
    return limit;
  }

  Offer* offer = nullptr;
};

TEST_F(PromoTextsTest, TheLimitTextCountsDownAndHidesWhenNoneRemain) {
  UIPromoLimitText* limit = LimitText("buy");
  // Row n holds the label after n purchases. With a limit of 3, two purchases leave one and select
  // textSingle; three leave none, which puts 0 into textNoAvailable and disables the label.
  const struct {
    std::string text;
    bool shown;
  } afterPurchases[] = {{"3 left", true}, {"2 left", true}, {"last one", true}, {"sold out (0)", false}};
  // Round 0 buys nothing and so checks the text the label got from its setup alone.
  for (size_t bought = 0; bought < std::size(afterPurchases); ++bought) {
    if (bought > 0) {
      // The count has to rise before the purchase is reported, because the report makes the label
      // work out its text again.
      offer->IncreaseActionCount("buy");
      // Each completed promotion purchase edits the text again.
      ReroraPromoManager::Get()->OnPurchaseComplete("pack_product", true);
    }
    EXPECT_EQ(limit->myText->text(), afterPurchases[bought].text) << bought;
    EXPECT_EQ(limit->myText->enabled(), afterPurchases[bought].shown) << bought;
  }
}

// No action "gift" exists in the offer, so the label ends in the same state as one whose purchases
// are used up.
TEST_F(PromoTextsTest, ALimitTextOfAnActionTheOfferDoesNotHaveHidesItself) {
  UIPromoLimitText* limit = LimitText("gift");
  EXPECT_EQ(limit->myText->text(), "sold out (0)");
  EXPECT_FALSE(limit->myText->enabled());
}

TEST_F(PromoTextsTest, TheTimerTextPutsTheRemainingTimeIntoItsSentence) {
  // 4000 is the end date 5000 minus the current time 1000. The expected text comes from the
  // delegate, so the test does not depend on how a time is spelled.
  const std::string time = ReroraTimerDelegate().GetTimeLeftString(platform::TimeSpan::FromSeconds(4000), 3);
  ASSERT_FALSE(time.empty());
  // The sentences cover a "$" replaced by the time, an empty sentence that gives the bare time,
  // and one without "$" that is shown unchanged.
  const struct {
    std::string sentence;
    std::string text;
  } cases[] = {{"Ends in $", "Ends in " + time}, {"", time}, {"Hurry!", "Hurry!"}};
  for (const auto& c : cases) {
    engine::GameObject* go = CreateObject("Timer");
    auto* label = go->AddComponent<engine::ui::Text>();
    auto* timer = go->AddComponent<PromoTimerRichTextComponent>();
    timer->originalString = c.sentence;
    EXPECT_EQ(label->text(), "") << "no offer: an empty label";
    // A refused null offer must not keep the same timer from accepting a real one next.
    EXPECT_FALSE(timer->SetOffer(nullptr));
    ASSERT_TRUE(timer->SetOffer(offer));
    EXPECT_EQ(label->text(), c.text) << c.sentence;
    engine::DestroyImmediate(go);
  }
}

TEST_F(PromoTextsTest, ATriggerPointCountsItsPageOnlyAndFiresWithItsChance) {
  // Equal bounds of 2 make the drawn count certain, and a chance of 101 lies above the highest
  // draw of 100, so the second visit to the page must fire.
  PromoTriggerPoint sure("pack", "ShopPage", 2, 2, 101);
  EXPECT_FALSE(sure.OnTrigger("MainPage"));
  EXPECT_EQ(sure.Counter(), 0) << "another page never counts";
  EXPECT_FALSE(sure.OnTrigger("ShopPage"));
  EXPECT_TRUE(sure.OnTrigger("ShopPage"));
  EXPECT_EQ(sure.Counter(), 0) << "a firing starts a new round";
  sure.SetEnabled(false);
  EXPECT_FALSE(sure.OnTrigger("ShopPage"));

  // The lowest draw is 0, which already fails against a chance of 0. Only a firing sets the
  // counter back, so it runs on to 5.
  PromoTriggerPoint never("pack", "ShopPage", 1, 1, 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(never.OnTrigger("ShopPage"));
  EXPECT_EQ(never.Counter(), 5) << "past its count each visit draws again";

  // A draw of 100 fails even at a chance of 100.
  PromoTriggerPoint almost("pack", "ShopPage", 1, 1, 100);
  int fired = 0;
  // One draw in 101 misses, so about 1980 of the 2000 visits fire. That lies well inside the
  // bounds of 1800 and 2000, and a run without a single miss is next to impossible.
  const int visits = 2000;
  for (int i = 0; i < visits; ++i) fired += almost.OnTrigger("ShopPage") ? 1 : 0;
  EXPECT_LT(fired, visits);
  EXPECT_GT(fired, visits * 9 / 10);
}

}  // namespace promo_texts_test
