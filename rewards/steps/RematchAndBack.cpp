/*
 * Brings in the footer of the reward page: career continue, rematch, play again and back. OnEnter
 * samples the match result into members, the first tick runs Run once, and the next tick reports
 * success. The base step owns this shared flow, while the variants supply their own ShowRematch
 * and one of them its own back button. Clips and objects depend on the stats layout, which is
 * asked of DisplayStats so that the buttons fit the panel above them.
 */
#include "rewards/steps/RematchAndBack.h"

#include "config/records/CareerStageData.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "match/control/GameplayManager.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "rewards/steps/DisplayStats.h"
#include "rewards/steps/RewardSteps.h"
#include "social/PlayWithFriendsManager.h"

ENGINE_REGISTER_TYPE(Reward::Rematch::RematchAndBack, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(Reward::Rematch::RematchAndBackGroupA, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(Reward::Rematch::RematchAndBackGroupB, Quillon::BehaviourTree::BehaviourNode);

namespace Reward::Rematch {

using Quillon::BehaviourTree::NodeStatus;
using Reward::Steps::PlayClip;
using Reward::Steps::PlaySound;
using Reward::Steps::SetActive;

namespace {
constexpr const char* kRematchSound = "menu_rew_rematch";

// Lets callers pass an unset button reference straight on without testing it first.
engine::GameObject* ObjectOf(engine::Component* component) {
  return component != nullptr ? component->gameObject() : nullptr;
}
}  // namespace

bool RematchAndBackStep::StatsLayout() { return DisplayStats::StatsLayout(); }

bool RematchAndBackStep::MultiplayerCareerStage() {
  // A missing game manager or stage counts as not multiplayer, which leads to the ordinary
  // continue clip.
  GameManager* game = GameManager::Instance();
  return game != nullptr && game->CurrentCareerStageData &&
         game->CurrentCareerStageData->stageType == Rerora::CareerStageTypes::multi;
}

void RematchAndBackStep::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("rematchGo", rematchGo);
  visitor.Field("playAgainGo", playAgainGo);
  visitor.Field("playAgainAnimation", playAgainAnimation);
  visitor.Field("btBackStandard", btBackStandard);
  visitor.Field("BackBtnAnimation", BackBtnAnimation);
  visitor.Field("continueCareerButton", continueCareerButton);
  visitor.Field("btBackCareer", btBackCareer);
  visitor.Field("careerButton", careerButton);
  visitor.Field("continueCareerAnim", continueCareerAnim);
}

// Samples the blackboard once, so later changes to these keys do not affect the step. Resetting
// showShareBtnsDone lets the node run again when the tree enters it anew.
void RematchAndBackStep::OnEnter(const Quillon::BehaviourTree::Value&) {
  won = Reward::Steps::ReadBool(Blackboard(), "won");
  isCareerSinglePlayer = Reward::Steps::ReadBool(Blackboard(), "isCareerInSinglePlayer");
  // An active friends' challenge allows the rematch even before the tutorial is done. With
  // neither, the variants return before any sound or button.
  canShowRematch = PlayWithFriendsManager::Instance().ChallengeActive || TutorialManager::GetStateDone("OpenTimedBagsTutorial");
  showShareBtnsDone = false;
  isExecuting = true;
}

NodeStatus RematchAndBackStep::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  if (showShareBtnsDone) return NodeStatus::Success;
  Run();
  // The buttons are up by now, but success is reported one tick later, through showShareBtnsDone.
  return NodeStatus::Running;
}

void RematchAndBackStep::Run() {
  // The earlier career flag counts as well, so the career footer still appears after the mode
  // itself has been switched off.
  if (GameManager::isInCareerMode || GameManager::wasInCareerModeBefore) ShowCareerContinue();
  showShareBtnsDone = true;
  // A single-player career stage offers no rematch: a loss leads to play again, a win to the
  // continue button alone.
  if (!isCareerSinglePlayer) {
    ShowRematch();
  } else if (!won) {
    ShowPlayAgain();
  }
  if (BringsBackButton()) ShowBackBtn();
}

void RematchAndBackStep::ShowCareerContinue() {
  if (!won) {
    if (isCareerSinglePlayer) ShowPlayAgain();
    SetActive(ObjectOf(btBackCareer.get()), true);
    return;
  }
  SetActive(ObjectOf(continueCareerButton.get()), true);
  // The stats layout has its own entry clip and returns early, so the button's position is not
  // reset for it.
  if (StatsLayout() && MultiplayerCareerStage()) {
    PlayClip(continueCareerAnim.get(), "career_footer_enter_stats", 2.0f, 0.0f);
    return;
  }
  // The clip animates the button from here.
  if (careerButton) careerButton->SetLocalPosition({0.0f, careerButton->localScale().y, 0.0f});
  if (continueCareerAnim) continueCareerAnim->Play("reward_career_footerbar_continue");
}

void RematchAndBackStep::ShowPlayAgain() {
  PlaySound(kRematchSound);
  SetActive(playAgainGo.get(), true);
  PlayClip(playAgainAnimation.get(), "rematch_enter", 2.0f, 0.0f);
}

// Decides whether the standard back button may show. Career mode and two tutorial states forbid it
// outright; the state before the timed bags forbids it just for groups "B" and "C" of its test.
// Without the tests object that last state leaves the button allowed.
bool RematchAndBackStep::StandardBackAllowed() {
  if (GameManager::isInCareerMode) return false;
  if (TutorialManager::IsInState("FreeKicksUnlocked") || TutorialManager::IsInState("WaitForSecondMatchTutorial")) {
    return false;
  }
  if (TutorialManager::IsInState("BeforeTimedBagsTutorial")) {
    ReroraABTests* tests = ReroraABTests::Instance();
    if (tests != nullptr && tests->IsInGroupsForAbTest("sr_removal", {"B", "C"})) return false;
  }
  return true;
}

void RematchAndBackStep::ShowBackBtn() {
  // The answer goes into SetActive, so a button that is not allowed is switched off even if it was
  // active before.
  SetActive(ObjectOf(btBackStandard.get()), StandardBackAllowed());
  PlayClip(BackBtnAnimation.get(), "reward_career_footerbar_back", 2.0f, 0.0f);
}

// Works on the child button and leaves the surrounding rematch object as it is. A missing object
// or child makes this a no-op.
void RematchAndBackStep::ShowRematchButtonIfOpponentStays() {
  if (!rematchGo) return;
  engine::Transform* button = rematchGo->transform()->Find("btRematch");
  if (button == nullptr) return;
  const ServerConnection* connection = ServerConnection::Instance();
  const Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
  // Either sign is enough to count the opponent as gone. A missing connection or gameplay manager
  // gives no sign, so the button stays.
  const bool opponentGone = (connection != nullptr && connection->OpponentDisconnect) ||
                            (gameplay != nullptr && gameplay->ToTheBitterEndOngoing());
  SetActive(button->gameObject(), !opponentGone);
}

// Shared by the variants that do not animate the rematch. One of the two objects is switched on
// and the other off, so the layouts do not overlap.
void RematchAndBackStep::ShowRematchWithoutClip(engine::GameObject* withoutStats, engine::GameObject* withStats) {
  const bool stats = StatsLayout();
  SetActive(withoutStats, !stats);
  SetActive(withStats, stats);
  SetActive(rematchGo.get(), true);
  if (rematchGo) {
    if (auto* button = rematchGo->GetComponentInChildren<engine::ui::Button>(true)) button->SetInteractable(true);
  }
  // Comes last, so the button of an opponent who has left ends up hidden although the rematch
  // object was just activated.
  ShowRematchButtonIfOpponentStays();
}

// ---------------------------------------------------------------- the variants

void RematchAndBack::Fields(engine::FieldVisitor& visitor) {
  RematchAndBackStep::Fields(visitor);
  visitor.Field("RematchButtonTransform", RematchButtonTransform);
  visitor.Field("rematchAnimation", rematchAnimation);
}

void RematchAndBack::ShowRematch() {
  if (!canShowRematch) return;
  PlaySound(kRematchSound);
  SetActive(rematchGo.get(), true);
  // Picks the clip by layout. Without stats it is "rematch_enter" at its own speed, career win or
  // not; with stats a career win has its own clip, other results use the lower one, and both play
  // at speed 2.
  const bool stats = StatsLayout();
  const bool careerWin = GameManager::isInCareerMode && won;
  const char* clip = "rematch_enter";
  float speed = 0.0f;  // the clip's own
  if (stats) {
    clip = careerWin ? "rematch_enter_career_stats" : "rematch_enter_lower";
    speed = 2.0f;
  }
  // A career win with stats is the one case that leaves the button's position alone; the others
  // place it at -200 before the clip starts.
  if (!(stats && careerWin) && RematchButtonTransform) RematchButtonTransform->SetLocalPosition({0.0f, -200.0f, 0.0f});
  PlayClip(rematchAnimation.get(), clip, speed, 0.0f);
  ShowRematchButtonIfOpponentStays();
}

void RematchAndBackGroupA::Fields(engine::FieldVisitor& visitor) {
  RematchAndBackStep::Fields(visitor);
  visitor.Field("ContinueGoNoStats", ContinueGoNoStats);
  visitor.Field("ContinueGoStats", ContinueGoStats);
}

// Plays no entry clip: the stats layout just chooses which of the two continue objects is shown.
void RematchAndBackGroupA::ShowRematch() {
  if (!canShowRematch) return;
  PlaySound(kRematchSound);
  ShowRematchWithoutClip(ContinueGoNoStats.get(), ContinueGoStats.get());
}

void RematchAndBackGroupB::Fields(engine::FieldVisitor& visitor) {
  RematchAndBackStep::Fields(visitor);
  visitor.Field("playAgainMMGo", playAgainMMGo);
  visitor.Field("playAgainMMGoStats", playAgainMMGoStats);
}

// Takes the same path as group A, with this variant's own pair of play-again objects.
void RematchAndBackGroupB::ShowRematch() {
  if (!canShowRematch) return;
  PlaySound(kRematchSound);
  ShowRematchWithoutClip(playAgainMMGo.get(), playAgainMMGoStats.get());
}

// Replaces the base rule: the button appears here without asking StandardBackAllowed, so career
// mode and tutorial states do not hide it.
void RematchAndBackGroupB::ShowBackBtn() {
  SetActive(ObjectOf(btBackStandard.get()), true);
  PlayClip(BackBtnAnimation.get(), "reward_career_footerbar_back", 2.0f, 0.0f);
}

}  // namespace Reward::Rematch
