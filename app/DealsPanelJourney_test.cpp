// The daily-deal panel of the shipped client over the loopback server's deal
// set: a coin pack alone pays out and closes, a random item is revealed as
// the item the server gave, two items show the purchases left, a new set
// during a purchase waits for its answer, and the item views come from their
// templates by name.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UISkillItem.h"
#include "customization/page/UICustomizationItemData.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/dailydeals/UIDailyDealsItem.h"
#include "economy/dailydeals/UIDailyItemBag.h"
#include "economy/dailydeals/UIDailyItemBall.h"
#include "economy/dailydeals/UIDailyItemCurrencies.h"
#include "economy/dailydeals/UIDailyItemCustomization.h"
#include "economy/dailydeals/UIDailyItemRandom.h"
#include "economy/dailydeals/UIDailyItemSkill.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "economy/panels/UIShopBallsDescriptionPanel.h"
#include "economy/panels/UIDailyItemDescriptionContainer.h"
#include "engine/animation/Animation.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/DealAnswers.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "testing/StoreClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace deals_panel_journey {

using freekick::testing::BundlePacker;
using freekick::testing::DealAnswers;
using freekick::testing::StoreClientFixture;
using protocol::req;
using Card = UIDailyItemDescriptionContainer;

// The first two ids join the deal set through PushSetWithExtraCards, and AnswerExtra answers their
// purchases; the same ids must be used in both places, or a purchase would fall through to the
// other answerers.
constexpr const char* kRandomDeal = "deal_random_item";
constexpr const char* kTwoItemDeal = "deal_two_items";
// A placeholder product: the deal advertises this id, while the purchase answer carries
// kPremiumBoots. The reveal test depends on the two being different, since the card has to change
// from one to the other.
constexpr int32_t kRandomPremiumItem = 60003;
constexpr int32_t kPremiumBoots = 201;

// Brings the client up on the main page as a returning guest with three deals loaded, then lets
// each test push sets and shape purchase answers. The members at the bottom are read when a
// request arrives, so a test may change them at any time before it buys.
class DealsPanelJourneyTest : public StoreClientFixture {
 protected:
  // The order matters: the deal answers must exist before the callbacks capture them, and the
  // store and the BeforeStart hook must be done before the client starts. The session callback
  // adds the deals first and lets Dress add its products after them.
  void SetUp() override {
    StoreClientFixture::SetUp();
    answers = std::make_shared<DealAnswers>();
    // A member cannot be captured by name, so this local copy is what the two callbacks hold. They
    // share ownership, and the tests change the same object through the member, for instance with
    // SetRefuseDeals.
    std::shared_ptr<DealAnswers> server = answers;
    ServeStore("u-panel", "panel-token");
    BeforeStart();
    ReturningGuest("u-panel", "panel-token", 4,
                   [server, this](protocol::session_state& data) {
                     server->AddToPlayersSession(data);
                     Dress(data);
                   },
                   [server, this](const req& request, std::vector<req>& replies) {
                     // The first answerer to return true ends the chain. One that returns false
                     // may still have added to replies: AnswerExtra does so to place a new deal
                     // set ahead of the purchase answer that a later answerer appends.
                     return AnswerExtra(request, replies) || server->Answer(request, replies) ||
                            answers_->Answer(request, replies);
                   });
    // A fatal failure in SetUp keeps the test body from running, so the tests need not check again
    // that the client started or that the deals manager exists.
    ASSERT_TRUE(StartWithProducts());
    // The main page alone is not enough, because the deals may arrive later. Waiting for the three
    // cards of the server's own set means that a test can open a deal at once.
    ASSERT_TRUE(RunUntil([] {
      const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
      return Reached("page MainPage") && deals != nullptr && deals->GetThisDealNumberOfCards() == 3;
    }));
  }

  // Hook for work that must be finished before the client starts, such as putting content in
  // place. It runs after the store is served and before the guest's session is set up.
  virtual void BeforeStart() {}
  // The player's looks in the session, when a test needs them.
  virtual void Dress(protocol::session_state& /*data*/) {}

  // The extra cards' purchases: the random item gives the premium boots.
  bool AnswerExtra(const req& request, std::vector<req>& replies) {
    // True means that the request is dealt with, false that the next answerer should see it.
    // Requests other than purchases are passed on untouched.
    if (request.type() != req::PurchaseProductRequest) return false;
    const protocol::purchase_product& purchase = request.purchase_product_request_data();
    // Returning true with no reply added also stops the answerers behind this one, so the client
    // gets nothing for this purchase and has to run into its own time limit.
    if (purchase.purchase_id() == silentDeal) return true;  // never answered
    // The push goes into replies before the answer, so the client learns of the new set while its
    // purchase is still open. Returning false is what lets the normal answer, or the refusal, be
    // added behind it.
    if (newSetBeforeAnswer && purchase.purchase_id() == DealAnswers::kCashDeal) {
      req push;
      push.set_type(req::UpdateShopCards);
      *push.mutable_shop_deal_status_data() = answers->Status();
      // The stamp is the fixed sum 1767086400, so every push made here carries the same one. A
      // test that needs a further new set afterwards has to choose a later stamp.
      push.mutable_shop_deal_status_data()->set_creation_timestamp(1767000000 + 86400);
      replies.push_back(push);
      return false;  // the deal's own answer follows
    }
    // A deal listed in cardGrants is answered from that entry, and the two extra deals have a
    // fixed answer. Other deals return false here and go to the shared answerers.
    const auto cards = cardGrants.find(purchase.purchase_id());
    if (cards == cardGrants.end() && purchase.purchase_id() != kRandomDeal && purchase.purchase_id() != kTwoItemDeal)
      return false;
    req reply;
    reply.set_type(req::PurchaseProductResponse);
    protocol::purchase_product_result* result = reply.mutable_purchase_product_response_data();
    result->set_purchase_id(purchase.purchase_id());
    result->set_result(protocol::purchase_product_result::Success);
    // The single update added describes the product gained; the reply has no entry for the price
    // paid.
    protocol::user_info_update* item = result->add_product_updates();
    item->set_type(protocol::user_info_update::Product);
    if (cards != cardGrants.end()) {
      const auto [product, added, total] = cards->second;
      // The delta is what this purchase adds and the final amount is the total held afterwards. An
      // entry {6006, 2, 4} reads: two cards added to the two already held make four.
      item->set_delta_amount(added);
      item->set_final_amount(total);
      item->set_product_id(product);
    } else {
      // Both extra deals end here, so the boots would be the answer for the two-item deal as well.
      // The tests open and close that deal without buying it.
      item->set_delta_amount(1);
      item->set_final_amount(1);
      item->set_product_id(kPremiumBoots);
    }
    replies.push_back(reply);
    return true;
  }

  // The server's set with two more cards: a random premium item and a bag with coins.
  void PushSetWithExtraCards(int32_t twoItemsLeft) {
    // Starts from the server's current status and appends to it, so the original deals stay in the
    // set. A failed assertion in this helper returns from the helper and not from the test that
    // called it.
    req push;
    push.set_type(req::UpdateShopCards);
    protocol::shop_deal_status* status = push.mutable_shop_deal_status_data();
    *status = answers->Status();
    // Items and quantities are parallel lists, so each pair must add to both. The two-item deal
    // becomes items 3001, 8000 with quantities 1, 1000. The limit stays at 2 whatever number of
    // purchases remains.
    auto card = [status](const char* id, std::vector<std::pair<int32_t, int32_t>> items, int32_t remaining) {
      protocol::shop_deal_card* c = status->add_cards();
      c->set_box_type(protocol::shop_deal_card::Small);
      c->set_id(id);
      for (const auto& [item, quantity] : items) {
        c->add_items(item);
        c->add_quantities(quantity);
      }
      c->add_costs(50);
      c->add_currencies("coin");
      c->set_remaining(remaining);
      c->set_max_buyable(2);
    };
    card(kRandomDeal, {{kRandomPremiumItem, 1}}, 2);
    card(kTwoItemDeal, {{3001, 1}, {8000, 1000}}, twoItemsLeft);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
    // The id alone would not show that the push has arrived, because an earlier call may have left
    // the same deal in the set. Comparing the purchases left tells the sets apart: going from 2 to
    // 1, the wait lasts until the offer says 1.
    ASSERT_TRUE(RunUntil([this, twoItemsLeft] {
      const auto two = Offer(kTwoItemDeal);
      return two != nullptr && two->offerData && two->offerData->remaining == twoItemsLeft;
    }));
  }

  // Null stands for closed: no root, no panel object, or an object that is switched off. The tests
  // wait on this for closing, and some read a panel reference from Open after it has turned null.
  static UIDailyDealDescriptionPanel* Panel() {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* go = root != nullptr ? root->dailyDealsDescriptionPanel.get() : nullptr;
    return go != nullptr && go->activeSelf() ? go->GetComponent<UIDailyDealDescriptionPanel>() : nullptr;
  }
  // The panel is looked up right after the show call with no frame between, so even a deal that is
  // about to close must still be active at this point. The test with an unknown deal calls UIRoot
  // directly and does without the reference.
  static UIDailyDealDescriptionPanel& Open(const std::string& deal) {
    UIRoot::ShowDailyDealDescriptionPanel(deal);
    UIDailyDealDescriptionPanel* panel = Panel();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // A missing label gives a text of its own, so that an expected empty string cannot be met by a
  // label that is not there.
  static std::string TextOf(const engine::Ref<engine::ui::Text>& label) { return label ? label->text() : "(none)"; }
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  // Looks the offer up afresh on each call. A new set brings new offer objects, so a pointer kept
  // from before still shows the old price and the old count.
  std::shared_ptr<DailyDeals::DailyOffer> Offer(const std::string& id) const {
    return CorvellDailyDealsManager::GetInstance()->GetCurrentOfferById(id);
  }

  std::shared_ptr<DealAnswers> answers;
  // Takes effect for purchases of kCashDeal alone; AnswerExtra then sends a new set ahead of that
  // purchase's answer.
  bool newSetBeforeAnswer = false;
  // A deal whose purchase the server swallows.
  std::string silentDeal;
  // Deals whose purchase gives cards: the cards' product, how many, and the total the server counts.
  std::map<std::string, std::tuple<int32_t, int32_t, int32_t>> cardGrants;
};

TEST_F(DealsPanelJourneyTest, ACoinPackAloneShowsItsAmountPaysOutAndCloses) {
  UIDailyDealDescriptionPanel& panel = Open(DealAnswers::kCoinDeal);
  EXPECT_TRUE(Active(panel.onlyCurrencyGO));
  EXPECT_FALSE(Active(panel.singleItemGO));
  // Currency on its own is shown by the panel's own labels, so no description card is built for
  // it.
  EXPECT_TRUE(panel.instantiatedDescriptions.empty());
  EXPECT_EQ(TextOf(panel.tfOnlyCurrencyQuantity), "5,000");
  EXPECT_EQ(TextOf(panel.tfTitleCurrencyOnly), "Coin Rush");
  EXPECT_EQ(TextOf(panel.tfLeft), "x3");
  EXPECT_EQ(TextOf(panel.tfCost), "100");
  EXPECT_EQ(panel.currencyIcon->sprite(), UIData::Get()->softCurrencyBaseIcon);
  // Read before the purchase, as the check below is on the change: 100 paid and 5,000 received
  // leave 4,900 more than this.
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;

  panel.Signal_OnBuyRelease();
  EXPECT_TRUE(panel.purchaseWaiting);
  // The deal still has purchases left, as it started at x3, so it is the payout that closes the
  // panel here and not a sold-out deal.
  ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 300));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins - 100 + 5000);
  // The price went from 100 to 200, which shows that the answer also moved the offer on to its
  // next price.
  EXPECT_EQ(Offer(DealAnswers::kCoinDeal)->GetPrice(), 200);
}

// Two deals bought before either answer: each answer spends its own deal's
// price, in its own currency, and neither is spent twice.
// A ball deal the player cannot afford: its buy closes the balls panel and opens the shop on the coins.
TEST_F(DealsPanelJourneyTest, ABallDealTooDearClosesTheBallsPanelAndOpensTheShopOnTheCoins) {
  req push;
  push.set_type(req::UpdateShopCards);
  *push.mutable_shop_deal_status_data() = answers->Status();
  protocol::shop_deal_card* card = push.mutable_shop_deal_status_data()->add_cards();
  card->set_box_type(protocol::shop_deal_card::Small);
  card->set_id("deal_dear_ball");
  card->add_items(6006);
  card->add_quantities(3);
  // The price has to be above anything the test player holds, since the test needs the purchase to
  // fail for lack of coins before a request is sent.
  card->add_costs(900000);
  card->add_currencies("coin");
  card->set_remaining(1);
  card->set_max_buyable(1);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([this] { return Offer("deal_dear_ball") != nullptr; }));

  // Ball deals have a panel of their own, opened through this call and not through the daily-deal
  // panel that Open uses.
  UIRoot::ShowShopBallsDescriptionPanelForNewDeal("deal_dear_ball");
  RunSeconds(0.5);
  const auto ballsShown = [] {
    // A closed panel keeps its object: its canvas goes off.
    const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIShopBallsDescriptionPanel>();
  };
  ASSERT_TRUE(ballsShown());
  // Counted before the tap on buy, so that the equal count afterwards proves that no purchase
  // request went to the server.
  const size_t sent = peer_->CountOf(req::PurchaseProductRequest);
  UIDynamic::UIDynamicManager::Instance()->GetElement<UIShopBallsDescriptionPanel>()->Signal_OnBuyRelease();
  RunSeconds(1.0);
  EXPECT_FALSE(ballsShown());
  EXPECT_EQ(peer_->CountOf(req::PurchaseProductRequest), sent);
  UIPopup* front = UIManager::Instance()->FrontPopup();
  ASSERT_NE(front, nullptr);
  EXPECT_NE(front->GetComponent<UIShopScrollerPage>(), nullptr);
  // The shop page in front does not tell which section it shows, so the log line is checked for
  // that. A count of exactly one also rules out a second opening.
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Coins"), 1u);
}

TEST_F(DealsPanelJourneyTest, OverlappingDealsEachSpendTheirOwnPrice) {
  CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  const uint64_t cash = PlayerData::Instance()->userData.hardCurrency;
  // The sums below use 100 and 30 as plain numbers. Checking the prices first makes a changed deal
  // set fail here and not as a puzzling wallet difference.
  ASSERT_EQ(Offer(DealAnswers::kCoinDeal)->GetPrice(), 100);
  ASSERT_EQ(Offer(DealAnswers::kCashDeal)->GetPrice(), 30);
  // No frame runs between the two calls, so the second purchase starts while the first is still
  // unanswered. Code that remembered a single pending price would take the wrong amount or the
  // wrong currency.
  ASSERT_TRUE(deals->TryBuyDeal(DealAnswers::kCoinDeal));
  ASSERT_TRUE(deals->TryBuyDeal(DealAnswers::kCashDeal));
  const PlayerData::UserData& wallet = PlayerData::Instance()->userData;
  (void)RunUntil([&] { return wallet.softCurrency == coins - 100 + 5000 && wallet.hardCurrency == cash - 30; }, 600);
  // The wait above ends as soon as the balances are right. These extra frames give a repeated
  // deduction time to appear, and the wait's result is dropped so that a failure is reported
  // through the actual balances.
  StepFrames(30);
  EXPECT_GE(peer_->CountOf(req::PurchaseProductRequest), 2u);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins - 100 + 5000);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cash - 30);
}

TEST_F(DealsPanelJourneyTest, ARandomItemIsRevealedAsTheItemTheServerGave) {
  PushSetWithExtraCards(2);
  UIDailyDealDescriptionPanel& panel = Open(kRandomDeal);
  ASSERT_EQ(panel.instantiatedDescriptions.size(), 1u);
  // The reference is kept through the whole reveal: the same card object changes its type in
  // place, and the checks after the purchase read it again.
  Card& card = *panel.instantiatedDescriptions[0];
  EXPECT_TRUE(Active(panel.singleItemGO));
  EXPECT_EQ(card.GetCurrentType(), Card::card_type::randomItem);
  ASSERT_TRUE(card.randomItemCard);
  EXPECT_TRUE(card.randomItemCard->gameObject()->activeSelf());
  EXPECT_EQ(card.randomItemCard->icon->sprite(), UIData::Get()->RandomPremiumItemSprite);
  EXPECT_EQ(TextOf(card.randomItemCard->tfRarity), "Premium");
  EXPECT_EQ(TextOf(panel.tfMoreDesc), "Get it now!");
  ASSERT_TRUE(card.anim);
  EXPECT_TRUE(card.anim->IsPlaying("DailyItemRandom@Idle")) << "the placeholder waits on its idle clip";

  panel.Signal_OnBuyRelease();
  // The confirmed purchase reaches the card, whose reveal clip shows the boots at its peak, for good.
  ASSERT_TRUE(RunUntil([&card] { return card.anim->IsPlaying("DailyItemRandom@Reveal"); }, 300));
  EXPECT_FALSE(card.switched) << "the product shows at the clip's peak, not before";
  ASSERT_TRUE(RunUntil([&card] { return card.switched; }, 300));
  EXPECT_TRUE(card.anim->IsPlaying("DailyItemRandom@Reveal")) << "the reveal plays on past its peak";
  EXPECT_EQ(card.GetCurrentType(), Card::card_type::customizationItem);
  EXPECT_EQ(card.cachedProductId, kPremiumBoots);
  EXPECT_TRUE(card.customizeItemCard->gameObject()->activeSelf());
  EXPECT_FALSE(card.randomItemCard->gameObject()->activeSelf());
  EXPECT_EQ(card.customizeItemCard->Itemdata.productId, kPremiumBoots);
  EXPECT_FALSE(panel.purchaseWaiting);
  EXPECT_NE(Panel(), nullptr) << "one purchase is left, so the panel stays";
  // One of two purchases is left, and the label is blank at one, whereas the coin pack with three
  // left reads x3.
  EXPECT_EQ(TextOf(panel.tfLeft), "");
}

TEST_F(DealsPanelJourneyTest, TwoItemsShowThePurchasesLeftOnlyFromTwo) {
  // The two rounds share one client, so each pushes its own set and must see the panel closed
  // before the next begins.
  for (const auto& [left, line] : std::vector<std::pair<int32_t, std::string>>{{2, "2 purchases remaining"}, {1, ""}}) {
    PushSetWithExtraCards(left);
    UIDailyDealDescriptionPanel& panel = Open(kTwoItemDeal);
    EXPECT_TRUE(Active(panel.doubleItemGO));
    ASSERT_EQ(panel.instantiatedDescriptions.size(), 2u);
    EXPECT_EQ(panel.instantiatedDescriptions[0]->GetCurrentType(), Card::card_type::bag);
    EXPECT_EQ(panel.instantiatedDescriptions[1]->GetCurrentType(), Card::card_type::currency);
    EXPECT_EQ(TextOf(panel.instantiatedDescriptions[1]->currencyItemCard->tfQuantity), "1,000");
    EXPECT_EQ(TextOf(panel.tfPurchaseRemaining), line) << left;
    // Centred in the 600-wide background: a gap of (600 - 160 - 40 - 160) / 4 around them.
    auto x = [](const engine::Ref<engine::GameObject>& go) {
      return go->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    };
    // The gap is (600 - 360) / 4 = 60. From the left edge at 21.865 the first item starts at
    // 81.865 and ends at 241.865, the plus runs from 301.865 to 341.865, and the second item from
    // 401.865 to 561.865, which leaves 60 on the right.
    EXPECT_NEAR(x(panel.doubleItemsParents[0]), 21.865f + 60.0f, 0.01f);
    EXPECT_NEAR(x(panel.plusImg), 21.865f + 60.0f + 60.0f + 160.0f, 0.01f);
    EXPECT_NEAR(x(panel.doubleItemsParents[1]), 21.865f + 60.0f + 60.0f + 160.0f + 40.0f + 60.0f, 0.01f);
    // Each round closes the panel in a different way, so the close button and the back key are
    // both covered.
    if (left == 2) {
      panel.Signal_OnCloseRelease();
    } else {
      panel.gameObject()->SendMessage("OnBackButtonAction");  // the back key, as the front panel gets it
    }
    ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 10));
  }
}

TEST_F(DealsPanelJourneyTest, ANewSetDuringAPurchaseWaitsForItsAnswerThenClosesAfterTheReveal) {
  newSetBeforeAnswer = true;
  UIDailyDealDescriptionPanel& panel = Open(DealAnswers::kCashDeal);
  ASSERT_EQ(panel.instantiatedDescriptions.size(), 1u);
  EXPECT_EQ(panel.instantiatedDescriptions[0]->GetCurrentType(), Card::card_type::bag);
  EXPECT_EQ(TextOf(panel.tfCost), "30");
  EXPECT_EQ(panel.currencyIcon->sprite(), UIData::Get()->hardCurrencyBaseIcon);

  panel.Signal_OnBuyRelease();
  // Both conditions are needed: the new set has asked for the close, and the purchase answer has
  // ended the wait. Either one alone can be true before the other message has been handled.
  ASSERT_TRUE(RunUntil([&panel] { return panel.closeRequested && !panel.purchaseWaiting; }, 300));
  EXPECT_NE(Panel(), nullptr);
  // With the purchase done and the close pending, the buy button's label no longer shows a price.
  EXPECT_EQ(TextOf(panel.tfCost), "OK");
  // 1.2 seconds stays below the reveal's 1.5, so the panel must still be open here; the wait after
  // it then covers the remainder.
  RunSeconds(1.2);
  EXPECT_NE(Panel(), nullptr) << "the reveal has its second and a half";
  ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 60));
}

// A purchase the server refused holds no close back: a new set, or one arriving
// while the refusal is on its way, closes the panel as when nothing was bought.
TEST_F(DealsPanelJourneyTest, ARefusedPurchaseLetsANewSetCloseThePanel) {
  // Set after the start-up and before the first purchase; it stays on for both cases.
  answers->SetRefuseDeals(true);
  CorvellDailyDealsManager& deals = *CorvellDailyDealsManager::GetInstance();
  struct Case {
    const char* name;
    bool setBeforeTheRefusal;
  };
  // Declared outside the loop and raised before use, so the set pushed in the second case is two
  // steps of 86400 past the stamp read here.
  int64_t stamp = deals.GetDealsGenerationTimestamp() + 86400;  // past the set pushed before a refusal
  for (const Case& c : std::vector<Case>{{"a new set before the refusal", true}, {"a new set after it", false}}) {
    SCOPED_TRACE(c.name);
    // In the first case the server pushes a new set before it refuses.
    newSetBeforeAnswer = c.setBeforeTheRefusal;
    UIDailyDealDescriptionPanel& panel = Open(DealAnswers::kCashDeal);
    panel.Signal_OnBuyRelease();
    if (!c.setBeforeTheRefusal) {
      // Ending the wait is not closing: with no new set pending, a refusal leaves the panel up. In
      // the other case the set comes first, and the refusal then releases the close that was held
      // back.
      ASSERT_TRUE(RunUntil([&panel] { return !panel.purchaseWaiting; }, 300)) << "the refusal ends the wait";
      EXPECT_NE(Panel(), nullptr) << "the player may try again";
      req set;
      set.set_type(req::UpdateShopCards);
      *set.mutable_shop_deal_status_data() = answers->Status();
      set.mutable_shop_deal_status_data()->set_creation_timestamp(stamp += 86400);
      ASSERT_TRUE(peer_->Push(peer_->Connections(), set));
    }
    ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 300));
    EXPECT_FALSE(panel.purchaseWaiting);
    // The offer is fetched again after the sets, so this reads the current count and not one from
    // before the purchase.
    EXPECT_EQ(Offer(DealAnswers::kCashDeal)->GetRemaining(), 1) << "nothing bought";
  }
}

// A purchase the server never answers holds no close back once its time is
// up, also when a new set came while it waited and ended the deals' own wait
// first: the panel closes on the set as when nothing was bought.
TEST_F(DealsPanelJourneyTest, APurchaseNeverAnsweredHoldsNoCloseBackOnceItsTimeIsUp) {
  silentDeal = DealAnswers::kCashDeal;
  // The manager and the panel each keep their own waiting state. This test follows both, because a
  // new set can end the manager's wait while the panel still waits.
  CorvellDailyDealsManager& deals = *CorvellDailyDealsManager::GetInstance();
  int64_t stamp = deals.GetDealsGenerationTimestamp();
  // The stamp is captured by reference and grows by 86400 with each call, so every set pushed from
  // here is newer than the one before and asks the panel to close.
  auto pushNewSet = [this, &stamp] {
    req set;
    set.set_type(req::UpdateShopCards);
    *set.mutable_shop_deal_status_data() = answers->Status();
    set.mutable_shop_deal_status_data()->set_creation_timestamp(stamp += 86400);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), set));
  };
  struct Case {
    const char* name;
    bool setWhileWaiting;
  };
  for (const Case& c : std::vector<Case>{{"the set comes after the time is up", false},
                                         {"the set comes while the purchase waits", true}}) {
    SCOPED_TRACE(c.name);
    const bool setWhileWaiting = c.setWhileWaiting;
    UIDailyDealDescriptionPanel& panel = Open(DealAnswers::kCashDeal);
    panel.Signal_OnBuyRelease();
    ASSERT_TRUE(panel.purchaseWaiting);
    if (setWhileWaiting) {
      pushNewSet();
      // The set does not close the panel yet: it leaves a close request that is held for as long
      // as purchaseWaiting is true. Waiting for the flag makes sure that the set was handled
      // before the next check.
      ASSERT_TRUE(RunUntil([&panel] { return panel.closeRequested; }, 300));
      EXPECT_NE(Panel(), nullptr) << "the purchase may still be answered";
      ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 600)) << "its time up, the close goes ahead";
    } else {
      // The manager's wait ends first and the panel's follows, so the panel's flag gets a wait of
      // its own below and is not checked at once.
      ASSERT_TRUE(RunUntil([&deals] { return !deals.IsWaitingForResponse(); }, 600));
      EXPECT_EQ(UIFeedbackNegativeMessage::feedback(), LocalizationManager::Localized("purchase_negative"));
      ASSERT_TRUE(RunUntil([&panel] { return !panel.purchaseWaiting; }, 60)) << "the time-out reaches the panel";
      EXPECT_NE(Panel(), nullptr) << "the player may try again";
      // With the wait over nothing holds the close back, so this set closes the panel directly,
      // with no request left pending.
      pushNewSet();
      ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 300)) << "the new set closes the panel";
    }
    EXPECT_EQ(Offer(DealAnswers::kCashDeal)->GetRemaining(), 1) << "nothing bought";
  }
}

TEST_F(DealsPanelJourneyTest, AStoreDealShowsTheStoresPriceWithoutACurrencyIcon) {
  UIDailyDealDescriptionPanel& panel = Open(DealAnswers::kStoreDeal);
  EXPECT_TRUE(Active(panel.onlyCurrencyGO));
  EXPECT_EQ(TextOf(panel.tfOnlyCurrencyQuantity), "100");
  EXPECT_EQ(TextOf(panel.tfCost), "$2.99");
  // A store price already carries its currency sign, so the icon object must be switched off; its
  // sprite does not matter.
  EXPECT_FALSE(panel.currencyIcon->gameObject()->activeSelf());
}

TEST_F(DealsPanelJourneyTest, ASetAlreadySeenLeavesThePanelOpenAndANewOneClosesIt) {
  CorvellDailyDealsManager& deals = *CorvellDailyDealsManager::GetInstance();
  // Marks the current set as seen by this user. Without it the push that repeats the same stamp
  // could count as new and close the panel.
  deals.SaveCurrentDealsGenerationTimestamp(RYPlayerPref::PlayerPrefWrapper::CurrentUserId());
  Open(DealAnswers::kCashDeal);
  auto push = [this](int64_t timestamp) {
    req set;
    set.set_type(req::UpdateShopCards);
    *set.mutable_shop_deal_status_data() = answers->Status();
    set.mutable_shop_deal_status_data()->set_creation_timestamp(timestamp);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), set));
  };
  // Keeping the old offer alive makes the pointer comparison below reliable, as its address cannot
  // be reused. Once the lookup returns another object, the repeated set has been handled; without
  // that wait, an open panel would prove nothing.
  const auto before = Offer(DealAnswers::kCashDeal);
  push(deals.GetDealsGenerationTimestamp());
  ASSERT_TRUE(RunUntil([this, before] { return Offer(DealAnswers::kCashDeal) != before; }, 300)) << "the set came";
  RunSeconds(0.2);
  EXPECT_NE(Panel(), nullptr);
  // The same cards with a later stamp close the panel, so it is the stamp that decides and not the
  // content of the set.
  push(deals.GetDealsGenerationTimestamp() + 86400);
  ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 300));
}

TEST_F(DealsPanelJourneyTest, AnUnknownOrSoldOutDealClosesAtOnce) {
  UIRoot::ShowDailyDealDescriptionPanel("deal_nobody_sells");
  ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 5));
  // The deal is in the set with no purchases left, which covers a known deal that is sold out,
  // next to the unknown id above.
  PushSetWithExtraCards(0);
  UIRoot::ShowDailyDealDescriptionPanel(kTwoItemDeal);
  ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 5));
}

// A deal whose card cannot show its product closes the panel as it opens,
// without ever offering its buy button.
TEST_F(DealsPanelJourneyTest, ADealWhoseCardCannotShowItsProductClosesAtOnce) {
  req push;
  push.set_type(req::UpdateShopCards);
  protocol::shop_deal_status* status = push.mutable_shop_deal_status_data();
  *status = answers->Status();
  protocol::shop_deal_card* card = status->add_cards();
  card->set_box_type(protocol::shop_deal_card::Small);
  card->set_id("deal_of_nothing_known");
  card->add_items(987654321);
  card->add_quantities(1);
  card->add_costs(50);
  card->add_currencies("coin");
  card->set_remaining(2);
  card->set_max_buyable(2);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([this] { return Offer("deal_of_nothing_known") != nullptr; }));
  UIDailyDealDescriptionPanel& panel = Open("deal_of_nothing_known");
  ASSERT_TRUE(panel.btBuy);
  // Checked before any frame has run, since the panel closes within the next few. The button must
  // be off from the start, or a quick tap could buy a product that the panel cannot show.
  EXPECT_FALSE(panel.btBuy->interactable());
  EXPECT_TRUE(RunUntil([] { return Panel() == nullptr; }, 5));
}

// A player who holds two cards of the Flare ball and twelve of the power stat.
class DealCardsJourneyTest : public DealsPanelJourneyTest {
 protected:
  void Dress(protocol::session_state& data) override {
    // The quantities set the starting point of the bars: 2 ball cards show as 2, and 12 stat cards
    // show as 2 as well once the ten of level 1 are taken off.
    for (const auto& [id, quantity] : std::vector<std::pair<int32_t, int32_t>>{{5006, 1}, {6006, 2}, {9001, 1}, {9501, 12}}) {
      protocol::product_info* product = data.add_products();
      product->set_id(id);
      product->set_quantity(quantity);
    }
  }

  // Builds each set from the server's status again, so a deal added by an earlier call is not in
  // the next set.
  void PushCardsDeal(const std::string& id, int32_t product, int32_t quantity) {
    req push;
    push.set_type(req::UpdateShopCards);
    protocol::shop_deal_status* status = push.mutable_shop_deal_status_data();
    *status = answers->Status();
    protocol::shop_deal_card* c = status->add_cards();
    c->set_box_type(protocol::shop_deal_card::Small);
    c->set_id(id);
    c->add_items(product);
    c->add_quantities(quantity);
    c->add_costs(50);
    c->add_currencies("coin");
    c->set_remaining(2);
    c->set_max_buyable(2);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
    ASSERT_TRUE(RunUntil([this, id] { return Offer(id) != nullptr; }));
  }

  // The held count of a card's "held/needed" label.
  static int32_t Held(const engine::ui::Text* label) {
    const std::string text = label != nullptr ? label->text() : "";
    const size_t slash = text.find('/');
    return slash == std::string::npos ? -1 : std::stoi(text.substr(0, slash));
  }
};

// A bought ball or stat card counts its bar up card by card, from the cards
// held before to those the server counted, and later updates of the deal do
// not start it over.
TEST_F(DealCardsJourneyTest, ABoughtBallOrStatCardCountsItsBarUpFromTheCardsHeld) {
  struct Case {
    const char* deal;
    int32_t cards;
    Card::card_type type;
    int32_t total;  // the cards the server counts after the purchase
  };
  // The stat's level 1 took ten cards: twelve held show two towards the next level.
  for (const Case& c : {Case{"deal_flare_cards", 6006, Card::card_type::ball, 4},
                        Case{"deal_power_cards", 9501, Card::card_type::skill, 14}}) {
    SCOPED_TRACE(c.deal);
    PushCardsDeal(c.deal, c.cards, 2);
    // Stored before the purchase, because AnswerExtra looks the deal up when the request arrives.
    // For the stat the total is 12 + 2 = 14, which the bar shows as 4, the same end as the ball's.
    cardGrants[c.deal] = {c.cards, 2, c.total};
    UIDailyDealDescriptionPanel& panel = Open(c.deal);
    ASSERT_EQ(panel.instantiatedDescriptions.size(), 1u);
    Card& card = *panel.instantiatedDescriptions[0];
    ASSERT_EQ(card.GetCurrentType(), c.type);
    // Ball and stat cards are separate views with separate names for the same state, so this flag
    // picks the view, its label and its running check throughout the case.
    const bool ball = c.type == Card::card_type::ball;
    ASSERT_TRUE(ball ? static_cast<bool>(card.ballCard) : static_cast<bool>(card.skillCard));
    engine::ui::Text* count = ball ? card.ballCard->tfExp.get() : card.skillCard->tfExp.get();
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->gameObject()->activeInHierarchy());
    EXPECT_EQ(Held(count), 2);
    EXPECT_EQ(TextOf(card.tfCardCount), "x2");
    if (ball) { EXPECT_EQ(card.ballCard->ball(), UIDailyItemBall::FindBall(6006)); }

    panel.Signal_OnBuyRelease();
    // Seeded before any frame runs after the tap, so the first entry is the count held before the
    // purchase. The wait below then adds an entry at each change, and a bar that started over
    // would leave extra numbers in the list.
    std::vector<int32_t> shown{Held(count)};
    const auto counting = [&] { return ball ? card.ballCard->IsUpgrading() : card.skillCard->IsAnimating(); };
    // Remembers that counting has begun. Without it the wait would end before the bar ever moved,
    // as nothing is counting at that point either.
    bool started = false;
    ASSERT_TRUE(RunUntil([&] {
      if (Held(count) != shown.back()) shown.push_back(Held(count));
      started = started || counting();
      return started && !counting() && !panel.purchaseWaiting;
    }, 900));
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 3, 4})) << "one card at a time, never starting over";
    EXPECT_TRUE(card.alreadyAnimated);
    // The deal's next update leaves the counted card as it is.
    RunSeconds(1.0);
    EXPECT_EQ(Held(count), 4);
    EXPECT_NE(Panel(), nullptr) << "one purchase is left, so the panel stays";
    panel.Signal_OnCloseRelease();
    ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }, 60));
  }
}

// The same player in the sample looks, with the packaged item bundles on the
// content host, so that an item of a deal can be worn.
class DealTryOnJourneyTest : public DealsPanelJourneyTest {
 protected:
  // The bundles must be on the content host before the client starts and asks for them, which is
  // why this is done in the hook and not in the test body.
  void BeforeStart() override {
    engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux",
                               BundlePacker::SpecsOfFolders(BundlePacker::PackagedCategoryRoot("Linux")));
  }
  void Dress(protocol::session_state& data) override { freekick::testing::AddSampleEquipment(data); }
  // Slot 2 is the striker and slot 3 the goalkeeper in the test below. A slot without data reads
  // as an empty list, so the comparisons need no special case.
  static std::vector<int32_t> Worn(int32_t slot) {
    return PlayerCustomizationDataHolder::Get()->GetDataList(slot).value_or(std::vector<int32_t>{});
  }
  static bool Wears(int32_t slot, int32_t item) {
    const std::vector<int32_t> worn = Worn(slot);
    return std::find(worn.begin(), worn.end(), item) != worn.end();
  }
};

// The boots a random deal gave are tried on from the deal's own card, over
// the main page: a tap puts them on the striker and frames the card; the
// goalkeeper keeps his. Boots fall back to the basic pair, so a second tap
// leaves them on.
TEST_F(DealTryOnJourneyTest, TheBootsADealGaveAreTriedOnTheStrikerFromItsCard) {
  PushSetWithExtraCards(2);
  UIDailyDealDescriptionPanel& panel = Open(kRandomDeal);
  ASSERT_EQ(panel.instantiatedDescriptions.size(), 1u);
  Card& card = *panel.instantiatedDescriptions[0];
  panel.Signal_OnBuyRelease();
  // Until the switch at the clip's peak the card is still the placeholder, and its customization
  // view does not hold the boots.
  ASSERT_TRUE(RunUntil([&card] { return card.switched; }, 300));
  ASSERT_TRUE(PlayerData::Instance()->OwnProduct(kPremiumBoots));
  ASSERT_TRUE(card.customizeItemCard);
  UICustomizationItemData* cell = card.customizeItemCard->customizationItem.get();
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->GetCustomizationItemData(), nullptr);
  ASSERT_EQ(cell->GetCustomizationItemData()->id, kPremiumBoots);
  // The item's data is there at once, but its model has to come from the content bundles first.
  // The generous limit covers that loading; the try-on is tapped only when the model exists.
  ASSERT_TRUE(RunUntil([cell] { return cell->GetCustomizationItemData()->model != nullptr; }, 20000));
  ASSERT_NE(Panel(), nullptr) << "one purchase is left, so the panel stays";
  // Starting without the boots and without the frame is what lets the checks after the tap show
  // that the tap caused both.
  ASSERT_FALSE(Wears(2, kPremiumBoots)) << ::testing::PrintToString(Worn(2));
  ASSERT_FALSE(cell->selectedStroke->activeSelf());
  // Kept as the whole list, so any change to the goalkeeper's items shows, not just the boots
  // turning up there.
  const std::vector<int32_t> keeper = Worn(3);

  PageDriver driver(harness());
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap(cell->gameObject())) << driver.lastError() << driver.DumpVisible();
  EXPECT_TRUE(Wears(2, kPremiumBoots)) << ::testing::PrintToString(Worn(2));
  EXPECT_EQ(Worn(3), keeper);
  EXPECT_TRUE(cell->selectedStroke->activeSelf());

  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap(cell->gameObject())) << driver.lastError();
  EXPECT_TRUE(Wears(2, kPremiumBoots)) << ::testing::PrintToString(Worn(2));
  EXPECT_TRUE(cell->selectedStroke->activeSelf());
}

// The item views, built by name from the packaged database.
class DealItemViewsJourneyTest : public DealsPanelJourneyTest {
 protected:
  // Looks a view up by name, creates it under the UI root and returns the wanted component. A
  // missing template and a template without that component fail separately, each with the name;
  // both return null, so callers that go on using the view must check it first.
  template <class T>
  T* Build(const std::string& name) {
    const std::shared_ptr<engine::Template> view = UIDailyDealsItem::TemplateNamed(name);
    EXPECT_NE(view, nullptr) << name;
    if (!view) return nullptr;
    engine::GameObject* go = engine::Instantiate(view, UIRoot::Instance()->gameObject());
    T* component = go != nullptr ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return component;
  }
  static DailyDeals::OfferItemData Item(int32_t id, int32_t quantity) { return {id, quantity, ""}; }
};

TEST_F(DealItemViewsJourneyTest, EachProductFindsItsViewAndEveryViewItsTemplate) {
  // The table covers each view name built below, with two ids for balls and two for currencies.
  // The last row is an id without a view, which must give an empty name and not a default view.
  const std::vector<std::pair<int32_t, std::string>> views = {
      {201, "DailyItemCustomization"}, {3001, "DailyItemBag"},        {5006, "DailyItemBall"},  {6006, "DailyItemBall"},
      {8000, "DailyItemCurrency"},     {8001, "DailyItemCurrency"},   {9001, "DailyItemSkill"}, {60001, "DailyItemRandom"},
      {7777, ""}};
  for (const auto& [id, name] : views) EXPECT_EQ(UIDailyDealsItem::ViewNameFor(id), name) << id;
  EXPECT_NE(Build<UIDailyItemBall>("DailyItemBall"), nullptr);
  EXPECT_NE(Build<UIDailyItemSkill>("DailyItemSkill"), nullptr);
  EXPECT_NE(Build<UIDailyItemCustomization>("DailyItemCustomization"), nullptr);
  EXPECT_NE(Build<UIDailyItemBag>("DailyItemBag"), nullptr);
  EXPECT_NE(Build<UIDailyItemCurrencies>("DailyItemCurrency"), nullptr);
  EXPECT_NE(Build<UIDailyItemRandom>("DailyItemRandom"), nullptr);
}

TEST_F(DealItemViewsJourneyTest, CardCountsShowFromTwoAndCoinsOfABigOfferGrowWithTheAmount) {
  UIDailyItemBall* ball = Build<UIDailyItemBall>("DailyItemBall");
  ASSERT_NE(ball, nullptr);
  ball->OnSetup(Item(6006, 2));
  EXPECT_TRUE(ball->cardCountGO->activeSelf());
  EXPECT_EQ(TextOf(ball->tfCardCount), "x2");
  // The same view goes from two cards to one through OnUpdate, so the badge shown by the setup
  // must be hidden again.
  ball->OnUpdate(Item(6006, 1));
  EXPECT_FALSE(ball->cardCountGO->activeSelf());

  UIDailyItemCurrencies* coins = Build<UIDailyItemCurrencies>("DailyItemCurrency");
  ASSERT_NE(coins, nullptr);
  const UIData& ui = *UIData::Get();
  // iconFor is the amount whose icon is expected. In a big offer 10,000 borrows the icon of
  // 55,000, while 60,000 and 1,000,000 use their own; outside one, 10,000 keeps its own icon,
  // normal size and label.
  struct Case {
    int32_t amount;
    bool big;
    float scale;
    int32_t iconFor;
    std::string label;
  };
  for (const Case& c : std::vector<Case>{{10000, true, 1.3f, 55000, ""},
                                         {10000, false, 1.0f, 10000, "10,000"},
                                         {60000, true, 1.4f, 60000, ""},
                                         {1000000, true, 1.8f, 1000000, ""}}) {
    // The flag goes first because the setup is what applies it. All rows share one view, so the
    // second row also checks that the scale of 1.3 and the blank label of the first are undone.
    coins->SetIsBigOffer(c.big);
    coins->OnSetup(Item(8000, c.amount));
    EXPECT_EQ(coins->icon->transform()->localScale().x, c.scale) << c.amount;
    EXPECT_EQ(coins->icon->sprite(), ui.GetSoftCurrencyIconByQuantity(c.iconFor)) << c.amount;
    EXPECT_EQ(TextOf(coins->tfQuantity), c.label) << c.amount;
  }
  // The flag is set to true on purpose: coins would lose their label here, and hard currency must
  // keep it along with its own icon.
  coins->SetIsBigOffer(true);
  coins->OnSetup(Item(8001, 250));  // cash is never shown as a bare pile
  EXPECT_EQ(TextOf(coins->tfQuantity), "250");
  EXPECT_EQ(coins->icon->sprite(), ui.GetHardCurrencyIconByQuantity(250));
}

TEST_F(DealItemViewsJourneyTest, RandomPlaceholdersShowTheirKindAndOnlyRarerOnesATag) {
  UIDailyItemRandom* random = Build<UIDailyItemRandom>("DailyItemRandom");
  ASSERT_NE(random, nullptr);
  const UIData& ui = *UIData::Get();
  random->OnSetup(Item(60001, 3));  // any VIP ball, three cards
  EXPECT_EQ(random->icon->sprite(), ui.RandomVipBallSprite);
  EXPECT_TRUE(random->rarityGO->activeSelf());
  EXPECT_EQ(TextOf(random->tfRarity), "VIP");
  EXPECT_EQ(random->rarityBg->color(), random->vipColor);
  EXPECT_EQ(TextOf(random->tfCardCount), "x3");
  // Reuses the view that has just shown a tag and a count of three, so both must be switched off
  // again and not merely left unset.
  random->OnSetup(Item(60002, 1));  // any stat
  EXPECT_EQ(random->icon->sprite(), ui.RandomSkillSprite);
  EXPECT_FALSE(random->rarityGO->activeSelf());
  EXPECT_FALSE(random->cardCountGO->activeSelf());
  // The expected sprite is the one from the setup just above, so this step depends on running
  // right after it.
  random->OnSetup(Item(7777, 1));  // unknown: the icon stays
  EXPECT_EQ(random->icon->sprite(), ui.RandomSkillSprite);
}

TEST_F(DealItemViewsJourneyTest, TheRevealLineNamesTheBallFound) {
  const ConfigurationManager& config = *ConfigurationManager::Instance();
  // The ball's name is its tag's text (the tag itself while the texts have none).
  EXPECT_EQ(Card::FoundLine(*config.GetProductPlaceholderInfo(60001), 6006),
            "You have found the " + LocalizationManager::Localized(UIDailyItemBall::FindBall(6006)->BallData->Tag) + " ball!");
  EXPECT_EQ(Card::FoundLine(*config.GetProductPlaceholderInfo(60003), kPremiumBoots), "");
}

}  // namespace deals_panel_journey
