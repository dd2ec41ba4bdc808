#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

#include "persistence/PreferenceStoreFixture.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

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
    if (HasFatalFailure()) return;
    now = platform::DateTime(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Utc);
    PlayerData::utcNow = [this] { return now; };
    PlayerData::levelUpTrigger = [this](int32_t level) { levelUps.push_back(level); };
    transactions = PlayerData::OnCurrencyTransaction().Subscribe(
        [this](bool spending, bool hard, int32_t amount, uint64_t balance) {
          events.emplace_back(spending, hard, amount, balance);
        });
    player = CreateWith<PlayerData>("Player");
  }
  void TearDown() override {
    PlayerData::OnCurrencyTransaction().Unsubscribe(transactions);
    PlayerData::utcNow = nullptr;
    PlayerData::levelUpTrigger = nullptr;
    PlayerData::roundTripMilliseconds = nullptr;
    PlayerData::usernameLimitCharacters.clear();
    PlayerData::guestNamePrefix.clear();
    PreferenceStoreFixture::TearDown();
  }
  void SignIn(const std::string& id) {
    player->Initialize(SessionState(id));
    ASSERT_TRUE(Pump([] { return P::AreCurrentUserDataReady(); }));
  }

  platform::DateTime now;
  std::vector<int32_t> levelUps;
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
  // Level 4 from a fresh device announces levels 1 to 4 once.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(PlayerDataTest, DisplayNameIsCutUnlessItIsAGeneratedName) {
  PlayerData::usernameLimitCharacters = "#";
  PlayerData::guestNamePrefix = "Guest";
  player->InitializeUserData(SessionState("u-1"));
  EXPECT_EQ(player->userData.diplay_name, "Striker");
  auto guest = SessionState("u-1");
  guest.set_user_display_name("Guest#12");
  player->InitializeUserData(guest);
  EXPECT_EQ(player->userData.diplay_name, "Guest#12");
}

TEST_F(PlayerDataTest, LevelUpsAreAnnouncedOnceAndWaitForTheTriggerManager) {
  SignIn("u-1");
  levelUps.clear();
  P::SaveInt(PlayerData::kSavedLevelKey, 3);
  player->userData.SetLevel(6);
  EXPECT_EQ(levelUps, (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 6);
  player->userData.SetLevel(5);
  EXPECT_EQ(levelUps.size(), 3u);
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 6);

  PlayerData::levelUpTrigger = nullptr;  // manager missing: nothing is lost
  player->userData.SetLevel(8);
  EXPECT_EQ(PlayerData::UserData::SavedLevel(), 6);
  PlayerData::levelUpTrigger = [this](int32_t level) { levelUps.push_back(level); };
  player->userData.SetLevel(8);
  EXPECT_EQ(levelUps, (std::vector<int32_t>{4, 5, 6, 7, 8}));
}

TEST_F(PlayerDataTest, ServerClockFollowsTheDeviceClockFromTheLastSync) {
  const double deviceMs = static_cast<double>(now.ToUnixTimeMilliseconds());
  EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), deviceMs);
  EXPECT_EQ(player->currentServerDateTime().Ticks(), now.Ticks());

  PlayerData::roundTripMilliseconds = [] { return 200.0f; };
  player->SyncClientAndServerTime(1700000000000ull);
  EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), 1700000000000.0 - 100.0);
  now = now.AddMilliseconds(5000);
  EXPECT_DOUBLE_EQ(player->currentServerUnixTimestamp(), 1700000000000.0 + 4900.0);
  EXPECT_EQ(player->currentServerDateTime().ToUnixTimeMilliseconds(), 1700000004900);
}

TEST_F(PlayerDataTest, SpendingNeverWrapsAndReportsTheRequestedAmount) {
  SignIn("u-1");
  events.clear();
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
  EXPECT_EQ(events.size(), 3u);  // skipEvent raised nothing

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
  player->UpdateProduct("", T::Coins, 500);
  EXPECT_EQ(player->userData.softCurrency, 400u);
  EXPECT_EQ(player->userData.prevSoftCurrency, 400u);

  player->OnCareerServerRewardReceived(true, 70);
  player->UpdateProduct("", T::Cash, 50);
  EXPECT_EQ(player->userData.hardCurrency, 0u);

  player->OnCareerClientRewardCollected(true, 500);
  EXPECT_EQ(player->cashRewardStillToBeCollected, 0);
  events.clear();
  player->UpdateProduct("", T::Coins, -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(PlayerDataTest, SigningInAgainAsTheSameUserKeepsUnsavedPreferences) {
  SignIn("u-1");
  P::SaveInt("unsaved", 5);
  player->Initialize(SessionState("u-1"));
  Pump([] { return P::AreCurrentUserDataReady(); });
  EXPECT_EQ(P::GetInt("unsaved", 0), 5);

  SignIn("u-2");
  EXPECT_EQ(P::CurrentUserId(), "u-2");
  EXPECT_EQ(P::GetInt("unsaved", 0), 0);
}

TEST_F(PlayerDataTest, ClientSessionCounterIsReadOncePerSession) {
  SignIn("u-1");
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
  ASSERT_TRUE(player->GetCompetitionResult(11, LT::LeagueT, entries, aux));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].display_name, "Léo");
  EXPECT_EQ(entries[1].winnings, 80000u);
  EXPECT_EQ(aux, "7");

  // A name holding the separator, a short row and a bad number are dropped.
  P::SaveSharedString("leaderboard_tp_worldt",
                      "ES|Ana|x|1|2|3|p1|4|##|ES|A|na|x|1|2|3|p1|4|##|ES|Bo|1|2|##|ES|Cy||1|lvl|3|p3|4|##|"
                      "IT|Dan||1|2|3|p4|5|##|");
  entries.clear();
  ASSERT_TRUE(player->GetCompetitionResult(11, LT::WorldT, entries, aux));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].user_id, "p1");
  EXPECT_EQ(entries[1].user_id, "p4");
}

}  // namespace
