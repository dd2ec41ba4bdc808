/*
 * Plays the won season points as an animated feedback and holds the behaviour tree on this node
 * until it ends. OnEnter starts a routine that picks one of two feedbacks, fills it, waits, hides
 * both and clears the node's routine handle. OnExecute only polls that handle, while two
 * blackboard flags tell the rest of the tree when the step started and finished.
 */
#include "seasonpass/SeasonPoints.h"

#include "core/behaviourtree/BlackBoard.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "rewards/BoostsHandler.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/UISeasonPointsFeedback.h"

ENGINE_REGISTER_TYPE(SeasonPoints, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;

namespace {
void Show(engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject()->SetActive(shown);
}
}  // namespace

void SeasonPoints::Fields(engine::FieldVisitor& v) {
  BehaviourNode::Fields(v);
  v.Field("seasonPointsFeedback", seasonPointsFeedback);
  v.Field("boostedSeasonPointsFeedback", boostedSeasonPointsFeedback);
  v.Field("pointsFeedback", pointsFeedback);
  v.Field("boostedPointsFeedback", boostedPointsFeedback);
}

void SeasonPoints::OnEnter(const Quillon::BehaviourTree::Value&) {
  isExecuting = true;
  ShowSeasonPointsAnimRoutine = StartRoutine(ShowSeasonPointsAnim(engine::Ref<SeasonPoints>(this)));
}

NodeStatus SeasonPoints::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  return ShowSeasonPointsAnimRoutine.valid() ? NodeStatus::Running : NodeStatus::Success;
}

// Static, with the node passed as a Ref, so the routine can outlive the node and find out after
// its wait.
engine::Routine SeasonPoints::ShowSeasonPointsAnim(engine::Ref<SeasonPoints> self) {
  const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  const int32_t points = season != nullptr ? season->SeasonPointsWon : 0;
  self->Blackboard()->WriteProperty("seasonPointsStarted", true);
  const BoostsHandler* boosts = BoostsHandler::Instance();
  const bool boosted = boosts != nullptr && boosts->HasBoostActive(BoostsHandler::Boosts::SeasonBoost);
  // Both objects are set each time, so a feedback left visible from the other case is hidden. This
  // comes before Play, so the clip starts on an active object.
  Show(self->boostedSeasonPointsFeedback.get(), boosted);
  Show(self->seasonPointsFeedback.get(), !boosted);
  if (UISeasonPointsFeedback* view = boosted ? self->boostedPointsFeedback.get() : self->pointsFeedback.get())
    view->Setup(points);
  // Without a season manager the step still plays, with 0 points and the no-claim clip.
  const bool nothingToClaim = season == nullptr || season->HowManyClaimablesPrizes() < 1;
  if (engine::Animation* shown = boosted ? self->boostedSeasonPointsFeedback.get() : self->seasonPointsFeedback.get())
    shown->Play(nothingToClaim ? kAppearNoClaim : kAppear);
  // One length of the plain feedback's clip, whichever feedback plays.
  const engine::Animation* plain = self->seasonPointsFeedback.get();
  const float wait = plain != nullptr && plain->clip() ? plain->clip()->length : 0.0f;
  co_await engine::WaitForSeconds{wait};
  // The node may have been destroyed during the wait, so the Ref is read again.
  if (SeasonPoints* node = self.get()) {
    node->Blackboard()->WriteProperty("seasonPointsDone", true);
    Show(node->seasonPointsFeedback.get(), false);
    Show(node->boostedSeasonPointsFeedback.get(), false);
    // Clearing the handle is what turns OnExecute from Running to Success.
    node->ShowSeasonPointsAnimRoutine = {};
  }
}
