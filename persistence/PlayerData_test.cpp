/*
 * Checks the player profile from sign-in to its outgoing message: a session message fills the
 * profile, level-ups are judged against the level kept in the preference store, and balances, the
 * server clock, purchase counts and cached leaderboard rows are changed through PlayerData's
 * calls. The fixture swaps the static clock and level-up hooks for lambdas over its own fields, so
 * a test moves time by assigning a field and reads back what was announced. Store loads and saves
 * end on the store's queue, not inside the call that starts them, so tests pump until a state flag
 * holds before judging the result.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <thread>
#include <tuple>
#include <vector>

#include "app/ProfileBindings.h"
#include "engine/Messages.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "ui/shell/UIManager.h"
#include "protocol/session_state.pb.h"

// Stands for the user panel under the interface manager.
class SetupUserPanelCounter : public engine::MonoBehaviour {
 public:
  int32_t calls = 0;
  void SetupUserPanel() { ++calls; }
  // Extends the base class's table, so a message sent by the name "SetupUserPanel" reaches this
  // counter. The table is static and built once, on the first call.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("SetupUserPanel", &SetupUserPanelCounter::SetupUserPanel)});
    return table;
  }
};

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

// The baseline many expected numbers come from: 1500 coins, 40 bucks, level 4, xp 320. Tests that
// need something else change the returned copy before passing it on.
protocol::session_state SessionState(const std::string& userId) {
  protocol::session_state s;
  s.set_user_id(userId);
  s.set_user_display_name("Striker#7");
  s.set_user_coins(1500);
  s.set_user_bucks(40);
  s.set_user_xp(320);
  s.set_user_level(4);
  s.set_session_id(987654321ull);
  s.set_country_code("ES");
  s.set_session_counter(12);
  s.set_server_timestamp(1700000000000ull);
  auto* tier = s.add_tier_population();
  tier->set_id(3);
  tier->set_population(250);
  // Id 8000 comes twice, so the profile has to add the quantities of repeated ids: 2 + 3 = 5 is
  // what GetPurchaseHistory(8000) must return.
  for (auto [id, quantity] : {std::pair{8000, 2}, std::pair{501, 1}, std::pair{8000, 3}}) {
    auto* bought = s.add_purchase_history();
    bought->set_id(id);
    bought->set_quantity(quantity);
  }
  return s;
}

class PlayerDataTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    // A fatal assertion leaves just the function it fails in, so a failed start has to be looked
    // for here; without this the set-up would go on without a running store.
    if (HasFatalFailure()) return;
    now = platform::DateTime(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Utc);
    // Reads the field at the time of the call, so a later assignment to it moves the clock
    // PlayerData sees.
    PlayerData::utcNow = [this] { return now; };
    PlayerData::levelUpTrigger = [this](int32_t level) { levelUps.push_back(level); };
    freekick::app::UnwiredList waiting;
    freekick::app::BindProfileServices(waiting);
    // The event is static and outlives the fixture, so the token is kept for TearDown to
    // unsubscribe the lambda, which captures this.
    transactions = PlayerData::OnCurrencyTransaction().Subscribe(
        [this](bool spending, bool hard, int32_t amount, uint64_t balance) {
          events.emplace_back(spending, hard, amount, balance);
        });
    player = CreateWith<PlayerData>("Player");
  }
  void TearDown() override {
    PlayerData::OnCurrencyTransaction().Unsubscribe(transactions);
    // These hooks and texts are static. Left set, the lambdas would point into a destroyed fixture
    // and the name settings would leak into the next test.
    PlayerData::utcNow = nullptr;
    PlayerData::levelUpTrigger = nullptr;
    PlayerData::roundTripMilliseconds = nullptr;
    PlayerData::usernameLimitCharacters.clear();
    PlayerData::guestNamePrefix.clear();
    PreferenceStoreFixture::TearDown();
  }
  // Initialize starts the load of the user's files, and Pump waits for it to end. While a switch
  // waits on a save, AreCurrentUserDataReady is false, so this does not return early with the
  // previous user's data. For a user already loaded it holds at once.
  void SignIn(const std::string& id) {
    player->Initialize(SessionState(id));
    ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  }

  platform::DateTime now;
  std::vector<int32_t> levelUps;
  // One entry for each currency event, in the order raised: spending, hard currency, amount,
  // balance afterwards.
  std::vector<std::tuple<bool, bool, int32_t, uint64_t>> events;
  engine::EventToken transactions = 0;
  PlayerData* player = nullptr;
};

TEST_F(PlayerDataTest, SessionStateFillsTheProfile) {
  SignIn("u-1");
  const PlayerData::UserData& u = player->userData;
  EXPECT_EQ(PlayerData::Instance(), player);
  EXPECT_EQ(u.softCurrency, 1500u);
  EXPECT_EQ(u.prevSoftCurrency, 1500u);
  EXPECT_EQ(u.hardCurrency, 40u);
  EXPECT_EQ(u.id, "u-1");
  EXPECT_EQ(u.user_name, "Striker#7");
  EXPECT_EQ(u.level(), 4);
  EXPECT_EQ(u.xp, 320);
  EXPECT_EQ(u.session_id, 987654321ull);
  EXPECT_EQ(u.country_code, "ES");
  EXPECT_EQ(player->ServerSessionCounter, 12);
  EXPECT_EQ(player->GetPurchaseHistory(8000), 5u);
  EXPECT_EQ(player->GetPurchaseHistory(77), 0u);
  ASSERT_TRUE(player->GetTierInfo(99).has_value());
  EXPECT_EQ(player->GetTierInfo(99)->population(), 250);  // unknown id: the first entry
  EXPECT_TRUE(player->dataPlayerReady);
  EXPECT_EQ(P::CurrentUserId(), "u-1");
  EXPECT_EQ(PlayerData::GetPPUserDataId(), "u-1");
}

TEST_F(PlayerDataTest, DisplayNameIsCutUnlessItIsAGeneratedName) {
  PlayerData::guestNamePrefix = "Guest";
  struct Case {
    const char* limit;
    const char* name;
    const char* shown;
  };
  // With "#" the name is cut before that character. A name without it stays whole, as does one
  // that begins with the guest prefix, and an empty limit turns cutting off.
  const Case cases[] = {
      {"#", "Striker#7", "Striker"},
      {"_#", "striker_12_3456", "striker_12"},  // "_#" cuts at the last "_"
      {"#", "striker_12_3456", "striker_12_3456"},
      {"#", "Guest#12", "Guest#12"},
      {"", "Striker#7", "Striker#7"},
  };
  for (const Case& c : cases) {
    PlayerData::usernameLimitCharacters = c.limit;
    auto data = SessionState("u-1");
    data.set_user_display_name(c.name);
    player->InitializeUserData(data);
    EXPECT_EQ(player->userData.diplay_name, c.shown) << c.limit << " " << c.name;
    // The full name is kept beside the shortened one, whatever the limit.
    EXPECT_EQ(player->userData.user_name, c.name);
  }
}

TEST_F(PlayerDataTest, LevelUpsOfAFirstSignInAreAnnouncedOnceAndNotOnTheNextLaunch) {
  // Initialize is called directly, not through SignIn, because the next check must run before the
  // load is pumped to its end.
  player->Initialize(SessionState("u-1"));
  // Nothing is judged before this user's saved level has been read.
  EXPECT_TRUE(levelUps.empty());
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  // A user with no saved level counts from 0, so level 4 announces 1, 2, 3 and 4.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{1, 2, 3, 4}));
  ASSERT_TRUE(Pump([] { return !P::isSavingUserData(); }));

  // Stops the store's threads, runs their waiting completions and writes what is left on this
  // thread, so the next start finds level 4 in the files.
  P::OnDestroy();
  Restart();
  StartShared();
  player = CreateWith<PlayerData>("Player");
  SignIn("u-1");
  // The list was not cleared, so the same four entries mean the second launch added none.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 4);
}

TEST_F(PlayerDataTest, ASwitchedToUserIsJudgedAgainstItsOwnSavedLevel) {
  SignIn("u-1");
  // The level-up left a save running, and a switch asked for during a save is put off until that
  // save ends.
  ASSERT_TRUE(Pump([] { return !P::isSavingUserData(); }));
  levelUps.clear();
  auto second = SessionState("u-2");
  second.set_user_level(2);
  player->Initialize(second);
  ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady() && P::CurrentUserId() == "u-2"; }));
  // The second user has no saved level of its own, so level 2 announces 1 and 2. Judged against
  // the first user's 4 it would announce nothing.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 2);
  ASSERT_TRUE(Pump([] { return !P::isSavingUserData(); }));

  levelUps.clear();
  SignIn("u-1");  // level 4 again, and the first user's store still says 4
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 4);
  EXPECT_TRUE(levelUps.empty());
}

// From saved level 4 the whole range would be 2147483643 announcements. The last 100 are made,
// from the maximum minus 99 to the maximum, and the loop must end although no int32_t lies above
// its last value.
TEST_F(PlayerDataTest, AHugeLevelAnnouncesABoundedRangeAndEnds) {
  SignIn("u-1");
  levelUps.clear();
  player->userData.SetLevel(std::numeric_limits<int32_t>::max());
  ASSERT_EQ(levelUps.size(), static_cast<size_t>(PlayerData::kMaxLevelUpsAnnounced));
  EXPECT_EQ(levelUps.front(), std::numeric_limits<int32_t>::max() - 99);
  EXPECT_EQ(levelUps.back(), std::numeric_limits<int32_t>::max());
  // The saved level is the one reached, not a count of those announced, so setting the same level
  // again below adds nothing.
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "announcing only the last"));
  player->userData.SetLevel(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(levelUps.size(), static_cast<size_t>(PlayerData::kMaxLevelUpsAnnounced));
}

TEST_F(PlayerDataTest, LevelUpsAreAnnouncedOnceAndWaitForTheTriggerManager) {
  SignIn("u-1");
  levelUps.clear();
  // Puts the saved level back to 3, so level 6 announces 4, 5 and 6. If the sign-in's save is
  // still running the value waits in the pending table, where user reads look first.
  P::SaveInt(PlayerData::kSavedLevelKey, 3);
  player->userData.SetLevel(6);
  EXPECT_EQ(levelUps, (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 6);
  // A lower level neither announces anything nor lowers the saved level; otherwise climbing back
  // to 6 would announce it twice.
  player->userData.SetLevel(5);
  EXPECT_EQ(levelUps.size(), 3u);
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 6);

  PlayerData::levelUpTrigger = nullptr;  // manager missing: nothing is lost
  player->userData.SetLevel(8);
  // The saved level stays at 6 while nobody can be told, which is why the same call announces 7
  // and 8 once the trigger is back.
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 6);
  PlayerData::levelUpTrigger = [this](int32_t level) { levelUps.push_back(level); };
  player->userData.SetLevel(8);
  EXPECT_EQ(levelUps, (std::vector<int32_t>{4, 5, 6, 7, 8}));
}

TEST_F(PlayerDataTest, ServerClockFollowsTheDeviceClockFromTheLastSync) {
  // Before any synchronisation the server clock equals the device clock.
  const double deviceMs = static_cast<double>(now.ToUnixTimeMilliseconds());
  EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), deviceMs);
  EXPECT_EQ(player->currentServerDateTime().Ticks(), now.Ticks());

  PlayerData::roundTripMilliseconds = [] { return 200.0f; };
  player->SyncClientAndServerTime(1700000000000ull);
  // Half of the 200 ms round trip, 100 ms, is taken off the server's timestamp.
  EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), 1700000000000.0 - 100.0);
  // The server clock advances with the device clock: 5000 ms later it stands at 5000 - 100 = 4900
  // ms past the synchronised timestamp.
  now = now.AddMilliseconds(5000);
  EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), 1700000000000.0 + 4900.0);
  EXPECT_EQ(player->currentServerDateTime().ToUnixTimeMilliseconds(), 1700000004900);
}

TEST_F(PlayerDataTest, AnOutOfRangeServerTimestampKeepsTheLastSynchronisation) {
  player->SyncClientAndServerTime(1700000000000ull);
  // The largest uint64_t, the first value that does not fit int64_t, and the first millisecond of
  // the year 10000. Each must be refused before it alters the offset, as the unchanged clock below
  // shows.
  for (uint64_t bad : {std::numeric_limits<uint64_t>::max(), uint64_t{1} << 63, uint64_t{253402300800000}}) {
    player->SyncClientAndServerTime(bad);
    EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), 1700000000000.0) << bad;
    EXPECT_EQ(player->currentServerDateTime().ToUnixTimeMilliseconds(), 1700000000000) << bad;
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "out of range"), 3u);
}

TEST_F(PlayerDataTest, SpendingNeverWrapsAndReportsTheRequestedAmount) {
  SignIn("u-1");
  events.clear();
  // 2000 from a balance of 1500 stops at 0 instead of wrapping the unsigned value. The event still
  // carries the 2000 asked for, with the balance left.
  player->SpendSoftCurrency(2000, false);
  EXPECT_EQ(player->userData.softCurrency, 0u);
  EXPECT_EQ(player->userData.prevSoftCurrency, 1500u);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_tuple(true, false, 2000, uint64_t{0}));

  player->AddSoftCurrency(100);
  player->AddSoftCurrency(-500);  // more than the balance
  EXPECT_EQ(player->userData.softCurrency, 0u);
  player->SpendHardCurrency(40, true);
  EXPECT_EQ(player->userData.hardCurrency, 0u);
  // One spend and two additions raised events; the hard currency spend passed true for skipEvent.
  EXPECT_EQ(events.size(), 3u);  // skipEvent raised nothing

  // 2147483600 + 100 would be 2147483700, above the int32_t maximum, so the balance is held at
  // 2147483647.
  player->userData.hardCurrency = 2147483600u;
  player->AddHardCurrency(100);
  EXPECT_EQ(player->userData.hardCurrency, 2147483647u);
}

TEST_F(PlayerDataTest, Affordability) {
  using C = PlayerData::CurrencyType;
  struct Case {
    uint64_t coins;
    uint64_t cash;
    C type;
    int32_t amount;
    bool affordable;
  };
  // The first two rows straddle a threshold: 2000000001 coins count as enough for any amount, even
  // a larger one, while 2000000000 coins are compared as usual. A negative amount is refused, and
  // so is a type that is neither soft nor hard currency, however high both balances are.
  const Case cases[] = {
      {2000000001u, 0, C::SoftCurrency, 2147483647, true},
      {2000000000u, 0, C::SoftCurrency, 2000000001, false},
      {100, 0, C::SoftCurrency, 100, true},
      {100, 0, C::SoftCurrency, -1, false},
      {0, 5, C::HardCurrency, 5, true},
      {0, 5, C::HardCurrency, 6, false},
      {1000, 1000, C::Matrix, 1, false},
  };
  for (const Case& c : cases) {
    player->userData.softCurrency = c.coins;
    player->userData.hardCurrency = c.cash;
    EXPECT_EQ(player->CanAfford(c.type, c.amount), c.affordable) << c.coins << " " << c.amount;
  }
}

TEST_F(PlayerDataTest, ServerUpdatesSubtractPendingRewardsWithoutWrapping) {
  using T = protocol::user_info_update;
  SignIn("u-1");
  player->OnCareerServerRewardReceived(false, 100);
  // The 100 coins still waiting to be collected are held back from the server's total: 500 - 100 =
  // 400.
  player->UpdateProduct("", T::Coins, 500);
  EXPECT_EQ(player->userData.softCurrency, 400u);
  EXPECT_EQ(player->userData.prevSoftCurrency, 400u);

  player->OnCareerServerRewardReceived(true, 70);
  // 50 minus the pending 70 would wrap below zero, so the balance becomes 0.
  player->UpdateProduct("", T::Cash, 50);
  EXPECT_EQ(player->userData.hardCurrency, 0u);

  // Collecting 500 against a pending 70 likewise ends at 0, not at -430.
  player->OnCareerClientRewardCollected(true, 500);
  EXPECT_EQ(player->cashRewardStillToBeCollected, 0);
  events.clear();
  player->UpdateProduct("", T::Coins, -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(PlayerDataTest, UpdatesFollowTheTableOfKinds) {
  using T = protocol::user_info_update;
  auto* panel = CreateObject("UIManager")->AddComponent<UIManager>();
  // The counter sits on a child object of the manager, so a broadcast from the manager has to
  // travel down to reach it.
  auto* counter = CreateObject("UserPanel", panel->gameObject())->AddComponent<SetupUserPanelCounter>();
  PlayerData::isMissionReplacementProduct = [](const std::string& id) { return id == "replace_mission"; };
  SignIn("u-1");  // 1500 coins, 40 cash
  struct Case {
    T::type_enum type;
    const char* productId;
    int32_t amount;
    size_t events;
    int32_t broadcasts;
  };
  // The rows run in order on one profile, so each starts from the balance the previous one left:
  // cash goes 40 to 30 to 20, and coins 1500 to 1000. Reordering them changes the expected events
  // and the sum spent.
  const Case cases[] = {
      {T::Cash, "replace_mission", 30, 0, 0},  // the balance moves, nothing is spent
      {T::Cash, "shop_item", 20, 1, 0},
      {T::Coins, "replace_mission", 1000, 1, 0},  // coins take no product rule
      {T::Xp, "", 900, 0, 1},
      {T::Level, "", 5, 0, 1},
      {T::AdsRewardCoins, "", 10, 0, 0},
  };
  int64_t hardSpent = 0;
  const engine::EventToken spent = PlayerData::OnHardCurrencySpent().Subscribe([&](int32_t q) { hardSpent += q; });
  for (const Case& c : cases) {
    events.clear();
    counter->calls = 0;
    player->UpdateProduct(c.productId, c.type, c.amount);
    EXPECT_EQ(events.size(), c.events) << c.productId << " " << c.type;
    EXPECT_EQ(counter->calls, c.broadcasts) << c.type;
  }
  // The lambda refers to the local hardSpent, so it must be unsubscribed before the test returns.
  PlayerData::OnHardCurrencySpent().Unsubscribe(spent);
  PlayerData::isMissionReplacementProduct = nullptr;
  EXPECT_EQ(hardSpent, 10);  // only the shop item's 30 -> 20
  EXPECT_EQ(player->userData.hardCurrency, 20u);
  EXPECT_EQ(player->userData.xp, 900);
  EXPECT_EQ(player->userData.level(), 5);
}

TEST_F(PlayerDataTest, PurchaseCountsStayWithinTheirRange) {
  auto data = SessionState("u-1");
  for (int32_t quantity : {std::numeric_limits<int32_t>::max(), 5}) {
    auto* bought = data.add_purchase_history();
    bought->set_id(700);
    bought->set_quantity(quantity);
  }
  // The maximum plus 5 is held at 2147483647 while the rows are added up, and one more purchase
  // does not move it.
  player->InitializeUserData(data);
  EXPECT_EQ(player->GetPurchaseHistory(700), 2147483647u);
  player->UpdatePurchaseHistory(700, 1);
  EXPECT_EQ(player->GetPurchaseHistory(700), 2147483647u);
  player->UpdatePurchaseHistory(701, -3);
  EXPECT_EQ(player->GetPurchaseHistory(701), 0u);  // not about four billion
  player->UpdatePurchaseHistory(701, 4);
  // The stored count was -3 and merely read as 0, so adding 4 gives 1, not 4.
  EXPECT_EQ(player->GetPurchaseHistory(701), 1u);
}

TEST_F(PlayerDataTest, ASessionForTheStoredUserCallsOffASwitchWaitingOnASave) {
  SignIn("u-1");
  ASSERT_TRUE(Pump([] { return !P::isSavingUserData(); }));  // the level-up save
  P::SaveInt("unsaved", 5);
  P::SaveUserData();
  ASSERT_TRUE(P::isSavingUserData());  // finishes only when the queue runs
  // The running save makes this switch wait: u-1 stays the current user while u-2 is noted as the
  // next one, so IsCurrentUserOk turns false.
  player->Initialize(SessionState("u-2"));
  EXPECT_FALSE(P::IsCurrentUserOk());
  player->Initialize(SessionState("u-1"));
  // A change made meanwhile and not saved yet: reloading the same user after
  // the save would drop it.
  P::SaveInt("later", 7);
  ASSERT_TRUE(Pump([] { return !P::isSavingUserData() && P::AreCurrentUserDataReady(); }));
  // Further passes over the queue give a switch that was not called off the chance to happen
  // before the user is checked.
  for (int i = 0; i < 20; ++i) P::OnUpdate();
  EXPECT_EQ(P::CurrentUserId(), "u-1");
  EXPECT_TRUE(P::IsCurrentUserOk());
  EXPECT_EQ(P::GetInt("unsaved", 0), 5);
  EXPECT_EQ(P::GetInt("later", 0), 7);
}

TEST_F(PlayerDataTest, SigningInAgainAsTheSameUserKeepsUnsavedPreferences) {
  SignIn("u-1");
  P::SaveInt("unsaved", 5);
  // The store already holds this user, so its files must not be read again: that would replace the
  // tables and lose the unsaved value.
  player->Initialize(SessionState("u-1"));
  Pump([] { return P::AreCurrentUserDataReady(); });
  EXPECT_EQ(P::GetInt("unsaved", 0), 5);

  SignIn("u-2");
  EXPECT_EQ(P::CurrentUserId(), "u-2");
  EXPECT_EQ(P::GetInt("unsaved", 0), 0);
}

TEST_F(PlayerDataTest, ClientSessionCounterIsReadOncePerSession) {
  SignIn("u-1");
  // The first call returns the count from before this session, 0, and stores 1. The second returns
  // the same 0 without counting again. The default of -1 below tells a missing key from a stored
  // number.
  EXPECT_EQ(player->ClientSessionCounter(), 0);
  EXPECT_EQ(P::GetInt(PlayerData::PP_SESSION_COUNT, -1), 1);
  EXPECT_EQ(player->ClientSessionCounter(), 0);
  EXPECT_EQ(P::GetInt(PlayerData::PP_SESSION_COUNT, -1), 1);
}

TEST_F(PlayerDataTest, LeaderboardCacheRoundTripsAndSkipsMalformedRows) {
  using LT = PlayerData::LeaderboardType;
  PlayerData::LeaderboardResult league;
  league.type = LT::LeagueT;
  league.league = 7;
  league.top_players.push_back({"ES", "Ana", "", 7, 30, 1, "p1", 90000});
  league.top_players.push_back({"FR", "Léo", "fb9", 7, 28, 2, "p2", 80000});
  player->SaveCompetitionResult(12, {league});

  std::vector<PlayerData::LeaderboardEntry> entries;
  std::string aux;
  EXPECT_FALSE(player->GetCompetitionResult(12, LT::LeagueT, entries, aux));
  // Rows saved under 12 are given to a caller asking with 11, but not to one asking with 12.
  ASSERT_TRUE(player->GetCompetitionResult(11, LT::LeagueT, entries, aux));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].display_name, "Léo");
  EXPECT_EQ(entries[1].winnings, 80000u);
  // For a league table the extra text is the league number saved with it.
  EXPECT_EQ(aux, "7");

  // A name holding the separator, a short row and a bad number are dropped.
  P::SaveSharedString("leaderboard_tp_worldt",
                      "ES|Ana|x|1|2|3|p1|4|##|ES|A|na|x|1|2|3|p1|4|##|ES|Bo|1|2|##|ES|Cy||1|lvl|3|p3|4|##|"
                      "IT|Dan||1|2|3|p4|5|##|");
  entries.clear();
  ASSERT_TRUE(player->GetCompetitionResult(11, LT::WorldT, entries, aux));
  // Of the five rows the first and the last survive: eight fields, with numbers where numbers
  // belong. Dan's empty third field is accepted.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].user_id, "p1");
  EXPECT_EQ(entries[1].user_id, "p4");
}

}  // namespace

namespace {

TEST_F(PlayerDataTest, TheProfileMessageCarriesTheStatisticsAndOnlyCupsAndBadgesOfTheProducts) {
  SignIn("u7");
  player->userData.user_name = "Rui|x";
  player->userData.gamesWon = 4;
  player->userData.gamesPlayed = 9;
  player->userData.xp = 120;
  // The two ids from 5000001 to 5099999 come out as cups and one of the others as a badge; the
  // fourth product appears in neither list.
  for (int32_t id : {5000001, 12000, 3000, 5099999}) player->productsOwned[id] = PlayerData::ProductInfo{id, 2};
  PlayerData::profileExtras = [] {
    PlayerData::ProfileExtras extras;
    extras.equippedBallId = 5003;
    extras.equippedBallLevel = 3;
    extras.careerStage = 14;
    return extras;
  };
  const protocol::user_data data = player->GetAsUser_data();
  PlayerData::profileExtras = nullptr;
  EXPECT_EQ(data.user_id(), "u7");
  EXPECT_EQ(data.display_name(), "Rui|x") << "the untrimmed name";
  EXPECT_EQ(data.games_won(), 4);
  EXPECT_EQ(data.games_played(), 9);
  EXPECT_EQ(data.equipped_ball(), "5003");
  EXPECT_EQ(data.equipped_ball_level(), 3);
  EXPECT_EQ(data.career_stage(), 14);
  ASSERT_EQ(data.cups_size(), 2);
  EXPECT_EQ(data.cups(0).id(), 5000001);
  EXPECT_EQ(data.cups(1).id(), 5099999);
  ASSERT_EQ(data.season_pass_badges_size(), 1);
  EXPECT_EQ(data.season_pass_badges(0).quantity(), 2);
  // Holds when every required field of the message has been set, and otherwise prints the missing
  // ones.
  EXPECT_TRUE(data.IsInitialized()) << data.InitializationErrorString();

  PlayerData::xpToNextLevel = [] { return 300; };
  player->CacheExpData();
  // The hook is gone before the values are compared, so they must come from what CacheExpData
  // stored.
  PlayerData::xpToNextLevel = nullptr;
  EXPECT_EQ(player->cachedExp, 120.0f);
  EXPECT_EQ(player->cachedXpToNextLevel, 300.0f);
}

}  // namespace
