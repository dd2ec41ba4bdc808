/*
 * Drives GrantApplier against a real PlayerData and preference store, and checks holdings, the
 * report each pay-out raises, and the memory of keys across restarts. The fixture creates the
 * player and records OnGranted; tests call SignIn when they need a user whose stored keys can be
 * read. Expected balances build on the 1000 coins and 20 cash that SignIn sets.
 */
#include "persistence/GrantApplier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/ProfileBindings.h"
#include "core/gameevents/GameEventItem.h"
#include "core/gameevents/GameEventsSystem.h"
#include "persistence/PlayerData.h"
#include "persistence/grant_applied.h"
#include "protocol/player.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Target = GrantLine::Target;
using Update = protocol::user_info_update;

class GrantApplierTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartPlayer();
  }
  // Separate from SetUp so that the restart tests can build the player and the subscription again
  // after Restart.
  void StartPlayer() {
    StartShared();
    // A fatal assertion only leaves the function it stands in, so a failed start has to be noticed
    // here before anything is built on it.
    if (HasFatalFailure()) return;
    freekick::app::UnwiredList waiting;
    freekick::app::BindProfileServices(waiting);
    player = CreateWith<PlayerData>("Player");
    granted = GrantApplier::OnGranted().Subscribe(
        [this](const Payout& payout, const GrantReport& report) { reports.push_back({payout.key, report}); });
  }
  void SignIn(const std::string& id = "u-1") {
    protocol::session_state s;
    s.set_user_id(id);
    s.set_user_coins(1000);
    s.set_user_bucks(20);
    player->Initialize(s);
    // Waits for the user's data, because until it is ready SyncWithStore reads nothing and new
    // keys only queue in memory.
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
  }
  static Payout Coins(const std::string& key, int64_t total) {
    Payout p{"purchase", key, "coins_pack_1", {GrantLine::Total(Target::Coins, total)}};
    return p;
  }

  // Holds copies, since the event passes references that need not outlast the callback.
  struct Heard {
    std::string key;
    GrantReport report;
  };
  PlayerData* player = nullptr;
  std::vector<Heard> reports;
  engine::EventToken granted = 0;
};

TEST_F(GrantApplierTest, EachRuleChangesTheHoldingItsWay) {
  SignIn();
  GrantApplier::SetProductQuantity(*player, 3000, 1);  // a premium bag
  player->AddProduct(1200, 1);          // an owned shirt
  struct Case {
    const char* name;
    GrantLine line;
    std::function<int64_t()> held;
    int64_t expected;
    int32_t items;
  };
  // The cases share one player and run in order: item 1300 is granted by one and removed by the
  // last. Expected values start from the setup, so cash is 20 + 15 = 35 and bags are 1 + 2 = 3.
  // Coins and cash lines expect 0 items, as the report counts those apart.
  const std::vector<Case> cases = {
      {"coins total is set", GrantLine::Total(Target::Coins, 4500), [&] { return int64_t(player->userData.softCurrency); }, 4500, 0},
      {"cash delta is added", GrantLine::Delta(Target::Cash, 15), [&] { return int64_t(player->userData.hardCurrency); }, 35, 0},
      {"bag delta is added", GrantLine::Delta(Target::Bag, 2, 3000), [&] { return int64_t(GrantApplier::ProductQuantity(*player, 3000)); }, 3, 1},
      {"spins total is set", GrantLine::Total(Target::DailySpin, 4), [&] { return int64_t(player->GetDailySpinLeft()); }, 4, 1},
      {"shots delta is added", GrantLine::Delta(Target::LuckyShot, 2), [&] { return int64_t(player->GetPremiumLuckyShotOwned()); }, 2, 1},
      {"a new item is granted", GrantLine::Item(1300), [&] { return int64_t(GrantApplier::ProductQuantity(*player, 1300)); }, 1, 1},
      {"an owned item is not granted again", GrantLine::Item(1200, 3), [&] { return int64_t(GrantApplier::ProductQuantity(*player, 1200)); }, 1, 0},
      {"a product total of 0 removes it", GrantLine::Total(Target::Product, 0, 1300), [&] { return int64_t(player->OwnProduct(1300)); }, 0, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    // Each case needs its own key; with a shared one the second case would end as AlreadyApplied
    // and raise no report.
    Payout p{"test", GrantApplier::Key("test", std::to_string(++n)), "", {c.line}};
    EXPECT_EQ(GrantApplier::Instance().Apply(p), GrantApplier::Outcome::Applied);
    EXPECT_EQ(c.held(), c.expected);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].report.items, c.items);
  }
}

TEST_F(GrantApplierTest, TheServersUpdatesSetTotalsAndTheReportCountsTheChange) {
  // The updates carry both a change and a total that agree with the signed-in balances: 1000 + 500
  // = 1500 and 20 - 5 = 15. Adding the change on top of the total would show up as a wrong
  // balance.
  SignIn();
  std::vector<Update> updates(3);
  updates[0].set_type(Update::Coins);
  updates[0].set_delta_amount(500);
  updates[0].set_final_amount(1500);
  updates[1].set_type(Update::Cash);
  updates[1].set_delta_amount(-5);
  updates[1].set_final_amount(15);
  updates[2].set_type(Update::SeasonPoints);  // kept by its feature
  updates[2].set_delta_amount(30);
  updates[2].set_final_amount(90);
  Payout p{"pack", GrantApplier::Key("pack", "77"), "starter_pack"};
  p.AddUpdates(updates);
  // Three updates go in and two lines come out: FromUpdate has no line for season points.
  ASSERT_EQ(p.lines.size(), 2u);
  GrantApplier::Instance().Apply(p);
  EXPECT_EQ(player->userData.softCurrency, 1500u);
  EXPECT_EQ(player->userData.hardCurrency, 15u);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].report.coins, 500);
  // The report is after minus before, 15 - 20, so a loss is negative.
  EXPECT_EQ(reports[0].report.cash, -5);
}

// A ball trail or goal effect the player gains is reported as acquired, once:
// not by a repeat of its pay-out, a count that does not rise, or a loss.
TEST_F(GrantApplierTest, AGainedBallCosmeticIsReportedAsAcquired) {
  SignIn();
  std::vector<int32_t> acquired;
  PlayerData::onBallCustomizationAcquired = [&acquired](int32_t id) { acquired.push_back(id); };
  struct Case {
    const char* name;
    std::string key;
    GrantLine line;
    std::vector<int32_t> reported;
  };
  // Order matters here. The second case reuses the key "trail" and stops at the key check, while
  // the third has a new key but finds 1 already held. The effect then rises from 0 to 2 and is
  // reported, and falls from 2 to 1 and is not.
  const std::vector<Case> cases = {
      {"a trail is granted", "trail", GrantLine::Item(30007), {30007}},
      {"the same pay-out again", "trail", GrantLine::Item(30007), {}},
      {"the server's count of it, unchanged", "count", GrantLine::Total(Target::Product, 1, 30007), {}},
      {"a goal effect's count rises", "effect", GrantLine::Total(Target::Product, 2, 32000), {32000}},
      {"a count that falls", "fall", GrantLine::Total(Target::Product, 1, 32000), {}},
      {"not a ball cosmetic", "shirt", GrantLine::Item(1300), {}},
      {"past the range", "beyond", GrantLine::Item(32001), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    acquired.clear();
    GrantApplier::Instance().Apply(Payout{"test", GrantApplier::Key("test", c.key), "", {c.line}});
    EXPECT_EQ(acquired, c.reported);
  }
  // The hook is static and captures the local vector by reference, so it must be emptied before
  // the vector goes out of scope.
  PlayerData::onBallCustomizationAcquired = nullptr;
}

TEST_F(GrantApplierTest, AKeyPaysOnceAndIsReportedOnceOnTheBus) {
  SignIn();
  int32_t busReports = 0;
  std::string busKind;
  auto item = std::make_shared<RYGameEvents::GameEventItem>();
  auto binding = std::make_shared<RYGameEvents::GameEventFunctionToDelegate>();
  // The binding is matched to the event by its C++ type, so this must be the type that Apply
  // triggers.
  binding->gameEventFunctionType = std::type_index(typeid(RYGameEvents::grant_applied));
  binding->delegatesAndActions.emplace();
  binding->delegatesAndActions->push_back(
      {[&](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData* data, const std::string&) {
         ++busReports;
         if (auto kind = data->GetData("kind")) busKind = RYGameEvents::GameEventValueText(*kind);
       },
       ""});
  item->AddEventFunctionToDelegate(binding);
  RYGameEvents::GameEventsSystem::AddGameEventItem(item, this);

  Payout delta{"bag", GrantApplier::Key("bag", "req-9"), "3000", {GrantLine::Delta(Target::Coins, 250)}};
  EXPECT_EQ(GrantApplier::Instance().Apply(delta), GrantApplier::Outcome::Applied);
  // The late flag is no part of the key, so the second copy is still recognised.
  delta.late = true;  // the same answer again, after its page gave up
  EXPECT_EQ(GrantApplier::Instance().Apply(delta), GrantApplier::Outcome::AlreadyApplied);
  // 1000 + 250 once; paying the copy too would give 1500.
  EXPECT_EQ(player->userData.softCurrency, 1250u);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(busReports, 1);
  EXPECT_EQ(busKind, "bag");
  // The delegate refers to locals of this test and must be off the bus before they are gone.
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(this);
}

TEST_F(GrantApplierTest, WithoutAPlayerNothingIsAppliedAndTheKeyStaysFree) {
  // With the player destroyed, Apply must return before it remembers the key, which the second
  // expectation checks.
  engine::Object::DestroyImmediate(player->gameObject());
  EXPECT_EQ(GrantApplier::Instance().Apply(Coins("purchase:a", 10)), GrantApplier::Outcome::NoPlayer);
  EXPECT_FALSE(GrantApplier::Instance().WasApplied("purchase:a"));
}

TEST_F(GrantApplierTest, RememberedKeysSurviveARestartAndStayBounded) {
  SignIn();
  Payout first{"bag", "bag:1", "", {GrantLine::Delta(Target::Coins, 100)}};
  GrantApplier::Instance().Apply(first);
  // Together with the first pay-out this makes 513 keys against a limit of 512, so exactly one,
  // "bag:1", is pushed out. The pay-outs have no lines, which shows that a key is remembered even
  // when nothing is paid.
  for (size_t i = 2; i <= GrantApplier::kMaxKeys + 1; ++i) {
    GrantApplier::Instance().Apply({"bag", "bag:" + std::to_string(i), "", {}});
  }
  EXPECT_EQ(GrantApplier::Instance().Keys().size(), GrantApplier::kMaxKeys);
  Prefs::OnDestroy();
  Restart();
  StartPlayer();
  SignIn();
  // The oldest key made room; the newest are still known after the restart.
  EXPECT_FALSE(GrantApplier::Instance().WasApplied("bag:1"));
  EXPECT_TRUE(GrantApplier::Instance().WasApplied("bag:2"));
  const std::string last = "bag:" + std::to_string(GrantApplier::kMaxKeys + 1);
  // This copy carries 100 coins, so a forgotten key would show in the balance, which must stay at
  // the 1000 that SignIn set again.
  EXPECT_EQ(GrantApplier::Instance().Apply({"bag", last, "", {GrantLine::Delta(Target::Coins, 100)}}),
            GrantApplier::Outcome::AlreadyApplied);
  EXPECT_EQ(player->userData.softCurrency, 1000u);
}

TEST_F(GrantApplierTest, KeysAppliedBeforeTheUsersDataIsReadJoinIt) {
  // Applied while the store has no user yet (an answer racing the sign-in).
  protocol::session_state s;
  // No user id is set, so the key applied below cannot be stored yet and waits in unsaved_.
  s.set_user_coins(1000);
  player->InitializeUserData(s);
  GrantApplier::Instance().Apply({"card", "card:early", "", {GrantLine::Delta(Target::Coins, 5)}});
  SignIn("u-2");
  // This lookup triggers the sync that reads the list of "u-2", merges the waiting key and saves
  // it.
  EXPECT_TRUE(GrantApplier::Instance().WasApplied("card:early"));
  Prefs::OnDestroy();
  Restart();
  StartPlayer();
  SignIn("u-2");
  // After the restart the key can only come from the store, so this proves that the merge was
  // written and not just held in memory.
  EXPECT_TRUE(GrantApplier::Instance().WasApplied("card:early"));
}

}  // namespace
