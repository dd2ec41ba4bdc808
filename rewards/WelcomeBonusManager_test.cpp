// The welcome bonus held back from the shown balance: once per bonus, never
// below 0, given back by the popup that shows it.
#include "rewards/WelcomeBonusManager.h"

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "persistence/PlayerData.h"
#include "protocol/prizes.pb.h"
#include "testing/EngineFixture.h"

namespace welcome_bonus_test {

// Runs the manager against real configuration and player objects, so a test sees the balance after
// the notice has led to the spend. Bonus 1 is 50 coins with a 600 second cooldown for levels 2 to
// 9; bonus 2 is 10 cash with 60 seconds for levels 0 to 1.
class WelcomeBonusTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    config_ = CreateWith<ConfigurationManager>("configuration");
    // The table is optional and has to exist before entries can be written through it.
    config_->welcomeBonusData.emplace();
    (*config_->welcomeBonusData)[1] = WelcomeBonusData{1, 50, "coins", 600.0f, 2, 9};
    (*config_->welcomeBonusData)[2] = WelcomeBonusData{2, 10, "cash", 60.0f, 0, 1};
    player_ = CreateWith<PlayerData>("player");
    // What the game controller does with the notice.
    WelcomeBonusManager::Instance().OnWelcomeBonusReceived.Subscribe([this](int32_t amount, const std::string& type) {
      if (type == "cash") {
        player_->SpendHardCurrency(amount, false);
      } else {
        // The amount arrives already capped to the balance, so the spend cannot ask for more than
        // there is.
        player_->SpendSoftCurrency(amount, false);
      }
    });
  }
  // A session state: the balance comes fresh from the server, the bonus included.
  void Session(uint64_t coins, int32_t type, int32_t secondsToNext) {
    // Set before Initialize, which reads this balance to cap the hold and lowers it through the
    // subscriber.
    player_->userData.softCurrency = coins;
    protocol::welcome_bonus data;
    data.set_type(type);
    data.set_seconds_to_next_bonus(secondsToNext);
    Manager().Initialize(&data);
  }
  static WelcomeBonusManager& Manager() { return WelcomeBonusManager::Instance(); }

  ConfigurationManager* config_ = nullptr;
  PlayerData* player_ = nullptr;
};

TEST_F(WelcomeBonusTest, ABonusDueNowDropsTheBalanceOnceAndAReconnectionChangesNothing) {
  Session(1000, 1, 0);
  EXPECT_TRUE(Manager().EligibleForWelcomeBonus);
  EXPECT_EQ(player_->userData.softCurrency, 950u);
  EXPECT_EQ(Manager().PendingAmount(), 50);
  Session(1000, 1, 0);  // reconnected before collecting
  // The fresh 1000 loses the same pending 50 again, giving 950 and not 900.
  EXPECT_EQ(player_->userData.softCurrency, 950u);
  EXPECT_EQ(Manager().PendingAmount(), 50);
  EXPECT_TRUE(Manager().EligibleForWelcomeBonus);

  // The popup gives it back; the same bonus is not held again in its cooldown.
  player_->AddSoftCurrency(Manager().PendingAmount());
  // Remembers bonus 1 and restarts its 600 seconds, so the next session is refused although it
  // reports 0 seconds left.
  Manager().OnPendingReleased();
  EXPECT_EQ(player_->userData.softCurrency, 1000u);
  Session(1000, 1, 0);
  EXPECT_EQ(player_->userData.softCurrency, 1000u);
  EXPECT_FALSE(Manager().EligibleForWelcomeBonus);
  EXPECT_EQ(Manager().PendingAmount(), 0);
}

TEST_F(WelcomeBonusTest, TheHoldNeverTakesMoreThanTheBalanceHas) {
  // The bonus is 50 but the balance 20, so the hold is the smaller, 20.
  Session(20, 1, 0);
  EXPECT_EQ(player_->userData.softCurrency, 0u);
  EXPECT_EQ(Manager().PendingAmount(), 20);
}

TEST_F(WelcomeBonusTest, ABonusNotYetDueCountsDownOnTheDevicesClock) {
  Session(1000, 1, 120);
  EXPECT_FALSE(Manager().EligibleForWelcomeBonus);
  EXPECT_TRUE(Manager().WelcomeBonusEnabled);
  EXPECT_EQ(player_->userData.softCurrency, 1000u);
  EXPECT_NEAR(Manager().GetRemainingTime(), 120.0f, 0.01f);
  // The remaining time is worked out from the clock on request: 120 less 30 gives 90.
  StepSeconds(30.0);
  EXPECT_NEAR(Manager().GetRemainingTime(), 90.0f, 0.1f);
  Manager().Initialize(nullptr);
  EXPECT_FALSE(Manager().WelcomeBonusEnabled);
}

TEST_F(WelcomeBonusTest, AnUnknownBonusShowsNothingAndIsNeverValuable) {
  // Id 7 is not in the table: the bonus counts as due, but there is no amount to hold.
  Session(1000, 7, 0);
  EXPECT_EQ(player_->userData.softCurrency, 1000u);
  EXPECT_TRUE(Manager().EligibleForWelcomeBonus);
  Manager().ShowWelcomeBonus();
  EXPECT_FALSE(Manager().EligibleForWelcomeBonus);
  EXPECT_FALSE(Manager().StillValuableForLevel(1));
}

TEST_F(WelcomeBonusTest, LevelsBetweenTheBoundsAreValuable) {
  Session(1000, 1, 60);
  // Both bounds are inclusive, so 2 and 9 pass while 1 and 10 do not.
  for (auto [level, valuable] : {std::pair{1, false}, {2, true}, {9, true}, {10, false}}) {
    EXPECT_EQ(Manager().StillValuableForLevel(level), valuable) << level;
  }
  Session(1000, 2, 60);  // no "maxLevel": up to level 1
  EXPECT_TRUE(Manager().StillValuableForLevel(1));
  EXPECT_FALSE(Manager().StillValuableForLevel(2));
}

}  // namespace welcome_bonus_test
