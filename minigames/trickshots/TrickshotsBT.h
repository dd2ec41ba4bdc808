#pragma once
// The nodes of a trickshots run's graph (data: the manager's "trickshotBt").
// A run: get ready, the trick's caption and animation, its steps one by one
// (tap or swipe, judged on the animation clock), the next trick behind a
// fade, then the totals, the score popup and a reset to the enter panel.

#include <cstdint>
#include <optional>
#include <string>

#include "core/behaviourtree/BehaviourNode.h"
#include "core/behaviourtree/ConditionNode.h"
#include "engine/math/Vector2.h"
#include "minigames/trickshots/TrickshotsManager.h"

namespace TrickshotsBT {

using Quillon::BehaviourTree::BehaviourNode;
using Quillon::BehaviourTree::ConditionNode;
using Quillon::BehaviourTree::ConditionResult;
using Quillon::BehaviourTree::NodeStatus;
using Quillon::BehaviourTree::Value;

enum class Answer : int32_t { True = 0, False = 1 };

// The direction check of a swipe from `start` to `end` (y already negated):
// long enough and within the tolerance of the wanted angle.
bool CheckSwipeDirection(engine::Vector2 start, engine::Vector2 end, float wantedAngle, float minSqrLength,
                         float angleDiffTollerance);

// Shared by the nodes that last a set time from their entry: the time (an
// editor field, each node's default) and the clock. They hand nothing on
// unless they say otherwise.
class Trickshots_Timed : public BehaviourNode {
 public:
  float WaitTime;
  Value OnExit() override { return {}; }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  explicit Trickshots_Timed(float waitTime) : WaitTime(waitTime) {}
  // Adds the frame's time; whether WaitTime is still to pass.
  bool StillWaiting(float deltaTime);
  float timer_ = 0;
};

class Trickshots_GetReady : public Trickshots_Timed {
 public:
  Trickshots_GetReady() : Trickshots_Timed(3) {}
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override;
};

class Trickshots_UI : public Trickshots_Timed {
 public:
  Trickshots_UI() : Trickshots_Timed(1) {}
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
};

class Trickshots_Start : public BehaviourNode {
 public:
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float) override { return NodeStatus::Success; }
  Value OnExit() override { return qteIndex; }

  int32_t qteIndex = -1;
};

class Trickshots_HasQTE : public ConditionNode {
 public:
  ConditionResult PossibleResults() const override { return Answer::True; }
  ConditionResult OnEvaluate(const Value& input) override;
};

class Trickshots_QTEType : public ConditionNode {
 public:
  ConditionResult PossibleResults() const override { return TrickshotsManager::QTEType::Tap; }
  ConditionResult OnEvaluate(const Value& input) override;
};

// Shared by the two step nodes: the step, the input, the outcome.
class Trickshots_Step : public BehaviourNode {
 protected:
  // Takes the step the input names, with no input and no outcome yet.
  void Begin(const Value& input);
  // The frame's clock against the step: its controls show once it is due;
  // while it waits for its input the timer, the minor step (`minorStep` and
  // the outcome) and the feedback colour follow the clock. The outcome an
  // input would get now; none while the step is not waiting.
  std::optional<TrickshotsManager::OutcomeType> Follow(float t, TrickshotsManager::QTEType type,
                                                       const std::string& minorStep);
  // Running until the step's end; then a step without input counts as late.
  NodeStatus Finish(float t);
  void StepSound() const;
  const TricksData::QTE* step_ = nullptr;
  bool inputTaken_ = false, shown_ = false, executing_ = false;
  float stopTime_ = -1;
  TrickshotsManager::OutcomeType outcome_ = TrickshotsManager::OutcomeType::None;
};

class Trickshots_Tap : public Trickshots_Step {
 public:
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override;
};

class Trickshots_Swipe : public Trickshots_Step {
 public:
  float minSqrLength = 100;
  float angleDiffTollerance = 45;
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void ReadTouches();
  void SwipeDone();
  engine::Vector2 start_{}, end_{};
  float totalTimer_ = -1;
  bool touching_ = false;
};

class Trickshots_NextQTE : public BehaviourNode {
 public:
  void OnEnter(const Value&) override {}
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override { return qteId; }
  int32_t qteId = -1;
};

class Trickshots_NextTrickshot : public BehaviourNode {
 public:
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override { return {}; }

 private:
  float timer_ = 0, wait_ = 0, length_ = 0;
};

class Trickshots_HasTrickshot : public ConditionNode {
 public:
  ConditionResult PossibleResults() const override { return Answer::True; }
  ConditionResult OnEvaluate(const Value& input) override;
};

// Behind a fade: the next trick's clips, then its idle poses.
class Trickshots_LoadNewTrickshot : public BehaviourNode {
 public:
  float WaitTime = 0.5f, FadeInTime = 0.3f;
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override { return {}; }
  void Fields(engine::FieldVisitor& v) override;

 protected:
  // Once the fade covers the scene, `behindFade`, the idle poses the frame
  // after; done once both ran and the node has lasted `length`.
  NodeStatus RunBehindFade(float deltaTime, void (TrickshotsManager::*behindFade)(), float length);
  float timer_ = 0;
  bool first_ = false, second_ = false;
};

class Trickshots_PointsEvaluation : public Trickshots_Timed {
 public:
  Trickshots_PointsEvaluation() : Trickshots_Timed(2) {}
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
};

class Trickshots_ResetAndShowPopup : public Trickshots_LoadNewTrickshot {
 public:
  void OnEnter(const Value& input) override;
  NodeStatus OnExecute(float deltaTime) override;
  Value OnExit() override;
};

}  // namespace TrickshotsBT
