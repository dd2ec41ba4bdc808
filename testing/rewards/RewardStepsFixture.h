#pragma once
// A reward sequence object with its tree, the blackboard as the page fills it
// at a full opening, and the game clock: each test adds the steps it plays.

#include <cstdint>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "rewards/steps/RewardSteps.h"
#include "testing/EngineFixture.h"

namespace reward_steps_test {

class RewardStepsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    Reward::Steps::services() = {};
    sequence = CreateObject("RewardSequence");
    tree = sequence->AddComponent<Quillon::BehaviourTree::BehaviourTree>();
    board = &tree->GetBlackBoard();
    // The game clock is well past 0 when a match ends.
    StepSeconds(1.0);
    FillBoard(true);
  }
  void TearDown() override {
    Reward::Steps::services() = {};
    EngineFixture::TearDown();
  }

  // The keys of a full opening (a match won by default).
  void FillBoard(bool won) {
    board->WriteProperty("won", won);
    board->WriteProperty("feeDone", false);
    board->WriteProperty("feeTimer", -1.0f);
    board->WriteProperty("enterTimer", TimeManager::time());
    board->WriteProperty("cashPrize", int32_t{850});
    board->WriteProperty("cashOnEnter", int64_t{1000});
    board->WriteProperty("currencyBarEnabled", false);
    board->WriteProperty("expPoints", int32_t{0});
    board->WriteProperty("returningFromShop", false);
    board->WriteProperty("levelUp", false);
    board->WriteProperty("levelUpValue", int32_t{0});
    board->WriteProperty("levelUpComplete", false);
    board->WriteProperty("levelUpPopupShown", false);
    board->WriteProperty("showLevelUpFlyerTime", -1.0f);
    board->WriteProperty("showLevelUpPopupTime", -1.0f);
    board->WriteProperty("showBagDone", false);
    board->WriteProperty("isCareerInSinglePlayer", false);
  }

  template <class T>
  T* AddStep(int32_t id) {
    return tree->AddCell<T>(id);
  }

  // Starts the tree and plays frames until it stops; the game-clock seconds it ran.
  float PlayUntilStopped(float limitSeconds = 10.0f) {
    tree->StartExecution();
    const float start = TimeManager::time();
    while (tree->Executing() && TimeManager::time() - start < limitSeconds) Step();
    return TimeManager::time() - start;
  }

  bool BoolAt(const std::string& key) { return std::get<bool>(board->ReadProperty(key)); }
  float FloatAt(const std::string& key) { return std::get<float>(board->ReadProperty(key)); }

  static constexpr float kFrameSeconds = static_cast<float>(kFrame);

  engine::GameObject* sequence = nullptr;
  Quillon::BehaviourTree::BehaviourTree* tree = nullptr;
  Quillon::BehaviourTree::BlackBoard* board = nullptr;
};

}  // namespace reward_steps_test
