/*
 * Plays the winner's sound and restarts the matching banner, all on entry; OnExecute succeeds at
 * once, so the sequence never waits for the clip. The blackboard's "won" picks both sound and
 * banner.
 */
#include "rewards/steps/WinnerAnim.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Selectable.h"
#include "match/bots/BotProfileCreator.h"
#include "rewards/steps/RewardSteps.h"

ENGINE_REGISTER_TYPE(WinnerAnim, Quillon::BehaviourTree::BehaviourNode);

void WinnerAnim::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("winnerPlayerAnimation", winnerPlayerAnimation);
  visitor.Field("winnerOpponentAnimation", winnerOpponentAnimation);
  visitor.Field("opponentProfileButton", opponentProfileButton);
}

void WinnerAnim::OnEnter(const Quillon::BehaviourTree::Value&) {
  if (opponentProfileButton) opponentProfileButton->SetInteractable(rerora::BotProfileCreator::enableOpponentProfile);
  const bool won = Reward::Steps::ReadBool(Blackboard(), "won");
  engine::Animation* banner = won ? winnerPlayerAnimation.get() : winnerOpponentAnimation.get();
  // Played before the null check, so a page without this banner still gets its sound.
  Reward::Steps::PlaySound(won ? "menu_winner_player" : "menu_winner_opponent");
  if (banner == nullptr) return;
  // The object is activated first, so that the restarted clip plays on an active banner.
  Reward::Steps::SetActive(banner->gameObject(), true);
  Reward::Steps::RestartDefaultClip(banner);
}
