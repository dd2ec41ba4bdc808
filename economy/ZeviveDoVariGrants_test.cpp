// The pay-out of a finished purchase: which screen it gets, what the server's
// grants do to the wallet and the products, and packs that wait for art.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <algorithm>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "core/EngineThreadDispatcher.h"
#include "core/TimeManager.h"
#include "economy/OnShopDealPurchaseRequest.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/ZeviveDoVari.h"
#include "economy/ZeviveDoVariUiHelper.h"
#include "economy/purchase_flow/InAppPurchase.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "testing/EngineFixture.h"

namespace zevive_do_vari_grants_test {

using InAppsFlowWrapper::Utils::InAppPurchase;
using Result = InAppPurchase::Result;
using Grant = protocol::user_info_update;

// Records the screens instead of showing them.
struct RecordingUi : ZeviveDoVari_Utils::ZeviveDoVariUiHelper {
  // Borrowed, not owned: the helper itself is moved into the purchases component, while the list
  // stays a member of the fixture, where the tests clear and read it.
  std::vector<std::string>* screens;
  explicit RecordingUi(std::vector<std::string>* out) : screens(out) {}
  // Refreshing the shop and hiding the feedback leave no entry, so a test that expects an empty
  // list is checking only for screens, messages and toasts that were raised.
  void RefreshShop() override {}
  void ShowFeedback_Processing() override { screens->push_back("waiting"); }
  void HideUiFeedback() override {}
  void ShowMessage(const std::string& key) override { screens->push_back(key); }
  void ShowCurrencyPopup(int32_t amount, bool isCash, int32_t shopIndex) override {
    // An entry reads like "currency 5000 coins 3": the amount, the kind, then the shop index. The
    // tests compare the whole string, so a change of wording here breaks their expectations.
    screens->push_back("currency " + std::to_string(amount) + (isCash ? " cash " : " coins ") + std::to_string(shopIndex));
  }
  void ShowPackPopup(const std::string&, const Grants& grants, const std::string&, const std::string&) override {
    std::string line = "pack";
    // Grants are written in the order received, as product id, "x" and the delta, not the final
    // total. A record without a product id prints 0, so 300 plain coins appear as "0x300".
    for (const Grant& g : grants) line += " " + std::to_string(g.product_id()) + "x" + std::to_string(g.delta_amount());
    screens->push_back(line);
  }
  void ShowToast(const std::string& key) override { screens->push_back("toast " + key); }
};

// Builds one server record. The delta is what the purchase adds and the final amount is the total
// the server states afterwards; several tests choose totals that do not follow from the local
// balance, to see which of the two is used. Leaving out the product id gives 0.
Grant Make(Grant::type_enum type, int32_t delta, int32_t final, int32_t productId = 0) {
  Grant g;
  g.set_type(type);
  g.set_delta_amount(delta);
  g.set_final_amount(final);
  g.set_product_id(productId);
  return g;
}

// Sets up a small catalogue, the purchases component and a full set of hooks that write into the
// members below. Tests build a purchase with Purchase(), hand it to the component directly and
// then read the wallet, the products and these logs. No real store or server takes part.
class ZeviveDoVariGrantsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Quillon::Core::EngineThreadDispatcher::Initialize();
    // The desktop store has an empty catalogue, because the tests make up the purchase results
    // themselves and never wait for a store to answer.
    platform::PurchasePlugin::Install(
        std::make_shared<platform::DesktopPurchasePlugin>(platform::DesktopStoreCatalogue::Parse(R"({"products": []})")));
    CreateWith<TimeManager>("TimeManager");
    config = CreateWith<ConfigurationManager>("configuration");
    player = CreateWith<PlayerData>("player");
    StepFrames(1);
    // Both cash packs carry product number 8001, so the number alone cannot tell them apart; only
    // the catalogue id can.
    Product("cash_pack_2", 8001, 120, "type_cash");
    Product("coins_pack_2", 8000, 5000, "type_coins");
    Product("cash_special_9", 8001, 900, "type_cash");
    Product("roulette_spin_0", 8100, 3, "type_daily_spin");
    Product("boost_double", 20001, 1, "type_boost");
    Product("pack_starter", 8200, 1, "type_pack");
    Product("pack_other", 8201, 1, "type_pack");
    Product("deal_card", 8300, 1, "type_shop_deal");
    config->extraProductsList = {"pack_starter", "pack_other"};
    purchases = CreateWith<ZeviveDoVari>("purchases");
    // Ownership of the helper passes to the component. The pointer to screens remains valid
    // because the list belongs to the fixture.
    purchases->SetUiHelper(std::make_unique<RecordingUi>(&screens));
    // The hooks are reached through the class and not through the purchases object. The lambdas
    // capture this fixture, so they have to be set again for each test.
    ZeviveDoVari::Hooks& h = ZeviveDoVari::hooks();
    h.isBoost = [](int32_t id) { return id == 20001; };
    h.checkBoosts = [this] { ++boostChecks; };
    h.promoPurchaseComplete = [this](const std::string& id, bool ok) { promo.push_back(id + (ok ? " ok" : " failed")); };
    h.promoPurchaseEvent = [this](const std::string& id) { promoEvents.push_back(id); };
    h.wheelShown = [this] { return wheelShown; };
    h.startWheel = [this] { ++wheelStarts; };
    h.spinRequest = [this] { ++spinRequests; };
    h.dealsStatusRequest = [this] { ++dealStatusRequests; };
    // Ids 0 to 2999 count as wearable items, which need art and can be equipped. In these tests
    // 12, 13 and 14 fall inside the range, while the coins number 8000 and the sticker 25001 fall
    // outside it and never hold a pack back.
    h.isCustomizationItem = [](int32_t id) { return id >= 0 && id <= 2999; };
    // artReady starts empty, so a pack with a wearable item waits until the test adds the item's
    // id.
    h.isItemArtReady = [this](int32_t id) { return artReady.count(id) > 0; };
    h.requestItemArt = [this](const std::vector<int32_t>& ids) { artRequests.push_back(ids); };
    h.equipItem = [this](int32_t id) {
      // The id is noted before the answer is given, so equipped lists attempts: a refused 13
      // appears in it as well.
      equipped.push_back(id);
      return id != 13;  // 13: no slot can wear it
    };
    h.sendEquipment = [this] { ++equipmentSends; };
    // Read at the moment of the call, so a test can close and reopen the session between two
    // purchases.
    h.sessionClosedByForce = [this] { return closedByForce; };
  }
  void TearDown() override {
    platform::PurchasePlugin::Install(nullptr);
    EngineFixture::TearDown();
  }
  // Adds a catalogue record under its id; using the same id again replaces the earlier record.
  // Tests may call it after SetUp to add products of their own.
  void Product(const std::string& id, int32_t productId, int32_t amount, const std::string& type) {
    auto record = std::make_shared<ProductData>();
    record->id = id;
    record->productId = productId;
    record->amount = amount;
    record->productType = type;
    record->purchaseType = "inapp_purchase";
    config->productsDictionary[id] = record;
  }
  // Builds the result the store flow would deliver. Passing no grants leaves the server's
  // parameter out altogether, whereas an empty vector adds the parameter with no records in it;
  // the two are different inputs.
  InAppPurchase Purchase(const std::string& id, Result result, bool validated, std::optional<std::vector<Grant>> grants) {
    InAppPurchase p;
    // The result carries the prefixed store id, yet the promotion hooks are expected to hear the
    // bare catalogue id, such as "cash_pack_2". The header must therefore come from the component
    // itself.
    p.fullProductId = purchases->ProductIdHeader() + id;
    p.result = result;
    p.validationIsSuccessful = validated;
    if (grants)
      p.extraParameters.AddParameter(Vel_InApps::Validation::Implementations::ReroraServerInappValidator::kProductUpdates,
                                     *grants);
    return p;
  }
  // Gives 0 both for a product the player has no record of and for one with quantity zero.
  int32_t Owned(int32_t id) const {
    const auto info = player->GetProductInfo(id);
    return info ? info->quantity : 0;
  }

  ConfigurationManager* config = nullptr;
  PlayerData* player = nullptr;
  ZeviveDoVari* purchases = nullptr;
  std::vector<std::string> screens, promo;
  std::vector<std::string> promoEvents;
  // Ids passed to the equip hook, in order, including those it refused.
  std::vector<int32_t> equipped;
  // One inner list for each request, so the tests can see whether two packs asked separately or
  // together.
  std::vector<std::vector<int32_t>> artRequests;
  // Adding an id here notifies nobody. A waiting pack moves on only when
  // OnCustomizationBundleLoaded is called or its waiting time runs out.
  std::set<int32_t> artReady;
  std::string waitingDeal;
  std::vector<std::string> dealsPaid, dealsBought;
  bool wheelShown = false;
  bool closedByForce = false;
  int32_t wheelStarts = 0, spinRequests = 0, boostChecks = 0, dealStatusRequests = 0, equipmentSends = 0;
};

// Calls the screen step alone with an empty list of grants, so the amounts shown must come from
// the catalogue: 5000 for coins_pack_2, and "20001x1" for the boost.
TEST_F(ZeviveDoVariGrantsTest, EachEndOfAPurchaseGetsItsScreen) {
  struct Case {
    const char* product;
    Result result;
    bool validated;
    const char* screen;  // the last screen; "" for none
  };
  // Result and validation count together. An unvalidated Success shows a server error, but an
  // unvalidated Restored shows nothing, and a paid spin has no screen even when all went well.
  const Case cases[] = {
      {"coins_pack_2", Result::Aborted, false, "purchase_aborted"},
      {"coins_pack_2", Result::Unfinished, false, "purchase_negative"},
      {"coins_pack_2", Result::Failed, false, "purchase_negative"},
      {"coins_pack_2", Result::TimedOut, false, "purchase_server_timeout"},
      {"coins_pack_2", Result::Pending, false, "purchase_pending"},
      {"coins_pack_2", Result::Success, false, "purchase_server_error"},
      {"pack_starter", Result::Success, false, "purchase_server_error"},
      // The shop's pack pictures run backwards from the cheapest.
      {"coins_pack_2", Result::Success, true, "currency 5000 coins 3"},
      {"cash_special_9", Result::Success, true, "currency 900 cash 0"},
      {"coins_pack_2", Result::Restored, true, "currency 5000 coins 3"},
      {"coins_pack_2", Result::Restored, false, ""},
      {"boost_double", Result::Success, true, "pack 20001x1"},
      {"roulette_spin_0", Result::Success, true, ""},
  };
  for (const Case& c : cases) {
    // Cleared for each row, otherwise a row that expects no screen would see the one left by the
    // row before.
    screens.clear();
    purchases->ShowPurchaseResultUiFeedback(Purchase(c.product, c.result, c.validated, std::vector<Grant>{}));
    // back() on an empty vector is undefined, so the empty case is turned into "" first.
    EXPECT_EQ(screens.empty() ? std::string() : screens.back(), c.screen)
        << c.product << " " << InAppsFlowWrapper::Utils::ResultName(c.result) << (c.validated ? " validated" : "");
  }
}

// The server's total replaces the balance; the delta is not added to it. Starting from 0, 50 and
// 99999, adding 120 would give 120, 170 and 100119, but each round must end at 1100, even where
// that lowers the balance.
TEST_F(ZeviveDoVariGrantsTest, ACurrencyPackTakesTheServersTotalWhateverTheBalance) {
  for (uint64_t before : {0u, 50u, 99999u}) {
    // The previous balance is set too, since both fields must be moved to the server's total.
    player->userData.hardCurrency = player->userData.prevHardCurrency = before;
    // These purchases carry no store token, and the three equal ones are each booked, as the three
    // promotion events below show.
    purchases->OnPurchaseResult(Purchase("cash_pack_2", Result::Success, true, {{Make(Grant::Cash, 120, 1100, 8001)}}));
    EXPECT_EQ(player->userData.hardCurrency, 1100u) << before;
    EXPECT_EQ(player->userData.prevHardCurrency, 1100u) << before;
  }
  EXPECT_TRUE(purchases->UserIsPurchaser());
  // By the pack's own catalogue id: packs share their kind's product number.
  EXPECT_EQ(promoEvents, (std::vector<std::string>{"cash_pack_2", "cash_pack_2", "cash_pack_2"}));
}

// A sale needs both a finished store result and the server's validation. Each purchase here still
// carries a full cash grant, so a balance that stays at 50 shows the grant was held back and not
// merely absent.
TEST_F(ZeviveDoVariGrantsTest, AnEndThatIsNotAValidatedSaleGrantsNothingAndCountsAsNoSale) {
  player->userData.hardCurrency = 50;
  for (Result result : {Result::TimedOut, Result::Pending, Result::Unfinished, Result::Failed}) {
    purchases->OnPurchaseResult(Purchase("cash_pack_2", result, false, {{Make(Grant::Cash, 120, 1100, 8001)}}));
  }
  // Validated by the server but the store did not finish it: still no sale.
  purchases->OnPurchaseResult(Purchase("cash_pack_2", Result::TimedOut, true, {{Make(Grant::Cash, 120, 1100, 8001)}}));
  EXPECT_EQ(player->userData.hardCurrency, 50u);
  EXPECT_FALSE(purchases->UserIsPurchaser());
  EXPECT_TRUE(promoEvents.empty());
  // A time-out books no failure: the store still holds the purchase, and its
  // late answer (or the next start's report of it) books the offer's action.
  EXPECT_EQ(promo, std::vector<std::string>(3, "cash_pack_2 failed"));
  // Four calls in the loop and one after it.
  EXPECT_EQ(boostChecks, 5);  // the boosts are checked whatever the end
}

// Reports one purchase twice, first as a late answer and then as a restore. The first pays and
// books the offer without a screen; the second must be recognised as already paid.
TEST_F(ZeviveDoVariGrantsTest, ALateAnswerGrantsOnceWithoutTouchingTheScreenAndBooksTheSale) {
  player->userData.softCurrency = 100;
  InAppPurchase late = Purchase("coins_pack_2", Result::Success, true, {{Make(Grant::Coins, 5000, 5100, 8000)}});
  late.lateAnswer = true;
  // The token stays on the object for both reports, while the late mark and the result change in
  // between, so it is what still identifies the purchase.
  late.extraParameters.AddParameter(std::string("googlePurchaseToken"), std::string("tok-late"));
  screens.clear();
  purchases->OnPurchaseResult(late);
  EXPECT_EQ(player->userData.softCurrency, 5100u);
  EXPECT_TRUE(screens.empty());  // the screen that waited is gone
  EXPECT_EQ(promo, (std::vector<std::string>{"coins_pack_2 ok"}));
  // The same purchase reported again (a restore, a restart) pays nothing more.
  player->userData.softCurrency = 40;  // spent meanwhile
  late.lateAnswer = false;
  late.result = Result::Restored;
  purchases->OnPurchaseResult(late);
  // Applying the grant again would set the balance back to 5100 and so refund the 60 coins gone
  // since the test's 100, plus the whole pack.
  EXPECT_EQ(player->userData.softCurrency, 40u);
}

TEST_F(ZeviveDoVariGrantsTest, APaidSpinStartsTheWheelOnlyWhenItIsShown) {
  for (bool shown : {false, true}) {
    wheelShown = shown;
    // Read afresh in each round because the first round leaves its spins behind. The second must
    // reach 6 although its record states a final amount of 3, so spins are added, unlike currency,
    // which takes the server's total.
    const int32_t before = player->GetDailySpinLeft();
    purchases->OnPurchaseResult(Purchase("roulette_spin_0", Result::Success, true, {{Make(Grant::Product, 3, 3, 8100)}}));
    EXPECT_EQ(player->GetDailySpinLeft(), before + 3) << shown;
  }
  // Two paid spins, but only the round with the wheel on screen may start it.
  EXPECT_EQ(wheelStarts, 1);
  EXPECT_EQ(spinRequests, 1);
}

// Both records name product 8100, and the spins must be paid once: 3, not 6.
TEST_F(ZeviveDoVariGrantsTest, TwoProductRecordsBuyTheProductOnce) {
  purchases->OnPurchaseResult(Purchase("roulette_spin_0", Result::Success, true,
                                       {{Make(Grant::Product, 3, 3, 8100), Make(Grant::Product, 3, 6, 8100)}}));
  EXPECT_EQ(player->GetDailySpinLeft(), 3);
}

// The store's products the player keeps: the infinite career matches for good
// and a piggy bank are owned once bought (the bank as the server counts it);
// the timed matches are asked of the server instead.
TEST_F(ZeviveDoVariGrantsTest, AStoreProductThePlayerKeepsIsOwnedOnceBought) {
  // The first two products share a type but end differently: endlessmatch_nc becomes owned at
  // once, while endlessmatch stays at 0 locally and leads to a question to the server.
  Product("endlessmatch", 9201, 1, "type_career_infinite_matches");
  Product("endlessmatch_nc", 9202, 1, "type_career_infinite_matches");
  Product("piggy_bank_2", 100052, 1, "type_piggy_bank");
  std::vector<std::string> heard;
  ZeviveDoVari::Hooks& h = ZeviveDoVari::hooks();
  h.careerInfiniteMatches = [&heard] { heard.push_back("infinite matches asked"); };
  h.careerEndlessMatchesOwned = [&heard] { heard.push_back("endless matches owned"); };
  h.isPiggyBankProduct = [](const std::string& id) { return id == "piggy_bank_2"; };
  // Each row pairs a grant with the quantity owned afterwards and the hooks that must have been
  // called. An empty list means neither matches hook may fire.
  const struct {
    const char* id;
    Grant grant;
    int32_t productId;
    int32_t owned;
    std::vector<std::string> heard;
  } cases[] = {
      {"endlessmatch_nc", Make(Grant::Product, 1, 1, 9202), 9202, 1, {"endless matches owned"}},
      {"endlessmatch", Make(Grant::Product, 1, 1, 9201), 9201, 0, {"infinite matches asked"}},
      // Bought again before the first was opened: the server counts two.
      {"piggy_bank_2", Make(Grant::Product, 1, 2, 100052), 100052, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    heard.clear();
    purchases->OnPurchaseResult(Purchase(c.id, Result::Success, true, {{c.grant}}));
    // For the piggy bank the quantity follows the server's final amount: a delta of 1 with a final
    // of 2 gives 2, although the player had none recorded before.
    EXPECT_EQ(Owned(c.productId), c.owned);
    EXPECT_EQ(heard, c.heard);
  }
}

// A validated success that lacks the server's records pays nothing. The catalogue amount, 3 spins
// here, is not used as a substitute, and the completion hook is not called either.
TEST_F(ZeviveDoVariGrantsTest, AValidatedSaleWithoutGrantsGrantsNothing) {
  int32_t rules = 0;
  ZeviveDoVari::hooks().ruledPurchaseCompleted = [&rules](const std::string&) { ++rules; };
  purchases->OnPurchaseResult(Purchase("roulette_spin_0", Result::Success, true, std::nullopt));
  EXPECT_EQ(player->GetDailySpinLeft(), 0);
  EXPECT_EQ(rules, 0);
}

// The request depends on the product being a deal, not on the outcome, so a failed result without
// grants still sends exactly one.
TEST_F(ZeviveDoVariGrantsTest, ADealProductAsksForTheDealsStatusEvenWhenTheStoreFailed) {
  purchases->OnPurchaseResult(Purchase("deal_card", Result::Failed, false, std::nullopt));
  EXPECT_EQ(dealStatusRequests, 1);
}

// A deal whose store purchase timed out still waits for its late answer when
// the player buys another deal; each answer pays the deal it was opened for.
TEST_F(ZeviveDoVariGrantsTest, AStoreDealsLateAnswerPaysItsOwnDealNotTheOneWaitingNow) {
  ZeviveDoVari::Hooks& h = ZeviveDoVari::hooks();
  // Read when called, so changing waitingDeal later changes which deal counts as waiting now.
  h.waitingInAppDeal = [this] { return waitingDeal; };
  h.dealInAppResult = [this](const std::string& deal, const ZeviveDoVari::Grants& grants, const std::string&) {
    // The number after the deal is the count of grants passed on, so "deal_a 1" means one record
    // reached that deal.
    dealsPaid.push_back(deal + " " + std::to_string(grants.size()));
  };
  h.dealBoughtResult = [this](const std::string& deal) { dealsBought.push_back(deal); };
  waitingDeal = "deal_a";
  purchases->PurchaseShopDeal("deal_a", "deal_card");
  protocol::shop_deal_response opened;
  opened.set_id("deal_a");
  opened.set_transaction_id("tx-a");
  // The server's answer ties transaction tx-a to deal_a. The late purchase below is matched
  // through this link.
  OnShopDealPurchaseRequest::OnResponseReceived(opened);

  waitingDeal = "deal_b";
  const std::vector<Grant> items{Make(Grant::Product, 1, 1, 300)};
  InAppPurchase late = Purchase("deal_card", Result::Success, true, items);
  // The payload names the transaction opened for deal_a. It must win over deal_b, which is the one
  // waiting by now.
  late.payload = "tx-a";
  late.lateAnswer = true;
  purchases->OnPurchaseResult(late);
  EXPECT_EQ(dealsPaid, (std::vector<std::string>{"deal_a 1"}));
  EXPECT_EQ(dealsBought, (std::vector<std::string>{"deal_a"}));

  InAppPurchase own = Purchase("deal_card", Result::Success, true, items);
  // No answer in this test tied tx-b to a deal, so this purchase goes to the deal that is waiting,
  // deal_b.
  own.payload = "tx-b";
  purchases->OnPurchaseResult(own);
  EXPECT_EQ(dealsPaid, (std::vector<std::string>{"deal_a 1", "deal_b 1"}));
  EXPECT_EQ(dealsBought, (std::vector<std::string>{"deal_a", "deal_b"}));
}

// A deal pressed while another waits for the server is refused, and the deals,
// which already wait on it, hear so.
TEST_F(ZeviveDoVariGrantsTest, ADealRefusedWhileAnotherWaitsForTheServerIsToldToTheDeals) {
  std::vector<std::string> failed;
  ZeviveDoVari::hooks().dealPurchaseFailed = [&failed](const std::string& deal) { failed.push_back(deal); };
  // No server answer is delivered after this call, so deal_a is still pending when the next deal
  // is pressed.
  purchases->PurchaseShopDeal("deal_a", "deal_card");
  purchases->PurchaseShopDeal("deal_b", "deal_card");
  // Only the refused deal is reported; the one already waiting must not be failed along with it.
  EXPECT_EQ(failed, std::vector<std::string>{"deal_b"});
  // The lambda refers to a local vector, so the hook is emptied before that vector goes out of
  // scope.
  ZeviveDoVari::hooks().dealPurchaseFailed = nullptr;
}

// One pack mixes two wearable items, a coins record and a sticker, and a single call must deal
// with each in its own way.
TEST_F(ZeviveDoVariGrantsTest, APackAppliesItsGrantsEquipsAndShowsItsPopup) {
  // With the art of both wearables present, the pack applies at once and does not enter the
  // waiting list.
  artReady = {12, 13};
  player->userData.softCurrency = 7;
  purchases->OnPurchaseResult(Purchase("pack_starter", Result::Success, true,
                                       {{Make(Grant::Product, 1, 1, 12), Make(Grant::Product, 1, 1, 13),
                                         Make(Grant::Product, 2500, 9500, 8000), Make(Grant::Product, 1, 1, 25001)}}));
  EXPECT_EQ(Owned(12), 1);
  // The record's type is Product, but number 8000 makes it coins. The balance becomes the server's
  // 9500, not 7 + 2500 = 2507.
  EXPECT_EQ(player->userData.softCurrency, 9500u);  // a coins record inside a pack
  EXPECT_EQ(Owned(25001), 1);                       // a sticker
  EXPECT_EQ(equipped, (std::vector<int32_t>{12, 13}));
  // The equipment is sent once for the whole pack, not once for each item.
  EXPECT_EQ(equipmentSends, 1);
  // Comes from item 13, which the equip hook refuses; the pack is still given and its popup still
  // follows as the last screen.
  EXPECT_NE(std::find(screens.begin(), screens.end(), "toast unequippable_on_character_toast"), screens.end());
  EXPECT_EQ(screens.back(), "pack 12x1 13x1 8000x2500 25001x1");
}

// Packs wait independently. Each asks for its own art, and a loaded bundle releases only those
// whose items are all ready.
TEST_F(ZeviveDoVariGrantsTest, PacksWaitingForArtEachApplyOnceWhenItArrives) {
  purchases->OnFakePackPurchaseCompleted("pack_starter", {Make(Grant::Product, 1, 1, 12)});
  purchases->OnFakePackPurchaseCompleted("pack_other", {Make(Grant::Product, 1, 1, 14)});
  EXPECT_EQ(purchases->WaitingPackCount(), 2u);
  EXPECT_EQ(Owned(12), 0);
  EXPECT_EQ(artRequests, (std::vector<std::vector<int32_t>>{{12}, {14}}));
  EXPECT_EQ(screens, (std::vector<std::string>{"waiting", "waiting"}));

  // A bundle without the second pack's art: only the first applies.
  artReady = {12};
  purchases->OnCustomizationBundleLoaded();
  EXPECT_EQ(Owned(12), 1);
  EXPECT_EQ(Owned(14), 0);
  EXPECT_EQ(purchases->WaitingPackCount(), 1u);
  artReady = {12, 14};
  purchases->OnCustomizationBundleLoaded();
  // The repeated call finds nothing waiting and must not give item 14 a second time.
  purchases->OnCustomizationBundleLoaded();
  EXPECT_EQ(Owned(12), 1);
  EXPECT_EQ(Owned(14), 1);
  EXPECT_EQ(equipped, (std::vector<int32_t>{12, 14}));
  EXPECT_EQ(purchases->WaitingPackCount(), 0u);
}

// A pack answered after its time-out finds the player elsewhere: its wait for
// art raises no waiting screen, and its art's arrival applies it all the same.
TEST_F(ZeviveDoVariGrantsTest, ALatePackWaitingForArtShowsNoWaitingScreen) {
  // The last argument marks the pack as late. The closed-session test leaves it out and relies on
  // its hook to keep the screens away.
  purchases->FinalizePackPurchase("pack_starter", {Make(Grant::Product, 1, 1, 12)}, false, "purchase:late-pack", true);
  EXPECT_EQ(purchases->WaitingPackCount(), 1u);
  EXPECT_TRUE(screens.empty());
  artReady = {12};
  purchases->OnCustomizationBundleLoaded();
  EXPECT_EQ(Owned(12), 1);
  // Counts only the waiting screen, so this check leaves open whether a popup appears once the art
  // is there.
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "waiting"), 0);
}

// The server closed the session by force before the purchase's end came: the
// end pays as ever, but its screens would cover the notice the player must answer.
TEST_F(ZeviveDoVariGrantsTest, AnEndAfterTheSessionWasClosedByForcePaysAndShowsNothing) {
  closedByForce = true;
  InAppPurchase cash = Purchase("cash_pack_2", Result::Success, true, {{Make(Grant::Cash, 120, 170, 8001)}});
  // Each purchase gets a token of its own, because a token that was already paid would pay nothing
  // more.
  cash.extraParameters.AddParameter(std::string("googlePurchaseToken"), std::string("tok-closed-cash"));
  purchases->OnPurchaseResult(cash);
  // The sticker 25001 is no wearable item, so this pack needs no art and is paid straight away.
  InAppPurchase pack = Purchase("pack_starter", Result::Success, true, {{Make(Grant::Product, 1, 1, 25001)}});
  pack.extraParameters.AddParameter(std::string("googlePurchaseToken"), std::string("tok-closed-pack"));
  purchases->OnPurchaseResult(pack);
  EXPECT_EQ(player->userData.hardCurrency, 170u);
  EXPECT_EQ(Owned(25001), 1);
  EXPECT_EQ(promoEvents, (std::vector<std::string>{"cash_pack_2", "pack_starter"}));
  EXPECT_EQ(promo, (std::vector<std::string>{"cash_pack_2 ok", "pack_starter ok"}));

  // A pack waiting for its art raises no waiting screen, nor its popup when the art comes.
  purchases->FinalizePackPurchase("pack_other", {Make(Grant::Product, 1, 1, 12)}, false, "purchase:closed-art");
  EXPECT_EQ(purchases->WaitingPackCount(), 1u);
  artReady = {12};
  purchases->OnCustomizationBundleLoaded();
  EXPECT_EQ(Owned(12), 1);
  EXPECT_EQ(equipped, (std::vector<int32_t>{12}));
  // Prints the recorded screens if the check fails, to show which one slipped through.
  EXPECT_TRUE(screens.empty()) << ::testing::PrintToString(screens);

  // After the next sign-in a purchase's end shows its screen again.
  closedByForce = false;
  purchases->OnPurchaseResult(Purchase("coins_pack_2", Result::Success, true, {{Make(Grant::Coins, 5000, 5100, 8000)}}));
  EXPECT_FALSE(screens.empty());
}

// A pack cannot wait for ever: once the time is up its items are granted and the popup is shown,
// but nothing is equipped because the art is still absent.
TEST_F(ZeviveDoVariGrantsTest, ArtThatNeverArrivesStillGivesThePackUnworn) {
  purchases->OnFakePackPurchaseCompleted("pack_starter", {Make(Grant::Product, 1, 1, 12)});
  // 250 steps of 0.1 s make 25 s, so the pack must still be waiting.
  StepFrames(250, 0.1);  // below the default 30 s
  EXPECT_EQ(Owned(12), 0);
  // Another 6 s bring the total to 31 s, just past the limit.
  StepFrames(60, 0.1);
  EXPECT_EQ(Owned(12), 1);
  EXPECT_TRUE(equipped.empty());
  EXPECT_EQ(purchases->WaitingPackCount(), 0u);
  EXPECT_EQ(screens.back(), "pack 12x1");
}

// Calls the popup step directly, so only the choice of screen is tested and no grant is applied.
TEST_F(ZeviveDoVariGrantsTest, APromotionPackOfOneCurrencyShowsTheCurrencyPopup) {
  Product("pom_pack", 40001, 1, "type_pack");
  // The first record is the pack's own product, 40001. It is left out when the grants are judged,
  // so what remains is a single currency, shown by its delta of 300 and not its total of 1300.
  const std::vector<Grant> coinsOnly = {Make(Grant::Product, 1, 1, 40001), Make(Grant::Coins, 300, 1300)};
  purchases->ShowPomPurchaseFeedbackPopup("pom_pack", coinsOnly);
  EXPECT_EQ(screens.back(), "currency 300 coins 2");
  // Two currencies do not fit the currency popup, so the pack popup is used. Neither record has a
  // product id, hence the zeros.
  purchases->ShowPomPurchaseFeedbackPopup("pom_pack", {Make(Grant::Coins, 300, 1300), Make(Grant::Cash, 5, 55)});
  EXPECT_EQ(screens.back(), "pack 0x300 0x5");
  // One currency together with a real item also counts as a mixed pack.
  purchases->ShowPomPurchaseFeedbackPopup("pom_pack", {Make(Grant::Coins, 300, 1300), Make(Grant::Product, 1, 1, 12)});
  EXPECT_EQ(screens.back(), "pack 0x300 12x1");
}

}  // namespace zevive_do_vari_grants_test
