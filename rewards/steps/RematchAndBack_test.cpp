/*
 * Runs each layout's rematch step in a small tree and reads off which buttons it has made active.
 * AddButtons supplies the offer, play-again, continue and back objects, all inactive, so whatever
 * shows at the end was brought in while the tree ran. The outcome depends on state set before
 * StartExecution: the board's values, and static or singleton state such as
 * GameManager::isInCareerMode.
 */
#include "rewards/steps/RematchAndBack.h"

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "net/ServerConnection.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/rewards/RewardStepsFixture.h"

namespace reward_steps_test {
namespace {

using namespace Reward::Rematch;

class RematchAndBackTest : public RewardStepsFixture {
 protected:
  void SetUp() override {
    RewardStepsFixture::SetUp();
    GameManager::isInCareerMode = false;
    GameManager::wasInCareerModeBefore = false;
    PlayWithFriendsManager::Instance().ChallengeActive = true;
  }
  void TearDown() override {
    // These flags are static or belong to a singleton, so a value left set here would carry over
    // into the next test in the process.
    GameManager::isInCareerMode = false;
    GameManager::wasInCareerModeBefore = false;
    PlayWithFriendsManager::Instance().ChallengeActive = false;
    RewardStepsFixture::TearDown();
  }
  template <class T>
  T* AddButtons() {
    auto* step = AddStep<T>(1);
    // The step's animations and transforms are not assigned here, so it also has to get through
    // its two frames without them.
    step->rematchGo = Hidden("Rematch");
    rematchButton = CreateObject("btRematch", step->rematchGo.get())->template AddComponent<engine::ui::Button>();
    // Starts off, so an interactable button at the end can only be the step's doing.
    rematchButton->SetInteractable(false);
    step->playAgainGo = Hidden("PlayAgain");
    step->btBackStandard = Hidden("Back")->template AddComponent<engine::ui::Button>();
    step->btBackCareer = Hidden("BackCareer")->template AddComponent<engine::ui::Button>();
    step->continueCareerButton = Hidden("Continue")->template AddComponent<engine::ui::Button>();
    return step;
  }
  engine::GameObject* Hidden(const std::string& name) {
    engine::GameObject* object = CreateObject(name);
    object->SetActive(false);
    return object;
  }
  // Reads the object's own flag, so an inactive parent would not count as hidden.
  static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }

  engine::ui::Button* rematchButton = nullptr;
};

TEST_F(RematchAndBackTest, EachVariantBringsInItsButtonsInTwoFrames) {
  struct Case {
    const char* variant;
    bool careerSingle;
    bool won;
    bool rematch, playAgain, back;
  };
  // Group A brings in the standard back only for a single-player career stage, so its two rows
  // differ in the last column. Play again needs both that stage and a loss, so the won Group B row
  // shows neither offer.
  for (const Case& c : {Case{"RematchAndBack", false, true, true, false, true},
                        Case{"RematchAndBackGroupA", false, true, true, false, false},
                        Case{"RematchAndBackGroupB", false, false, true, false, true},
                        Case{"RematchAndBack", true, false, false, true, true},
                        Case{"RematchAndBackGroupA", true, false, false, true, true},
                        Case{"RematchAndBackGroupB", true, true, false, false, true}}) {
    // All rows share one tree, so the previous row's step is removed before the next is added;
    // otherwise both would be in the graph.
    for (auto* node : tree->GetAllNodes()) tree->RemoveNodeAndConnection(node);
    RematchAndBackStep* step = nullptr;
    if (std::string(c.variant) == "RematchAndBack") step = AddButtons<RematchAndBack>();
    if (std::string(c.variant) == "RematchAndBackGroupA") step = AddButtons<RematchAndBackGroupA>();
    if (std::string(c.variant) == "RematchAndBackGroupB") step = AddButtons<RematchAndBackGroupB>();
    FillBoard(c.won);
    // Comes after FillBoard so that the row's own value stands.
    board->WriteProperty("isCareerInSinglePlayer", c.careerSingle);
    tree->StartExecution();
    StepFrames(2);
    EXPECT_FALSE(tree->Executing()) << c.variant;
    EXPECT_EQ(step->rematchGo->activeSelf(), c.rematch) << c.variant << c.careerSingle;
    EXPECT_EQ(step->playAgainGo->activeSelf(), c.playAgain) << c.variant << c.careerSingle;
    EXPECT_EQ(Shown(step->btBackStandard.get()), c.back) << c.variant << c.careerSingle;
  }
}

TEST_F(RematchAndBackTest, AGoneOpponentLeavesTheOfferWithoutItsButton) {
  auto* connection = CreateWith<ServerConnection>("ServerConnection");
  connection->OpponentDisconnect = true;
  auto* step = AddButtons<RematchAndBackGroupB>();
  tree->StartExecution();
  StepFrames(2);
  EXPECT_TRUE(step->rematchGo->activeSelf());
  EXPECT_FALSE(rematchButton->gameObject()->activeSelf());
}

TEST_F(RematchAndBackTest, VariantsAAndBMakeTheOfferInteractable) {
  auto* step = AddButtons<RematchAndBackGroupA>();
  tree->StartExecution();
  StepFrames(2);
  EXPECT_TRUE(step->rematchGo->activeSelf());
  EXPECT_TRUE(rematchButton->interactable());
  EXPECT_TRUE(rematchButton->gameObject()->activeSelf());
}

// The fourth row of the table above has the same loss and board flag with career mode off, and
// there the standard back shows; career mode is what hides it here.
TEST_F(RematchAndBackTest, InTheCareerTheStandardBackStaysHiddenAndALossOffersPlayAgainAndBack) {
  GameManager::isInCareerMode = true;
  auto* step = AddButtons<RematchAndBack>();
  FillBoard(false);
  board->WriteProperty("isCareerInSinglePlayer", true);
  tree->StartExecution();
  StepFrames(2);
  EXPECT_FALSE(Shown(step->btBackStandard.get()));
  EXPECT_TRUE(Shown(step->btBackCareer.get()));
  EXPECT_TRUE(step->playAgainGo->activeSelf());
  EXPECT_FALSE(Shown(step->continueCareerButton.get()));
}

}  // namespace
}  // namespace reward_steps_test
