#include "login/LoginDateManager.h"

#include <gtest/gtest.h>

#include "platform/TimeSpan.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;
using RYPlayerPref::PlayerPrefWrapper;

class LoginDateManagerTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    LoginDateManager::localNow = [this] { return now; };
    LoginDateManager::setRateItDayOfGameToday = [this](int32_t day) { rateItDay = day; };
    dates = CreateWith<LoginDateManager>("LoginDateManager");
  }

  void StartUser() {
    StartShared();
    PlayerPrefWrapper::InitializeUser("u1");
    ASSERT_TRUE(Pump([] { return PlayerPrefWrapper::IsUserDataInitialized(); }));
  }
  void LoginAt(DateTime at) {
    now = at;
    dates->OnLogin();
  }
  static std::string Stored(const char* key) { return PlayerPrefWrapper::GetString(key, ""); }

  DateTime start{2024, 3, 9, 7, 5, 0, platform::DateTimeKind::Local};
  DateTime now = start;
  int32_t rateItDay = -1;
  LoginDateManager* dates = nullptr;
};

TEST_F(LoginDateManagerTest, DaysCountOnlyAfterAFullDaySinceTheLastCountedOne) {
  StartUser();
  LoginAt(start);
  EXPECT_EQ(Stored(LoginDateManager::kFirstPlay), "2024_3_9_7_5");
  EXPECT_EQ(Stored(LoginDateManager::kLastDayOfGame), "2024_3_9_7_5");
  EXPECT_EQ(dates->DaysFromFirstSession, 0.0);
  EXPECT_EQ(dates->DayOfGame, 1);
  EXPECT_EQ(rateItDay, 0);

  LoginAt(start + TimeSpan::FromHours(23));
  EXPECT_EQ(dates->DayOfGame, 1);
  EXPECT_EQ(Stored(LoginDateManager::kLastDayOfGame), "2024_3_9_7_5");
  EXPECT_EQ(PlayerPrefWrapper::GetInt(LoginDateManager::kDayOfGame, 1), 1);
  EXPECT_EQ(Stored(LoginDateManager::kDaysFromFirstSession), "");

  LoginAt(start + TimeSpan::FromHours(25));
  EXPECT_EQ(dates->DayOfGame, 2);
  EXPECT_EQ(PlayerPrefWrapper::GetInt(LoginDateManager::kDayOfGame, 1), 2);
  EXPECT_EQ(Stored(LoginDateManager::kLastDayOfGame), "2024_3_10_8_5");
  EXPECT_NEAR(dates->DaysFromFirstSession, 25.0 / 24.0, 1e-9);
  EXPECT_NEAR(std::stod(Stored(LoginDateManager::kDaysFromFirstSession)), 25.0 / 24.0, 1e-9);
  EXPECT_EQ(rateItDay, 1);
}

TEST_F(LoginDateManagerTest, ClockSetBackMovesTheDatesWithoutCountingADay) {
  StartUser();
  LoginAt(start);
  LoginAt(start + TimeSpan::FromHours(30));
  ASSERT_EQ(dates->DayOfGame, 2);

  // Back before the last counted day, after the first play.
  LoginAt(start + TimeSpan::FromHours(2));
  EXPECT_EQ(dates->DayOfGame, 2);
  EXPECT_EQ(Stored(LoginDateManager::kLastDayOfGame), "2024_3_9_9_5");
  EXPECT_EQ(Stored(LoginDateManager::kFirstPlay), "2024_3_9_7_5");

  // Back before the first play too: that date becomes now.
  LoginAt(start - TimeSpan::FromDays(3));
  EXPECT_EQ(Stored(LoginDateManager::kFirstPlay), "2024_3_6_7_5");
  EXPECT_EQ(dates->DaysFromFirstSession, 0.0);
  EXPECT_EQ(dates->DayOfGame, 2);

  // A stored date that does not read is replaced, never fatal.
  PlayerPrefWrapper::SaveString(LoginDateManager::kFirstPlay, "yesterday");
  LoginAt(start);
  EXPECT_EQ(Stored(LoginDateManager::kFirstPlay), "2024_3_9_7_5");
}

TEST_F(LoginDateManagerTest, LoginBeforeTheUserStoreLoadsWaitsForIt) {
  StartShared();
  LoginAt(start);
  EXPECT_EQ(dates->DayOfGame, 0);
  PlayerPrefWrapper::InitializeUser("u1");
  ASSERT_TRUE(Pump([this] { return dates->DayOfGame == 1; }));
  EXPECT_EQ(Stored(LoginDateManager::kFirstPlay), "2024_3_9_7_5");
}

}  // namespace
