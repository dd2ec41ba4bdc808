/*
 * Runs the coins step and the winner rays on a simulated clock and checks what the player would
 * see: the jackpot text, the balance in the bar, the looping sound and the level-up schedule. The
 * coins fixture places a CoinAnim in the tree along with the objects it drives, and the tests vary
 * the blackboard before starting it. Time limits allow a few frames of slack, because steps end on
 * frame boundaries.
 */
#include "rewards/steps/CoinAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "rewards/page/UIRewardElements.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/rewards/RewardStepsFixture.h"
#include "rewards/steps/WinnerRaysAnim.h"
#include "ui/widgets/UIFloatingImageController.h"

namespace reward_steps_test {
namespace {

class CoinAnimTest : public RewardStepsFixture {
 protected:
  void SetUp() override {
    RewardStepsFixture::SetUp();
    coins = AddStep<CoinAnim>(1);
    coins->tfJackpot = CreateObject("Jackpot")->AddComponent<engine::ui::Text>();
    coins->coinsAnim = CreateObject("Coins")->AddComponent<UIFloatingImageController>();
    bars = CreateWith<CurrencyBarManager>("CurrencyBar");
    bars->currencyBar = CreateObject("Bar")->AddComponent<UICurrencyBar>();
    // Switched off first, so that finding it on after a win shows that the step enabled it.
    bars->SetUpdateInterfaceEnabled(false);
  }
  // The coin counter, each frame the tree runs.
  std::vector<uint64_t> PlayCounting() {
    std::vector<uint64_t> shown;
    tree->StartExecution();
    // The cap of 600 frames ends the loop if the step never succeeds, so the test fails on its
    // expectations and does not hang.
    while (tree->Executing() && shown.size() < 600) {
      Step();
      shown.push_back(bars->currencyBar->SoftCurrencyValue());
    }
    return shown;
  }

  CoinAnim* coins = nullptr;
  CurrencyBarManager* bars = nullptr;
};

TEST_F(CoinAnimTest, AWinCountsTheBalanceUpToThePrizeInOneAndAHalfSeconds) {
  auto* elements = CreateWith<UIRewardElements>("RewardElements");
  elements->matchPointsMultiGo = CreateObject("MatchPointsMulti");
  // Hidden beforehand, because the end of the count is expected to show it.
  elements->matchPointsMultiGo->SetActive(false);
  board->WriteProperty("uiRewardElement", Quillon::BehaviourTree::ObjectRef(elements));
  const float start = TimeManager::time();
  const std::vector<uint64_t> balances = PlayCounting();
  const float seconds = TimeManager::time() - start;

  EXPECT_GE(seconds, CoinAnim::kCountSeconds);
  // Finish needs strictly more than 1.5 s and Success is reported one tick later, hence the slack
  // of three frames.
  EXPECT_LE(seconds, CoinAnim::kCountSeconds + 3 * kFrameSeconds);
  EXPECT_EQ(coins->tfJackpot->text(), "0");
  ASSERT_FALSE(balances.empty());
  EXPECT_EQ(balances.back(), 1000u + 850u);
  // The balance may pause between frames but must never drop, including at the switch from the
  // rounded steps to the exact final value.
  for (size_t i = 1; i < balances.size(); ++i) EXPECT_LE(balances[i - 1], balances[i]);
  EXPECT_GE(balances.front(), 1000u);
  EXPECT_TRUE(BoolAt("feeDone"));
  EXPECT_TRUE(BoolAt("currencyBarEnabled"));
  EXPECT_TRUE(bars->updateInterfaceEnabled);
  EXPECT_FALSE(bars->currencyBar->softCurrencyBouncing);
  EXPECT_TRUE(elements->matchPointsMultiGo->activeSelf());
  EXPECT_FALSE(coins->coinsAnim->isActive());
}

// The sounds left looping, as the game's audio manager would hold them.
class LoopingSounds : public GameAudioManager {
 public:
  std::vector<std::string> looping;
  engine::AudioSource* PlaySound(const std::string& name, float, bool loop) override {
    // One-shot sounds are ignored, so the list holds just what still needs a StopSound.
    if (loop) looping.push_back(name);
    return nullptr;
  }
  void StopSound(std::string_view name) override {
    looping.erase(std::remove(looping.begin(), looping.end(), std::string(name)), looping.end());
  }
};

// The page left while the coins count (a forced removal, a rematch): the
// sequence stops, and the counting's looping sound stops with it.
TEST_F(CoinAnimTest, LeavingThePageMidCountStopsTheLoopingSound) {
  auto* sounds = CreateWith<LoopingSounds>("audio");
  FillBoard(true);
  tree->StartExecution();
  StepSeconds(0.5);
  // At 0.5 s of 1.5 the count must still be open, or the stop below would come after a normal
  // finish.
  ASSERT_FALSE(BoolAt("feeDone"));
  // A single entry also shows that the loop is started once and not on every tick.
  EXPECT_EQ(sounds->looping, std::vector<std::string>{"menu_money_out"});
  tree->StopExecution();
  EXPECT_TRUE(sounds->looping.empty());
}

TEST_F(CoinAnimTest, ALossCountsTheTierPrizeDownAndLeavesTheBalanceAlone) {
  auto* game = CreateWith<GameManager>("GameManager");
  game->CurrentTierData = std::make_shared<Rerora::TierData>();
  game->CurrentTierData->prize = 1000;
  // Taxes are a percentage: 1000 less 15% leaves the 850 expected as the first text.
  game->CurrentTierData->taxes = 15;
  FillBoard(false);
  tree->StartExecution();
  std::vector<std::string> shown;
  while (tree->Executing()) {
    Step();
    shown.push_back(coins->tfJackpot->text());
  }
  ASSERT_GE(shown.size(), 3u);
  // The full amount shows on the first frame because the count's first tick has the same time as
  // the stamp in feeTimer, which makes t 0.
  EXPECT_EQ(shown.front(), "850");
  EXPECT_EQ(shown.back(), "0");
  // The bar was never given a value, so 0 means that the loss did not write to it.
  EXPECT_EQ(bars->currencyBar->SoftCurrencyValue(), 0u);
}

TEST_F(CoinAnimTest, NothingToCountSucceedsOnTheFirstFrame) {
  board->WriteProperty("feeDone", true);
  const float seconds = PlayUntilStopped();
  EXPECT_LE(seconds, kFrameSeconds * 1.5f);
  // Still the board's initial -1: the step left OnEnter before stamping a start time.
  EXPECT_FLOAT_EQ(FloatAt("feeTimer"), -1.0f);
  EXPECT_FALSE(coins->coinsAnim->isActive());
  EXPECT_EQ(bars->currencyBar->SoftCurrencyValue(), 0u);
}

TEST_F(CoinAnimTest, TheLevelUpTimesFollowTheEndOfTheCoinsOnlyWhenExperienceWasWon) {
  struct Case {
    int32_t exp;
    bool levelUp;
    bool fromShop;
    bool scheduled;
  };
  // The first case meets all the conditions; each of the others breaks one: no experience, a
  // return from the shop, or no level-up.
  for (const Case& c : {Case{40, true, false, true}, Case{0, true, false, false}, Case{40, true, true, false},
                        Case{40, false, false, false}}) {
    // Refilling wipes the previous run's results: a feeDone left true would skip the count, and
    // old times would look like a new schedule.
    FillBoard(true);
    board->WriteProperty("expPoints", c.exp);
    board->WriteProperty("levelUp", c.levelUp);
    board->WriteProperty("returningFromShop", c.fromShop);
    PlayUntilStopped();
    // Measured from the stamp the step wrote, since the clock has already moved on by the time the
    // tree stops.
    const float end = std::get<float>(board->ReadProperty("feeTimer")) + CoinAnim::kCountSeconds;
    if (c.scheduled) {
      EXPECT_NEAR(FloatAt("showLevelUpFlyerTime"), end + 0.9f, 3 * kFrameSeconds) << c.exp;
      EXPECT_NEAR(FloatAt("showLevelUpPopupTime"), end + 2.0f, 3 * kFrameSeconds) << c.exp;
    } else {
      EXPECT_FLOAT_EQ(FloatAt("showLevelUpFlyerTime"), -1.0f) << c.exp << c.levelUp << c.fromShop;
      EXPECT_FLOAT_EQ(FloatAt("showLevelUpPopupTime"), -1.0f) << c.exp << c.levelUp << c.fromShop;
    }
  }
}

// Derives from the plain fixture because CoinAnimTest would already have put a coins step in the
// tree as node 1.
class WinnerRaysTest : public RewardStepsFixture {};

TEST_F(WinnerRaysTest, RaysHoldTheSequenceForASecondAfterThePageShows) {
  AddStep<WinnerRaysAnim>(1);
  const float seconds = PlayUntilStopped();
  EXPECT_GE(seconds, WinnerRaysAnim::kMinSeconds - kFrameSeconds);
  EXPECT_LE(seconds, WinnerRaysAnim::kMinSeconds + 2 * kFrameSeconds);
}

TEST_F(WinnerRaysTest, RaysEnteredAfterTheCoinsStartedKeepRunning) {
  AddStep<WinnerRaysAnim>(1);
  // Stands in for a coins step that has already begun; with this stamp present, the rays must not
  // end by themselves during the 3 s that follow.
  board->WriteProperty("feeTimer", TimeManager::time());
  tree->StartExecution();
  StepSeconds(3.0);
  EXPECT_TRUE(tree->Executing());
}

}  // namespace
}  // namespace reward_steps_test
