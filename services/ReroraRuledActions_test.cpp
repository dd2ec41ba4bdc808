/*
 * Drives the ruled-actions component through its public handlers and checks what the rules did.
 * Rules are written as configuration rows in JSON, turned into definitions by the real manager and
 * handed over as a parse result. Their test action notes a mark in the shared Record, so the order
 * of the marks shows which rules fired and when. Counters are read both through the data class and
 * straight from the store, and a restart shows what survives. The player, the tutorial flag and
 * both clocks are fixture fields, so time moves only when a test moves it.
 */
#include "services/ReroraRuledActions.h"

#include <limits>
#include <string>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/ProductData.h"
#include "engine/PlayerPrefs.h"
#include "services/rules/GameRules.h"
#include "services/rules/RuleTestClasses.h"
#include "testing/EngineFixture.h"

namespace {

using rules_test::Record;
using Vel_RuledActions::GameUtility::RuledActionData;
using Vel_RuledActions::Utils::RuleConfiguration;
using Vel_RuledActions::Utils::RuleDefinitionsManager;
using Counter = RuledActionData::CounterType;

// Supplies the game's side as plain fields. The sources read them at call time, so a test signs in
// another player or moves a clock by assigning a field.
class RuledActionsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The marks are static and would otherwise carry over from the previous test.
    Record::Clear();
    // Has to come before the component: waking stores the first start time and would take it from
    // the real clock.
    Sources();
    ruled = CreateWith<ReroraRuledActions>("ruled");
  }
  // The sources are reset with the engine: bound again after a restart.
  void Sources() {
    RuledActionData::Sources& s = RuledActionData::sources();
    s.currentUserId = [this] { return userId; };
    s.isInTutorial = [this] { return inTutorial; };
    s.unixNow = [this] { return now; };
    s.launchClock = [this] { return launchClock; };
    // Attribution events end up in a list here instead of being sent.
    Vel_RuledActions::GameRules::sources().trackAdjustEvent = [this](const std::string& id) { reported.push_back(id); };
  }
  void Define(std::vector<RuleConfiguration> rows) {
    // Rows that cannot be instantiated are dropped on the way, so the component may receive fewer
    // definitions than there are rows.
    ruled->OnConfigRulesParsed(RuleDefinitionsManager::Instance().Instantiate(rows));
  }
  // A row on `event` that records `mark` when `rule` is met.
  static RuleConfiguration Row(const std::string& event, const std::string& mark,
                               const std::string& rule = R"({"PassRule": {}})") {
    // The mark is pasted into the JSON unescaped, so it must not hold a quote. The fourth field is
    // a condition that holds the row back when met, empty meaning none; the last switches the row
    // on.
    return {event, R"({"RecordAction": {"value": ")" + mark + R"("}})", rule, "", true};
  }
  static float Device(Counter c) { return RuledActionData::GetCounter(c, false); }
  static float Player(Counter c) { return RuledActionData::GetCounter(c, true); }

  ReroraRuledActions* ruled = nullptr;
  std::string userId = "u1";
  bool inTutorial = false;
  // Must not be 0, because a stored 0 counts as "no first start recorded".
  int64_t now = 1'700'000'000;
  double launchClock = 0;
  std::vector<std::string> reported;
};

// A session is started first so that player and device counters move together; one expected row
// can then serve for both.
TEST_F(RuledActionsTest, MatchesKeepTheStreaksAndThePlayedCount) {
  ruled->OnSessionStarted();
  // Each row holds the result of one match and the counters expected after it: the third match, a
  // loss, clears a win streak of 2 and starts the other at 1.
  const struct {
    bool won;
    float win, lose, played;
  } steps[] = {{true, 1, 0, 1}, {true, 2, 0, 2}, {false, 0, 1, 3}, {false, 0, 2, 4}, {true, 1, 0, 5}};
  for (const auto& s : steps) {
    ruled->OnMatchEnded(s.won);
    for (bool player : {true, false}) {
      EXPECT_EQ(RuledActionData::GetCounter(Counter::WinStreak, player), s.win);
      EXPECT_EQ(RuledActionData::GetCounter(Counter::LoseStreak, player), s.lose);
      EXPECT_EQ(RuledActionData::GetCounter(Counter::PlayedMatches, player), s.played);
    }
  }
  inTutorial = true;
  ruled->OnMatchEnded(true);
  EXPECT_EQ(Device(Counter::PlayedMatches), 5) << "a tutorial match is not counted";
  EXPECT_EQ(Device(Counter::WinStreak), 2) << "but it keeps the streak";
}

// Follows one device through a match without a player, then through two players, to show where the
// two sets of counters part.
TEST_F(RuledActionsTest, PlayerCountersWaitForASessionAndFollowThePlayer) {
  ruled->OnMatchEnded(false);
  EXPECT_EQ(Player(Counter::LoseStreak), 0) << "no player signed in yet";
  EXPECT_EQ(Device(Counter::LoseStreak), 1);
  ruled->OnSessionStarted();
  // The earlier loss was not credited to anyone, so the player goes from 0 to 1 while the device
  // goes from 1 to 2.
  ruled->OnMatchEnded(false);
  EXPECT_EQ(Player(Counter::LoseStreak), 1);
  EXPECT_EQ(Device(Counter::LoseStreak), 2);
  userId = "u2";
  ruled->OnSessionStarted();
  EXPECT_EQ(Player(Counter::LoseStreak), 0) << "another player's own counters";
  // A win resets only what the player's own streak says.
  ruled->OnMatchEnded(true);
  // The second player had no losses, so no reset took place and the device keeps its 2.
  EXPECT_EQ(Device(Counter::LoseStreak), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("RuledActions_u1_LoseStreak"), 1);
  // All three matches count for the device, including the one before sign-in.
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("RuledActions_PlayedMatches"), 3);
}

// Moves the launch clock by hand: 30 at the session, 45 at the pause, 645 at the return and 650 at
// the disconnect. The total ends at 50, that is 45 plus 5, without the 600 seconds away.
TEST_F(RuledActionsTest, PlayTimeCountsTheForegroundOnly) {
  Define({Row("application_paused", "paused"), Row("playtime_updated", "time")});
  launchClock = 30;
  ruled->OnSessionStarted();
  EXPECT_EQ(Device(Counter::TotalPlaytimeSeconds), 30) << "the first update counts since launch";
  launchClock = 45;
  ruled->OnApplicationPause(true);
  EXPECT_EQ(Record::done, (std::vector<std::string>{"paused", "time"}));
  EXPECT_EQ(Device(Counter::TotalPlaytimeSeconds), 45);
  launchClock = 45 + 600;  // ten minutes away
  Record::done.clear();
  ruled->OnApplicationPause(false);
  EXPECT_EQ(Record::done, (std::vector<std::string>{"time"}));
  // The return raises the event but adds nothing; it only moves the mark to 645.
  EXPECT_EQ(Device(Counter::TotalPlaytimeSeconds), 45);
  launchClock += 5;
  ruled->OnDisconnectReceived();
  EXPECT_EQ(Device(Counter::TotalPlaytimeSeconds), 50);
  EXPECT_EQ(Player(Counter::TotalPlaytimeSeconds), 50);
}

// The refused video must leave neither a mark nor a count, hence both checks before the rewarded
// one.
TEST_F(RuledActionsTest, OnlyAPaidVideoAndRealSpendingCount) {
  Define({Row("video_ad_watched", "video"), Row("soft_currency_spent", "coins"), Row("hard_currency_spent", "cash")});
  ruled->OnSessionStarted();
  ruled->OnVideoAdWatched(false);
  EXPECT_TRUE(Record::done.empty());
  EXPECT_EQ(Device(Counter::WatchedVideoAds), 0);
  ruled->OnVideoAdWatched(true);
  ruled->OnSoftCurrencySpent(40);
  ruled->OnHardCurrencySpent(3);
  EXPECT_EQ(Record::done, (std::vector<std::string>{"video", "coins", "cash"}));
  EXPECT_EQ(Device(Counter::WatchedVideoAds), 1);
  EXPECT_EQ(Device(Counter::SoftCurrencySpent), 40);
  EXPECT_EQ(Player(Counter::HardCurrencySpent), 3);
}

TEST_F(RuledActionsTest, DefinitionsOfAnEventRunInOrderAndSeeWhatFiredBefore) {
  // Despite the type's name, this rule is met while nothing has fired in the current walk. As a
  // row's fourth field it therefore suppresses the row for as long as nothing has fired.
  const std::string nothingFiredYet = R"({"RuleActionWasExecutedDuringLastEvent": {}})";
  Define({{"match_won", R"({"RecordAction": {"value": "suppressed"}})", R"({"PassRule": {}})", nothingFiredYet, true},
          Row("match_won", "first", R"({"LastMatchWasWonInTier": {"value": 7}})"),
          Row("match_won", "fallback", nothingFiredYet), Row("match_won", "always"),
          {"match_won", R"({"RecordAction": {"value": "off"}})", R"({"PassRule": {}})", "", false},
          {"match_won", R"({"RecordAction": {"value": "late"}})", R"({"PassRule": {}})", nothingFiredYet, true}});
  // Tier 7 meets "first", so "fallback" stays quiet. "suppressed" came before anything had fired
  // and was held back; "late" carries the same condition but comes after a firing and runs. "off"
  // is switched off.
  ruled->OnMatchWon(7);
  EXPECT_EQ(Record::done, (std::vector<std::string>{"first", "always", "late"}));
  Record::done.clear();
  // With tier 3 "first" is not met, so "fallback" finds nothing fired and runs. The previous
  // walk's firings must not count here.
  ruled->OnMatchWon(3);
  EXPECT_EQ(Record::done, (std::vector<std::string>{"fallback", "always", "late"}));
  EXPECT_FALSE(ruled->RuleActionWasExecutedDuringLastEvent()) << "false outside a walk";
}

// A met definition with an empty action list has fired: a later "only if nothing
// fired" definition of the event stays quiet, and one of another event is not affected.
TEST_F(RuledActionsTest, ADefinitionWithoutActionsCountsAsFired) {
  const std::string nothingFiredYet = R"({"RuleActionWasExecutedDuringLastEvent": {}})";
  Define({{"level_up", "[]", R"({"PassRule": {}})", "", true}, Row("level_up", "fallback", nothingFiredYet),
          Row("tutorial_completed", "other event", nothingFiredYet)});
  // Without this check a dropped row could not be told apart from one that fired without doing
  // anything.
  ASSERT_EQ(ruled->RuleDefinitions().size(), 3u) << "an empty action list is a valid row";
  ruled->OnLevelUp();
  EXPECT_TRUE(Record::done.empty());
  EXPECT_FALSE(ruled->RuleActionWasExecutedDuringLastEvent());
  // A new event starts with nothing fired, so the same condition is met again.
  ruled->OnTutorialCompleted();
  EXPECT_EQ(Record::done, (std::vector<std::string>{"other event"}));
}

// Puts the throwing action first and then second in a list. The rest of that list is skipped in
// both cases, but only an action that finished before the throw makes the definition count as
// fired.
TEST_F(RuledActionsTest, AThrowingActionEndsOnlyItsOwnDefinitionAndWhatRanBeforeItCounts) {
  const struct {
    const char* actions;
    std::vector<std::string> done;
    const char* why;
  } cases[] = {
      {R"([{"ThrowingAction": {}}, {"RecordAction": {"value": "after throw"}}])", {"next"},
       "nothing of the broken definition ran: it did not count as fired"},
      {R"([{"RecordAction": {"value": "before throw"}}, {"ThrowingAction": {}}])", {"before throw"},
       "an action of the broken definition ran: a later 'only if nothing ran' rule stays quiet"},
  };
  for (const auto& c : cases) {
    Record::Clear();
    Define({{"level_up", c.actions, R"({"PassRule": {}})", "", true},
            Row("level_up", "next", R"({"RuleActionWasExecutedDuringLastEvent": {}})")});
    // The log runs on through both cases, so the check is on the increase: exactly one error per
    // throw.
    const size_t errorsBefore = log().Count(engine::LogLevel::Error, "the action broke");
    ruled->OnLevelUp();
    EXPECT_EQ(Record::done, c.done) << c.why;
    EXPECT_EQ(log().Count(engine::LogLevel::Error, "the action broke"), errorsBefore + 1) << c.why;
    EXPECT_FALSE(ruled->RuleActionWasExecutedDuringLastEvent());
  }
}

// Separates an absent parse result, which changes nothing, from a parse without a usable row,
// which clears the rules.
TEST_F(RuledActionsTest, ANewParseReplacesTheDefinitionsAndAnAbsentOneKeepsThem) {
  Define({Row("tutorial_completed", "old")});
  ruled->OnConfigRulesParsed(std::nullopt);
  ruled->OnTutorialCompleted();
  EXPECT_EQ(Record::done, (std::vector<std::string>{"old"}));
  // The rule type is not a known one, so the row is dropped and an empty list is handed over.
  Define({{"tutorial_completed", "[]", R"({"Broken": {}})", "", true}});
  Record::done.clear();
  ruled->OnTutorialCompleted();
  EXPECT_TRUE(Record::done.empty()) << "a parse that drops every row leaves no rule";
}

// Two identical one-time rows share an event, so the second also shows that the mark is set within
// the same walk. The rule accepts a device count from 1 to 3, both included.
TEST_F(RuledActionsTest, TheOneTimeAttributionEventIsReportedOncePerDevice) {
  const std::string rule = R"({"PlayedMatchesAmount_UserIndependent": {"range": {"inferior": {"value": 1, "included": true}, "superior": {"value": 3, "included": true}}}})";
  Define({{"match_ended", R"({"SendAdjustEventOneTimeAction": {"value": "first_matches"}})", rule, "", true},
          {"match_ended", R"({"SendAdjustEventOneTimeAction": {"value": "first_matches"}})", rule, "", true},
          {"match_ended", R"({"SendAdjustEventAction": {"value": "every_match"}})", rule, "", true}});
  ruled->OnSessionStarted();
  inTutorial = true;
  ruled->OnMatchEnded(true);
  EXPECT_TRUE(reported.empty()) << "the tutorial's match leaves the count at 0";
  inTutorial = false;
  ruled->OnMatchEnded(true);
  ruled->OnMatchEnded(false);
  // Count 1 reports the one-time event once and the repeating one; count 2 is still in range but
  // reports only the repeating one.
  EXPECT_EQ(reported, (std::vector<std::string>{"first_matches", "every_match", "every_match"}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ppk_adj_onetime_first_matches"), 1);
  // Another player on the same device, after a restart.
  Restart();
  // Bound before the component is created, as in SetUp; the old component pointer is replaced
  // right after.
  Sources();
  userId = "u2";
  ruled = CreateWith<ReroraRuledActions>("ruled");
  // This rule passes at any count, so only the stored mark can keep the event back.
  Define({{"match_ended", R"({"SendAdjustEventOneTimeAction": {"value": "first_matches"}})", R"({"PassRule": {}})", "", true}});
  reported.clear();
  ruled->OnSessionStarted();
  ruled->OnMatchEnded(true);
  EXPECT_TRUE(reported.empty());
}

// At the first start the age is 0, which is below the excluded bound of 60, so the rule is met.
TEST_F(RuledActionsTest, SecondsFromInstallationCountFromTheFirstStartAcrossRestarts) {
  Define({Row("session_started", "young", R"({"SecondsFromInstallation": {"range": {"superior": {"value": 60, "included": false}}}})")});
  ruled->OnSessionStarted();
  EXPECT_EQ(RuledActionData::SecondsFromInstallation(), 0);
  EXPECT_EQ(Record::done, (std::vector<std::string>{"young"}));
  Restart();
  // Moved before the component wakes again. If waking overwrote the stored first start, the age
  // would be 0 instead of 90.
  now += 90;
  Sources();
  ruled = CreateWith<ReroraRuledActions>("ruled");
  EXPECT_EQ(RuledActionData::SecondsFromInstallation(), 90);
}

// The device total has to outlive both the restart and the change of player.
TEST_F(RuledActionsTest, DeviceCountersReadTruncatedAndSurviveARestart) {
  ruled->OnSessionStarted();
  // Clock and mark are both 0, so showing the main page adds nothing and the total stays just
  // below the hour.
  RuledActionData::AddToCounter(Counter::TotalPlaytimeSeconds, 3599.9f);
  Define({Row("playtime_updated", "hour", R"({"TotalPlaytimeSeconds_UserIndependent": {"range": {"inferior": {"value": 3600, "included": true}}}})")});
  ruled->OnMainPageShown();
  EXPECT_TRUE(Record::done.empty()) << "3599.9 s reads as 3599";
  Restart();
  Sources();
  userId = "u2";
  // The new launch starts its clock and the mark from 0, so the session adds 1 second: 3600.9
  // reads as 3600 and meets the included bound.
  launchClock = 1;
  ruled = CreateWith<ReroraRuledActions>("ruled");
  Define({Row("playtime_updated", "hour", R"({"TotalPlaytimeSeconds_UserIndependent": {"range": {"inferior": {"value": 3600, "included": true}}}})")});
  ruled->OnSessionStarted();
  ruled->OnMainPageShown();
  EXPECT_EQ(Record::done, (std::vector<std::string>{"hour"})) << "the device's hour, whichever player";
}

// Huge and infinite values are held at the integer bound and so meet "at least 10"; a value that
// is not a number does not.
TEST_F(RuledActionsTest, ADeviceCounterBeyondTheIntegerRangeReadsAsItsBound) {
  // The counters live in a file the player can reach: what it holds is not trusted to fit.
  struct Case {
    float stored;
    bool met;
  };
  const Case cases[] = {
      {1e30f, true},
      {std::numeric_limits<float>::infinity(), true},
      {std::numeric_limits<float>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    Record::Clear();
    // Starts each case from 0, so that the sum is exactly the value under test and nothing of the
    // case before mixes in.
    RuledActionData::ResetCounter(Counter::PlayedMatches);
    RuledActionData::AddToCounter(Counter::PlayedMatches, c.stored);
    Define({Row("playtime_updated", "many", R"({"PlayedMatchesAmount_UserIndependent": {"range": {"inferior": {"value": 10, "included": true}}}})")});
    ruled->OnMainPageShown();
    EXPECT_EQ(!Record::done.empty(), c.met) << c.stored;
  }
}

TEST_F(RuledActionsTest, PurchasedProductRulesCompareTheLastPurchase) {
  // No catalogue in this test: an unknown product raises nothing and keeps the last id.
  Define({Row("purchase_completed", "bought"),
          Row("session_started", "none yet", R"({"LastPurchasedProduct": {"value": null}})"),
          Row("session_started", "listed", R"({"LastPurchasedProductIsContainedInto": {"value": ["a", "b"]}})")});
  // With no configuration component there is no product to find, so the handler returns before
  // storing the id.
  ruled->OnPurchaseCompleted("unknown");
  EXPECT_EQ(RuledActionData::CurrentPurchasedProductID(), std::nullopt);
  ruled->OnSessionStarted();
  EXPECT_EQ(Record::done, (std::vector<std::string>{"none yet"}));
  // Set directly, as no catalogue can supply it. An id is now present, so "none yet" is no longer
  // met, while "b" is in the list.
  RuledActionData::SetCurrentPurchasedProductID("b");
  Record::done.clear();
  ruled->OnSessionStarted();
  EXPECT_EQ(Record::done, (std::vector<std::string>{"listed"}));
}

// The catalogue names its in-game purchases "coins_purchase" and "cash_purchase"
// (older data "soft_purchase"); each is a soft purchase, a store product is not.
TEST_F(RuledActionsTest, APurchaseRaisesTheEventOfHowItWasPaid) {
  // Unlike the test before, this one needs a catalogue, because the payment type comes from the
  // product and not from the caller.
  ConfigurationManager* config = CreateWith<ConfigurationManager>("configuration");
  Step();  // it serves the catalogue once started
  const struct {
    const char* id;
    const char* purchaseType;
    const char* raised;  // nullptr: nothing
  } cases[] = {
      {"bag_for_coins", "coins_purchase", "soft"},
      {"bag_for_cash", "cash_purchase", "soft"},
      {"old_bag", "soft_purchase", "soft"},
      {"coins_pack", "inapp_purchase", "store"},
      {"free_thing", "none", nullptr},
  };
  for (const auto& c : cases) {
    auto product = std::make_shared<ProductData>();
    product->id = c.id;
    product->purchaseType = c.purchaseType;
    config->productsDictionary.Add(product->id, product);
  }
  Define({Row("soft_purchase_completed", "soft"), Row("purchase_completed", "store")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Record::Clear();
    ruled->OnPurchaseCompleted(c.id);
    EXPECT_EQ(Record::done, c.raised != nullptr ? std::vector<std::string>{c.raised} : std::vector<std::string>{});
    // The id is stored for the free product too, although it raises no event.
    EXPECT_EQ(RuledActionData::CurrentPurchasedProductID(), std::optional<std::string>(c.id));
  }
}

// The default group answers only when the player has no test data. A player in a group the rule
// does not list gets no match, even if the rule has a default.
TEST_F(RuledActionsTest, AnAbTestedRuleAsksThePlayersGroupOrTheDefaultOne) {
  const std::string withDefault =
      R"({"AbTestedRule": {"TestName": "t", "Groups": {"default": {"PassRule": {}}, "b": {"FailRule": {}}, "c": {"PassRule": {}}}}})";
  const std::string withoutDefault = R"({"AbTestedRule": {"TestName": "t", "Groups": {"c": {"PassRule": {}}}}})";
  Define({Row("session_started", "default", withDefault), Row("session_started", "no default", withoutDefault)});
  ruled->OnSessionStarted();
  EXPECT_EQ(Record::done, (std::vector<std::string>{"default"})) << "no test data: the default group";
  ReroraABTests* tests = CreateWith<ReroraABTests>("tests");
  // Group "b" fails the first rule and is absent from the second; "c" passes both; "z" is in
  // neither, and the first rule's default does not step in.
  for (const auto& [group, done] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"b", {}}, {"c", {"default", "no default"}}, {"z", {}}}) {
    tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"t", group}});
    Record::done.clear();
    ruled->OnSessionStarted();
    EXPECT_EQ(Record::done, done) << "group " << group;
  }
}

}  // namespace
