/*
 * Runs offers through their lifecycle in a started promotion engine and checks the state, the
 * active offers, the store replacements and the stored writes that come out. A test builds
 * configurations, hands them to Load, moves the clock with Push or publishes an event, and looks
 * at the offer through Get. Calling StartEngine again begins a second run over what the first one
 * stored, matched by offer name. Bindings added after the load take effect at a later point, such
 * as the next clock value or the next store, so the order of binding and pushing matters.
 */
#include "promotions/engine/Offer.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/PromoTestSupport.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/DataAccess.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/TriggerOnDeltaTime.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace {

using namespace promo_test;

class OfferLifecycleTest : public PromoEngineFixture {};

TEST_F(OfferLifecycleTest, NoDatesAndNoTriggersIsActiveOnTheFirstValueAndStoredOnce) {
  Load({NewConfig("Plain")});
  EXPECT_EQ(Get("Plain")->State(), OfferState::NotStarted);
  Push(1000);
  EXPECT_EQ(Get("Plain")->State(), OfferState::Active);
  EXPECT_EQ(Get("Plain")->LastActivationTimestamp, 1000);
  // The whole step from NotStarted to Active costs one write, however many states the offer passes
  // on the way.
  EXPECT_EQ(Writes("Pack", "Plain"), 1);
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 1);
}

TEST_F(OfferLifecycleTest, AStartDateInThePastCountsADeltaStartTriggerFromThatDate) {
  auto config = NewConfig("Late");
  config->startDate = 900;
  auto delta = NewTrigger<TriggerOnDeltaTimeConfig>("After60");
  delta->DeltaTime = 60;
  config->startTriggerConfig = delta;
  Load({config});
  // 930 is past the start date of 900 but short of 900 + 60 = 960, so the offer waits. The next
  // value is 961, not 960, so that the due time can be told apart from the clock value that
  // noticed it.
  Push(930);
  EXPECT_EQ(Get("Late")->State(), OfferState::WaitStartTrigger);
  Push(961);
  EXPECT_EQ(Get("Late")->State(), OfferState::Active);
  EXPECT_EQ(Get("Late")->LastActivationTimestamp, 960) << "the start date plus the period";
}

TEST_F(OfferLifecycleTest, AnEndOfActivationInThePastKillsAWaitingOfferButLetsAnActiveOneRunOut) {
  auto waiting = NewConfig("Waiting");
  waiting->startTriggerConfig = OnEvents({"Never"});
  waiting->endOfActivationDate = 1500;
  auto running = NewConfig("Running");
  running->endOfActivationDate = 1500;
  auto badgeEnd = NewTrigger<TriggerOnDeltaTimeConfig>("Badge");
  // Activated at 1000, Running has its badge end at 2000, beyond the end of activation at 1500.
  // The push of 1600 falls between the two and separates the waiting offer's fate from the active
  // one's.
  badgeEnd->DeltaTime = 1000;
  running->badgeEndTriggerConfig = badgeEnd;
  Load({waiting, running});
  Push(1000);
  EXPECT_EQ(Get("Waiting")->State(), OfferState::WaitStartTrigger);
  EXPECT_EQ(Get("Running")->State(), OfferState::Active);
  Push(1600);
  EXPECT_EQ(Get("Waiting")->State(), OfferState::Killed);
  EXPECT_EQ(Get("Running")->State(), OfferState::Active);
  Push(2000);  // badge end: it waits to wake up, past its end of activation
  EXPECT_EQ(Get("Running")->State(), OfferState::Killed) << "no wake-up trigger: straight to waiting for a start, then killed";
}

TEST_F(OfferLifecycleTest, TheEndDateKillsAndPinsTheOffersClock) {
  auto config = NewConfig("Ends");
  config->endDate = 1200;
  Load({config});
  Push(1000);
  // The clock jumps over the end date, from 1000 to 1300. The offer's own clock must stop at 1200,
  // while the state shows that the end was still noticed.
  Push(1300);
  EXPECT_EQ(Get("Ends")->State(), OfferState::Killed);
  EXPECT_EQ(Get("Ends")->CurrentTimestamp, 1200);
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 0);
}

TEST_F(OfferLifecycleTest, AClockBehindTheOffersOwnChangesNothingEvenWhenForced) {
  auto config = NewConfig("Steady");
  config->startTriggerConfig = OnEvents({"Go"});
  Load({config});
  Push(2000);
  // Taken after the first push, so the comparison at the end covers the backward push alone.
  const int writes = Writes("Pack", "Steady");
  Push(1000, true);
  EXPECT_EQ(PromoSystem::Instance()->CurrentTimestamp, 1000) << "the core takes a forced value";
  EXPECT_EQ(Get("Steady")->CurrentTimestamp, 2000);
  EXPECT_EQ(Get("Steady")->State(), OfferState::WaitStartTrigger);
  EXPECT_EQ(Writes("Pack", "Steady"), writes);
}

TEST_F(OfferLifecycleTest, AnEqualValueWithoutForceIsIgnoredByTheCore) {
  Load({NewConfig("Plain")});
  // The first value activates the offer and writes it; the repeated one must not add a second
  // write.
  Push(1000, false);
  Push(1000, false);
  EXPECT_EQ(Writes("Pack", "Plain"), 1);
}

TEST_F(OfferLifecycleTest, StartKillAndResetTriggersMoveTheOfferAndActionsCanDeactivateOrKill) {
  auto config = NewConfig("Cycle");
  config->startTriggerConfig = OnEvents({"Start"});
  config->killTriggerConfig = OnEvents({"Kill"});
  config->resetTriggerConfig = OnEvents({"Reset"});
  auto timed = NewConfig("Timed");
  // The delta is left unset because this offer is here just for GetKillEvent, which looks at the
  // kind of the kill trigger. No value means either a kill on time or no kill trigger, as the
  // checks on Timed and Plain show.
  timed->killTriggerConfig = std::make_shared<TriggerOnDeltaTimeConfig>();
  Load({config, timed, NewConfig("Plain")});
  EXPECT_EQ(Get("Cycle")->GetKillEvent(), std::vector<std::string>{"Kill"});
  EXPECT_EQ(Get("Timed")->GetKillEvent(), std::nullopt) << "a kill on time has no event";
  EXPECT_EQ(Get("Plain")->GetKillEvent(), std::nullopt);
  Push(1000);
  PromoEventDispatcher::PublishPromoEvent("Start");
  EXPECT_EQ(Get("Cycle")->State(), OfferState::Active);
  PromoEventDispatcher::PublishPromoEvent("Reset");
  EXPECT_EQ(Get("Cycle")->State(), OfferState::NotStarted);
  // After a reset the offer rests in NotStarted until a clock value moves it on, so a start event
  // published before this push would find it not yet waiting.
  Push(1001);
  EXPECT_EQ(Get("Cycle")->State(), OfferState::WaitStartTrigger);
  PromoEventDispatcher::PublishPromoEvent("Start");
  // The arguments are dismiss, deactivate and kill, in that order.
  Get("Cycle")->OnActionSuccess(false, true, false);
  EXPECT_EQ(Get("Cycle")->State(), OfferState::WaitStartTrigger) << "deactivated: no wake-up trigger, waits to start";
  PromoEventDispatcher::PublishPromoEvent("Kill");
  EXPECT_EQ(Get("Cycle")->State(), OfferState::Killed);
  PromoEventDispatcher::PublishPromoEvent("Reset");
  EXPECT_EQ(Get("Cycle")->State(), OfferState::Killed) << "killed is final";
}

TEST_F(OfferLifecycleTest, StoreChangesHoldWhileTheirOfferIsActive) {
  auto first = NewConfig("First");
  // The pair reads activate, deactivate: pack_b is sold in place of pack_a.
  first->storeChanges = {{"pack_b", "pack_a"}};
  auto second = NewConfig("Second");
  second->storeChanges = {{"pack_c", "pack_a"}};
  second->killTriggerConfig = OnEvents({"KillSecond"});
  first->killTriggerConfig = OnEvents({"KillFirst"});
  Load({first, second});
  Push(1000);
  std::string replacement;
  ASSERT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  EXPECT_EQ(replacement, "pack_b") << "the offer activated first";
  // Ending the first offer takes out its own entry only; the second offer's entry for the same
  // product then becomes the replacement.
  PromoEventDispatcher::PublishPromoEvent("KillFirst");
  ASSERT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  EXPECT_EQ(replacement, "pack_c");
  PromoEventDispatcher::PublishPromoEvent("KillSecond");
  EXPECT_FALSE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  // A failed lookup also empties the string passed in, which still held pack_c from the lookup
  // before.
  EXPECT_EQ(replacement, "");
}

// A binding on the configuration that writes `value` into `property`.
template <class T>
void Bind(OfferConfig& config, const std::string& property, T value) {
  // Assigning through the key replaces an earlier binding of the same property, which lets a test
  // bind it again with another value halfway through. The value's type is deduced from the
  // argument, so callers spell out the vector types instead of passing bare braces.
  config.dataAccessDictionary[property] =
      std::make_shared<DataAccess>(&config, property, std::make_shared<DataNode>(DataValue(std::move(value))));
}

// A stored offer comes back only when its instancing binding allows it, and
// then with the store changes its binding gives at that load.
TEST_F(OfferLifecycleTest, AStoredOfferIsBoundAgainThroughItsInstancingAndStoreChangeBindings) {
  struct Case {
    bool instanced;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.instanced);
    StartEngine();
    // Each round has its own name, because what is stored outlives StartEngine and the first
    // round's offer could otherwise turn up in the second.
    const std::string name = c.instanced ? "Kept" : "Dropped";
    Load({NewConfig(name)});
    // Activation writes the offer, and that stored copy is what the second run reads.
    Push(1000);
    ASSERT_EQ(Get(name)->State(), OfferState::Active);

    StartEngine();
    // The second run gets a configuration object of its own, so the bindings are new at the load
    // that brings the stored offer back.
    auto again = NewConfig(name);
    Bind(*again, "ShouldInstanceOffer", c.instanced);
    Bind(*again, "StoreChanges", std::vector<StoreChanges>{{"pack_b", "pack_a"}});
    NotificationConfig notice;
    notice.Identifier = "come_back";
    Bind(*again, "NotificationConfigs", std::vector<NotificationConfig>{notice});
    Load({again});
    std::string replacement;
    if (!c.instanced) {
      EXPECT_EQ(Get(name), nullptr);
      // Refusing the offer must also keep its bound store change from being applied.
      EXPECT_FALSE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
      continue;
    }
    ASSERT_NE(Get(name), nullptr);
    // No clock value has been pushed since this load, so Active comes from the stored offer, and
    // the replacement checked below must have been applied by the load itself.
    EXPECT_EQ(Get(name)->State(), OfferState::Active);
    ASSERT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
    EXPECT_EQ(replacement, "pack_b");
    ASSERT_EQ(again->notificationConfigs.size(), 1u);
    EXPECT_EQ(again->notificationConfigs[0].Identifier, "come_back");
  }
}

// A new offer applies the replacement its binding gives, not the authored one.
TEST_F(OfferLifecycleTest, ANewOfferIsMadeWithTheStoreChangesAndNoticesOfItsBindings) {
  auto config = NewConfig("Fresh");
  // The authored and the bound change both replace pack_a, so the replacement found at the end
  // tells which of the two was used.
  config->storeChanges = {{"pack_authored", "pack_a"}};
  Bind(*config, "StoreChanges", std::vector<StoreChanges>{{"pack_bound", "pack_a"}});
  NotificationConfig notice;
  notice.Identifier = "bound_notice";
  Bind(*config, "NotificationConfigs", std::vector<NotificationConfig>{notice});
  Load({config});
  // The notices are already on the configuration after the load, before any clock value, whereas
  // the store change needs the offer to be active first.
  ASSERT_EQ(config->notificationConfigs.size(), 1u);
  EXPECT_EQ(config->notificationConfigs[0].Identifier, "bound_notice");
  Push(1000);
  std::string replacement;
  ASSERT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  EXPECT_EQ(replacement, "pack_bound");
}

TEST_F(OfferLifecycleTest, AnInstancingBindingKeepsANewOfferFromBeingMade) {
  auto config = NewConfig("Never");
  Bind(*config, "ShouldInstanceOffer", false);
  Load({config});
  EXPECT_EQ(Get("Never"), nullptr);
}

// The displays follow their binding when components look for offers, and keep their shown marks.
TEST_F(OfferLifecycleTest, TheDisplaysFollowTheirBindingAndKeepTheirShownMarks) {
  auto config = NewConfig("Shown");
  config->displayConfigs = {{20, "ShopOffer"}};
  Load({config});
  Push(1000);
  Offer* offer = Get("Shown");
  ASSERT_NE(offer, nullptr);
  // Marked before the binding exists, so the mark has to survive the display being given another
  // layout.
  offer->MarkDisplayShown(20);
  PromotionDisplayConfig shop{20, "ShopOfferBig"};
  shop.setsDataJsonString = R"({"title":"big"})";
  Bind(*config, "DisplayConfigs", std::vector<PromotionDisplayConfig>{shop, {50, "ShopPopup"}});

  // Called for its side effect, with the result ignored: looking for components is what makes the
  // offer read its displays again. No component is registered in this test.
  PromoSystem::Instance()->GetComponentsWithDisplayTypesOfOffer(*offer);
  ASSERT_EQ(offer->Displays().size(), 2u);
  ASSERT_NE(offer->GetDisplay(20), nullptr);
  EXPECT_EQ(offer->GetDisplay(20)->layoutName, "ShopOfferBig");
  EXPECT_TRUE(offer->GetDisplay(20)->shown);
  ASSERT_NE(offer->GetDisplay(50), nullptr);
  EXPECT_FALSE(offer->GetDisplay(50)->shown);
  EXPECT_EQ(offer->GetDisplaySetsInformation(20), std::optional<std::string>(R"({"title":"big"})"));
  // A type the offer has no display for gives no value, as opposed to an empty text.
  EXPECT_EQ(offer->GetDisplaySetsInformation(30), std::nullopt);

  // One type refreshed alone: a type the binding dropped goes, the others stay.
  Bind(*config, "DisplayConfigs", std::vector<PromotionDisplayConfig>{{20, "ShopOffer"}});
  // The new binding loses type 50 and also renames the layout of type 20, so a refresh that
  // reached beyond 50 would show up in the layout of 20.
  offer->UpdateDisplayConfigs(50);
  EXPECT_EQ(offer->GetDisplay(50), nullptr);
  ASSERT_NE(offer->GetDisplay(20), nullptr);
  EXPECT_EQ(offer->GetDisplay(20)->layoutName, "ShopOfferBig") << "only the type asked for is refreshed";
}

// A store writes the auto and visibility flags as their bindings give them at that moment.
TEST_F(OfferLifecycleTest, AStoreReReadsTheAutoAndVisibilityBindings) {
  auto config = NewConfig("Flags");
  config->isAuto = false;
  Load({config});
  Push(1000);
  // Bound after the last push, so the offer still has its old flags and nothing but ToStored is
  // left to refresh them.
  Bind(*config, "IsAuto", true);
  Bind(*config, "IsVisible", false);
  Offer* offer = Get("Flags");
  const std::string stored = offer->ToStored();
  EXPECT_TRUE(offer->IsAuto);
  EXPECT_FALSE(offer->IsVisible);
  // Reading the text back directly shows what was written without a second engine run.
  const std::unique_ptr<Offer> read = Offer::FromStored(config.get(), stored);
  EXPECT_TRUE(read->IsAuto);
  EXPECT_FALSE(read->IsVisible);
}

// Two offers replacing the same product each hold one entry: an interrupted one that then
// ends must take out its own entry once, not the other offer's as well.
TEST_F(OfferLifecycleTest, AnInterruptedOfferThatEndsLeavesAnEqualStoreChangeOfAnotherOffer) {
  auto paused = NewConfig("Paused");
  paused->storeChanges = {{"pack_b", "pack_a"}};
  paused->interruptTriggerConfig = OnEvents({"Pause"});
  paused->killTriggerConfig = OnEvents({"KillPaused"});
  auto steady = NewConfig("Steady");
  steady->storeChanges = {{"pack_b", "pack_a"}};
  Load({paused, steady});
  Push(1000);
  // Two equal entries replace pack_a at this point. Pause takes out one of them; KillPaused must
  // then take out none, because an entry found by its value would now be the one Steady still
  // needs.
  PromoEventDispatcher::PublishPromoEvent("Pause");
  PromoEventDispatcher::PublishPromoEvent("KillPaused");
  ASSERT_EQ(Get("Paused")->State(), OfferState::Killed);
  ASSERT_TRUE(Get("Steady")->IsOfferActive());
  std::string replacement;
  EXPECT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  EXPECT_EQ(replacement, "pack_b");
  PromoEventDispatcher::PublishPromoEvent("Pause");
  EXPECT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement))
      << "a killed offer's interrupt takes out nothing";
}

// Switched off, an active offer leaves the active offers and takes its store change with it but
// keeps its state; switched on, it comes back with a new activation time and its badge end armed.
TEST_F(OfferLifecycleTest, AnActiveOfferSwitchedOffKeepsItsStateAndSwitchedOnComesBack) {
  auto config = NewConfig("Switch");
  config->storeChanges = {{"pack_b", "pack_a"}};
  config->badgeEndTriggerConfig = OnEvents({"SwitchOver"});
  // Without a wake-up trigger the offer, having no start trigger either, would go straight back to
  // Active at its badge end, and the last checks could not see that the badge end had fired.
  config->wakeUpTriggerConfig = OnEvents({"SwitchWake"});
  Load({config});
  Push(1000);
  Offer* offer = Get("Switch");
  ASSERT_EQ(offer->State(), OfferState::Active);
  std::string replacement;

  // The binding alone changes nothing yet; the clock value after it is what switches the offer
  // off.
  Bind(*config, "IsEnabled", false);
  Push(1100);
  EXPECT_EQ(offer->State(), OfferState::Active);
  // State and IsOfferActive part ways here: the state keeps the place in the lifecycle, while the
  // other says whether the offer counts among the active ones.
  EXPECT_FALSE(offer->IsOfferActive());
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 0);
  EXPECT_FALSE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  PromoEventDispatcher::PublishPromoEvent("SwitchOver");
  EXPECT_EQ(offer->State(), OfferState::Active) << "a switched-off offer's badge end is not listening";

  Bind(*config, "IsEnabled", true);
  Push(1200);
  EXPECT_TRUE(offer->IsOfferActive());
  // The activation time is that of the switch back on, 1200, not the 1000 of the first activation.
  EXPECT_EQ(offer->LastActivationTimestamp, 1200);
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 1);
  EXPECT_TRUE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement));
  // The same event was ignored while the offer was off, so the move to WaitWakeUpTrigger comes
  // from the badge end being armed again.
  PromoEventDispatcher::PublishPromoEvent("SwitchOver");
  EXPECT_EQ(offer->State(), OfferState::WaitWakeUpTrigger) << "its badge end listens again";
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 0);
}

// Only an action that neither deactivates nor kills publishes the dismiss event; a placed
// display's dismiss trigger hears it and goes back to sleep.
TEST_F(OfferLifecycleTest, OnlyAnActionThatNeitherDeactivatesNorKillsPublishesTheDismissEvent) {
  struct Case {
    const char* name;
    bool dismiss, deactivate, kill;
    bool published;
    OfferState after;
  };
  const std::vector<Case> cases = {
      {"Dismiss", true, false, false, true, OfferState::Active},
      {"DismissAndDeactivate", true, true, false, false, OfferState::WaitWakeUpTrigger},
      {"Deactivate", false, true, false, false, OfferState::WaitWakeUpTrigger},
      {"DismissAndKill", true, false, true, false, OfferState::Killed},
      {"NoEffect", false, false, false, false, OfferState::Active},
  };
  std::vector<std::shared_ptr<OfferConfig>> configs;
  for (const Case& c : cases) {
    auto config = NewConfig(c.name);
    config->displayConfigs = {{20, c.name}};
    // Gives a deactivated offer a state to rest in; with neither this nor a start trigger it would
    // be Active again at once and look untouched.
    config->wakeUpTriggerConfig = OnEvents({"Wake"});
    configs.push_back(config);
  }
  Load(configs);
  Push(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offer* offer = Get(c.name);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->State(), OfferState::Active);
    // The dismiss trigger hears its event only while enabled, and the check after the action
    // expects it to be off again.
    offer->EnableDismissTrigger();
    int heard = 0;
    // The event carries a name of its own, so an action on one case's offer does not reach the
    // others loaded beside it. Offer and layout share the case's name here.
    const std::string event = std::string(Offer::DISMISS_DISPLAYS_EVENT) + "_" + c.name;
    PromoEventDispatcher::Instance().AddSubscriber(
        event, [&heard](const std::string&, const std::any&) { ++heard; }, &heard);
    offer->OnActionSuccess(c.dismiss, c.deactivate, c.kill);
    // `heard` is captured by reference and its address is the key of the subscription, so the
    // subscriber has to go before the variable does at the end of this round.
    PromoEventDispatcher::Instance().RemoveSubscriber(event, &heard);
    EXPECT_EQ(heard, c.published ? 1 : 0);
    if (c.published) {
      EXPECT_FALSE(offer->DismissTrigger->Enabled) << "it fired and was reset";
    }
    // A dismissal by itself closes displays but leaves the offer Active; deactivating or killing
    // is what moves the state.
    EXPECT_EQ(offer->State(), c.after);
  }
}

// A component that keeps the offer on screen until the test lets it go.
class HoldingComponent final : public IPromotionComponent {
 public:
  // Matches the display type in the offer's configuration below, which ties this component to that
  // offer.
  int32_t DisplayTypeValue() const override { return 20; }
  std::string GetDisplayName() const override { return "ShopOffer"; }
  void OnRegister(const std::vector<Offer*>&) override {}
  void OnOfferIsReady(Offer&, const std::vector<Offer*>&) override {}
  void OnOfferDeactivated(Offer&) override {}
  // Answers true only while holding, and keeps the callback to be run at release. A query with an
  // empty callback leaves a callback kept earlier in place.
  bool IsOfferInFocus(Offer&, std::function<void()> callback) override {
    if (!holding) return false;
    if (callback) released = std::move(callback);
    return true;
  }
  // Stops holding before the callback runs, so that a focus query made from inside it gets false.
  // The callback is moved into a local first, so the code it runs may store another without
  // destroying the one being executed.
  void LetGo() {
    holding = false;
    if (std::function<void()> callback = std::move(released)) callback();
  }
  bool holding = false;
  std::function<void()> released;
};

// The offer's period ends and the next begins at once while the shop shows it: letting go of
// it afterwards must not take the running period out of the active offers.
TEST_F(OfferLifecycleTest, AnOfferBackInItsNextPeriodStaysActiveWhenItsComponentLetsGo) {
  auto config = NewConfig("Loop");
  config->displayConfigs = {{20, "Loop"}};
  config->storeChanges = {{"pack_b", "pack_a"}};
  config->badgeEndTriggerConfig = OnEvents({"PeriodOver"});
  config->killTriggerConfig = OnEvents({"KillLoop"});
  Load({config});
  Push(1000);
  HoldingComponent shop;
  PromoSystem::Instance()->RegisterDisplayComponent(&shop);
  Offer* offer = Get("Loop");
  PromoSystem::Instance()->GetComponentsWithDisplayTypesOfOffer(*offer);
  // Switched on after registration and lookup, so the callback that gets kept is one handed over
  // when the period ends.
  shop.holding = true;
  PromoEventDispatcher::PublishPromoEvent("PeriodOver");
  ASSERT_EQ(offer->State(), OfferState::Active) << "no wake-up and no start trigger: straight back";
  // Runs the callback left over from the period that ended, at a time when the offer is already
  // active in its next one. The offer must still be counted once and not be taken out.
  shop.LetGo();
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 1);
  EXPECT_TRUE(PromoSystem::Instance()->IsOfferActive("Loop"));
  PromoEventDispatcher::PublishPromoEvent("KillLoop");
  std::string replacement;
  // An entry added twice over the two periods, or one left behind by the first, would still give a
  // replacement here.
  EXPECT_FALSE(PromoManager::Instance()->TryGetReplacementProduct("pack_a", replacement))
      << "its store change goes with it, once";
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 0);
  // The engine was given the address of a local, so the component is taken out before it goes out
  // of scope.
  PromoSystem::Instance()->UnregisterDisplayComponent(&shop);
}

// A campaign that changed a role's trigger kind between two runs: the stored trigger
// cannot be read into the new kind, but the offer still waits on that role.
TEST_F(OfferLifecycleTest, ATriggerWhoseKindChangedSinceItWasStoredStillServesTheOffersState) {
  auto config = NewConfig("Changed");
  config->startTriggerConfig = OnEvents({"Go"});
  Load({config});
  Push(1000);
  ASSERT_EQ(Get("Changed")->State(), OfferState::WaitStartTrigger);
  // Stores the waiting offer, so that the second run finds a start trigger of the event kind in
  // its document.
  PromoManager::Instance()->SaveAllData();

  StartEngine();
  auto changed = NewConfig("Changed");
  auto delta = NewTrigger<TriggerOnDeltaTimeConfig>("After10");
  delta->DeltaTime = 10;
  changed->startTriggerConfig = delta;
  Load({changed});
  // The state is the stored one, before any clock value in this run. The new delta trigger has
  // taken over just the stored trigger's on switch, which is what lets it end the wait.
  ASSERT_EQ(Get("Changed")->State(), OfferState::WaitStartTrigger);
  // The first clock after the load is 1001, so the period of 10 ends at 1011, the last value
  // pushed. Counting from the stored clock of 1000 would give 1010 instead, and the single steps
  // make that difference visible.
  for (int64_t t = 1001; t <= 1011; ++t) Push(t);
  EXPECT_EQ(Get("Changed")->State(), OfferState::Active);
  EXPECT_EQ(Get("Changed")->LastActivationTimestamp, 1011) << "the period counts from the first clock after the load";
}

}  // namespace
