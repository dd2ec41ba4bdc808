/*
 * Reveals the stats comparison on entry when the A/B group shows stats and the match counts as
 * multiplayer. Entry leaves nothing running, so the first tick already reports success whether or
 * not the stats appeared. The rematch steps ask the same StatsLayout, which keeps the footer's
 * layout in line with this panel.
 */
#include "rewards/steps/DisplayStats.h"

#include "config/records/CareerStageData.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(DisplayStats, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;

bool DisplayStats::StatsLayout() {
  ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(kAbTest, {"B", "C"});
}

void DisplayStats::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("statsGO", statsGO);
}

void DisplayStats::OnEnter(const Quillon::BehaviourTree::Value&) {
  bool multiplayer = !GameManager::isInCareerMode;
  // Career mode does not rule multiplayer out: a career stage of type multi counts too. A missing
  // game manager or stage counts as single player.
  if (!multiplayer) {
    GameManager* game = GameManager::Instance();
    multiplayer = game != nullptr && game->CurrentCareerStageData &&
                  game->CurrentCareerStageData->stageType == Rerora::CareerStageTypes::multi;
  }
  if (StatsLayout() && multiplayer) {
    Reward::Steps::SetActive(statsGO.get(), true);
    if (Reward::Steps::services().showStatsCompare) Reward::Steps::services().showStatsCompare(statsGO.get());
  }
  // OnExecute turns this false into Success, so the node does not hold up the tree.
  isExecuting = false;
}

NodeStatus DisplayStats::OnExecute(float) { return isExecuting ? NodeStatus::Running : NodeStatus::Success; }
