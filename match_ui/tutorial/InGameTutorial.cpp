#include "match_ui/tutorial/InGameTutorial.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallPhysics.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerShots.h"

namespace {
// The object keeps running (physics, animator); only what draws it goes off.
void HideGraphics(engine::GameObject* go) {
  if (go == nullptr) return;
  for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(false);
}

engine::GameObject* KeeperGraphics(Rerora::Goalkeeper::GoalkeeperBehaviour* keeper) {
  if (keeper == nullptr) return nullptr;
  return keeper->GKGraphics ? keeper->GKGraphics.get() : keeper->gameObject();
}

engine::GameObject* StrikerGraphics(Rerora::Player::PlayerShots* shots) {
  if (shots == nullptr) return nullptr;
  return shots->striker ? shots->striker.get() : shots->gameObject();
}
}  // namespace

void InGameTutorial::Start() { EnsureInitialized(); }

bool InGameTutorial::EnsureInitialized() { return initialized || Initialize(); }

bool InGameTutorial::Initialize() {
  Rerora::GameplayManager* manager = Rerora::GameplayManager::Get();
  if (manager == nullptr) return false;
  gameplayManager = manager;
  data = &manager->GetStateData();
  data->isPractice = true;
  initialized = true;
  return true;
}

void InGameTutorial::DisableUnNeededObjects() {
  if (!EnsureInitialized()) return;
  HideGraphics(KeeperGraphics(data->goalkeeper.get()));
  HideGraphics(KeeperGraphics(data->otherGoalkeeper.get()));
  HideGraphics(StrikerGraphics(data->playerShots.get()));
  HideGraphics(StrikerGraphics(data->otherPlayerShots.get()));
  if (data->ballPhysics) HideGraphics(data->ballPhysics->gameObject());
  if (data->otherBallPhysics) HideGraphics(data->otherBallPhysics->gameObject());
}

ENGINE_REGISTER_TYPE(InGameTutorial, TutorialState);
