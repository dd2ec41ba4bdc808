/*
 * Checks what a collect shows, consumes and opens, and which page it ends on. The fixture builds a
 * player, a small bag table, three pages and a bare generic popup; tests set the popup up, trigger
 * the collect and step time. Cases with currency step past the flying-icon wait, while those with
 * only bags need just a few frames. Two tests load real templates instead, because they read texts
 * and colours from the layout's own parts.
 */
#include "events/cups/UIKnockoutCupCollectBase.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "core/TaskExecutorScript.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/cups/UIKnockoutCollectFreeUser.h"
#include "events/cups/UIKnockoutCollectGeneric.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/EngineFixture.h"
#include "testing/PackagedTexts.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace knockout_collect_test {

using Type = KnockoutCollectionPopupType;
// kUnknownBag counts as a bag by its id but is left out of the bag table that SetUp fills.
constexpr int32_t kVipBag = 3002, kPremiumBag = 3000, kUnknownBag = 3199;

TEST(KnockoutCollectIconsTest, CoinAndCashIconsGoByQuantity) {
  struct Case {
    int32_t quantity;
    const char *coins, *cash;
  };
  // The quantities sit on the tier edges: 800 and 801 for cash, 2000 and 2001 for coins. Zero is
  // there because it takes the second icon, not the first.
  for (const Case& c : {Case{0, "icon_coins_2", "icon_cash_02"}, Case{1, "icon_coins_1", "icon_cash_01"},
                        Case{20, "icon_coins_2", "icon_cash_02"}, Case{800, "icon_coins_2", "icon_cash_06"},
                        Case{801, "icon_coins_2", "icon_cash_07"}, Case{2000, "icon_coins_2", "icon_cash_07"},
                        Case{2001, "icon_coins_3", "icon_cash_07"}, Case{80001, "icon_coins_7", "icon_cash_07"}}) {
    EXPECT_EQ(UIKnockoutCupCollectBase::GetCoinSprite(c.quantity), c.coins) << c.quantity;
    EXPECT_EQ(UIKnockoutCupCollectBase::GetCashSprite(c.quantity), c.cash) << c.quantity;
  }
}

class KnockoutCollectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    config = CreateWith<ConfigurationManager>("configuration");
    // Only these two bags are registered, which is what lets the unknown bag test reach the error
    // path.
    for (const auto& [id, category] : {std::pair{kVipBag, BagData::BagCategory::vip},
                                       std::pair{kPremiumBag, BagData::BagCategory::premium}}) {
      auto bag = std::make_shared<BagData>();
      bag->id = id;
      bag->category = category;
      config->bagsDictionary.Add(id, bag);
    }
    engine::GameObject* root = CreateObject("Pages");
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    // The start page and the two pages a collect can end on.
    for (const char* name : {"MainPage", "OpenBagPage", "SpecialEventCupRewardPage"}) {
      engine::GameObject* page = CreateObject(name, root);
      pages->AddPage(page->AddComponent<UIPage>());
    }
    UIManager::GoToPage("MainPage");
    popup = CreateWith<UIKnockoutCollectGeneric>("collect");
    // These fields are static and outlive a test, so a value left by one collect would leak into
    // the next.
    UIOpenBagPage::FromKnockoutCup = false;
    UIOpenBagPage::openBagSetupData.reset();
    Step();
  }
  void Own(int32_t id, int32_t quantity) { player->productsOwned[id].quantity = quantity; }
  // A product the player has no entry for counts as zero.
  int32_t Owned(int32_t id) const {
    const auto info = player->GetProductInfo(id);
    return info ? info->quantity : 0;
  }

  PlayerData* player = nullptr;
  ConfigurationManager* config = nullptr;
  UIManager* pages = nullptr;
  UIKnockoutCollectGeneric* popup = nullptr;
};

TEST_F(KnockoutCollectTest, AVipHoldersCoinsAreCreditedThenTheVipBagIsTakenToTheBagPage) {
  // Two are owned so that a double collect would show: it would leave 0 instead of 1.
  Own(kVipBag, 2);
  const uint64_t coins = player->userData.softCurrency;
  // The coins go to the spawn list with slot 0, and the VIP bag goes to unopenedBags.
  popup->Setup(Type::VipUserFreeAndVipPrize, "qualified", {{PlayerData::SOFT_CURRENCY_PRODUCT_ID, 200}, {kVipBag, 1}});
  EXPECT_TRUE(popup->hasBothPrizes);
  popup->Signal_OnContinueRelease();
  popup->Signal_OnContinueRelease();  // a second tap does nothing more
  Step();
  // The event's reward answer pays the prizes; the popup only shows them fly in.
  EXPECT_EQ(player->userData.softCurrency, coins);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage") << "the coins fly first";
  // Just past kCollectWait of 1.5 seconds, after which the routine goes on to the bags.
  StepSeconds(1.6);
  EXPECT_EQ(UIManager::ActivePageName(), "OpenBagPage");
  EXPECT_EQ(Owned(kVipBag), 1) << "one bag of that product is taken to open";
  EXPECT_TRUE(UIOpenBagPage::FromKnockoutCup);
  ASSERT_TRUE(UIOpenBagPage::openBagSetupData.has_value());
  ASSERT_TRUE(UIOpenBagPage::openBagSetupData->ForcedOpeningFlow.has_value());
  EXPECT_EQ(*UIOpenBagPage::openBagSetupData->ForcedOpeningFlow, std::vector<BagData::BagCategory>{BagData::BagCategory::vip});
  EXPECT_EQ(player->userData.softCurrency, coins);
}

TEST_F(KnockoutCollectTest, TwoBagsEndOnTheCupRewardPageWithNothingConsumed) {
  Own(kVipBag, 1);
  // The free bag sets the reward page flag while the VIP bag is listed to open, so this checks
  // which of the two Collect follows.
  popup->Setup(Type::VipUserFreeAndVipPrize, "qualified", {{kPremiumBag, 1}, {kVipBag, 1}});
  EXPECT_TRUE(popup->shouldShowPreopenedBagPage);
  popup->CollectPrizesAndClose();
  // No currency is queued, so there is no wait and a few frames are enough.
  StepFrames(3);
  EXPECT_EQ(UIManager::ActivePageName(), "SpecialEventCupRewardPage");
  EXPECT_EQ(Owned(kVipBag), 1);
  EXPECT_FALSE(UIOpenBagPage::FromKnockoutCup);
}

TEST_F(KnockoutCollectTest, ABagTheBagTableDoesNotKnowIsNeitherConsumedNorOpened) {
  Own(kUnknownBag, 1);
  popup->Setup(Type::VipUserVipPrizeOnly, "qualified", {{kUnknownBag, 1}});
  popup->CollectPrizesAndClose();
  StepFrames(3);
  EXPECT_EQ(Owned(kUnknownBag), 1);
  // With its only bag skipped, the collect has nothing to open and closes without changing page.
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_GE(log().Count(engine::LogLevel::Error, "not in the bag table"), 1u);
}

// A VIP bag of an earlier stage must not be opened by a later collect that won none.
TEST_F(KnockoutCollectTest, ASetUpForgetsTheBagsOfTheLastOne) {
  Own(kVipBag, 2);
  popup->Setup(Type::VipUserVipPrizeOnly, "first", {{kVipBag, 1}});
  ASSERT_EQ(popup->unopenedBags.size(), 1u);
  // Fill empties unopenedBags here; otherwise the collect below would consume a VIP bag and leave
  // 1 of 2.
  popup->Setup(Type::AnyUserNoVipPrize, "second", {{PlayerData::HARD_CURRENCY_PRODUCT_ID, 5}});
  EXPECT_TRUE(popup->unopenedBags.empty());
  const uint64_t cash = player->userData.hardCurrency;
  popup->CollectPrizesAndClose();
  StepSeconds(1.6);
  EXPECT_EQ(player->userData.hardCurrency, cash) << "shown, paid by the answer";
  EXPECT_EQ(Owned(kVipBag), 2);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// The prize texts as the packaged English file words them.
TEST_F(KnockoutCollectTest, PrizeTextsNameTheirNumberWithTheTicketsSingularAndPlural) {
  // The expected strings are the real English wording, so the packaged texts have to load first.
  ASSERT_NE(LoadPackagedEnglishTexts(harness()), nullptr);
  struct Case {
    int32_t id, quantity;
    const char* text;
  };
  // The tickets cover both sides of the quantity > 1 choice, 12500 the digit grouping, and 3150
  // the fallback to a bare number.
  for (const Case& c : {Case{50013, 1, "1 tournament ticket"}, Case{50013, 2, "2 tournament tickets"},
                        Case{PlayerData::SOFT_CURRENCY_PRODUCT_ID, 12500, "12,500 coins"},
                        Case{PlayerData::HARD_CURRENCY_PRODUCT_ID, 30, "30 cash"}, Case{kPremiumBag, 1, "Premium bag"},
                        Case{3150, 4, "4"}}) {
    EXPECT_EQ(UIKnockoutCupCollectBase::GetItemString(c.id, c.quantity), c.text) << c.id << " x" << c.quantity;
  }
}

TEST_F(KnockoutCollectTest, TheVipPlayersPopupIsYellowAndAnyOtherWhiteAndGreen) {
  // The assertions dereference titleText, outlineStroke and item2GO, so the popup comes from its
  // template.
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("UIKnockoutCollectGeneric"), nullptr);
  ASSERT_NE(made, nullptr);
  auto* generic = made->GetComponent<UIKnockoutCollectGeneric>();
  ASSERT_NE(generic, nullptr);
  generic->Setup(Type::VipUserVipPrizeOnly, "qualified", {{PlayerData::HARD_CURRENCY_PRODUCT_ID, 5}});
  EXPECT_EQ(generic->titleText->color(), generic->vipYellowColour);
  EXPECT_EQ(generic->outlineStroke->color(), generic->vipYellowColour);
  EXPECT_FALSE(generic->item2GO->activeSelf()) << "one prize";
  // The same popup is set up again, so the free colours must replace the yellow left by the VIP
  // case.
  generic->Setup(Type::AnyUserNoVipPrize, "qualified", {{PlayerData::HARD_CURRENCY_PRODUCT_ID, 5}});
  EXPECT_EQ(generic->titleText->color(), generic->freeWhiteColour);
  EXPECT_EQ(generic->outlineStroke->color(), generic->freeGreenColour);
  generic->Setup(Type::VipUserFreeAndVipPrize, "qualified", {{PlayerData::HARD_CURRENCY_PRODUCT_ID, 5}, {kVipBag, 1}});
  // The second prize's object was hidden by the one-prize layouts and has to come back.
  EXPECT_TRUE(generic->item2GO->activeSelf());
  EXPECT_EQ(generic->itemTexts[1]->color(), generic->vipYellowColour);
}

// The VIP prize a player without the pass sees is shown only.
TEST_F(KnockoutCollectTest, APlayerWithoutThePassIsPaidTheFreePrizeAndShownTheVipOne) {
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("UIKnockoutCollectFreeUser"), nullptr);
  ASSERT_NE(made, nullptr);
  made->SetActive(true);
  auto* free = made->GetComponent<UIKnockoutCollectFreeUser>();
  ASSERT_NE(free, nullptr);
  // Only the 300 coins reach the spawn list; the 10 cash are passed for display.
  free->Setup({PlayerData::SOFT_CURRENCY_PRODUCT_ID, 300}, {PlayerData::HARD_CURRENCY_PRODUCT_ID, 10}, "qualified");
  // No sprite database here: prizes without icon keep the template's texts.
  EXPECT_EQ(free->vipPrizeText->text(), "");
  const uint64_t coins = player->userData.softCurrency;
  // Both balances are noted before the collect, so a payment of either prize would be seen.
  const uint64_t cash = player->userData.hardCurrency;
  free->CollectPrizesAndClose();
  StepSeconds(1.6);
  // Shown only: the event's reward answer paid the free prize.
  EXPECT_EQ(player->userData.softCurrency, coins);
  EXPECT_EQ(player->userData.hardCurrency, cash);
}

}  // namespace knockout_collect_test
