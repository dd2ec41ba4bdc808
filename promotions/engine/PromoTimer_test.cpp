#include "promotions/engine/PromoTimer.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/TimeSpan.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/DefaultDelegates.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/PromoTestSupport.h"

namespace {

using namespace promo_test;

class PromoTimerTest : public PromoEngineFixture {
 protected:
  static std::string TimeLeft(double seconds) {
    return DefaultTimerDelegate().GetTimeLeftString(platform::TimeSpan::FromSeconds(seconds), 3);
  }
};

// Bound while its offer still waits, the timer has no end of its own: it shows a zero
// time until the offer runs, then the time to the offer's end as it stands each frame.
TEST_F(PromoTimerTest, ATimerSetUpBeforeItsOfferRunsFollowsTheOffersPresentEnd) {
  auto config = NewConfig("Timed");
  config->endDate = 5000;
  config->startTriggerConfig = OnEvents({"Go"});
  Load({config});
  Push(1000);
  Offer* offer = Get("Timed");
  ASSERT_EQ(offer->State(), OfferState::WaitStartTrigger);

  engine::GameObject* go = CreateObject("Timer");
  auto* label = go->AddComponent<engine::ui::Text>();
  auto* timer = go->AddComponent<PromoTimer>();
  timer->originalString = "Ends in {0}";
  EXPECT_EQ(label->text(), "") << "no offer: an empty label";
  EXPECT_FALSE(timer->SetOffer(nullptr));
  ASSERT_TRUE(timer->SetOffer(offer));
  EXPECT_EQ(timer->offerEndTimestamp, -1);
  EXPECT_EQ(label->text(), "Ends in " + TimeLeft(0));

  PromoEventDispatcher::PublishPromoEvent("Go");
  ASSERT_EQ(offer->State(), OfferState::Active);
  Push(1500);
  timer->Update();
  EXPECT_EQ(label->text(), "Ends in " + TimeLeft(3500));
}

}  // namespace
