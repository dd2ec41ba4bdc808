/*
 * Runs elections against a real preference store, with a fixed clock and limits of one visible
 * session and three resting ones. A table checks single elections from a stored history, one test
 * plays five sessions in a row, and the last starts an election before the user's data has loaded.
 * The fixture's election helper begins a new session first, so stored counters are one lower than
 * the values the rules compare.
 */
#include "promotions/LobbyButtonChoiceApplier.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "testing/ConfigTestSupport.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/LobbyButtonPersistence.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "services/PluginsUtils.h"

namespace lobby_button_choice_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Vel_LobbyButton::LobbyButtonPersistence;
using Vel_LobbyButton::Data::AlivePromos;
using Vel_LobbyButton::Data::LobbyButtonChoiceApplier;
using Vel_LobbyButton::Data::LobbyButtonPromo;

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 on the promotion clock

LobbyButtonPromo Promo(const std::string& id, int32_t priority = 5, float remaining = 3600.0f, std::string app = {},
                       bool oneTime = false) {
  LobbyButtonPromo promo;
  promo.promoId = id;
  promo.priority = priority;
  promo.remainingTime = remaining;
  promo.applicationBundleId = std::move(app);
  promo.isOneTimeOnly = oneTime;
  return promo;
}

class LobbyButtonChoiceTest : public config_test::SheetsFixture {
 protected:
  // The order matters: limits and clock are set before any election, and the user's store is
  // awaited last. Without that wait, the election helper would return before its callback had run.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"generalList": [{"lobbyButtonNumSessionsWithVisiblePromo": 1, "lobbyButtonNumSessionsWithoutPromo": 3}]})");
    manager->ParseGeneralList();
    Quillon::PromoSystem::PromoEventDispatcher::SetClockSource([] { return kNow; });
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    Prefs::InitializeUser("lb-user");
    ASSERT_TRUE(config_test::StepUntil(harness(), [] { return Prefs::AreCurrentUserDataReady(); }));
  }
  void TearDown() override {
    // The installed list is static and would otherwise carry over into the next test.
    PluginsUtils::SetInstalledApps({});
    SheetsFixture::TearDown();
  }

  // The stored history as a previous session left it.
  static void Store(const std::optional<std::string>& seen, const std::string& lastChosen, int32_t withVisible,
                    int32_t without) {
    // An absent history leaves the stored one untouched, while the other three values are written
    // each time.
    if (seen) Prefs::SaveString(LobbyButtonPersistence::pprefsKey_seen_promos, *seen);
    Prefs::SaveString(LobbyButtonPersistence::pprefsKey_last_chosen_promo, lastChosen);
    Prefs::SaveInt(LobbyButtonPersistence::pprefsKey_num_sessions_with_visible_promo, withVisible);
    Prefs::SaveInt(LobbyButtonPersistence::pprefsKey_num_sessions_without_promo, without);
  }

  // A new session's election over these ready promotions.
  std::optional<std::string> Elect(const std::vector<LobbyButtonPromo>& ready) {
    // Reloads the stored values and counts the new session, so a stored resting count of 2 is 3
    // when the rules read it.
    persistence.OnNewSession();
    AlivePromos alive;
    for (const LobbyButtonPromo& promo : ready) alive.emplace_back(promo.promoId, promo);
    std::optional<std::string> chosen;
    // Capturing a local by reference works here because the store is ready and the callback runs
    // before Choose returns.
    LobbyButtonChoiceApplier::Choose(alive, persistence, [&chosen](const std::string& id) { chosen = id; });
    return chosen;
  }

  LobbyButtonPersistence persistence;
};

TEST_F(LobbyButtonChoiceTest, TheElectionFollowsTheStoredHistory) {
  // One day before the fixed clock, so it is later than the -1 of a promotion never activated.
  const int64_t yesterday = kNow - 86400;
  struct Case {
    const char* name;
    std::optional<std::string> seen;
    std::string lastChosen;
    int32_t withVisible;
    int32_t without;
    std::vector<LobbyButtonPromo> ready;
    std::vector<std::string> installed;
    std::string expected;
  };
  const std::string seenA = R"({"A":)" + std::to_string(yesterday) + "}";
  // Rows differ in one deciding rule. A stored resting count of 2 becomes 3 and meets the limit,
  // while 1 becomes 2 and gives no promotion. With B stored at 100 and A at 1700000000, B is the
  // older and wins. A history that is an array reads as no history, so no rest is required and
  // priority 9 beats 5.
  const std::vector<Case> cases = {
      {"first session ever: no rest needed", std::nullopt, "", 0, 0, {Promo("A"), Promo("B")}, {}, "A"},
      {"nothing ready", std::nullopt, "", 0, 0, {}, {}, ""},
      {"A shown yesterday, B never, rested", seenA, "", 0, 2, {Promo("A"), Promo("B")}, {}, "B"},
      {"A shown yesterday, not rested enough", seenA, "", 0, 1, {Promo("A"), Promo("B")}, {}, ""},
      {"priorities 5 and 9", std::nullopt, "", 0, 0, {Promo("A", 5), Promo("B", 9)}, {}, "B"},
      {"equal priorities: less remaining time", std::nullopt, "", 0, 0, {Promo("A", 5, 900), Promo("B", 5, 300)}, {}, "B"},
      {"full tie keeps the order of readiness", std::nullopt, "", 0, 0, {Promo("B"), Promo("A")}, {}, "B"},
      {"one-time promotion shown before", seenA, "", 0, 2, {Promo("A", 9, 60, "", true)}, {}, ""},
      {"one-time promotion shown before, another ready", seenA, "", 0, 2, {Promo("A", 9, 60, "", true), Promo("B", 1)}, {}, "B"},
      {"last chosen visible for a session: rest", seenA, "A", 0, 0, {Promo("A"), Promo("B")}, {}, ""},
      {"last chosen's app installed since", seenA, "A", 0, 0, {Promo("A", 5, 60, "com.a")}, {"com.a"}, ""},
      {"a candidate's app installed", std::nullopt, "", 0, 0, {Promo("A", 9, 60, "com.a"), Promo("B", 1)}, {"com.a"}, "B"},
      {"ppk_lb_sp maps B to 100", R"({"A":1700000000,"B":100})", "", 0, 2, {Promo("A"), Promo("B")}, {}, "B"},
      {"stored history not an object", R"(["A"])", "", 0, 0, {Promo("A"), Promo("B", 9)}, {}, "B"},
  };
  for (const Case& c : cases) {
    // All rows share one store, so a row without history still writes a value, to replace the one
    // left by the row before.
    Store(c.seen.value_or(""), c.lastChosen, c.withVisible, c.without);
    // Set for each row, including the empty lists, so an app installed in one row is gone in the
    // next.
    PluginsUtils::SetInstalledApps(c.installed);
    EXPECT_EQ(Elect(c.ready), std::optional<std::string>(c.expected)) << c.name;
  }
}

// The election stores nothing itself; the test records each outcome through SetPromoAsCurrent, as
// a caller has to, and the next session loads that.
TEST_F(LobbyButtonChoiceTest, SessionsCountShownThenRestingThenShownAgain) {
  // Session 1: A is chosen and activated.
  ASSERT_EQ(Elect({Promo("A"), Promo("B")}), "A");
  persistence.SetPromoAsCurrent("A");
  // Activation is recorded apart from the choice; without it the history stays empty and no later
  // session would be counted.
  persistence.OnPromoActivated("A");
  EXPECT_EQ(Prefs::GetString(LobbyButtonPersistence::pprefsKey_seen_promos, ""), R"({"A":1767225600})");
  // Session 2: A has had its session; none, and the visible count restarts.
  ASSERT_EQ(Elect({Promo("A"), Promo("B")}), "");
  // The stored 0 was raised to 1 when session 2 began, which meets the visible limit of 1.
  EXPECT_EQ(persistence.NumSessionsWithVisiblePromo(), 1);
  persistence.SetPromoAsCurrent("");
  EXPECT_EQ(Prefs::GetInt(LobbyButtonPersistence::pprefsKey_num_sessions_with_visible_promo, -1), 0);
  // Sessions 3 and 4 rest; session 5 has rested three and shows the one never shown.
  for (int session = 3; session <= 4; ++session) {
    // The resting count is 1 in session 3 and 2 in session 4, both below 3. Choosing none again
    // does not reset it.
    ASSERT_EQ(Elect({Promo("A"), Promo("B")}), "") << session;
    persistence.SetPromoAsCurrent("");
  }
  // A carries the fixed clock's time and B still reads as -1, so B sorts first although A is
  // listed first.
  EXPECT_EQ(Elect({Promo("A"), Promo("B")}), "B");
  // Still 3 after B is chosen, since only SetPromoAsCurrent with an id sets it back to zero.
  EXPECT_EQ(persistence.NumSessionsWithoutPromo(), 3);
}

TEST_F(LobbyButtonChoiceTest, AnElectionBeforeTheUserStoreIsInWaitsForIt) {
  // Switching user makes the store unready again, which the assertion confirms before the election
  // starts.
  Prefs::ChangeUser("lb-other");
  ASSERT_FALSE(LobbyButtonPersistence::IsUserStoreReady());
  std::optional<std::string> chosen;
  AlivePromos alive = {{"A", Promo("A")}};
  LobbyButtonChoiceApplier::Choose(alive, persistence, [&chosen](const std::string& id) { chosen = id; });
  // No answer may arrive yet. The local stays in scope until the callback writes to it.
  EXPECT_FALSE(chosen.has_value());
  ASSERT_TRUE(config_test::StepUntil(harness(), [] { return Prefs::AreCurrentUserDataReady(); }));
  // Readiness and the callback are awaited separately, so the test does not depend on both
  // happening in the same step.
  ASSERT_TRUE(config_test::StepUntil(harness(), [&chosen] { return chosen.has_value(); }));
  EXPECT_EQ(chosen, "A");
}

}  // namespace lobby_button_choice_test
