#include "match/level/LevelManager.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"

void LevelManager::ResetPositions() {
  playerPositionIndex = 0;
  opponentPositionIndex = 0;
  currentDistanceType = DistanceType::close;
}

void LevelManager::Awake() { instance_ = this; }

void LevelManager::OnDestroy() {
  if (instance_.get() == this) instance_.Reset();
}

void LevelManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("RewardPos_Player", RewardPos_Player);
  visitor.Field("RewardPos_Opponent", RewardPos_Opponent);
  visitor.Field("PlayerStriker", PlayerStriker);
  visitor.Field("OpponentStriker", OpponentStriker);
  visitor.Field("PlayerGoalkeeper", PlayerGoalkeeper);
  visitor.Field("OpponentGoalkeeper", OpponentGoalkeeper);
  visitor.Field("CameraEmoteAnimator", CameraEmoteAnimator);
  visitor.Field("CameraEmoteJoint", CameraEmoteJoint);
  visitor.Field("Camera", Camera);
  visitor.Field("LookAtCamera", LookAtCamera);
}

const engine::MessageTable& LevelManager::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnInitSession", &LevelManager::OnInitSession)});
  return table;
}

ENGINE_REGISTER_TYPE(LevelManager, engine::Component);
