/*
 * These tests feed hand-built server answers to the connection and check what reaches the profile
 * and the screen hooks. Most call the answer handlers directly; the test for repeated contents
 * goes through HandleIncoming so that answers are matched to sent requests. The fixture creates
 * the player and the preferences, and each test replaces the static hooks with lambdas that record
 * their calls in local variables. Table-driven tests share one player across their cases, so where
 * balances matter they are reset at the top of the loop.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/BagOpeningServices.h"
#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using protocol::user_info_update;
using F = net::FeatureServices;
using S = net::ServerConnectionServices;
using Type = BagsProduct::BagsProductType;

// Prizes are appended in call order, which the tests rely on when they index the shown list. The
// duplicate id stays unset.
void Won(google::protobuf::RepeatedPtrField<protocol::item_won>* list, int32_t id, int32_t quantity) {
  protocol::item_won* w = list->Add();
  w->set_items_id(id);
  w->set_quantity(quantity);
}

class PrizesTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the connection under test belongs to the base fixture.
    // The player must exist before any answer is handled, because the handlers skip the profile
    // steps when there is no instance.
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    prefs = CreateWith<UserPlayerPrefsHandler>("Prefs");
    // The list is replaced by each call and not appended to, so after several answers it holds the
    // last one shown. A test that needs to see that nothing was shown has to clear it first.
    F::bagItemsReceived = [this](const std::vector<BagsProduct>& s) { shown = s; };
  }
  PlayerData* player = nullptr;
  UserPlayerPrefsHandler* prefs = nullptr;
  std::vector<BagsProduct> shown;
};

TEST_F(PrizesTest, ABagAppliesEveryPrizeShowsAllButPromotionItemsAndMarksNewLooks) {
  int32_t promotionHeard = 0;
  F::pomPrizesReceived = [&](const std::vector<protocol::item_won>& items) { promotionHeard = static_cast<int32_t>(items.size()); };
  // Item 151 counts as worn, which stops MarkNewItem before it looks at the product data.
  F::itemEquipped = [](int32_t id) { return id == 151; };
  protocol::bag_response bag;
  Won(bag.mutable_items_won(), 150, 1);    // a new look
  Won(bag.mutable_items_won(), 151, 1);    // a new look already worn
  Won(bag.mutable_items_won(), 40001, 1);  // a promotion item
  sc->ReceiveBagResponse(bag);

  // Both the look and the promotion item are owned: the filter for the page has no effect on what
  // is paid.
  EXPECT_TRUE(player->OwnProduct(150));
  EXPECT_TRUE(player->OwnProduct(40001));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, 150);
  EXPECT_EQ(shown[0].type, Type::customization);
  EXPECT_EQ(shown[1].id, 151);
  // Of the two looks, 150 is listed as new and the worn 151 is not; the promotion item never
  // reached the marking step.
  EXPECT_EQ(prefs->GetNewItemsList(), std::vector<int32_t>{150});
  // The promotion hook hears all three prizes, since it gets the answer's list and not the
  // filtered one.
  EXPECT_EQ(promotionHeard, 3);
}

TEST_F(PrizesTest, TheRewardPickerTakesABagInsteadOfTheBagPage) {
  // Returning true claims the bag, so the handler passes over bagItemsReceived, the hook that
  // writes to shown.
  F::rewardPickerTakesBag = [](const protocol::bag_response&) { return true; };
  shown.push_back(BagsProduct{});
  protocol::bag_response bag;
  Won(bag.mutable_items_won(), 150, 1);
  sc->ReceiveBagResponse(bag);
  EXPECT_EQ(shown.size(), 1u);  // untouched
}

TEST_F(PrizesTest, AnOpenedTimedBagShowsTheVideoCardAfterThePrizesAndLeavesCurrenciesToThePage) {
  int32_t removed = 0;
  F::removeSelectedTimedBag = [&] { ++removed; };
  // A starting balance other than zero shows that the prize is added and doesn't overwrite: 5 +
  // 100 = 105 below.
  player->userData.softCurrency = 5;
  protocol::open_timed_bag_for_slot_response a;
  a.set_result(protocol::open_timed_bag_for_slot_response::Success);
  Won(a.mutable_items_won(), PlayerData::SOFT_CURRENCY_PRODUCT_ID, 100);
  Won(a.mutable_items_won(), 150, 1);
  a.set_video_card_available(true);
  sc->ReceivedOpenReadyTimedBagResponse(a);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].type, Type::softCurr);
  EXPECT_EQ(shown[1].id, 150);
  // The video card carries id 0, so it has to be recognised by its type.
  EXPECT_EQ(shown[2].id, 0);
  EXPECT_EQ(shown[2].quantity, 1);
  EXPECT_EQ(shown[2].type, Type::videoAdsCard);
  // The answer pays the currencies itself: the page's cards only show them,
  // so a page that gave up waiting loses nothing.
  EXPECT_EQ(player->userData.softCurrency, 105u);
  EXPECT_TRUE(player->OwnProduct(150));
  EXPECT_EQ(removed, 1);
}

// Each answer is the pay-out of the request it answers: the same contents
// again with no request waiting are a repeat, another request's are paid.
TEST_F(PrizesTest, BagContentsThatComeTwiceArePaidAndShownOnceAndEmptyOneSlot) {
  int32_t removed = 0;
  F::removeSelectedTimedBag = [&] { ++removed; };
  player->userData.softCurrency = 5;
  protocol::req timed;
  // Whole request envelopes are built here, because HandleIncoming dispatches on the type and
  // matches each answer to its waiting request before the handler runs.
  timed.set_type(protocol::req::OpenTimedBagForSlotResponse);
  timed.mutable_open_timed_bag_for_slot_response_field()->set_result(protocol::open_timed_bag_for_slot_response::Success);
  Won(timed.mutable_open_timed_bag_for_slot_response_field()->mutable_items_won(), PlayerData::SOFT_CURRENCY_PRODUCT_ID, 100);
  protocol::req bag;
  bag.set_type(protocol::req::BagResponse);
  Won(bag.mutable_bag_response_data()->mutable_items_won(), PlayerData::HARD_CURRENCY_PRODUCT_ID, 7);
  // The server holds its answers back: both requests are sent before either comes.
  peer_->SetResponder([](const protocol::req&, std::vector<protocol::req>&) {});
  // Two different kinds of opening wait at once, so the test also shows that one kind's answer
  // doesn't use up the other's request.
  sc->SendOpenReadyTimedBag(1);
  sc->SendBagRequest(1, 1);
  // Round 0 answers the two waiting requests and pays 100 soft and 7 hard. In round 1 no request
  // is waiting, so the grant is recognised as already applied and both handlers return before
  // showing anything.
  for (int32_t i = 0; i < 2; ++i) {
    // Cleared before each answer, or a repeat would seem to show the cards left from the answer
    // before it.
    shown.clear();
    sc->HandleIncoming(timed, 0.0);
    EXPECT_EQ(shown.size(), i == 0 ? 1u : 0u) << i;
    shown.clear();
    sc->HandleIncoming(bag, 0.0);
    EXPECT_EQ(shown.size(), i == 0 ? 1u : 0u) << i;
  }
  EXPECT_EQ(player->userData.softCurrency, 105u);
  EXPECT_EQ(player->userData.hardCurrency, 7u);
  EXPECT_EQ(removed, 1) << "a repeat must not empty the slot selected since";
  // Another opening with byte for byte the same answer is paid again.
  sc->SendOpenReadyTimedBag(1);
  sc->HandleIncoming(timed, 0.0);
  // The new request gives the identical answer a new key, so 105 grows by another 100 and a second
  // slot is emptied.
  EXPECT_EQ(player->userData.softCurrency, 205u);
  EXPECT_EQ(removed, 2);
}

TEST_F(PrizesTest, ARefusedTimedBagGivesNothingKeepsItsSlotAndTellsThePage) {
  int32_t removed = 0, refused = 0;
  F::removeSelectedTimedBag = [&] { ++removed; };
  net::BagOpeningServices::bagOpeningRefused = [&] { ++refused; };
  protocol::open_timed_bag_for_slot_response a;
  a.set_result(protocol::open_timed_bag_for_slot_response::TimedBagNotReady);
  // The refused answer carries a prize and a video card on purpose: the result alone must decide,
  // whatever else the message holds.
  Won(a.mutable_items_won(), 150, 1);
  a.set_video_card_available(true);
  sc->ReceivedOpenReadyTimedBagResponse(a);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(player->OwnProduct(150));
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(refused, 1);
}

TEST_F(PrizesTest, OpeningABagNowSpendsItsPriceWithTheBoostAndASafeMultiplier) {
  // The table varies whether the bag is already unlocking, whether the boost is on, and the
  // configured multiplier. The full price is 45 and the current one 12, so the amount spent tells
  // which price was used: 45 / 2 rounds down to 22, and multipliers 0 and -3 leave 45.
  struct Case {
    const char* name;
    bool waiting;
    bool boost;
    int32_t multiplier;
    uint64_t spent;
  };
  const std::vector<Case> cases = {
      {"full price", false, false, 2, 45},
      {"boosted", false, true, 2, 22},
      {"boosted with multiplier 0", false, true, 0, 45},
      {"boosted with a negative multiplier", false, true, -3, 45},
      {"unlocking: its current price", true, true, 2, 12},
  };
  for (const Case& c : cases) {
    int32_t opened = 0, stopped = 0;
    // The player outlives the loop, so every case starts again from 100 and the amount spent is
    // the difference from that.
    player->userData.hardCurrency = player->userData.prevHardCurrency = 100;
    // The slot is left out and stays 0, which matches the request for slot 1 sent below. Otherwise
    // the handler would try to select another bag.
    F::selectedTimedBag = [&] { return net::SelectedTimedBag{c.waiting, 12, 45}; };
    F::bagAccelerationActive = [&] { return c.boost; };
    F::stopTimedBagTimer = [&] { ++stopped; };
    F::openSelectedTimedBag = [&] { ++opened; };
    // Other parameters get the caller's default back, so the override touches the multiplier
    // alone.
    S::generalParameterInt = [&](const std::string& name, int32_t d) {
      return name == "bagAccelerationMultiplier" ? c.multiplier : d;
    };
    sc->SendOpenWaitingTimedBag(1);  // the selected bag's slot, counted from 1
    protocol::open_timed_bag_for_product_response a;
    a.set_result(protocol::open_timed_bag_for_product_response::Success);
    sc->ReceivedOpenWaitingTimedBagResponse(a);
    EXPECT_EQ(100 - player->userData.hardCurrency, c.spent) << c.name;
    EXPECT_EQ(opened, 1) << c.name;
    // The timer is stopped only for a bag that was counting down; the others have none running.
    EXPECT_EQ(stopped, c.waiting ? 1 : 0) << c.name;
    // A copy of the answer, with no open-now waiting, takes the price no second time.
    sc->ReceivedOpenWaitingTimedBagResponse(a);
    // The first answer took the queued slot, so the copy finds the queue empty and returns before
    // any price is worked out.
    EXPECT_EQ(100 - player->userData.hardCurrency, c.spent) << c.name;
    EXPECT_EQ(opened, 1) << c.name;
  }
}

TEST_F(PrizesTest, OpeningABagNowWithoutSuccessOnlyHidesTheWaitingPanel) {
  int32_t hidden = 0, opened = 0;
  player->userData.hardCurrency = 100;
  F::hideWaitingPanel = [&] { ++hidden; };
  F::selectedTimedBag = [] { return net::SelectedTimedBag{false, 0, 45}; };
  F::openSelectedTimedBag = [&] { ++opened; };
  protocol::open_timed_bag_for_product_response a;
  a.set_result(protocol::open_timed_bag_for_product_response::InsufficientFunds);
  // No request was sent first. The refusal returns right after the panel is hidden, before the
  // handler asks whether a slot was waiting.
  sc->ReceivedOpenWaitingTimedBagResponse(a);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(player->userData.hardCurrency, 100u);
}

// The open-now answer names no slot: when it comes after its panel gave up and
// the player has selected another bag meanwhile, the bag asked for is the one
// paid and opened, never the one selected now.
TEST_F(PrizesTest, AnOpenNowAnswerPaysAndOpensTheBagItWasAskedFor) {
  // Each case fixes what is selected when the answer arrives and whether the slot asked for still
  // holds a bag. The different prices, 30 and 45, show which bag was charged.
  struct Case {
    const char* name;
    int32_t selectedSlot;      // from 0; -1: none
    bool askedSlotHoldsABag;
    uint64_t spent;
    int32_t openedSlot;        // -1: nothing opened
  };
  // Slot 1 (sent as 2) is asked for; its bag costs 30, the one in slot 2 costs 45.
  const std::vector<Case> cases = {
      {"the bag asked for is still selected", 1, true, 30, 1},
      {"another bag selected meanwhile", 2, true, 30, 1},
      {"no bag selected any more", -1, true, 30, 1},
      {"the slot asked for is empty now", 2, false, 0, -1},
  };
  for (const Case& c : cases) {
    player->userData.hardCurrency = player->userData.prevHardCurrency = 100;
    // The map plays the row of slots, with keys counted from 0 and each bag carrying its own slot
    // number, because the handler compares that number with the one asked for.
    std::map<int32_t, net::SelectedTimedBag> slots = {{2, {false, 0, 45, 2}}};
    if (c.askedSlotHoldsABag) slots[1] = {false, 0, 30, 1};
    int32_t selected = c.selectedSlot;
    int32_t opened = -1;
    // The selection is looked up at each call, so the handler's second read sees the bag it has
    // just selected. A key that isn't in the map, such as -1, means no bag is selected.
    F::selectedTimedBag = [&]() -> std::optional<net::SelectedTimedBag> {
      const auto it = slots.find(selected);
      return it == slots.end() ? std::nullopt : std::optional<net::SelectedTimedBag>(it->second);
    };
    // An empty slot can't be selected and leaves the selection as it was. The handler then gives
    // up, which is the last case: nothing spent, nothing opened.
    F::selectTimedBagInSlot = [&](int32_t slot) {
      if (slots.count(slot) == 0) return false;
      selected = slot;
      return true;
    };
    // The opening hook takes no slot, so the selection at that moment is recorded. It proves that
    // the switch happened before the opening.
    F::openSelectedTimedBag = [&] { opened = selected; };
    F::bagAccelerationActive = [] { return false; };
    // Slot 1 of the map is sent as 2, since requests count from 1.
    sc->SendOpenWaitingTimedBag(2);
    protocol::open_timed_bag_for_product_response a;
    a.set_result(protocol::open_timed_bag_for_product_response::Success);
    sc->ReceivedOpenWaitingTimedBagResponse(a);
    EXPECT_EQ(100 - player->userData.hardCurrency, c.spent) << c.name;
    EXPECT_EQ(opened, c.openedSlot) << c.name;
  }
}

// Two open-now requests before their answers: each answer is its own
// request's, in order, so a refusal of the first leaves the second's bag to
// be paid and opened, whichever bag is selected by then.
TEST_F(PrizesTest, OpenNowAnswersAreTakenInTheOrderOfTheirRequests) {
  player->userData.hardCurrency = player->userData.prevHardCurrency = 100;
  // The bags cost 20 and 30, so the final balance tells which of them was charged. Slot 0 stays
  // selected until the handler itself changes it.
  std::map<int32_t, net::SelectedTimedBag> slots = {{0, {false, 0, 20, 0}}, {1, {false, 0, 30, 1}}};
  int32_t selected = 0;
  int32_t opened = -1;
  F::selectedTimedBag = [&]() -> std::optional<net::SelectedTimedBag> { return slots.at(selected); };
  F::selectTimedBagInSlot = [&](int32_t slot) {
    selected = slot;
    return true;
  };
  F::openSelectedTimedBag = [&] { opened = selected; };
  F::bagAccelerationActive = [] { return false; };
  sc->SendOpenWaitingTimedBag(1);
  sc->SendOpenWaitingTimedBag(2);
  protocol::open_timed_bag_for_product_response refused;
  refused.set_result(protocol::open_timed_bag_for_product_response::InsufficientFunds);
  protocol::open_timed_bag_for_product_response paid;
  paid.set_result(protocol::open_timed_bag_for_product_response::Success);
  sc->ReceivedOpenWaitingTimedBagResponse(refused);
  // The refusal has used up the first entry, so this answer belongs to request 2. The selected
  // slot 0 doesn't match, slot 1 is selected in its place, and 30 is spent.
  sc->ReceivedOpenWaitingTimedBagResponse(paid);
  EXPECT_EQ(100 - player->userData.hardCurrency, 30u);
  EXPECT_EQ(opened, 1);
}

TEST_F(PrizesTest, ASpinNamesItsPrizeByTheTimedBagsCategory) {
  // The lookup's category is paired with the name and category the wheel should receive. A
  // non-timed category such as premium keeps the plain name "TimedBag" but is passed on, and a
  // missing one is shown as common.
  struct Case {
    std::optional<BagData::BagCategory> category;
    std::string name;
    BagData::BagCategory rewardCategory;
  };
  const std::vector<Case> cases = {
      {BagData::BagCategory::timedPremium, "timed_bag_premium", BagData::BagCategory::timedPremium},
      {BagData::BagCategory::timedVip, "timed_bag_vip", BagData::BagCategory::timedVip},
      {BagData::BagCategory::premium, "TimedBag", BagData::BagCategory::premium},
      {std::nullopt, "TimedBag", BagData::BagCategory::common},
  };
  for (const Case& c : cases) {
    std::string name;
    TimedBagReward reward;
    bool timed = false;
    // The lookup knows just the id set in the answer, so passing any other id, such as the
    // product's, would lose the category and fail the named cases.
    F::timedBagCategory = [&](int32_t id) { return id == 3105 ? c.category : std::nullopt; };
    F::spinResult = [&](const std::string& n, int32_t, bool, bool isTimed, const TimedBagReward& r) {
      name = n;
      timed = isTimed;
      reward = r;
    };
    protocol::spin_result a;
    a.set_result(protocol::spin_result::Success);
    a.set_spins_left(2);
    a.set_secs_until_next_free_bonus_spin(60);
    a.set_is_gold(false);
    a.set_timed_bag_id(3105);
    a.mutable_prize()->set_type(user_info_update::TimedBag);
    a.mutable_prize()->set_delta_amount(1);
    a.mutable_prize()->set_final_amount(1);
    Won(a.mutable_items_won(), 150, 1);
    sc->SpinResponse(a);
    EXPECT_EQ(name, c.name);
    EXPECT_TRUE(timed);
    EXPECT_TRUE(reward.IsTimed);
    EXPECT_EQ(reward.bagCategory, c.rewardCategory);
    // The reward lists what was inside the bag, taken from items_won and not from the prize entry
    // itself. A fatal check is used because a wrong size makes the case meaningless.
    ASSERT_EQ(reward.products.size(), 1u);
    // The count from the answer is stored as it is, so it stays 2 however many cases have already
    // run.
    EXPECT_EQ(player->GetDailySpinLeft(), 2);
    EXPECT_FLOAT_EQ(sc->freeSpinSecsUntilNext, 60.0f);
  }
}

TEST_F(PrizesTest, ASpinTheServerRefusesTellsTheWheelAndStillCountsTheSpinsLeft) {
  int32_t failed = 0, broadcasts = 0;
  F::spinResultFail = [&] { ++failed; };
  F::broadcastUpdateInterface = [&] { ++broadcasts; };
  protocol::spin_result a;
  a.set_result(protocol::spin_result::NotEligible);
  a.set_spins_left(0);
  a.set_secs_until_next_free_bonus_spin(0);
  a.set_is_gold(true);
  a.mutable_prize()->set_type(user_info_update::Coins);
  a.mutable_prize()->set_delta_amount(0);
  a.mutable_prize()->set_final_amount(0);
  // Starting from 3 makes the stored 0 visible: the spins left are applied even though the spin
  // itself failed.
  player->SetDailySpinOwned(3);
  sc->SpinResponse(a);
  EXPECT_EQ(failed, 1);
  // The interface is refreshed once for a refused spin too, because the number of spins may have
  // changed.
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(player->GetDailySpinLeft(), 0);
}

TEST_F(PrizesTest, FreeCoinsGoToTheShopFirstThenThePopupThenTheFeedback) {
  // The first two flags say whether the shop or the popup takes the coins, and heard is the exact
  // sequence of hook calls expected, so an extra call fails the test as surely as a missing one.
  struct Case {
    bool shop;
    bool popup;
    bool ladderStepDue;  // a social-network player's popup moves on only while its ladder shows
    std::vector<std::string> heard;
  };
  // The first row has every receiver willing and shows that the shop wins. In the third row the
  // popup has taken the coins, so the plain feedback stays silent although nothing is reported.
  const std::vector<Case> cases = {
      {true, true, true, {"shop", "analytics ShopPopup 500"}},
      {false, true, true, {"popup", "analytics FreeCashPopup 500", "preload ladder"}},
      {false, true, false, {"popup"}},
      {false, false, true, {"feedback 500"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> heard;
    F::freeCashLadderStepDue = [&] { return c.ladderStepDue; };
    F::preloadLadderAdvert = [&] { heard.push_back("preload ladder"); };
    // The hook notes a call only when it accepts, so a refusal leaves no trace and the list reads
    // as the path the coins took.
    F::shopFreeCoins = [&](int32_t) {
      if (c.shop) heard.push_back("shop");
      return c.shop;
    };
    F::freeCashPopupFreeCoins = [&](int32_t) {
      if (c.popup) heard.push_back("popup");
      return c.popup;
    };
    F::freeCoinsAnalytics = [&](int32_t amount, const std::string& where) {
      heard.push_back("analytics " + where + " " + std::to_string(amount));
    };
    F::showFreeCoinsFeedback = [&](int32_t paid) { heard.push_back("feedback " + std::to_string(paid)); };
    protocol::collect_free_coins_result a;
    // The next bonus replaces the one held by the connection, which the interval of 3600 confirms
    // at the end. The amount announced comes from the result and not from here.
    a.mutable_next_bonus()->set_secs_since_last(0);
    a.mutable_next_bonus()->set_interval_in_secs(3600);
    a.mutable_next_bonus()->set_delta_amount(500);
    a.mutable_result()->set_delta_amount(500);
    sc->ReceiveFreeCoinsResponse(a);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(sc->freeCoinsBonusData->interval_in_secs(), 3600);
  }
}

TEST_F(PrizesTest, SendersFillTheirRequestsAndAnEmptyBoostIsNotSent) {
  // The empty type goes first; if it were sent, the count of booster requests below would be 2 and
  // not 1.
  sc->RequestBoostConsume("");
  sc->RequestBoostConsume("BagAcceleration");
  sc->SendPOMBagRequest("pom_1", {3, 1, 2});
  sc->SendOpenWaitingTimedBag(2);
  sc->SendClientTriggerRequest(7, 41, true);
  // The request sent last is checked first, and the earlier ones are read after it, so the test
  // relies on requests arriving in the order they were sent.
  ASSERT_TRUE(Reaches(req::ClientTriggerRequest, 1));
  ASSERT_EQ(SentOf(req::BoosterRequest).size(), 1u);
  EXPECT_EQ(SentOf(req::BoosterRequest)[0].booster_request_data().type(), "BagAcceleration");
  // at() throws when no such request arrived, so the test fails there instead of reading past the
  // end. The message is copied because both its id and its list are examined.
  const req pom = SentOf(req::PomPrizeRequest).at(0);
  EXPECT_EQ(pom.pom_id(), "pom_1");
  EXPECT_EQ(std::vector<int32_t>(pom.pom_products_list().begin(), pom.pom_products_list().end()),
            (std::vector<int32_t>{3, 1, 2}));
  // The slot travels unchanged, still counted from 1; the conversion to the selection's count
  // happens when the answer is handled.
  EXPECT_EQ(SentOf(req::OpenTimedBagForProductRequest).at(0).open_timed_bag_for_product_request_field().slot(), 2);
  const protocol::client_trigger_request t = SentOf(req::ClientTriggerRequest).at(0).client_trigger_request_data();
  EXPECT_EQ(t.id(), 7);
  EXPECT_EQ(t.uid(), 41);
  EXPECT_TRUE(t.is_fresh());
}

}  // namespace
