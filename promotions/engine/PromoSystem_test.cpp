/*
 * Drives the engine core through PromoManager and PromoSystem, on a fixture that supplies the log,
 * the clock value now_ and the object builders. A test hands configurations to Load, moves time
 * with Push, raises events and then reads offer states back. Restart cases save first and then
 * call StartEngine, so the new engine has only the store to go by. PromoManager::Publish holds
 * events back until PublishQueuedEvents, which is why some tests flush by hand, while those that
 * call PublishPromoEvent after a Push see its effect at once.
 */
#include "promotions/engine/PromoSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotions/PromoManager.h"
#include "promotions/engine/DataAccessPersistenceManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferKinds.h"
#include "promotions/engine/OfferPriorityComparer.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/StorageUtils.h"

namespace {

using namespace promo_test;

class PromoSystemTest : public PromoEngineFixture {
 protected:
  // Keeps the order of ActiveOffers, so a comparison covers the sequence as well as the
  // membership.
  std::vector<std::string> ActiveNames() const {
    std::vector<std::string> names;
    for (const Offer* offer : PromoSystem::Instance()->ActiveOffers()) names.push_back(offer->OfferName());
    return names;
  }
};

// The load order differs from the expected one, so it cannot produce the result. timeBased has
// priority 100 and still follows triggered, because the type is compared before the priority. a
// and b differ in name alone, which leaves the name to decide.
TEST_F(PromoSystemTest, ActiveOffersGoByTypeThenPriorityThenName) {
  auto b = NewConfig("b");
  auto a = NewConfig("a");
  auto timeBased = NewConfig("timeBased");
  timeBased->offerType = OfferType::TimeBased;
  timeBased->badgePriority = 100;
  auto triggered = NewConfig("triggered");
  triggered->offerType = OfferType::Triggered;
  Load({b, a, timeBased, triggered});
  Push(1000);
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"triggered", "timeBased", "a", "b"}));
  EXPECT_EQ(PromoManager::Instance()->GetActiveOfferIds(), ActiveNames());
}

TEST_F(PromoSystemTest, AShorterBadgeEndComesFirstButNoBadgeEndNeverLosesToOne) {
  auto badge = NewTrigger<TriggerOnDeltaTimeConfig>("Badge");
  badge->DeltaTime = 500;
  auto soon = NewConfig("z_soon");
  soon->badgeEndTriggerConfig = badge;
  auto endless = NewConfig("a_endless");
  Load({soon, endless});
  Push(1000);
  const Offer& s = *Get("z_soon");
  const Offer& e = *Get("a_endless");
  // The clock still stands at the activation, 1000, so the whole DeltaTime of 500 is left. An
  // offer without a badge end reports -1.
  EXPECT_EQ(s.GetBadgeRemainingTime(), 500);
  EXPECT_EQ(e.GetBadgeRemainingTime(), -1);
  // -1 never wins the badge rule, so with equal activations the names decide: "a_endless" first.
  EXPECT_LT(OfferPriorityComparer::Compare(e, s), 0);
  EXPECT_EQ(ActiveNames().front(), "a_endless");
}

TEST_F(PromoSystemTest, EventsQueueUntilPublishedThenArriveOnceInOrderWithTheClockOfDelivery) {
  std::vector<std::pair<std::string, int64_t>> heard;
  for (const char* name : {"First", "Second", "Third"}) {
    // The address of heard doubles as the subscriber's identity, by which the subscriptions are
    // removed at the end.
    PromoEventDispatcher::Instance().AddSubscriber(
        name, [&heard](const std::string& n, const std::any&) { heard.emplace_back(n, PromoManager::Instance()->CurrentTimestamp()); },
        &heard);
  }
  PromoManager::Publish("First");
  PromoManager::Publish("Second");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(PromoEventDispatcher::QueuedCount(), 2u);
  // The clock moves between publishing and flushing, so the 4242 recorded for the first two events
  // can only be the time of delivery.
  now_ = 4242;
  PromoManager::PublishQueuedEvents();
  // After the flush nothing is held back any more: this one arrives without a second
  // PublishQueuedEvents.
  PromoManager::Publish("Third");
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, int64_t>>{{"First", 4242}, {"Second", 4242}, {"Third", 4242}}));
  // The handlers write to a local vector by reference, so they have to be gone before it is
  // destroyed.
  PromoEventDispatcher::Instance().RemoveSubscriber("First", &heard);
  PromoEventDispatcher::Instance().RemoveSubscriber("Second", &heard);
  PromoEventDispatcher::Instance().RemoveSubscriber("Third", &heard);
}

TEST_F(PromoSystemTest, AQueuedEventStartsAnOfferOnceTheCampaignIsLoaded) {
  // No offer exists yet to hear this. The event has to wait in the queue until Load has set up the
  // offer's start trigger.
  PromoManager::Publish("SESSION_STARTED");
  auto config = NewConfig("OnSession");
  config->startTriggerConfig = OnEvents({"SESSION_STARTED"});
  Load({config});
  PromoManager::PublishQueuedEvents();
  EXPECT_EQ(Get("OnSession")->State(), OfferState::Active);
  EXPECT_EQ(Get("OnSession")->LastActivationTimestamp, now_);
}

TEST_F(PromoSystemTest, StateSurvivesANewEngineOverTheSameStore) {
  auto config = NewConfig("Kept");
  config->startTriggerConfig = OnEvents({"Go"});
  // Built here but left out of the first Load, so the first "Go" passes it by and the second
  // engine finds no stored state for it.
  auto waiting = NewConfig("StillWaiting");
  waiting->startTriggerConfig = OnEvents({"Go"});
  config->killTriggerConfig = OnEvents({"Kill"});
  Load({config});
  Push(1000);
  PromoEventDispatcher::PublishPromoEvent("Go");
  ASSERT_EQ(Get("Kept")->State(), OfferState::Active);
  PromoManager::Instance()->SaveAllDataAndCleanUp();

  // The clock is compared before any Load or Push, so the 1000 can only come from the store.
  StartEngine();
  EXPECT_EQ(PromoSystem::Instance()->CurrentTimestamp, 1000) << "the clock read back";
  Load({config, waiting});
  EXPECT_EQ(Get("Kept")->State(), OfferState::Active) << "an active offer is active at once";
  EXPECT_EQ(Get("Kept")->LastActivationTimestamp, 1000);
  // Only Kept counts: StillWaiting was not loaded when the first "Go" came and needs the second
  // one below.
  EXPECT_EQ(PromoSystem::Instance()->TotalActiveOffers(), 1);
  Push(1100);
  PromoEventDispatcher::PublishPromoEvent("Go");
  EXPECT_EQ(Get("StillWaiting")->State(), OfferState::Active);
  // The stored kill trigger listens again.
  PromoEventDispatcher::PublishPromoEvent("Kill");
  EXPECT_EQ(Get("Kept")->State(), OfferState::Killed);
}

TEST_F(PromoSystemTest, ABrokenOrForeignDocumentIsRefusedAndOnlyThatOfferStartsAfresh) {
  auto good = NewConfig("Good");
  good->startTriggerConfig = OnEvents({"Go"});
  Load({good, NewConfig("Victim")});
  Push(1000);
  PromoEventDispatcher::PublishPromoEvent("Go");
  PromoManager::Instance()->SaveAllDataAndCleanUp();
  // A genuine document serves as the base, so the altered copy below differs from an accepted one
  // in the trigger kind alone.
  const std::string stored = *StorageUtils::LoadFromDisk("Good", "Pack");
  const std::vector<std::string> bad{
      "not xml at all <",
      "<Offer><OfferState>2</OfferState></Offer>",
      // A stored kind the engine does not know may not choose what is built.
      [&] {
        std::string s = stored;
        // If the mark were absent, find would give npos and replace would throw, so this case
        // cannot quietly become an unaltered document.
        const std::string mark = "i:type=\"TriggerOnEvent\"";
        s.replace(s.find(mark), mark.size(), "i:type=\"System.Diagnostics.Process\"");
        return s;
      }(),
      "<Offer><OfferState>77</OfferState></Offer>",
  };
  for (const std::string& document : bad) {
    // Without this, the refusal logged in an earlier round would satisfy the log check of a later
    // one.
    log().Clear();
    // Written after the previous engine has saved and before the next one starts. In any other
    // order the save would overwrite the bad document, or the engine could miss it.
    StorageUtils::SaveToDisk(document, "Victim", "Pack");
    StartEngine();
    Load({good, NewConfig("Victim")});
    EXPECT_EQ(Get("Victim")->State(), OfferState::NotStarted) << document;
    EXPECT_EQ(Get("Good")->State(), OfferState::Active) << "the other offer keeps its state";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Victim: its stored state was refused")) << document;
    // Saves Good as active again, which the next round relies on.
    PromoManager::Instance()->SaveAllDataAndCleanUp();
  }
}

TEST_F(PromoSystemTest, AFrozenValueListedByTwoOffersIsStoredOnceAndAResetEventDropsIt) {
  auto one = NewConfig("One");
  one->persistenceKeyIds = {"level", "coins"};
  auto two = NewConfig("Two");
  two->persistenceKeyIds = {"level"};
  Load({one, two});
  auto& frozen = PromoSystem::Instance()->DataAccessPersistence();
  frozen.StoreDataAccessPersistenceInfo("level", {"LEVEL_UP"}, "7");
  PromoManager::Instance()->SaveAllData();
  const std::string stored = *StorageUtils::LoadFromDisk("PersistenceInfo", "PromoSystem");
  // Equal first and last positions mean at most one entry. They would also be equal at npos for no
  // entry, which the next check rules out.
  EXPECT_EQ(stored.find("<key>level</key>"), stored.rfind("<key>level</key>"));
  EXPECT_NE(stored.find("<key>level</key>"), std::string::npos);

  StartEngine();
  auto& reloaded = PromoSystem::Instance()->DataAccessPersistence();
  // No configuration is loaded at this point: frozen values come back with the engine itself.
  ASSERT_NE(reloaded.TryToGetPersistenceInfo("level"), nullptr);
  EXPECT_EQ(reloaded.TryToGetPersistenceInfo("level")->GetValue(), "7");
  PromoManager::Publish("LEVEL_UP");  // still queueing
  PromoManager::PublishQueuedEvents();
  EXPECT_EQ(reloaded.TryToGetPersistenceInfo("level"), nullptr);
}

TEST_F(PromoSystemTest, ASessionChangeBeforeTheCampaignsArriveKeepsTheFrozenValues) {
  auto offer = NewConfig("Frozen");
  offer->persistenceKeyIds = {"level"};
  Load({offer});
  PromoSystem::Instance()->DataAccessPersistence().StoreDataAccessPersistenceInfo("level", {"LEVEL_UP"}, "i:7");
  PromoManager::Instance()->SaveAllDataAndCleanUp();

  // The next session is replaced before its campaign configurations were delivered.
  StartEngine();
  // Saves while no offer is loaded, so no configuration names "level". Dropping unnamed values at
  // this moment would lose it.
  PromoManager::Instance()->SaveAllDataAndCleanUp();

  StartEngine();
  Load({offer});
  const PersistenceInfo* kept = PromoSystem::Instance()->DataAccessPersistence().TryToGetPersistenceInfo("level");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetValue(), "i:7");
  // Once the campaign is there, a value no offer names any more is dropped as before.
  PromoSystem::Instance()->DataAccessPersistence().StoreDataAccessPersistenceInfo("orphan", {}, "i:1");
  PromoManager::Instance()->SaveAllDataAndCleanUp();
  StartEngine();
  // Both values are looked up before any Load, so the results show what the last save left in the
  // store.
  EXPECT_EQ(PromoSystem::Instance()->DataAccessPersistence().TryToGetPersistenceInfo("orphan"), nullptr);
  EXPECT_NE(PromoSystem::Instance()->DataAccessPersistence().TryToGetPersistenceInfo("level"), nullptr);
}

TEST_F(PromoSystemTest, DeleteOldDataKeepsTheEngineDomainAndListedCampaigns) {
  Load({NewConfig("Kept", "Current"), NewConfig("Old", "Gone")});
  Push(1000);
  // Each campaign has a domain of its own, next to the engine's.
  ASSERT_EQ(StorageUtils::GetDomains(), (std::set<std::string>{"Current", "Gone", "PromoSystem"}));
  // The argument lists the domains to keep, so naming both campaigns removes nothing.
  PromoManager::Instance()->DeleteOldData({"Current", "Gone"});
  EXPECT_EQ(StorageUtils::GetDomains().size(), 3u);
  PromoManager::Instance()->DeleteOldData({"Current"});
  EXPECT_EQ(StorageUtils::GetDomains(), (std::set<std::string>{"Current", "PromoSystem"}));
  // Even an empty list spares the engine's domain, where the frozen values are stored.
  PromoManager::Instance()->DeleteOldData({});
  EXPECT_EQ(StorageUtils::GetDomains(), (std::set<std::string>{"PromoSystem"}));
}

TEST_F(PromoSystemTest, UnknownOfferNamesAreSkippedWithALogLine) {
  Load({NewConfig("Known")});
  PromoManager::Instance()->SetIsReady(true, "Unknown");
  EXPECT_EQ(PromoManager::Instance()->GetOfferRemainingActiveTime("Unknown").Ticks(), 0);
  // Two calls with the unknown name, one warning each.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "'Unknown'"), 2u);
}

TEST_F(PromoSystemTest, OffersAreStoredForTheDelegatesUser) {
  PromoManager::Instance()->PersistenceDelegateOf()->userId = "alice";
  Load({NewConfig("Mine")});
  Push(1000);
  // The user is looked up at each access, so switching it takes effect without a restart: bob
  // finds nothing where alice has a document.
  PromoManager::Instance()->PersistenceDelegateOf()->userId = "bob";
  EXPECT_FALSE(StorageUtils::LoadFromDisk("Mine", "Pack").has_value());
  PromoManager::Instance()->PersistenceDelegateOf()->userId = "alice";
  EXPECT_TRUE(StorageUtils::LoadFromDisk("Mine", "Pack").has_value());
}

TEST_F(PromoSystemTest, TheNextActivationIsTheSoonestStartAheadForTheDisplayType) {
  auto soon = NewConfig("Soon");
  soon->startDate = 5000;
  soon->displayConfigs = {{20, "Soon"}};
  auto later = NewConfig("Later");
  later->startDate = 9000;
  later->displayConfigs = {{30, "Later"}};
  auto now = NewConfig("Now");
  now->displayConfigs = {{20, "Now"}};
  Load({soon, later, now});
  Push(1000);
  PromoSystem* system = PromoSystem::Instance();
  struct Case {
    int32_t displayType;
    double expected;
  };
  // The result is the start timestamp itself: 5000 at clock 1000, not the 4000 still to go. For
  // type 20, Now is passed over because it is already active; type 40 belongs to no offer and
  // gives -1.
  for (const Case& c : {Case{DisplayType::InvalidValue, 5000}, Case{20, 5000}, Case{30, 9000}, Case{40, -1}})
    EXPECT_EQ(system->GetTimeUntilNextOfferActivation(c.displayType), c.expected) << "display type " << c.displayType;
  // 9500 lies past both start dates, 5000 and 9000.
  Push(9500);
  EXPECT_EQ(system->GetTimeUntilNextOfferActivation(), -1) << "every offer is active";
}

TEST_F(PromoSystemTest, AnOfferIsHiddenUntilReadyAndVisibleAndWhileInterrupted) {
  auto config = NewConfig("Shown");
  config->interruptTriggerConfig = OnEvents({"Pause"});
  Load({config});
  Push(1000);
  PromoSystem* system = PromoSystem::Instance();
  EXPECT_TRUE(system->IsOfferHidden("Shown")) << "its visuals are not loaded yet";
  system->SetIsReady(true, "Shown");
  EXPECT_FALSE(system->IsOfferHidden("Shown"));
  EXPECT_FALSE(system->IsOfferHidden("Nobody"));
  PromoEventDispatcher::PublishPromoEvent("Pause");
  EXPECT_TRUE(system->IsOfferHidden("Shown"));
  auto plain = NewConfig("Plain");
  Load({plain});
  Push(1001);
  system->SetIsReady(true, "Plain");
  EXPECT_FALSE(system->IsOfferHidden("Plain"));
  // Changed through the shared configuration after loading, so a copy taken at load time would
  // still report the offer as visible.
  plain->isVisible = false;
  EXPECT_TRUE(system->IsOfferHidden("Plain")) << "the visibility is read again";
}

}  // namespace
