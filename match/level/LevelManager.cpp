/*
 * Holds the level's shared references and each role's shooting distance, and publishes itself as
 * the one current instance. The camera lookups fill an empty reference on demand, so scene data
 * takes precedence over the tag search. Start ties the pause and resume events to this object, and
 * OnDestroy undoes both the subscriptions and the published instance. Session start arrives as a
 * message by name, through the table at the end.
 */
#include "match/level/LevelManager.h"

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "match/control/TurnManager.h"

void LevelManager::FindMainCamera() {
  // Each reference is filled only if empty, so one call can supply both and neither replaces a
  // value already set. If nothing is found they stay empty and the next getter call searches
  // again.
  engine::GameObject* main = engine::GameObject::FindWithTag("MainCamera");
  if (main == nullptr) return;
  if (!Camera) Camera = main->GetComponent<engine::Camera>();
  if (!LookAtCamera) LookAtCamera = main->transform()->Find("LookAtCamera");
}

engine::Camera* LevelManager::MainCamera() {
  // May still return null after the search, so callers must check.
  if (!Camera) FindMainCamera();
  return Camera.get();
}

engine::Transform* LevelManager::LookAtCameraTransform() {
  if (!LookAtCamera) FindMainCamera();
  return LookAtCamera.get();
}

LevelManager::shotDistances LevelManager::CurrentDistanceType(GameManager::PlayerRole role) const {
  // Any role but Player shares the opponent's value, here and in the setter below.
  return role == GameManager::PlayerRole::Player ? currentDistanceType : currentOppDistanceType;
}

void LevelManager::SetCurrentDistanceType(GameManager::PlayerRole role, shotDistances distance) {
  (role == GameManager::PlayerRole::Player ? currentDistanceType : currentOppDistanceType) = distance;
}

float LevelManager::GetPerfectForward(GameManager::PlayerRole role) const {
  switch (CurrentDistanceType(role)) {
    case shotDistances::mid: return 0.58f;
    case shotDistances::far: return 0.72f;
    // Covers close and any value outside the enum. For example, a Player set to far gets 0.72, and
    // an opponent still at close gets 0.45.
    default: return 0.45f;
  }
}

void LevelManager::ResetPositions() {
  currentLateralIdx = currentOppLateralIdx = 0;
  currentDistanceType = currentOppDistanceType = shotDistances::close;
}

void LevelManager::OnInitSession() {
  currentLateralIdx = currentOppLateralIdx = 0;
  currentDistanceType = shotDistances::close;
}

void LevelManager::OnStartGameplay() {
  TurnManager* turns = TurnManager::Instance();
  engine::GameObject* ball = turns != nullptr ? turns->OpponentBallGO() : nullptr;
  // Without a turn manager or an opponent ball there is nothing to start.
  if (ball == nullptr) return;
  ball->SetActive(true);
  // Messages carry no vectors: the receiver reads currentPosition from here.
  ball->SendMessage("SetupNewShotOpponent", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void LevelManager::Awake() { instance_ = this; }

void LevelManager::Start() {
  instance_ = this;
  if (TimeManager* clock = TimeManager::Instance()) {
    // The handlers capture this object, so the tokens are kept for OnDestroy to unsubscribe; a
    // handler left behind would call into a destroyed level.
    pauseToken_ = clock->onGamePaused.Subscribe([this] { OnPause(); });
    resumeToken_ = clock->onGameResumed.Subscribe([this] { OnResume(); });
  }
}

void LevelManager::OnDestroy() {
  if (TimeManager* clock = TimeManager::Get()) {
    clock->onGamePaused.Unsubscribe(pauseToken_);
    clock->onGameResumed.Unsubscribe(resumeToken_);
  }
  // Cleared only if it still names this level: when another level has already woken and taken the
  // place, destroying this one must not empty it.
  if (instance_.get() == this) instance_.Reset();
}

void LevelManager::Fields(engine::FieldVisitor& visitor) {
  // The strings are the keys the fields are visited under, so renaming one breaks its match with
  // stored data. The lateral indices, distance types and currentPosition are not visited: they are
  // run-time state.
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
  visitor.Field("closePositions", closePositions);
  visitor.Field("midPositions", midPositions);
  visitor.Field("farPositions", farPositions);
  visitor.Field("offgameCamTransform", offgameCamTransform);
  visitor.Field("offgameCamTransformCustomize", offgameCamTransformCustomize);
  visitor.Field("offgameCamTransformMatch", offgameCamTransformMatch);
  visitor.Field("offgamePlayerTransformSingle", offgamePlayerTransformSingle);
  visitor.Field("offgamePlayerTransformMatch", offgamePlayerTransformMatch);
  visitor.Field("offgamePlayerTransformOutOfScreen", offgamePlayerTransformOutOfScreen);
  visitor.Field("offgameOpponentTransformMatch", offgameOpponentTransformMatch);
}

const engine::MessageTable& LevelManager::Messages() const {
  // Built once and shared by all instances, with the base class's table as its parent.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnInitSession", &LevelManager::OnInitSession),
                                           engine::Message("OnPause", &LevelManager::OnPause),
                                           engine::Message("OnResume", &LevelManager::OnResume)});
  return table;
}

ENGINE_REGISTER_TYPE(LevelManager, engine::Component);
