// A real-money purchase through the shipped client against the loopback game
// server: the desktop store loads its products once the session is open, a
// purchase of "coins_pack_3" sends the store's receipt and price to the
// server, its verdict finishes the transaction once and is reported once,
// and a server that never answers leaves the purchase unfinished at the
// store, reported as timed out after 30 seconds.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DesktopMobileAnalyticsSdk.h"
#include "career/panels/UICareerRefillPanel.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/ui/Text.h"
#include "lobby/UIOptionsPopup.h"
#include "platform/DesktopPurchasePlugin.h"
#include "platform/NativeLibrary.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/StoreClientFixture.h"
#include "testing/PurchaseAnswers.h"
#include "ui/UIRoot.h"

namespace purchase_journey_test {

using InAppsFlowWrapper::Utils::InAppPurchase;
using protocol::req;

class PurchaseJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-purchases", "purchases-token");
  }

  std::vector<protocol::validate_transaction> Validations() const {
    std::vector<protocol::validate_transaction> out;
    for (const req& r : peer_->Received()) {
      if (r.type() == req::ValidateTransactionRequest) out.push_back(r.validate_transaction_request_data());
    }
    return out;
  }

};

TEST_F(PurchaseJourneyTest, APurchaseIsValidatedByTheServerFinishedOnceAndReportedOnce) {
  SignedInWithProducts();
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] store: "), 1u);
  ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  EXPECT_EQ(purchases->GetPriceString("coins_pack_3"), "$1.99");

  purchases->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  RunSeconds(1);
  const auto sent = Validations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].receipt().empty());
  EXPECT_FALSE(sent[0].signature().empty());
  EXPECT_EQ(sent[0].local_price(), "1.990000");
  EXPECT_EQ(sent[0].local_currency(), "USD");
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].fullProductId, purchases->ProductIdHeader() + "coins_pack_3");
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
  EXPECT_TRUE(reports_[0].validationIsSuccessful);
  EXPECT_TRUE(reports_[0].consumeIsSuccessful);
  EXPECT_EQ(plugin_->FinishedTokens().size(), 1u);
  EXPECT_EQ(plugin_->OwnedCount(), 0u);
  EXPECT_FALSE(purchases->PurchaseIsInProgress());
  EXPECT_TRUE(purchases->UserIsPurchaser());
  // The mobile analytics heard of the session and of the purchase, by its catalogue id.
  auto sdk = std::dynamic_pointer_cast<platform::DesktopMobileAnalyticsSdk>(platform::MobileAnalyticsSdk::Current());
  ASSERT_NE(sdk, nullptr);
  EXPECT_EQ(sdk->Events(), (std::vector<std::string>{"app_open", "game_server_connection",
                                                     "purchase transaction_id=coins_pack_3 value=1.99 currency=USD"}));
  // Neither the receipt nor the signature reaches the log.
  for (const auto& entry : log().entries()) {
    EXPECT_EQ(entry.message.find(sent[0].signature()), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find(sent[0].receipt()), std::string::npos) << entry.message;
  }
}

// The career's infinite matches are bought through the same store flow as any pack.
TEST_F(PurchaseJourneyTest, TheCareerRefillBuysItsProductThroughTheStore) {
  SignedInWithProducts();
  ASSERT_TRUE(UICareerRefillPanel::hooks().purchaseStoreProduct);
  UICareerRefillPanel::hooks().purchaseStoreProduct(UICareerRefillPanel::InfiniteMatchesProductId);
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  ASSERT_EQ(Validations().size(), 1u);
  EXPECT_EQ(reports_[0].fullProductId, ZeviveDoVari::Instance()->ProductIdHeader() + "endlessmatch");
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Success);
}

// The refill panel prices its infinite matches as the store writes them, in
// the player's currency.
TEST_F(PurchaseJourneyTest, TheCareerRefillPanelShowsTheStoresPriceOfItsInfiniteMatches) {
  SignedInWithProducts();
  UIRoot::ShowCareerRefillPanel(false);
  auto* panel = dynamic_cast<UICareerRefillPanel*>(UIRoot::Instance()->careerRefillPanel.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->tfInfiniteMatchesCost);
  EXPECT_EQ(panel->tfInfiniteMatchesCost->text(), "$1.99");
}

TEST_F(PurchaseJourneyTest, ASilentServerTimesOutAfterThirtySecondsWithNothingFinished) {
  answers_->SetVerdict(std::nullopt);
  SignedInWithProducts();
  ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return answers_->Validations() == 1; }));
  RunSeconds(25);
  EXPECT_TRUE(reports_.empty());
  EXPECT_TRUE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
  RunSeconds(6);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::TimedOut);
  EXPECT_TRUE(plugin_->FinishedTokens().empty());
  EXPECT_EQ(plugin_->OwnedCount(), 1u);
  EXPECT_FALSE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
}

TEST_F(PurchaseJourneyTest, TheOptionsRestoreValidatesAPurchaseTheServerCouldNotJudgeYet) {
  answers_->SetVerdict(protocol::validate_transaction_result::TransientError);
  SignedInWithProducts();
  ZeviveDoVari::Instance()->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return !reports_.empty(); }));
  EXPECT_EQ(reports_[0].result, InAppPurchase::Result::Failed);
  EXPECT_EQ(plugin_->OwnedCount(), 1u);  // still owed at the store

  answers_->SetVerdict(protocol::validate_transaction_result::Success);
  ASSERT_TRUE(UIOptionsPopup::hooks().restorePurchases);
  UIOptionsPopup::hooks().restorePurchases();
  ASSERT_TRUE(RunUntil([this] { return reports_.size() == 2; }));
  EXPECT_EQ(reports_[1].result, InAppPurchase::Result::Restored);
  EXPECT_TRUE(reports_[1].validationIsSuccessful);
  EXPECT_EQ(plugin_->OwnedCount(), 0u);
  EXPECT_EQ(answers_->Validations(), 2);
  // Paid once, validated once: the mobile analytics hears of one purchase, at its validation.
  auto sdk = std::dynamic_pointer_cast<platform::DesktopMobileAnalyticsSdk>(platform::MobileAnalyticsSdk::Current());
  ASSERT_NE(sdk, nullptr);
  const std::vector<std::string> events = sdk->Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "purchase transaction_id=coins_pack_3 value=1.99 currency=USD"), 1);
}

// Only a purchase the server validated marks the player as paying at the newsfeed board.
TEST_F(PurchaseJourneyTest, OnlyAValidatedPurchaseMarksThePayingUser) {
  platform::NativeLibrary::Reset();
  answers_->SetVerdict(protocol::validate_transaction_result::TransientError);
  SignedInWithProducts();
  const auto marked = [] {
    const std::vector<std::string> calls = platform::NativeLibrary::Calls();
    return std::count(calls.begin(), calls.end(), "zo_newsfeed_setPayingUser(1)");
  };
  EXPECT_EQ(marked(), 0);  // the session says the player has not paid
  ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  purchases->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return reports_.size() == 1; }));
  RunSeconds(0.5);
  EXPECT_FALSE(reports_[0].validationIsSuccessful);
  EXPECT_EQ(marked(), 0);

  answers_->SetVerdict(protocol::validate_transaction_result::Success);
  purchases->PurchaseProduct("cash_pack_2");
  ASSERT_TRUE(RunUntil([this] { return reports_.size() == 2; }));
  RunSeconds(0.5);
  EXPECT_TRUE(reports_[1].validationIsSuccessful);
  EXPECT_EQ(marked(), 1);
}

// The campaigns hear of a store purchase only once the game server validated it,
// by the product's catalogue id; one the server could not judge tells them nothing.
TEST_F(PurchaseJourneyTest, TheCampaignsHearOfAStorePurchaseOnlyOnceTheServerValidatedIt) {
  using Quillon::PromoSystem::PromoEventDispatcher;
  answers_->SetVerdict(protocol::validate_transaction_result::TransientError);
  SignedInWithProducts();
  const auto since = [](size_t from) {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    std::vector<std::string> out;
    for (size_t i = from; i < queued.size(); ++i)
      if (queued[i].find("PURCHASE") != std::string::npos || queued[i].find("PAYING") != std::string::npos)
        out.push_back(queued[i]);
    return out;
  };
  size_t from = PromoEventDispatcher::QueuedEvents().size();
  ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  purchases->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return reports_.size() == 1; }));
  RunSeconds(0.5);
  EXPECT_EQ(since(from), std::vector<std::string>{}) << "an unjudged purchase is no purchase to the campaigns";

  answers_->SetVerdict(protocol::validate_transaction_result::Success);
  from = PromoEventDispatcher::QueuedEvents().size();
  purchases->PurchaseProduct("coins_pack_3");
  ASSERT_TRUE(RunUntil([this] { return reports_.size() == 2; }));
  RunSeconds(0.5);
  EXPECT_EQ(since(from), (std::vector<std::string>{"IS_PAYING_USER", "IN_APP_PURCHASE", "IN_APP_PURCHASE_coins_pack_3"}));
}

}  // namespace purchase_journey_test
