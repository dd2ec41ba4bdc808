// Every end of a store purchase through the shipped client, with the desktop
// store told to cancel, fail, refuse, fail its consume or hold its answer past
// the 30 s time-out: the one who asked hears each end through the purchase
// flow, and the promotion's purchase that waits on the product is booked
// once, by the purchase's own outcome, a late one included.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ZeviveDoVari.h"
#include "platform/DesktopPurchasePlugin.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/StorageUtils.h"
#include "testing/StoreClientFixture.h"

namespace purchase_outcomes_journey_test {

using InAppsFlowWrapper::Utils::InAppPurchase;
using Outcome = platform::DesktopPurchasePlugin::Outcome;
using Quillon::PromoSystem::ActionConfig;
using Quillon::PromoSystem::ActionManager;
using R = InAppPurchase::Result;
using Verdict = protocol::validate_transaction_result;

constexpr const char* kProduct = "coins_pack_3";

struct Heard {
  R result = R::Unfinished;
  bool validated = false;
  bool late = false;
  bool refused = false;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << InAppsFlowWrapper::Utils::ResultName(h.result) << (h.validated ? " validated" : "")
             << (h.late ? " late" : "") << (h.refused ? " refused" : "");
}

class PurchaseOutcomesJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-outcomes", "outcomes-token");
  }

  // Two offers' purchases of the product wait, as a promotion leaves them.
  static void TwoPromotionPurchasesWait() {
    ActionConfig waiting;
    waiting.ActionId = "buy";
    waiting.MethodName = "Purchase";
    waiting.Parameter = kProduct;
    waiting.OfferName = "GoneOffer";
    // Each of another offer: an offer gone from the campaigns drops all its own at once.
    ActionConfig second = waiting;
    second.OfferName = "OtherGoneOffer";
    Quillon::PromoSystem::StorageUtils::SaveToDisk(ActionManager::WriteWaitingActions({waiting, second}),
                                                   ActionManager::Key,
                                                   Quillon::PromoSystem::PromoSystem::PromoSystemDomain);
    ActionManager::LoadWaitingActions();
  }

  // Buys the product, the asker recording what it hears.
  void Buy() {
    ZeviveDoVari::Instance()->PurchaseProduct(kProduct, "", [this](const InAppPurchase& p) {
      heard_.push_back({p.result, p.validationIsSuccessful, p.lateAnswer, p.refused});
    });
  }

  std::vector<Heard> Reported() const {
    std::vector<Heard> out;
    for (const InAppPurchase& p : reports_) out.push_back({p.result, p.validationIsSuccessful, p.lateAnswer, p.refused});
    return out;
  }

  std::vector<Heard> heard_;
};

// One shape for every outcome: the store (and the server) set up, a purchase,
// an optional late answer past the time-out, then what the asker heard.
TEST_F(PurchaseOutcomesJourneyTest, EachOutcomeReachesTheAskerAndBooksTheWaitingPromotionPurchaseOnce) {
  struct Case {
    const char* name;
    Outcome store;
    std::optional<Verdict::result_enum> verdict;
    bool finishFails;
    std::optional<Outcome> lateAnswer;  // answered after the time-out
    std::vector<Heard> expected;
  };
  const Heard timedOut{R::TimedOut, false, false, false};
  const std::vector<Case> cases = {
      {"validated", Outcome::Paid, Verdict::Success, false, std::nullopt, {{R::Success, true, false, false}}},
      {"cancelled", Outcome::Cancelled, Verdict::Success, false, std::nullopt, {{R::Aborted, false, false, false}}},
      {"failed", Outcome::Failed, Verdict::Success, false, std::nullopt, {{R::Failed, false, false, false}}},
      {"refused by the server", Outcome::Paid, Verdict::InvalidReceipt, false, std::nullopt,
       {{R::Success, false, false, false}}},
      {"consume failed", Outcome::Paid, Verdict::Success, true, std::nullopt, {{R::Success, true, false, false}}},
      {"cancelled after the time-out", Outcome::Held, Verdict::Success, false, Outcome::Cancelled,
       {timedOut, {R::Aborted, false, true, false}}},
      {"failed after the time-out", Outcome::Held, Verdict::Success, false, Outcome::Failed,
       {timedOut, {R::Failed, false, true, false}}},
      {"validated after the time-out", Outcome::Held, Verdict::Success, false, Outcome::Paid,
       {timedOut, {R::Success, true, true, false}}},
  };
  SignedInWithProducts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard_.clear();
    reports_.clear();
    answers_->SetVerdict(c.verdict);
    plugin_->SetFinishFails(c.finishFails);
    plugin_->Script({c.store, ""});
    Buy();
    // As an offer's action does: it waits once its purchase has started.
    TwoPromotionPurchasesWait();
    if (c.lateAnswer) {
      RunSeconds(31);
      ASSERT_EQ(heard_, std::vector<Heard>{timedOut});
      EXPECT_EQ(ActionManager::WaitingActions().size(), 2u) << "the time-out books nothing: its answer is still due";
      EXPECT_FALSE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
      ASSERT_TRUE(plugin_->AnswerHeld({*c.lateAnswer, ""}));
    }
    ASSERT_TRUE(RunUntil([&] { return heard_.size() == c.expected.size(); }));
    RunSeconds(1);
    EXPECT_EQ(heard_, c.expected);
    EXPECT_EQ(Reported(), c.expected) << "the asker hears what the purchase manager reports";
    EXPECT_EQ(ActionManager::WaitingActions().size(), 1u) << "booked once";
    EXPECT_FALSE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
    EXPECT_EQ(ZeviveDoVari::Instance()->UnsettledPurchases(), 0u);
    // A failed consume leaves the purchase at the store, for its next report.
    EXPECT_EQ(plugin_->OwnedCount(), c.finishFails ? 1u : 0u);
    plugin_->SetFinishFails(false);
    if (c.finishFails) {
      // Taken out of the way: the next case starts with nothing owned.
      ZeviveDoVari::Instance()->RequestRestoreAllPurchases();
      ASSERT_TRUE(RunUntil([&] { return plugin_->OwnedCount() == 0; }));
      RunSeconds(1);
    }
  }
}

// A store that never answers leaves an offer's purchase waiting past the
// time-out. The product's next purchase, from the shop or again from the
// offer, gives that attempt up: its answer counts only for what it answers,
// and nothing of the silent attempt stays saved for the next start.
TEST_F(PurchaseOutcomesJourneyTest, APurchaseTheStoreNeverAnsweredIsGivenUpByTheProductsNextPurchase) {
  using namespace Quillon::PromoSystem;
  struct Case {
    const char* name;
    bool againFromTheOffer;
    int32_t offerCount;
  };
  SignedInWithProducts();
  int n = 0;
  for (const Case& c : std::vector<Case>{{"then bought in the shop", false, 0}, {"then bought again from the offer", true, 1}}) {
    SCOPED_TRACE(c.name);
    auto config = std::make_shared<OfferConfig>();
    config->name = config->offerId = "SilentStoreOffer" + std::to_string(n++);
    config->campaignId = "SilentStore";
    ActionConfig buy;
    buy.ActionId = "buy";
    buy.MethodName = "Purchase";
    buy.Parameter = kProduct;
    buy.OfferName = config->name;
    config->actionConfigs.push_back(buy);
    PromoManager::Instance()->LoadCampaign({config});
    Offer* offer = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (offer = PromoSystem::Instance()->GetOffer(config->name)) != nullptr; }, 60));
    reports_.clear();
    heard_.clear();

    plugin_->Script({Outcome::Silent, ""});
    ActionManager::ExecuteAction(buy, *offer, nullptr);
    ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
    RunSeconds(31);
    ASSERT_EQ(Reported(), (std::vector<Heard>{{R::TimedOut, false, false, false}}));
    EXPECT_FALSE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
    EXPECT_EQ(ActionManager::WaitingActions().size(), 1u) << "the time-out books nothing";

    plugin_->Script({Outcome::Paid, ""});
    if (c.againFromTheOffer) {
      ActionManager::ExecuteAction(buy, *offer, nullptr);
    } else {
      Buy();
    }
    ASSERT_TRUE(RunUntil([&] { return reports_.size() == 2; }));
    RunSeconds(1);
    EXPECT_EQ(Reported().back(), (Heard{R::Success, true, false, false}));
    EXPECT_EQ(offer->GetActionCount("buy"), c.offerCount) << "only a purchase of the offer counts for it";
    EXPECT_TRUE(ActionManager::WaitingActions().empty());
    const std::optional<std::string> stored = StorageUtils::LoadFromDisk(ActionManager::Key, PromoSystem::PromoSystemDomain);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(ActionManager::ReadWaitingActions(*stored).empty()) << "nothing waits for the next start";
  }
}

// A purchase asked while another runs never reaches the store: its asker is
// told at once, and the running purchase goes on untouched.
TEST_F(PurchaseOutcomesJourneyTest, APurchaseRefusedWhileAnotherRunsIsToldAtOnce) {
  SignedInWithProducts();
  plugin_->Script({Outcome::Held, ""});
  std::vector<Heard> first;
  ZeviveDoVari::Instance()->PurchaseProduct("cash_pack_1", "", [&](const InAppPurchase& p) {
    first.push_back({p.result, p.validationIsSuccessful, p.lateAnswer, p.refused});
  });
  RunSeconds(1);
  ASSERT_TRUE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
  Buy();
  EXPECT_EQ(heard_, (std::vector<Heard>{{R::Failed, false, false, true}}));
  EXPECT_TRUE(reports_.empty()) << "the running purchase's screen is not ended by it";
  EXPECT_TRUE(ZeviveDoVari::Instance()->PurchaseIsInProgress());
  ASSERT_TRUE(plugin_->AnswerHeld({Outcome::Cancelled, ""}));
  ASSERT_TRUE(RunUntil([&] { return !first.empty(); }));
  EXPECT_EQ(first, (std::vector<Heard>{{R::Aborted, false, false, false}}));
  EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace purchase_outcomes_journey_test
