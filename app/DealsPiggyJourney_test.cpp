// The shipped client's daily deals and piggy bank against the loopback game
// server: the session state brings a set of three deals and the points table,
// a coin deal is bought and the next step of its ladder shows, a refused
// purchase changes nothing, a store deal is opened at the server, bought at the
// store and paid out, and the piggy bank fills by the server's pushes, is
// bought with cash and opens into the next one, which the store sells.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/CorvellDailyDealsManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/ZeviveDoVari.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/req.pb.h"
#include "testing/StoreClientFixture.h"
#include "testing/DealAnswers.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "rewards/bags/UIOpenPiggyPage.h"

namespace deals_piggy_journey {

using freekick::testing::StoreClientFixture;
using freekick::testing::DealAnswers;
using protocol::req;

class DealsPiggyJourneyTest : public StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    logs = std::make_unique<LogCapture>();
    answers = std::make_shared<DealAnswers>();
    std::shared_ptr<DealAnswers> server = answers;
    // The deals first, then the store's purchases.
    ServeStore("u-deals", "deals-token");
    ReturningGuest("u-deals", "deals-token", 4, [server](protocol::session_state& data) { server->AddToPlayersSession(data); },
                   [server, this](const req& request, std::vector<req>& replies) {
                     return server->Answer(request, replies) || answers_->Answer(request, replies);
                   });
    ASSERT_TRUE(StartWithProducts());
    ASSERT_TRUE(RunUntil([] {
      const CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
      const CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
      return Reached("page MainPage") && deals != nullptr && deals->GetThisDealNumberOfCards() == 3 &&
             piggy != nullptr && piggy->GetStatus().has_value();
    }));
  }

  static CorvellDailyDealsManager& Deals() { return *CorvellDailyDealsManager::GetInstance(); }
  static CorvellPiggyBankManager& Piggy() { return *CorvellPiggyBankManager::Instance(); }
  static PlayerData& Player() { return *PlayerData::Instance(); }

  size_t Sent(req::type_enum type) const {
    size_t n = 0;
    for (const req& r : peer_->Received()) n += r.type() == type ? 1 : 0;
    return n;
  }

  bool Logged(const std::string& text) const { return logs->Contains(engine::LogLevel::Log, text); }

  void FillPiggyBank() {
    answers->SetProgress(DealAnswers::kPiggyGoal);
    req push;
    push.set_type(req::UpdatePiggyStatus);
    push.mutable_update_piggy_status_data()->set_current_progression(DealAnswers::kPiggyGoal);
    ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
    ASSERT_TRUE(RunUntil([] { return Piggy().IsPiggyBankCompleted(); }));
  }
  // The opening page, left once its cards are dealt.
  void LeaveOpeningPage() {
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }));
    UIManager::GoToPage("MainPage");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  }

  std::shared_ptr<DealAnswers> answers;
  std::unique_ptr<LogCapture> logs;
};

TEST_F(DealsPiggyJourneyTest, ACoinDealIsBoughtAndTheNextPriceShows) {
  const auto offer = Deals().GetCurrentOfferById(DealAnswers::kCoinDeal);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->GetPrice(), 100);
  EXPECT_TRUE(Logged("[journey] daily deals: 3 offers, ends in"));
  const uint64_t coins = Player().userData.softCurrency;

  ASSERT_TRUE(Deals().TryBuyDeal(DealAnswers::kCoinDeal));
  ASSERT_TRUE(RunUntil([&offer] { return offer->GetPrice() == 200; }));
  // The price left and the pack's coins came, both after the server's success.
  EXPECT_EQ(Player().userData.softCurrency, coins - 100 + 5000);
  EXPECT_FALSE(Deals().IsWaitingForResponse());

  // A refusal counts nothing and takes nothing.
  answers->SetRefuseDeals(true);
  const uint64_t before = Player().userData.softCurrency;
  ASSERT_TRUE(Deals().TryBuyDeal(DealAnswers::kCoinDeal));
  ASSERT_TRUE(RunUntil([] { return !Deals().IsWaitingForResponse(); }));
  RunSeconds(0.2);
  EXPECT_EQ(offer->GetPrice(), 200);
  EXPECT_EQ(offer->boughtInThisSession, 1);
  EXPECT_EQ(Player().userData.softCurrency, before);
}

TEST_F(DealsPiggyJourneyTest, AStoreDealIsOpenedBoughtPaidOutAndTheSetAskedAgain) {
  const auto offer = Deals().GetCurrentOfferById(DealAnswers::kStoreDeal);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->offerData && offer->offerData->IsInappPurchase);
  const uint64_t cash = Player().userData.hardCurrency;

  ASSERT_TRUE(Deals().TryBuyDeal(DealAnswers::kStoreDeal));
  EXPECT_EQ(Deals().GetWaitingInAppDealId(), DealAnswers::kStoreDeal);
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_EQ(reports_[0].fullProductId, ZeviveDoVari::Instance()->ProductIdHeader() + DealAnswers::kStoreProduct);
  EXPECT_EQ(reports_[0].payload, "deal-tx-1");  // the server's transaction for this deal
  // The server's 100 cash, once; the set is asked again and the card is sold out.
  ASSERT_TRUE(RunUntil([] {
    const auto now = Deals().GetCurrentOfferById(DealAnswers::kStoreDeal);
    return now != nullptr && now->offerData && now->offerData->remaining == 0;
  }));
  EXPECT_EQ(Player().userData.hardCurrency, cash + DealAnswers::kStoreCash);
  EXPECT_EQ(Sent(req::ShopDealRequest), 1u);
  EXPECT_EQ(Sent(req::ValidateTransactionRequest), 1u);
  EXPECT_GE(Sent(req::ShopDealStatusRequest), 1u);
  EXPECT_TRUE(Deals().GetWaitingInAppDealId().empty());
}

TEST_F(DealsPiggyJourneyTest, AStoreDealTheServerNeverOpensIsToldAndLeavesNothingWaiting) {
  answers_->SetAnswerDeals(false);
  ASSERT_TRUE(Deals().TryBuyDeal(DealAnswers::kStoreDeal));
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf(); }, 600));
  EXPECT_EQ(UIFeedbackNegativeMessage::feedback(), "The purchase did not go through.");
  EXPECT_TRUE(Deals().GetWaitingInAppDealId().empty());
  EXPECT_EQ(Sent(req::ValidateTransactionRequest), 0u);
  EXPECT_TRUE(reports_.empty());
}

// A store deal the store does not sell (cancelled, failed, or refused as
// another purchase runs) leaves no deal waiting: the next store deal's end is
// its own, and the player is not left under the waiting panel.
TEST_F(DealsPiggyJourneyTest, AStoreDealThatIsNotSoldLeavesNothingWaiting) {
  using Outcome = platform::DesktopPurchasePlugin::Outcome;
  struct Case {
    const char* name;
    Outcome store;
    bool anotherPurchaseRuns;
  };
  const Case cases[] = {
      {"cancelled", Outcome::Cancelled, false},
      {"failed", Outcome::Failed, false},
      {"refused: another purchase runs", Outcome::Held, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.clear();
    plugin_->Script({c.store, ""});
    if (c.anotherPurchaseRuns) {
      ASSERT_TRUE(ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3"));
    }
    const size_t opened = Sent(req::ShopDealRequest);
    ASSERT_TRUE(Deals().TryBuyDeal(DealAnswers::kStoreDeal));
    EXPECT_EQ(Deals().GetWaitingInAppDealId(), DealAnswers::kStoreDeal);
    ASSERT_TRUE(RunUntil([] { return Deals().GetWaitingInAppDealId().empty(); }, 600));
    EXPECT_EQ(Sent(req::ShopDealRequest), opened + 1);
    if (c.anotherPurchaseRuns) {
      EXPECT_TRUE(reports_.empty()) << "the running purchase goes on";
      EXPECT_TRUE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
      ASSERT_TRUE(plugin_->AnswerHeld({Outcome::Cancelled, ""}));
    }
    ASSERT_TRUE(RunUntil([] { return !ZeviveDoVari::Instance()->PurchaseIsInProgress(); }, 600));
    RunSeconds(0.5);
    const UIWaitingPanel* waiting = UIDynamic::UIDynamicManager::Instance()->GetElement<UIWaitingPanel>();
    EXPECT_TRUE(waiting == nullptr || !waiting->gameObject()->activeInHierarchy() || !waiting->canvas->enabled());
    EXPECT_EQ(Sent(req::ValidateTransactionRequest), 0u);
    UIRoot::RemoveFeedbackNegativeMessage();
    Step(kFrame);
  }
}

TEST_F(DealsPiggyJourneyTest, ThePiggyBankFillsIsBoughtAndOpensIntoTheNextOne) {
  EXPECT_EQ(Piggy().GetPiggyBankCurrentProgression(), 0u);
  EXPECT_EQ(Piggy().GetPiggyBankPointMaxProgression(), 100u);
  EXPECT_EQ(Piggy().GetMinLevelFeature(), 3);

  // Not full: open does nothing.
  Piggy().TryBuyPiggyBankRequest();
  RunSeconds(0.2);
  EXPECT_EQ(Sent(req::PurchaseProductRequest), 0u);

  answers->SetProgress(100);
  req push;
  push.set_type(req::UpdatePiggyStatus);
  push.mutable_update_piggy_status_data()->set_current_progression(100);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([] { return Piggy().IsPiggyBankCompleted(); }));
  EXPECT_TRUE(Logged("[journey] piggy bank 100/100"));

  const uint64_t cash = Player().userData.hardCurrency;
  Piggy().TryBuyPiggyBankRequest();
  Piggy().TryBuyPiggyBankRequest();  // the second press waits for the first
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentLevel() == 2 && !Piggy().IsBuying(); }));
  EXPECT_EQ(Sent(req::PurchaseProductRequest), 1u);
  EXPECT_EQ(Piggy().GetPiggyBankCurrentProgression(), 0u);
  EXPECT_EQ(Player().userData.hardCurrency, cash - 40);
  EXPECT_FALSE(Piggy().IsPiggyBankProductOwned());
}

// Each bank bought in a session is opened by the claim the server sends after
// its purchase, unasked: the first for cash, the next at the store. Both pay
// their coins, and the wallet ends as the server's.
TEST_F(DealsPiggyJourneyTest, TwoPiggyBanksBoughtInOneSessionAreEachOpenedAndPaid) {
  const uint64_t coins = Player().userData.softCurrency;
  const uint64_t cash = Player().userData.hardCurrency;
  FillPiggyBank();
  ASSERT_FALSE(Piggy().IsPiggyBankInAppPurchase());
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentLevel() == 2 && !Piggy().IsBuying(); }));
  EXPECT_EQ(Player().userData.softCurrency, coins + DealAnswers::kPiggyCoins);
  EXPECT_EQ(Player().userData.hardCurrency, cash - DealAnswers::kPiggyCost);
  LeaveOpeningPage();

  FillPiggyBank();
  ASSERT_TRUE(Piggy().IsPiggyBankInAppPurchase());
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentLevel() == 3; }, 1200));
  LeaveOpeningPage();
  EXPECT_EQ(Player().userData.softCurrency, coins + 2 * DealAnswers::kPiggyCoins) << "the second claim's coins";
  EXPECT_EQ(Player().userData.softCurrency, static_cast<uint64_t>(answers->Coins()));
  EXPECT_EQ(Player().userData.hardCurrency, static_cast<uint64_t>(answers->Cash()));
  EXPECT_FALSE(Piggy().IsPiggyBankProductOwned());
  EXPECT_EQ(answers->OwnedPiggyBanks(), 0);
  EXPECT_EQ(answers->ClaimsSent().size(), 2u);
  EXPECT_EQ(Sent(req::ClaimPiggy), 0u) << "both were opened unasked";
  EXPECT_EQ(Sent(req::PurchaseProductRequest), 1u);
  EXPECT_EQ(Sent(req::ValidateTransactionRequest), 1u);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].fullProductId, ZeviveDoVari::Instance()->ProductIdHeader() + DealAnswers::kStorePiggyProduct);
}

// The opening page returns to the shop only when the bank was opened there: a
// page opened from the shop and left some other way does not send the next
// bank's page back to the shop.
TEST_F(DealsPiggyJourneyTest, AnOpeningPageLeadsBackToTheShopOnlyWhenOpenedThere) {
  FillPiggyBank();
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->FrontPopup() != nullptr; }));
  RunSeconds(0.5);
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }));
  EXPECT_TRUE(UIOpenPiggyPage::FromShop);
  LeaveOpeningPage();

  FillPiggyBank();
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentLevel() == 3; }, 1200));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == UIOpenPiggyPage::kPageName; }));
  EXPECT_FALSE(UIOpenPiggyPage::FromShop) << "opened from the main page";
}

// An answer that carries the balance after the price has it taken already.
TEST_F(DealsPiggyJourneyTest, ABanksPriceIsTakenOnceWhenThePurchasesAnswerCarriesTheBalance) {
  answers->SetPiggyPurchaseCarriesBalance(true);
  FillPiggyBank();
  const uint64_t cash = Player().userData.hardCurrency;
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentLevel() == 2 && !Piggy().IsBuying(); }));
  RunSeconds(0.5);
  EXPECT_EQ(Player().userData.hardCurrency, cash - DealAnswers::kPiggyCost);
  EXPECT_EQ(Player().userData.hardCurrency, static_cast<uint64_t>(answers->Cash()));
}

TEST_F(DealsPiggyJourneyTest, ALostClaimAnswerFreesTheBankToBeOpenedAgain) {
  answers->SetProgress(100);
  answers->SetClaimAfterPurchase(false);
  req push;
  push.set_type(req::UpdatePiggyStatus);
  push.mutable_update_piggy_status_data()->set_current_progression(100);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([] { return Piggy().IsPiggyBankCompleted(); }));

  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return Piggy().IsPiggyBankProductOwned(); }));
  EXPECT_TRUE(Piggy().IsBuying());
  ASSERT_TRUE(RunUntil([] { return !Piggy().IsBuying(); }, 3000));
  // Owned but not opened: open now claims it; a claim whose answer is lost
  // frees open again rather than leave it dead for the session.
  answers->SetAnswerClaims(false);
  Piggy().TryBuyPiggyBankRequest();
  EXPECT_TRUE(Piggy().IsBuying());
  ASSERT_TRUE(RunUntil([] { return !Piggy().IsBuying(); }, 3000));
  EXPECT_EQ(Sent(req::ClaimPiggy), 1u);
  answers->SetAnswerClaims(true);
  Piggy().TryBuyPiggyBankRequest();
  ASSERT_TRUE(RunUntil([] { return Piggy().GetPiggyBankCurrentLevel() == 2; }));
  EXPECT_EQ(Sent(req::ClaimPiggy), 2u);
  EXPECT_EQ(Sent(req::PurchaseProductRequest), 1u);
  EXPECT_EQ(Player().userData.softCurrency, static_cast<uint64_t>(answers->Coins()));
}

}  // namespace deals_piggy_journey
