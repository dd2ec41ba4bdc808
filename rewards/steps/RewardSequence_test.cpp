// The packaged sequence: its graph and steps as data, played through.

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "rewards/TimedBagManager.h"
#include "rewards/steps/BagFull.h"
#include "rewards/steps/ExpFeedback.h"
#include "rewards/steps/RematchAndBack.h"
#include "rewards/steps/ShowBag.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::BehaviourTree::BehaviourTree;

// Loads the packaged template afresh for each test. A test that needs a bag puts it into the bag
// manager, then calls Open to fill the board and start the tree, and Play to run it and collect
// the steps.
class RewardSequenceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    bags = CreateWith<TimedBagManager>("TimedBags");
    PlayWithFriendsManager::Instance().ChallengeActive = true;
    sequence = engine::Instantiate(engine::Template::Load("ui/rewards/RewardSequence"));
    ASSERT_NE(sequence, nullptr);
    tree = sequence->GetComponent<BehaviourTree>();
    ASSERT_NE(tree, nullptr);
    StepSeconds(1.0);
  }
  void TearDown() override {
    PlayWithFriendsManager::Instance().ChallengeActive = false;
    EngineFixture::TearDown();
  }
  // What the page writes before it starts the tree.
  void Open(bool won, bool showBagDone) {
    // The kinds written matter as much as the values, because a typed read takes only certain
    // kinds. ReadFloat, for one, accepts a float, a double or an int32_t but raises
    // BlackBoardError on an int64_t.
    auto& board = tree->GetBlackBoard();
    board.WriteProperty("won", won);
    board.WriteProperty("feeDone", true);
    board.WriteProperty("feeTimer", -1.0f);
    board.WriteProperty("enterTimer", TimeManager::time());
    board.WriteProperty("cashPrize", int32_t{0});
    board.WriteProperty("cashOnEnter", int64_t{0});
    board.WriteProperty("currencyBarEnabled", false);
    board.WriteProperty("expPoints", int32_t{0});
    board.WriteProperty("returningFromShop", false);
    board.WriteProperty("levelUp", false);
    board.WriteProperty("levelUpValue", int32_t{0});
    board.WriteProperty("levelUpComplete", false);
    board.WriteProperty("levelUpPopupShown", false);
    board.WriteProperty("showLevelUpFlyerTime", -1.0f);
    board.WriteProperty("showLevelUpPopupTime", -1.0f);
    board.WriteProperty("showBagDone", showBagDone);
    board.WriteProperty("isCareerInSinglePlayer", false);
    tree->StartExecution();
  }
  // The steps entered, in order, until the tree stops.
  std::vector<std::string> Play(float limitSeconds = 12.0f) {
    std::vector<std::string> entered;
    // Subscribes after Open has started the tree, so a transition made inside StartExecution is
    // not in the list. Each entry is the class name of the node a connection leads to.
    const engine::EventToken token = tree->onNodeTransition.Subscribe(
        [&](const BehaviourTree::Connection& c) { entered.push_back(c.to->ClassName()); });
    // The limit is in game time: a sequence that hangs leaves the loop after 12 seconds, and the
    // caller sees it still executing.
    const float start = TimeManager::time();
    while (tree->Executing() && TimeManager::time() - start < limitSeconds) Step();
    // The handler holds a reference to the local list, so it must be gone before Play returns.
    tree->onNodeTransition.Unsubscribe(token);
    return entered;
  }

  TimedBagManager* bags = nullptr;
  engine::GameObject* sequence = nullptr;
  BehaviourTree* tree = nullptr;
};

TEST_F(RewardSequenceTest, TheGraphHoldsEveryStepAndResolvesWithoutErrors) {
  // The counts are the template's own, so adding or removing a step or connection there means
  // changing them here.
  EXPECT_EQ(tree->GetAllNodes().size(), 15u);
  EXPECT_EQ(tree->GetAllConnections().size(), 22u);
  EXPECT_EQ(log().ErrorCount(), 0u);
  // The board has to hand out the very component that sits on the sequence, not another instance.
  EXPECT_EQ(ExpFeedback::FromBoard(&tree->GetBlackBoard()), sequence->GetComponent<ExpFeedback>());
}

TEST_F(RewardSequenceTest, AWonBagFliesHomeBeforeTheButtons) {
  auto bag = std::make_shared<TimedBag>();
  bag->data = std::make_shared<TimedBagData>();
  bag->data->Category = BagData::BagCategory::timedPremium;
  // Set before Open, because ShowBag reads lastBagWon on entry and leaves the reveal out when it
  // is empty.
  bags->lastBagWon = bag;
  Open(true, false);
  const std::vector<std::string> entered = Play();
  EXPECT_FALSE(tree->Executing());
  // The whole path is compared, so a step that is skipped, repeated or reordered fails here.
  EXPECT_EQ(entered, (std::vector<std::string>{"WinnerRaysAnim", "DisplayStats", "CoinAnim", "LeveledUpSelector",
                                               "BagSelector", "ShowBag", "SeasonPointsSelector", "SpecialEventSelector",
                                               "RematchAndBack"}));
  auto* buttons = sequence->GetComponent<Reward::Rematch::RematchAndBack>();
  EXPECT_TRUE(buttons->rematchGo->activeSelf());
  EXPECT_TRUE(buttons->btBackStandard->gameObject()->activeSelf());
}

TEST_F(RewardSequenceTest, AWinWithoutABagShowsTheNoBagPanel) {
  Open(true, false);
  const std::vector<std::string> entered = Play();
  // Guards the indexing from the end: size() is unsigned, so with three entries size() - 4 would
  // wrap to a huge index.
  ASSERT_GE(entered.size(), 4u);
  // A match without season points passes the season step by, one outside an event the event step.
  EXPECT_EQ(entered[entered.size() - 4], "BagFull");
  EXPECT_EQ(entered[entered.size() - 3], "SeasonPointsSelector");
  EXPECT_EQ(entered[entered.size() - 2], "SpecialEventSelector");
  EXPECT_TRUE(sequence->GetComponent<BagFull>()->noTimedBagAnimParent->gameObject()->activeSelf());
}

TEST_F(RewardSequenceTest, ALossGoesStraightToTheButtons) {
  Open(false, true);
  const std::vector<std::string> entered = Play();
  ASSERT_GE(entered.size(), 4u);
  // BagSelector is followed at once by the season step, so neither ShowBag nor BagFull was entered
  // between them.
  EXPECT_EQ(entered[entered.size() - 4], "BagSelector");
  EXPECT_EQ(entered[entered.size() - 3], "SeasonPointsSelector");
  EXPECT_EQ(entered[entered.size() - 2], "SpecialEventSelector");
  EXPECT_EQ(entered.back(), "RematchAndBack");
}

}  // namespace
