/*
 * Drives ActionManager through a scripted game delegate and checks counts, published events, the
 * waiting list and its stored form. ActiveOfferWith loads one active offer holding the action
 * under test and subscribes heard_ to that action's events; a test then sets the delegate's result
 * and runs the action. Restart saves, tears the engine down and starts it with configs_ again,
 * which shows what survives on disk. The order of events in heard_ is part of what is checked, so
 * tests clear it between steps.
 */
#include "promotions/engine/ActionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "promotions/engine/DefaultDelegates.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/PromoXml.h"

namespace promo_action_manager_test {

using namespace Quillon::PromoSystem;

// Answers every operation with the scripted result and keeps what it was asked.
class ScriptedActions : public DefaultActionDelegate {
 public:
  ActionResult RedirectToTarget(const std::string& target, Offer*) override { return Run("RedirectToTarget:" + target); }
  ActionResult Purchase(const std::string& id) override { return Run("Purchase:" + id); }
  ActionResult OpenURL(const std::string& url) override { return Run("OpenURL:" + url); }
  ActionResult Dismiss() override { return Run("Dismiss"); }
  ActionResult Run(const std::string& call) {
    calls.push_back(call);
    // Called before returning, while ExecuteAction still has its running flag up, so an outcome
    // reported in here takes the early-answer path.
    if (during) during();
    return result;
  }
  ActionResult result = ActionResult::Success;
  std::vector<std::string> calls;
  // What the game does while the operation runs (reports a purchase at once).
  std::function<void()> during;
};

class ActionManagerTest : public promo_test::PromoEngineFixture {
 protected:
  ActionManagerTest() { actionDelegate_ = actions_; }
  void TearDown() override {
    // The callbacks capture this fixture, so they have to leave the dispatcher before it is
    // destroyed; the address of heard_ identifies them.
    for (const std::string& name : listened_) PromoEventDispatcher::Instance().RemoveSubscriber(name, &heard_);
    promo_test::PromoEngineFixture::TearDown();
  }

  // An active offer "Shop" of campaign "Pack" with one action.
  ActionConfig ActiveOfferWith(ActionConfig action) {
    // A delayed outcome finds its offer by this name, so the copy handed back to the test carries
    // it as well.
    action.OfferName = "Shop";
    auto config = NewConfig("Shop");
    config->actionConfigs = {action};
    configs_ = {config};
    Load(configs_);
    Push(1000);
    EXPECT_TRUE(Get("Shop")->IsOfferActive());
    for (const char* prefix : {"ActionSuccess_", "ActionFailure_", "ActionLimitReached_"}) Listen(prefix + std::string("Shop_") + action.ActionId);
    return action;
  }
  void Listen(const std::string& name) {
    listened_.push_back(name);
    PromoEventDispatcher::Instance().AddSubscriber(
        name, [this](const std::string& n, const std::any&) { heard_.push_back(n); }, &heard_);
  }
  // Uses configs_ as it stands, so a test can change the next session's campaign by editing it
  // first.
  void Restart() {
    PromoManager::Instance()->SaveAllDataAndCleanUp();
    StartEngine();
    Load(configs_);
    Push(now_);
  }

  std::shared_ptr<ScriptedActions> actions_ = std::make_shared<ScriptedActions>();
  std::vector<std::shared_ptr<OfferConfig>> configs_;
  std::vector<std::string> heard_;
  std::vector<std::string> listened_;
};

ActionConfig Buy(int32_t limit, const std::string& id = "buy") {
  ActionConfig action;
  action.ActionId = id;
  action.MethodName = "Purchase";
  action.Parameter = "gems_10";
  action.ActionLimit = limit;
  return action;
}

TEST_F(ActionManagerTest, TheRunThatReachesTheLimitKillsTheOfferAndTheNextDoesNothing) {
  ActionConfig action = Buy(3);
  action.LimitKillsOffer = true;
  action = ActiveOfferWith(action);
  for (int i = 0; i < 2; ++i) ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  EXPECT_EQ(heard_, (std::vector<std::string>{"ActionSuccess_Shop_buy", "ActionSuccess_Shop_buy"}));
  EXPECT_TRUE(Get("Shop")->IsOfferActive());
  heard_.clear();
  // The count reaches 3: ProcessActionInfo publishes the limit first and the success after it, and
  // LimitKillsOffer takes effect.
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  EXPECT_EQ(heard_, (std::vector<std::string>{"ActionLimitReached_Shop_buy", "ActionSuccess_Shop_buy"}));
  EXPECT_TRUE(Get("Shop")->IsOfferKilled());
  heard_.clear();
  // Now 3 >= 3 returns before the delegate is asked, which is why calls stays at 3.
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(actions_->calls.size(), 3u);
  EXPECT_EQ(Get("Shop")->GetActionCount("buy"), 3);
}

TEST_F(ActionManagerTest, WithoutALimitEverySuccessCountsAndNoLimitEventComes) {
  ActionConfig action = ActiveOfferWith(Buy(0));
  // The count runs from 1 to 5 and does not equal the limit of 0 at any step; the total size
  // checked below rules out further events.
  for (int i = 0; i < 5; ++i) ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  EXPECT_EQ(Get("Shop")->GetActionCount("buy"), 5);
  EXPECT_EQ(std::count(heard_.begin(), heard_.end(), "ActionSuccess_Shop_buy"), 5);
  EXPECT_EQ(heard_.size(), 5u);
}

TEST_F(ActionManagerTest, FailureOnlyPublishesAndUnknownOperationsDoNothing) {
  ActionConfig action = ActiveOfferWith(Buy(1));
  actions_->result = ActionResult::Fail;
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  EXPECT_EQ(heard_, (std::vector<std::string>{"ActionFailure_Shop_buy"}));
  EXPECT_EQ(Get("Shop")->GetActionCount("buy"), 0);

  heard_.clear();
  actions_->calls.clear();
  // The count is still 0 under a limit of 1, so it is the name lookup that stops these. It is
  // exact: purchase in lower case does not match Purchase.
  for (const char* name : {"OnPurchaseComplete", "purchase", "~ActionManager", ""}) {
    ActionConfig unknown = action;
    unknown.MethodName = name;
    ActionManager::ExecuteAction(unknown, *Get("Shop"), nullptr);
  }
  // Nothing ran: no event for a trigger to wake on, no count.
  EXPECT_TRUE(actions_->calls.empty());
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(Get("Shop")->GetActionCount("buy"), 0);
  EXPECT_TRUE(Get("Shop")->IsOfferActive());
}

TEST_F(ActionManagerTest, OperationsGetTheirParameterAndOffer) {
  ActionConfig action = ActiveOfferWith(Buy(0));
  for (const auto& [method, parameter] : std::vector<std::pair<std::string, std::string>>{
           {"RedirectToTarget", "Shop/Gems"}, {"OpenURL", "https://example.org"}, {"Dismiss", "ignored"}}) {
    // The id stays buy while operation and parameter change; without a limit, all three runs reach
    // the delegate.
    action.MethodName = method;
    action.Parameter = parameter;
    ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  }
  EXPECT_EQ(actions_->calls, (std::vector<std::string>{"RedirectToTarget:Shop/Gems", "OpenURL:https://example.org", "Dismiss"}));
}

TEST_F(ActionManagerTest, DelayedPurchaseIsBookedAfterARestart) {
  ActionConfig action = Buy(1);
  action.LimitKillsOffer = true;
  action = ActiveOfferWith(action);
  actions_->result = ActionResult::Delayed;
  // A delayed result is neither success nor failure yet: no event, no count, one entry in the
  // list.
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(ActionManager::WaitingActions().size(), 1u);

  Restart();
  for (const std::string& name : listened_) PromoEventDispatcher::Instance().AddSubscriber(
      name, [this](const std::string& n, const std::any&) { heard_.push_back(n); }, &heard_);
  ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
  EXPECT_EQ(ActionManager::WaitingActions().front().OfferName, "Shop");
  ActionManager::NotifySuccess("Purchase", "gems_9", true);  // another product: nothing
  EXPECT_EQ(ActionManager::WaitingActions().size(), 1u);
  // Matches the restored entry; the count goes from 0 to 1, which is the limit, so both events
  // come and the offer is killed.
  PromoManager::Instance()->NotifyActionSuccess("Purchase", "gems_10", true);
  EXPECT_EQ(heard_, (std::vector<std::string>{"ActionLimitReached_Shop_buy", "ActionSuccess_Shop_buy"}));
  EXPECT_TRUE(Get("Shop")->IsOfferKilled());
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
  // A second restart shows that the shortened list was stored, not just emptied in memory.
  Restart();
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
}

TEST_F(ActionManagerTest, OneReportBooksTheNewerOfTwoWaitingActions) {
  ActionConfig older = ActiveOfferWith(Buy(0, "older"));
  ActionConfig newer = older;
  newer.ActionId = "newer";
  Listen("ActionSuccess_Shop_newer");
  actions_->result = ActionResult::Delayed;
  ActionManager::ExecuteAction(older, *Get("Shop"), nullptr);
  ActionManager::ExecuteAction(newer, *Get("Shop"), nullptr);
  // Both entries wait with the same operation and parameter, so the search from the back decides:
  // it meets newer first and stops there.
  ActionManager::NotifySuccess("Purchase", "gems_10", true);
  EXPECT_EQ(heard_, (std::vector<std::string>{"ActionSuccess_Shop_newer"}));
  ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
  EXPECT_EQ(ActionManager::WaitingActions().front().ActionId, "older");
}

// The store may answer an earlier purchase while another button's operation runs:
// that answer still books the earlier wait, whatever the running operation returns.
TEST_F(ActionManagerTest, AnOutcomeReportedWhileAnotherActionRunsBooksTheWaitingOne) {
  const ActionConfig buy = ActiveOfferWith(Buy(0));
  ActionConfig close;
  close.ActionId = "close";
  close.MethodName = "Dismiss";
  close.OfferName = "Shop";
  int32_t booked = 0;
  for (const ActionResult result : {ActionResult::Success, ActionResult::Fail, ActionResult::Delayed}) {
    // The callback left from the previous round would answer this purchase during its own run, and
    // the list would not hold the one entry expected below.
    actions_->during = nullptr;
    actions_->result = ActionResult::Delayed;
    ActionManager::ExecuteAction(buy, *Get("Shop"), nullptr);
    ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
    heard_.clear();
    actions_->result = result;
    // Held while close runs, then applied after close's own result is booked or put on the list.
    actions_->during = [] { ActionManager::NotifySuccess("Purchase", "gems_10", true); };
    ActionManager::ExecuteAction(close, *Get("Shop"), nullptr);
    EXPECT_EQ(Get("Shop")->GetActionCount("buy"), ++booked) << static_cast<int>(result);
    // Nothing listens for the events of close, so heard_ shows the purchase alone in all three
    // rounds.
    EXPECT_EQ(heard_, (std::vector<std::string>{"ActionSuccess_Shop_buy"})) << static_cast<int>(result);
    // A delayed close waits on; the purchase's wait is gone in every case.
    const auto& waiting = ActionManager::WaitingActions();
    EXPECT_EQ(std::count_if(waiting.begin(), waiting.end(), [](const ActionConfig& a) { return a.ActionId == "buy"; }), 0)
        << static_cast<int>(result);
    // In the delayed round close itself still waits; the static list is emptied so that nothing
    // carries over.
    ActionManager::ClearWaitingActions();
  }
}

TEST_F(ActionManagerTest, OutcomeForAnOfferThatIsGoneDropsAllItsWaitingActions) {
  ActionConfig action = ActiveOfferWith(Buy(0));
  actions_->result = ActionResult::Delayed;
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  action.Parameter = "gems_20";
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  configs_.clear();  // the next session's campaign has no such offer
  Restart();
  ASSERT_EQ(ActionManager::WaitingActions().size(), 2u);
  // Names gems_10 alone, yet the gems_20 entry goes too: the offer is not found, so
  // RemoveActionsForOffer clears whatever waits for Shop.
  ActionManager::NotifySuccess("Purchase", "gems_10", true);
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
  EXPECT_TRUE(heard_.empty());
}

// A new purchase of a product gives up its earlier attempts: their waits go unbooked,
// stored so, and the waits of other products stay.
TEST_F(ActionManagerTest, ANewPurchaseOfAProductDropsItsEarlierWaitsOnlyUnbooked) {
  ActionConfig action = ActiveOfferWith(Buy(0));
  actions_->result = ActionResult::Delayed;
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  action.Parameter = "gems_20";
  ActionManager::ExecuteAction(action, *Get("Shop"), nullptr);
  // Two waits for gems_10 and one for gems_20 are listed at this point; both of the former go, the
  // latter stays.
  actions_->OnPurchaseStarted("gems_10");
  ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
  EXPECT_EQ(ActionManager::WaitingActions().front().Parameter, "gems_20");
  EXPECT_TRUE(heard_.empty()) << "nothing booked";
  EXPECT_EQ(Get("Shop")->GetActionCount(action.ActionId), 0);
  Restart();
  ASSERT_EQ(ActionManager::WaitingActions().size(), 1u);
  EXPECT_EQ(ActionManager::WaitingActions().front().Parameter, "gems_20");
}

TEST_F(ActionManagerTest, StoredListReadsBackAndBadListsAreRefused) {
  ActionConfig action = Buy(2);
  action.OfferName = "Shop & <Co>";
  action.LimitDismissesVisual = true;
  const std::string written = ActionManager::WriteWaitingActions({action, Buy(0, "b")});
  const std::vector<ActionConfig> read = ActionManager::ReadWaitingActions(written);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].OfferName, "Shop & <Co>");
  EXPECT_TRUE(read[0].LimitDismissesVisual);
  EXPECT_EQ(read[0].ActionLimit, 2);
  // Writing what was read gives the same text, so the fields not compared one by one came through
  // too.
  EXPECT_EQ(ActionManager::WriteWaitingActions(read), written);
  // Different ways to fail, all reported as StoredRecordError: among them a foreign root, an entry
  // without its fields, a missing end tag and text that is no XML.
  for (const std::string bad : {"", "<ArrayOfOther/>", "<ArrayOfActionConfig><ActionConfig/></ArrayOfActionConfig>",
                                "<ArrayOfActionConfig>", "not xml"})
    EXPECT_THROW(ActionManager::ReadWaitingActions(bad), StoredRecordError) << bad;
}

TEST_F(ActionManagerTest, ARefusedStoredListStartsEmpty) {
  // The record breaks off before its end tags, so parsing fails; loading logs that and goes on
  // with an empty list.
  PromoManager::Instance()->SaveInPromoSystemDomain(ActionManager::Key, "<ArrayOfActionConfig><ActionConfig>");
  Restart();
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
}

}  // namespace promo_action_manager_test
