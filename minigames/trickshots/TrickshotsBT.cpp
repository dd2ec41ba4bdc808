/*
 * Implements the behaviour tree nodes that drive a trickshots run, with TrickshotsManager holding
 * the run's state and the in-game page showing it. Nodes pass a step index along as their value:
 * Start or NextQTE hands it on, the conditions look it up, and a tap or swipe node plays that
 * step. Steps are judged on the manager's animation clock, while waits and fades add up frame
 * time. Nodes reset their working state in OnEnter, because the same node can be entered again for
 * a later step or trick. The manager and the page are looked up at each use and may be null.
 */
#include "minigames/trickshots/TrickshotsBT.h"

#include <cmath>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/Scheduler.h"
#include "core/behaviourtree/BlackBoard.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "match/control/GameplayManager.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "minigames/trickshots/UITrickshotsScorePopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"

ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_GetReady, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_UI, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_Start, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_HasQTE, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_QTEType, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_Tap, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_Swipe, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_NextQTE, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_NextTrickshot, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_HasTrickshot, Quillon::BehaviourTree::ConditionNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_LoadNewTrickshot, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_PointsEvaluation, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTER_TYPE(TrickshotsBT::Trickshots_ResetAndShowPopup, Quillon::BehaviourTree::BehaviourNode);
ENGINE_REGISTRATION {
  engine::TypeRegistry::Instance().RegisterEnum<TrickshotsBT::Answer>(
      "TrickshotsBT.Answer", {{"True", TrickshotsBT::Answer::True}, {"False", TrickshotsBT::Answer::False}});
}

namespace TrickshotsBT {

namespace {

using Outcome = TrickshotsManager::OutcomeType;
constexpr Rerora::AppState kStreetTrickshotState = static_cast<Rerora::AppState>(60);

TrickshotsManager* Tricks() { return TrickshotsManager::Instance(); }
UITrickshotsIngamePage* Page() {
  TrickshotsManager* tricks = Tricks();
  return tricks != nullptr ? tricks->IngamePage() : nullptr;
}
void MinorStep(const std::string& step) { Rerora::GameplayManager::Services().ChangeMinorAppState(step); }
// The current trick's animation time, which the step nodes compare with startTime and endTime. It
// reads 0 without a manager.
float Clock() {
  TrickshotsManager* tricks = Tricks();
  return tricks != nullptr ? tricks->CurrentAnimationAbsoluteTimer() : 0.0f;
}
// Yields 0 when there is no blackboard or the property does not hold an int32_t, so callers can't
// tell a missing count from a real zero.
int32_t BoardInt(Quillon::BehaviourTree::BlackBoard* board, const char* name) {
  if (board == nullptr) return 0;
  const Value value = board->ReadProperty(name);
  const int32_t* number = std::get_if<int32_t>(&value);
  return number != nullptr ? *number : 0;
}
// An input that is not an int32_t becomes -1, the same value that stands for "no step" elsewhere
// in these nodes.
int32_t IndexOf(const Value& input) {
  const int32_t* number = std::get_if<int32_t>(&input);
  return number != nullptr ? *number : -1;
}
std::string OutcomeName(Outcome o) { return engine::TypeRegistry::Instance().EnumName(o); }

}  // namespace

bool CheckSwipeDirection(engine::Vector2 start, engine::Vector2 end, float wantedAngle, float minSqrLength,
                         float angleDiffTollerance) {
  const engine::Vector2 d = end - start;
  // Compares squared lengths, which spares a square root. With a minimum of 100, a straight move
  // of 10 units passes (100 is not below 100) and one of 9 fails (81).
  if (d.x * d.x + d.y * d.y < minSqrLength) return false;
  // The angle from d to screen right, signed by -d.y (0 counts as positive):
  // with the negated y this is the swipe's direction, counter-clockwise.
  // Measured in double, so a swipe exactly on the tolerance stays outside it.
  double angle = std::atan2(std::fabs(static_cast<double>(d.y)), static_cast<double>(d.x)) * 180.0 / 3.14159265358979323846;
  // Example: raw touch y going from 500 to 300 arrives as -500 to -300, so d is (0, 200). The
  // unsigned angle is 90, -d.y is negative, and the result is -90.
  if (-d.y < 0) angle = -angle;
  return std::fabs(angle - wantedAngle) < angleDiffTollerance;
}

// ---------------------------------------------------------------- get ready, caption, start

void Trickshots_Timed::Fields(engine::FieldVisitor& v) {
  BehaviourNode::Fields(v);
  v.Field("WaitTime", WaitTime);
}

// Advances the timer as well as testing it, so a node must call it once per frame. The frame that
// reaches WaitTime exactly no longer waits.
bool Trickshots_Timed::StillWaiting(float deltaTime) {
  timer_ += deltaTime;
  return timer_ < WaitTime;
}

void Trickshots_GetReady::OnEnter(const Value&) {
  Rerora::GameplayManager::Services().ChangeAppState(kStreetTrickshotState, "GetReadyToPlay");
  if (UITrickshotsIngamePage* page = Page()) {
    page->ShowGetReady();
    page->SetCountdownTimer(static_cast<int32_t>(WaitTime));
  }
  timer_ = 0;
}

NodeStatus Trickshots_GetReady::OnExecute(float deltaTime) {
  const bool waiting = StillWaiting(deltaTime);
  // Rounding up shows whole seconds still to go: with WaitTime 3, a timer of 0.4 leaves 2.6 and
  // shows 3, and 2.1 leaves 0.9 and shows 1. This runs before the early return, so the last frame
  // also updates the display, to 0 after a small overshoot.
  if (UITrickshotsIngamePage* page = Page()) page->SetCountdownTimer(static_cast<int32_t>(std::ceil(WaitTime - timer_)));
  if (waiting) return NodeStatus::Running;
  if (UITrickshotsIngamePage* page = Page()) page->HideGetReady();
  return NodeStatus::Success;
}

Value Trickshots_GetReady::OnExit() {
  Rerora::GameplayManager::Services().PlaySound("whistle", 1.0f);
  return {};
}

void Trickshots_UI::OnEnter(const Value&) {
  TrickshotsManager* tricks = Tricks();
  // Without a current trick no caption is shown, but the node still waits its full time.
  if (tricks != nullptr && tricks->GetCurrentTrickData() != nullptr)
    if (UITrickshotsIngamePage* page = Page()) page->ShowTrickshotUI(*tricks->GetCurrentTrickData());
  timer_ = 0;
}

NodeStatus Trickshots_UI::OnExecute(float deltaTime) {
  if (StillWaiting(deltaTime)) return NodeStatus::Running;
  // The animation starts only after the caption's wait, and the step nodes that follow depend on
  // its clock.
  if (TrickshotsManager* tricks = Tricks()) tricks->StartAnimation();
  return NodeStatus::Success;
}

void Trickshots_Start::OnEnter(const Value&) {
  MinorStep("LoadingNextQTE");
  qteIndex = -1;
  TrickshotsManager* tricks = Tricks();
  const TrickshotsManager::Trickshot* trick = tricks != nullptr ? tricks->GetCurrentTrickData() : nullptr;
  // "current_count" counts from one, so 1 selects qtes[0]. A missing or zero count is clamped to
  // the first entry too, and a position past the end leaves qteIndex at -1.
  const size_t position = static_cast<size_t>(std::max(BoardInt(Blackboard(), "current_count") - 1, 0));
  if (trick != nullptr && trick->data != nullptr && position < trick->data->qtes.size())
    qteIndex = trick->data->qtes[position].index;
}

// ---------------------------------------------------------------- conditions

ConditionResult Trickshots_HasQTE::OnEvaluate(const Value& input) {
  const int32_t index = IndexOf(input);
  TrickshotsManager* tricks = Tricks();
  // True needs a count still within the total, an index other than -1 and a step the manager
  // knows. With "how_many" at 3, a "current_count" of 3 can pass and 4 cannot.
  const bool has = BoardInt(Blackboard(), "how_many") >= BoardInt(Blackboard(), "current_count") && index != -1 &&
                   tricks != nullptr && tricks->GetQteData(index) != nullptr;
  return has ? Answer::True : Answer::False;
}

ConditionResult Trickshots_QTEType::OnEvaluate(const Value& input) {
  TrickshotsManager* tricks = Tricks();
  const TricksData::QTE* step = tricks != nullptr ? tricks->GetQteData(IndexOf(input)) : nullptr;
  // An unknown step is reported as Tap. Trickshots_Tap finds no step for such an index either and
  // succeeds on its first execution.
  return step != nullptr ? static_cast<TrickshotsManager::QTEType>(step->qteType) : TrickshotsManager::QTEType::Tap;
}

ConditionResult Trickshots_HasTrickshot::OnEvaluate(const Value&) {
  TrickshotsManager* tricks = Tricks();
  return tricks != nullptr && tricks->GetCurrentTrickData() != nullptr ? Answer::True : Answer::False;
}

// ---------------------------------------------------------------- steps

void Trickshots_Step::Begin(const Value& input) {
  executing_ = true;
  TrickshotsManager* tricks = Tricks();
  step_ = tricks != nullptr ? tricks->GetQteData(IndexOf(input)) : nullptr;
  inputTaken_ = shown_ = false;
  stopTime_ = -1;
  outcome_ = Outcome::None;
}

std::optional<Outcome> Trickshots_Step::Follow(float t, TrickshotsManager::QTEType type, const std::string& minorStep) {
  UITrickshotsIngamePage* page = Page();
  // shown_ latches the first frame at or past startTime, so the controls appear and the animation
  // speed is changed once per step, however coarse the frames are.
  if (!shown_ && t >= step_->startTime) {
    if (page != nullptr) {
      if (type == TrickshotsManager::QTEType::Tap) {
        page->ShowTapUI();
      } else {
        page->ShowSwipeUI();
      }
    }
    if (TrickshotsManager* tricks = Tricks()) tricks->SetAnimationSpeed();
    shown_ = true;
  }
  if (!shown_) return std::nullopt;
  // Once input is taken, the timer and the feedback colour are left alone, so the page keeps the
  // result the player got.
  if (inputTaken_) {
    MinorStep("InputReceived");
    return std::nullopt;
  }
  if (page != nullptr) page->UpdateTimer(t - step_->startTime, type);
  // Judged at the same t the caller passed in, so the colour on screen and the outcome given to a
  // tap in this frame agree.
  const Outcome o = TrickshotsManager::GetOutcome(t, *step_);
  MinorStep(minorStep + OutcomeName(o));
  if (page != nullptr) page->SetFeedbackColor(o);
  return o;
}

NodeStatus Trickshots_Step::Finish(float t) {
  // Input does not end a step early. With endTime at 2.0, a tap at 1.6 keeps its outcome while the
  // node goes on running until the clock reaches 2.0.
  if (t < step_->endTime) return NodeStatus::Running;
  // No input came in time, so the step is closed here with the current clock as its stop time. Its
  // sound is played here because the input paths, which normally play it, never ran.
  if (!inputTaken_) {
    stopTime_ = t;
    outcome_ = Outcome::Late;
    StepSound();
  }
  executing_ = false;
  return NodeStatus::Success;
}

void Trickshots_Step::StepSound() const {
  TrickshotsManager* tricks = Tricks();
  const TrickshotsManager::Trickshot* trick = tricks != nullptr ? tricks->GetCurrentTrickData() : nullptr;
  // The kick sound is kept for the last step of a trick of type Shot, when both counts are equal.
  // Other steps get the rebound sound.
  const bool lastKick = trick != nullptr && trick->trickType == TrickshotsManager::TrickType::Shot &&
                        BoardInt(Blackboard(), "how_many") == BoardInt(Blackboard(), "current_count");
  Rerora::GameplayManager::Services().PlaySound(lastKick ? "kick" : "rebound", lastKick ? 1.2f : 1.0f);
}

void Trickshots_Tap::OnEnter(const Value& input) {
  Begin(input);
  if (step_ != nullptr)
    if (UITrickshotsIngamePage* page = Page()) page->SetupTapUI(*step_);
}

NodeStatus Trickshots_Tap::OnExecute(float) {
  if (step_ == nullptr) return NodeStatus::Success;
  const float t = Clock();
  const std::optional<Outcome> o = Follow(t, TrickshotsManager::QTEType::Tap, "Tap-");
  // Follow returns nothing before the controls show and after input was taken, so an early press
  // is ignored and a second one can't change the outcome.
  if (o && engine::Input::GetMouseButtonDown(0)) {
    stopTime_ = t;
    inputTaken_ = true;
    if (TrickshotsManager* tricks = Tricks()) tricks->ResetAnimationSpeed();
    outcome_ = *o;
    if (UITrickshotsIngamePage* page = Page()) page->ShowOutcome(*o);
    StepSound();
  }
  return Finish(t);
}

Value Trickshots_Tap::OnExit() {
  if (UITrickshotsIngamePage* page = Page()) page->HideTapUI();
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr || step_ == nullptr) return int32_t{-1};
  tricks->QTEDone(stopTime_, *step_, inputTaken_, outcome_);
  // Also needed after a late step: Follow changed the speed when the controls appeared, and with
  // no tap nothing has restored it yet.
  tricks->ResetAnimationSpeed();
  return step_->index;
}

void Trickshots_Swipe::Fields(engine::FieldVisitor& v) {
  BehaviourNode::Fields(v);
  v.Field("minSqrLength", minSqrLength);
  v.Field("angleDiffTollerance", angleDiffTollerance);
}

void Trickshots_Swipe::OnEnter(const Value& input) {
  start_ = end_ = {0, 0};
  // Forgets a finger already down when the step begins. Its end alone then counts for nothing,
  // since ReadTouches wants a Began seen during this step.
  touching_ = false;
  Begin(input);
  if (step_ != nullptr)
    if (UITrickshotsIngamePage* page = Page()) page->SetupSwipeUI(*step_);
}

void Trickshots_Swipe::ReadTouches() {
  for (int32_t i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // The y is negated here because CheckSwipeDirection expects it that way and flips the sign
    // back when it measures the angle.
    const engine::Vector2 at{touch.position.x, -touch.position.y};
    if (touch.phase == engine::TouchPhase::Began) {
      start_ = at;
      touching_ = true;
    } else if (touch.phase == engine::TouchPhase::Ended && touching_) {
      end_ = at;
      touching_ = false;
      SwipeDone();
    }
  }
}

void Trickshots_Swipe::SwipeDone() {
  if (step_ == nullptr) return;
  inputTaken_ = true;
  stopTime_ = totalTimer_;
  const bool valid =
      CheckSwipeDirection(start_, end_, static_cast<float>(step_->swipeType), minSqrLength, angleDiffTollerance);
  // Direction is settled before timing: a swipe the wrong way gets SwipeWrongDirection even when
  // its moment was perfect.
  outcome_ = valid ? TrickshotsManager::GetOutcome(totalTimer_, *step_) : Outcome::SwipeWrongDirection;
  if (UITrickshotsIngamePage* page = Page()) {
    page->ShowOutcome(outcome_);
    page->SetFeedbackColor(outcome_);
  }
  if (TrickshotsManager* tricks = Tricks()) tricks->ResetAnimationSpeed();
  StepSound();
}

NodeStatus Trickshots_Swipe::OnExecute(float) {
  if (step_ == nullptr) return NodeStatus::Success;
  // A swipe ending this frame is timed by the clock of the frame before.
  ReadTouches();
  const float t = Clock();
  totalTimer_ = t;
  const std::string swipe =
      engine::TypeRegistry::Instance().EnumName(static_cast<TrickshotsManager::SwipeType>(step_->swipeType));
  // The returned outcome is dropped because SwipeDone does the judging. As touches were read
  // first, a swipe ended this frame has already set inputTaken_, and Follow does not paint over
  // its feedback colour.
  Follow(t, TrickshotsManager::QTEType::Swipe, "Swipe-" + swipe + "-");
  return Finish(t);
}

Value Trickshots_Swipe::OnExit() {
  TrickshotsManager* tricks = Tricks();
  if (tricks != nullptr && step_ != nullptr) tricks->QTEDone(stopTime_, *step_, inputTaken_, outcome_);
  if (UITrickshotsIngamePage* page = Page()) page->HideSwipeUI();
  if (tricks != nullptr) tricks->ResetAnimationSpeed();
  // Hands on an empty value, unlike Trickshots_Tap, which hands on the step's index.
  // Trickshots_NextQTE ignores its input and asks the manager, so it works after either.
  return {};
}

NodeStatus Trickshots_NextQTE::OnExecute(float) {
  TrickshotsManager* tricks = Tricks();
  // Kept in qteId for OnExit to hand on. A -1 makes Trickshots_HasQTE answer False.
  qteId = tricks != nullptr ? tricks->NextQTE() : -1;
  return NodeStatus::Success;
}

// ---------------------------------------------------------------- between tricks and the end

void Trickshots_NextTrickshot::OnEnter(const Value&) {
  MinorStep("LoadingNextTrickshot");
  TrickshotsManager* tricks = Tricks();
  // Length and wait are read on entry, while the finished trick is still the current one;
  // OnExecute later moves the manager on.
  length_ = tricks != nullptr ? tricks->GetCurrentAnimationDuration() : 0;
  const TrickshotsManager::Trickshot* trick = tricks != nullptr ? tricks->GetCurrentTrickData() : nullptr;
  wait_ = trick != nullptr && trick->data != nullptr ? trick->data->trickEndWaitTime : 0;
  timer_ = 0;
}

NodeStatus Trickshots_NextTrickshot::OnExecute(float deltaTime) {
  // The end wait starts counting only after the clip has run out. With a length of 4 and a wait of
  // 1, the node lasts until about one second past the clip's end.
  if (Clock() < length_) return NodeStatus::Running;
  timer_ += deltaTime;
  if (timer_ < wait_) return NodeStatus::Running;
  if (TrickshotsManager* tricks = Tricks()) {
    tricks->StopTimer();
    tricks->NextTrickshot();
  }
  return NodeStatus::Success;
}

void Trickshots_LoadNewTrickshot::Fields(engine::FieldVisitor& v) {
  BehaviourNode::Fields(v);
  v.Field("WaitTime", WaitTime);
  v.Field("FadeInTime", FadeInTime);
}

void Trickshots_LoadNewTrickshot::OnEnter(const Value&) {
  // Trickshots_LoadNewTrickshot has no matching release in its own OnExit. The hold is given back
  // by Trickshots_ResetAndShowPopup when it exits.
  if (TrickshotsManager* tricks = Tricks()) tricks->runGuard.Hold("trickshot run", WaitGuard::kDefaultDeadline);
  // At once: the clips change FadeInTime + 0.1 s in, which must find the screen already black.
  if (!UIFader::IsActive()) UIFader::FadeInAndOut(0.0f, FadeInTime, WaitTime, nullptr, false);
  timer_ = 0;
  first_ = second_ = false;
}

NodeStatus Trickshots_LoadNewTrickshot::RunBehindFade(float deltaTime, void (TrickshotsManager::*behindFade)(),
                                                      float length) {
  timer_ += deltaTime;
  if (timer_ >= FadeInTime + 0.1f) {
    TrickshotsManager* tricks = Tricks();
    // One call per frame, in this order. With FadeInTime 0.3 the first comes once the timer
    // reaches 0.4, and IdleAnimation follows on the next execution.
    if (!first_) {
      first_ = true;
      if (tricks != nullptr) (tricks->*behindFade)();
    } else if (!second_) {
      second_ = true;
      if (tricks != nullptr) tricks->IdleAnimation();
    }
  }
  // second_ matters when a frame is long: a first frame of 1 s passes both the 0.4 and the 0.8
  // mark, yet the node stays for another frame so the idle poses are still set.
  return timer_ >= length && second_ ? NodeStatus::Success : NodeStatus::Running;
}

NodeStatus Trickshots_LoadNewTrickshot::OnExecute(float deltaTime) {
  return RunBehindFade(deltaTime, &TrickshotsManager::SetAnimators, FadeInTime + WaitTime);
}

void Trickshots_PointsEvaluation::OnEnter(const Value&) {
  timer_ = 0;
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  tricks->EvaluatePoints();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
    if (auto* popup = dynamic->Show<UITrickshotsScorePopup>(UITrickshotsScorePopup::kElementName))
      popup->SetAnimationDuration(WaitTime);
  tricks->OnChallengeEnd();
}

NodeStatus Trickshots_PointsEvaluation::OnExecute(float deltaTime) {
  if (StillWaiting(deltaTime)) return NodeStatus::Running;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
    dynamic->Hide<UITrickshotsScorePopup>(true, UITrickshotsScorePopup::kElementName);
  return NodeStatus::Success;
}

void Trickshots_ResetAndShowPopup::OnEnter(const Value& input) { Trickshots_LoadNewTrickshot::OnEnter(input); }

// Ends a tenth of a second before the fade clears.
NodeStatus Trickshots_ResetAndShowPopup::OnExecute(float deltaTime) {
  // With the default times this is 0.3 + 0.5 - 0.1, or 0.7 s, against 0.8 s for loading a trick.
  return RunBehindFade(deltaTime, &TrickshotsManager::OnReset, FadeInTime + WaitTime - 0.1f);
}

Value Trickshots_ResetAndShowPopup::OnExit() {
  if (TrickshotsManager* tricks = Tricks()) tricks->runGuard.Release();
  // The callback captures nothing and looks the manager up again, because the node or the manager
  // may be gone when it runs 0.3 s later.
  Scheduler::Add([] {
    // Left meanwhile (a forced quit): no enter panel over the page that came.
    const TrickshotsManager* tricks = TrickshotsManager::Instance();
    if (tricks == nullptr || !tricks->ChallengeOnGoing) return;
    if (TrickshotsManager::hooks().showEnterPanel) TrickshotsManager::hooks().showEnterPanel(true);
  }, 0.3f);
  return {};
}

}  // namespace TrickshotsBT
