#pragma once
// The level-up flyer: after a level-up it waits for the time the coins step
// set, keeps the experience bar filling, then shows the flyer once.

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

class LevelUp : public Quillon::BehaviourTree::BehaviourNode {
 public:
  bool isExecuting = false;
  // Holds the text "tfLevelUp" and a legacy animation.
  engine::Ref<engine::GameObject> flyerLevelUp;

  void OnEnter(const Quillon::BehaviourTree::Value&) override { isExecuting = true; }
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void FlyerCheck(float flyerTime);
};
