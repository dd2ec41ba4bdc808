/*
 * Opens the level-up popup and keeps the tree waiting until the level-up is complete. OnEnter has
 * to run first: it samples "levelUp" and resets the due time. Each tick then opens the popup if it
 * is due and the page animation has ended or its limit has run out. On the blackboard,
 * "levelUpPopupShown" prevents a second opening and "levelUpComplete" lets the step finish.
 */
#include "rewards/steps/LevelUpPopup.h"

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "rewards/steps/RewardSteps.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(LevelUpPopup, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;

// Compared with the animator's full path hash, so the text must name the layer as well as the
// state; renaming either in the controller leaves just the time limit to open the popup.
const int32_t LevelUpPopup::pageMatchPointsAnimId = engine::StringToHash("Base Layer.RewardMatchPoints");

void LevelUpPopup::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("anim", anim);
  visitor.Field("matchPointsWaitLimit", matchPointsWaitLimit);
}

void LevelUpPopup::OnEnter(const Quillon::BehaviourTree::Value&) {
  levelUp = Reward::Steps::ReadBool(Blackboard(), "levelUp");
  isExecuting = true;
  dueSince_ = -1.0f;
}

bool LevelUpPopup::MatchPointsEnded() const {
  // Without an animator the animation counts as not ended, which leaves the decision to the limit.
  if (!anim) return false;
  const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
  return state.fullPathHash == pageMatchPointsAnimId && state.normalizedTime >= 1.0f;
}

NodeStatus LevelUpPopup::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  showLevelUpPopupTime = Reward::Steps::ReadFloat(board, "showLevelUpPopupTime");
  const float now = TimeManager::time();
  // An unset time of -1 is already behind the clock, so an unscheduled popup is due on the first
  // tick.
  if (levelUp && !Reward::Steps::ReadBool(board, "levelUpPopupShown") && now > showLevelUpPopupTime) {
    // The limit counts from the first due tick, not from entry: due at 10.0 with a limit of 3.0,
    // the popup opens by about 13.0.
    if (dueSince_ < 0.0f) dueSince_ = now;
    if (MatchPointsEnded()) {
      ShowPopup();
    } else if (now - dueSince_ >= matchPointsWaitLimit) {
      engine::Debug::LogWarning("LevelUpPopup: the match-points animation did not end within " +
                                std::to_string(matchPointsWaitLimit) + " s; the popup shows without it");
      ShowPopup();
    }
  }
  // Tested after the popup block, so a popup that could not be shown ends the step in the same
  // tick.
  if (!Reward::Steps::ReadBool(board, "levelUp") || Reward::Steps::ReadBool(board, "levelUpComplete")) {
    return NodeStatus::Success;
  }
  return NodeStatus::Running;
}

void LevelUpPopup::ShowPopup() {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  // Set before the attempt, so a failed one is not repeated on the next tick.
  board->WriteProperty("levelUpPopupShown", true);
  const int32_t level = Reward::Steps::ReadInt(board, "levelUpValue");
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIDynamic::UIElement* popup = dynamic != nullptr ? dynamic->ShowElement(kPopupName) : nullptr;
  if (popup != nullptr) {
    popup->gameObject()->SendMessage("Setup", level, engine::SendMessageOptions::DontRequireReceiver);
  } else {
    // Nothing will close it: the sequence goes on as if it had.
    engine::Debug::LogError(std::string("LevelUpPopup: the popup ") + kPopupName + " could not be shown");
    board->WriteProperty("levelUpComplete", true);
  }
  if (Reward::Steps::services().triggerLevelUpEvents) Reward::Steps::services().triggerLevelUpEvents(level);
}
