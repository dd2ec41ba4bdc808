/*
 * Tests the popup shown after the pass purchase and the prize rows, both built from their
 * templates. The popup tests step engine time through the collect routine and count
 * OnVipPassBought notifications to see whether the VIP animation was triggered. The row tests
 * build a row on its own and check which slots survive Setup. The step lengths follow from the
 * waits in the popup's code, so a change to those waits has to be carried over here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/VipPassBoughtPopup.h"
#include "events/panels/VipPassPrizesEventData.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "testing/EngineFixture.h"

namespace vip_pass_bought_popup_test {

protocol::item_won Item(int32_t id, int32_t quantity) {
  protocol::item_won item;
  item.set_items_id(id);
  item.set_quantity(quantity);
  return item;
}

class VipPassBoughtPopupTest : public EngineFixture {
 protected:
  // The player and the events manager are created before the popup, so both exist by the time it
  // is activated and collects.
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    events = CreateWith<SpecialEventsManager>("events");
    events->OnVipPassBought.Subscribe([this] { ++animations; });
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/VipPassBoughtPopup"), nullptr);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    popup = made->GetComponent<VipPassBoughtPopup>();
    ASSERT_NE(popup, nullptr);
  }

  PlayerData* player = nullptr;
  SpecialEventsManager* events = nullptr;
  VipPassBoughtPopup* popup = nullptr;
  int32_t animations = 0;
};

TEST_F(VipPassBoughtPopupTest, TheGrantedItemsAreTalliedAndSizeThePopup) {
  struct Case {
    const char* name;
    std::vector<protocol::item_won> items;
    int32_t coins, cash;
    float height;
  };
  // Item 8000 counts as coins and 8001 as cash, so the first case gives 500 + 250 = 750 coins and
  // 20 cash. Item 35001 adds to no tally, yet the panel is still sized for a list that is not
  // empty.
  const std::vector<Case> cases = {
      {"coins twice and cash", {Item(8000, 500), Item(8000, 250), Item(8001, 20)}, 750, 20, 764.0f},
      {"an item that is no currency", {Item(35001, 1)}, 0, 0, 764.0f},
      {"nothing", {}, 0, 0, 600.0f},
  };
  for (const Case& c : cases) {
    // Needed between cases: Setup clears the bag categories but adds to the coin and cash totals,
    // so the first case's 750 coins would carry over.
    popup->Reset();
    popup->Setup(c.items);
    EXPECT_EQ(popup->coinsWonQuantity, c.coins) << c.name;
    EXPECT_EQ(popup->cashWonQuantity, c.cash) << c.name;
    EXPECT_FALSE(popup->BagsWon()) << c.name;
    EXPECT_EQ(popup->panelTransform->sizeDelta().y, c.height) << c.name;
  }
}

TEST_F(VipPassBoughtPopupTest, ACollectWithCoinsPaysOnceThenPlaysTheVipAnimation) {
  // The pass's purchase answer paid the coins: the collect shows them and adds nothing.
  const uint64_t coins = player->userData.softCurrency;
  popup->Setup({Item(8000, 500)});
  popup->Signal_OnCollectVipPassRelease();
  popup->ManageBackButton();  // the back key while it runs: nothing more
  // Covers the 0.5 s and 1.0 s waits of a collect with coins. The last 0.7 s wait is still
  // running, so Collecting stays true.
  StepSeconds(0.5 + 1.0);
  EXPECT_EQ(player->userData.softCurrency, coins);
  EXPECT_TRUE(popup->Collecting());
  // Brings the total to 2.25 s, just past the routine's 2.2 s. The follow-up routine on the events
  // manager has only begun, which is why no animation is counted yet.
  StepSeconds(0.75);
  EXPECT_FALSE(popup->Collecting());
  EXPECT_EQ(animations, 0) << "the pages animate once the popup and the offer are gone";
  // The follow-up needs 0.4 + 0.3 + 0.2 = 0.9 s, so one more second is enough for exactly one
  // notification.
  StepSeconds(1.0);
  EXPECT_EQ(animations, 1);
  EXPECT_EQ(player->userData.softCurrency, coins);
}

TEST_F(VipPassBoughtPopupTest, ACollectWithBagsOpensThemAndPlaysNoVipAnimation) {
  // The setup data is static and outlives a test, so it is emptied here and again at the end.
  UIOpenBagPage::openBagSetupData.reset();
  // Filled directly, so the test does not depend on bag records in the configuration.
  popup->bagsWonCategories = {BagData::BagCategory::premium, BagData::BagCategory::common};
  popup->Signal_OnCollectVipPassRelease();
  // With no coins or cash the collect takes 0.25 + 0.7 = 0.95 s, so one second sees it through.
  StepSeconds(0.25 + 0.75);
  EXPECT_FALSE(popup->Collecting());
  ASSERT_TRUE(UIOpenBagPage::openBagSetupData.has_value());
  EXPECT_EQ(UIOpenBagPage::openBagSetupData->openingBagFlowCriteria, OpenBagSetupData::OpeningFlowCriteria::AllBags);
  EXPECT_EQ(UIOpenBagPage::openBagSetupData->ForcedOpeningFlow,
            (std::vector<BagData::BagCategory>{BagData::BagCategory::premium, BagData::BagCategory::common}));
  // Well beyond the 0.9 s the follow-up routine would need, so a wrongly started animation would
  // be counted.
  StepSeconds(2.0);
  EXPECT_EQ(animations, 0);
  UIOpenBagPage::openBagSetupData.reset();
}

using Reward = VipTournamentHandler::SpecialEventVipReward;
using SetupData = VipPassPrizesEventData::SetupData;

// Builds a cash reward in which only the amount and the reached flag vary.
Reward Cash(int32_t quantity, bool reached) {
  return Reward(SpecialEventReward::Type::Cash, "", reached, 1, quantity, SpecialEventReward::kCashId);
}

class VipPassPrizesRowTest : public EngineFixture {
 protected:
  // Gives null when the template cannot be instantiated or has no row component, so callers assert
  // on the result first.
  VipPassPrizesEventData* MakeRow() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/VipPassPrizesRow"), nullptr);
    return made != nullptr ? made->GetComponent<VipPassPrizesEventData>() : nullptr;
  }
};

TEST_F(VipPassPrizesRowTest, TheOfferMarksTheReachedPrizesAndDropsTheEmptySlots) {
  VipPassPrizesEventData* row = MakeRow();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->prizes.size(), 4u);
  // Two prizes for four slots: the first two stay, with the claim mark on the reached one only,
  // and the last two lose their objects.
  EXPECT_TRUE(row->Setup(SetupData(SetupData::Type::Prizes, false, {Cash(1500, true), Cash(20, false)}, 1)));
  StepFrames(1);
  EXPECT_TRUE(row->prizes[0].claim->activeSelf());
  EXPECT_EQ(row->prizes[0].prizeAmount->text(), "1,500");
  EXPECT_FALSE(row->prizes[1].claim->activeSelf());
  EXPECT_EQ(row->prizes[2].root.get(), nullptr);
  EXPECT_EQ(row->prizes[3].root.get(), nullptr);
  EXPECT_EQ(row->element->preferredHeight(), VipPassPrizesEventData::kPrizesHeight);
}

TEST_F(VipPassPrizesRowTest, AfterThePurchaseOnlyReachedPrizesShowAndARowWithNoneGoesAway) {
  VipPassPrizesEventData* row = MakeRow();
  ASSERT_NE(row, nullptr);
  // With the pass bought, the unreached prize of 5 loses its slot, while the reached prize of 10
  // keeps the second slot and does not move up.
  EXPECT_TRUE(row->Setup(SetupData(SetupData::Type::Prizes, true, {Cash(5, false), Cash(10, true)}, 1)));
  StepFrames(1);
  EXPECT_EQ(row->prizes[0].root.get(), nullptr);
  ASSERT_NE(row->prizes[1].root.get(), nullptr);
  EXPECT_FALSE(row->prizes[1].claim->activeSelf()) << "no claim marks after the purchase";

  VipPassPrizesEventData* none = MakeRow();
  ASSERT_NE(none, nullptr);
  // Held through a Ref because the row's object is expected to go away; the Ref then reads null,
  // where a plain pointer would dangle.
  engine::Ref<engine::GameObject> object(none->gameObject());
  // The only prize is unreached, so no slot is left: Setup returns false and the row's object is
  // gone after the next frame.
  EXPECT_FALSE(none->Setup(SetupData(SetupData::Type::Prizes, true, {Cash(5, false)}, 1)));
  StepFrames(1);
  EXPECT_EQ(object.get(), nullptr);
}

TEST_F(VipPassPrizesRowTest, TheUnlimitedAttemptsRowKeepsOneMarkedSlot) {
  VipPassPrizesEventData* row = MakeRow();
  ASSERT_NE(row, nullptr);
  // This row type is set up without a prize list; its first slot stays, marked as claimed and with
  // the amount hidden.
  EXPECT_TRUE(row->Setup(SetupData(SetupData::Type::UnlimitedAttempts)));
  StepFrames(1);
  EXPECT_FALSE(row->titleGraphic->activeSelf());
  EXPECT_EQ(row->title->color(), VipPassPrizesEventData::unlimitedAttemptsTitleColor);
  EXPECT_TRUE(row->prizes[0].claim->activeSelf());
  EXPECT_FALSE(row->prizes[0].prizeAmount->gameObject()->activeSelf());
  for (size_t i = 1; i < row->prizes.size(); ++i) EXPECT_EQ(row->prizes[i].root.get(), nullptr) << i;
  EXPECT_EQ(row->element->preferredHeight(), VipPassPrizesEventData::kUnlimitedAttemptsHeight);
}

}  // namespace vip_pass_bought_popup_test
