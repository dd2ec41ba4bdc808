/*
 * Checks the three views that show VIP prizes, each on an instance of its real template: the prize
 * item, the collect strip and the VIP prize panel. The tests therefore depend on the template's
 * wiring as well as the code, and assert the counts they rely on, such as three layouts or three
 * slots, before using them. Setup is called twice in most of them to see that the second call
 * replaces the first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "events/cups/SpecialEventColletVipPrizes.h"
#include "events/cups/SpecialEventCupPrizeInfoVip.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "testing/EngineFixture.h"

namespace vip_prizes_test {

using Type = SpecialEventReward::Type;

// The currency ids matter here: the VIP panel recognises coins and cash by id, not by type.
SpecialEventReward Cash(int32_t quantity) { return SpecialEventReward(Type::Cash, "", quantity, SpecialEventReward::kCashId); }
SpecialEventReward Coins(int32_t quantity) {
  return SpecialEventReward(Type::Coins, "", quantity, SpecialEventReward::kCoinsId);
}

class VipPrizesTest : public EngineFixture {
 protected:
  // Searches the whole instance, since the collect strip is one part of the popup's template. The
  // result can be null, so each test asserts it first.
  template <class T>
  T* Make(const char* templateName) {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load(templateName), nullptr);
    return made != nullptr ? made->GetComponentInChildren<T>(true) : nullptr;
  }
};

TEST_F(VipPrizesTest, APrizeItemUsesTheLayoutForItsNumberAndShowsTheLockAndLinkAsAsked) {
  auto* item = Make<SpecialEventProgressVipPrizeUI>("ui/events/SpecialEventProgressVipPrize");
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->containerByNumber.size(), 3u);
  item->Setup({Cash(10), Coins(500)}, true, false);
  // The layout index is the number of prizes minus one.
  EXPECT_TRUE(item->containerByNumber[1]->activeSelf()) << "two prizes: the two-prize layout";
  EXPECT_TRUE(item->lockedGo->activeSelf());
  EXPECT_FALSE(item->linkRt->gameObject()->activeSelf());
  item->Setup({Cash(10)}, false, true);
  EXPECT_FALSE(item->lockedGo->activeSelf());
  EXPECT_TRUE(item->linkRt->gameObject()->activeSelf());
  // Set up again for one prize: only the one-prize layout shows.
  EXPECT_TRUE(item->containerByNumber[0]->activeSelf());
  EXPECT_FALSE(item->containerByNumber[1]->activeSelf());
  EXPECT_FALSE(item->containerByNumber[2]->activeSelf());
}

TEST_F(VipPrizesTest, MorePrizesThanTheLayoutHasPicturesStopsTheSetUpWithOneError) {
  auto* item = Make<SpecialEventProgressVipPrizeUI>("ui/events/SpecialEventProgressVipPrize");
  ASSERT_NE(item, nullptr);
  // Setup is asked for the opposite of this state, so an unchanged sign proves it stopped before
  // reaching the lock.
  const bool lockBefore = item->lockedGo->activeSelf();
  LogCapture log;
  // Four prizes have no layout of their own: the first (one picture) is used and cannot hold them.
  item->Setup({Cash(1), Cash(2), Cash(3), Cash(4)}, !lockBefore, true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "rewardCount is 4"), 1u);
  EXPECT_EQ(item->lockedGo->activeSelf(), lockBefore) << "the item keeps the template's lock sign";
}

TEST_F(VipPrizesTest, TheCollectStripShowsOneSlotPerPrizeWithItsAmountAndHidesTheRest) {
  auto* strip = Make<SpecialEventColletVipPrizes>("ui/events/SpecialEventCupCollectPopup");
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->prizes.size(), 3u);
  // Two prizes for three slots: the last slot must be hidden.
  strip->Setup({Coins(5000), Cash(1)});
  EXPECT_TRUE(strip->prizes[0].root->activeSelf());
  EXPECT_EQ(strip->prizes[0].tfAmount->text(), "5,000");
  EXPECT_TRUE(strip->prizes[1].root->activeSelf());
  EXPECT_EQ(strip->prizes[1].tfAmount->text(), "") << "a single unit shows no amount";
  EXPECT_FALSE(strip->prizes[2].root->activeSelf());
  // More prizes than slots: those that fit, and a warning.
  LogCapture log;
  // The fourth prize has no slot; the third slot, hidden by the call above, must come back.
  strip->Setup({Coins(1), Coins(2), Coins(3), Coins(4)});
  for (const auto& slot : strip->prizes) EXPECT_TRUE(slot.root->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "4 prizes for 3 slots"), 1u);
}

TEST_F(VipPrizesTest, TheVipPrizePanelShowsTheAmountOnlyForASingleCurrencyPrize) {
  auto* panel = Make<SpecialEventCupPrizeInfoVip>("ui/events/SpecialEventCupPrizeInfoVip");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->amount.get(), nullptr);
  panel->Setup(std::nullopt, "", "", 0, 1, nullptr, false, true, true, {Coins(12000)});
  EXPECT_EQ(panel->amount->text(), "12,000");
  // Both prizes are currencies, yet two of them blank the text, which also shows that "12,000"
  // does not linger.
  panel->Setup(std::nullopt, "", "", 0, 1, nullptr, false, true, true, {Coins(100), Cash(5)});
  EXPECT_EQ(panel->amount->text(), "");
  EXPECT_TRUE(panel->goVipPrizes->containerByNumber[1]->activeSelf());
}

}  // namespace vip_prizes_test
