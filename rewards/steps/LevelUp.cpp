/*
 * Holds the reward sequence until the level-up flyer's time has come, and passes straight through
 * when no level was gained or no time is scheduled. The blackboard key "showLevelUpFlyerTime" is
 * both schedule and latch: showing the flyer writes -1 back, and the following tick then succeeds.
 * While it waits, the step starts the experience feedback whenever none is running.
 */
#include "rewards/steps/LevelUp.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "rewards/steps/ExpFeedback.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(LevelUp, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;

namespace {
// A time the coins step set is at least its delay after start-up; the unset value is -1.
constexpr float kScheduledFrom = 2.0f;
}  // namespace

void LevelUp::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("flyerLevelUp", flyerLevelUp);
}

NodeStatus LevelUp::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  if (!Reward::Steps::ReadBool(Blackboard(), "levelUp")) return NodeStatus::Success;
  const float flyerTime = Reward::Steps::ReadFloat(Blackboard(), "showLevelUpFlyerTime");
  if (flyerTime < kScheduledFrom) return NodeStatus::Success;
  FlyerCheck(flyerTime);
  // Also returned on the tick that shows the flyer; the next one reads -1, below the threshold,
  // and succeeds.
  return NodeStatus::Running;
}

void LevelUp::FlyerCheck(float flyerTime) {
  if (ExpFeedback* feedback = ExpFeedback::FromBoard(Blackboard())) {
    // ShowExpFeedbacks stops a running fill, so calling it without this test would restart the bar
    // on every tick.
    if (!feedback->GetExpBarProgress().valid()) feedback->ShowExpFeedbacks();
  }
  if (TimeManager::time() < flyerTime) return;
  Reward::Steps::PlaySound("menu_level_up");
  // Cleared before the test for the flyer object, so a missing flyer still ends the step and the
  // sound does not repeat.
  Blackboard()->WriteProperty("showLevelUpFlyerTime", -1.0f);
  if (!flyerLevelUp) return;
  Reward::Steps::SetActive(flyerLevelUp.get(), true);
  if (engine::Transform* child = flyerLevelUp->transform()->Find("tfLevelUp")) {
    if (auto* label = child->GetComponent<engine::ui::Text>()) {
      LocalizationManager* texts = LocalizationManager::Instance();
      label->SetText(texts != nullptr ? texts->GetLocaleString("reward_level_up") : "reward_level_up");
    }
  }
  Reward::Steps::RestartDefaultClip(flyerLevelUp->GetComponent<engine::Animation>());
}
