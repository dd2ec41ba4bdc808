/*
 * Declares a mover whose public positions describe the next move, while private copies keep the
 * configured ends for restoring them afterwards.
 */
#pragma once
// Slides an element between its start and its out position with a sine
// ease, optionally out and back in, telling listeners when a move out ends.

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

class UIElasticInAndOut : public engine::MonoBehaviour {
 public:
  using OnOutAnimationEnd = engine::Event<>;

  // Chooses the direction when a move starts; changing it does not turn a move already running.
  bool movementOut = true;
  bool outThenIn = false;
  engine::Ref<engine::ui::RectTransform> transformToMove;
  engine::Vector2 outPosition;
  engine::Vector2 startPosition{0.0f, 0.0f};
  // In seconds. Zero or less makes the element land on the target at once.
  float elasticAnimationTime = 0.5f;

  // Invoked when a move out has landed, before any move back; a move in does not invoke it.
  OnOutAnimationEnd OnOutAnimationEndListeners;

  bool MovementOut() const { return movementOut; }
  void SetMovementOut(bool value) { movementOut = value; }
  bool Animating() const { return animating; }

  void Initialize();
  void StartAnimation();
  void StartAnimationUsingCurrentPosition();
  void StopAnimation();
  void ResetPosition(bool toOut);

  void OnEnable() override;
  void OnDisable() override { animating = false; }
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Put(engine::Vector2 at);
  engine::Vector2 Current() const;
  engine::Routine MoveOut();
  engine::Routine MoveIn();
  engine::Routine Move(engine::Vector2 from, engine::Vector2 to);

  // Filled by Initialize. Later changes to the public positions do not reach these copies unless
  // Initialize is called again.
  engine::Vector2 cachedStartPosition;
  engine::Vector2 cachedOutPosition;
  bool animating = false;
  bool initialized = false;
};
