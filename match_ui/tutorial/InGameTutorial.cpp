/*
 * Binds a lesson to the running match and clears the field for it. EnsureInitialized() can be
 * called at any time: it tries Initialize() until a match controller exists, then leaves the
 * binding alone. DisableUnNeededObjects() goes through it first, so it can run before Start().
 */
#include "match_ui/tutorial/InGameTutorial.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "match/ball/BallPhysics.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "ui/UIRoot.h"

namespace {
// The match shows and hides these the same way, so a lesson shows them
// again with the match's own calls.
void Hide(engine::GameObject* go) {
  // Objects that are already inactive get no second SetActive(false) call.
  if (go != nullptr && go->activeSelf()) go->SetActive(false);
}

engine::GameObject* KeeperGraphics(Rerora::Goalkeeper::GoalkeeperBehaviour* keeper) {
  if (keeper == nullptr) return nullptr;
  return keeper->GKGraphics ? keeper->GKGraphics.get() : nullptr;
}

engine::GameObject* StrikerGraphics(Rerora::Player::PlayerShots* shots) {
  if (shots == nullptr) return nullptr;
  return shots->striker ? shots->striker.get() : nullptr;
}
}  // namespace

void InGameTutorial::Start() { EnsureInitialized(); }

bool InGameTutorial::EnsureInitialized() { return initialized || Initialize(); }

// Changes nothing when there is no controller, so the next EnsureInitialized() tries again. data
// points into the controller's own record, so it may be read only while gameplayManager lives.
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
  // Returning early here keeps data from being read while it is still null.
  if (!EnsureInitialized()) return;
  Hide(KeeperGraphics(data->goalkeeper.get()));
  Hide(KeeperGraphics(data->otherGoalkeeper.get()));
  Hide(StrikerGraphics(data->playerShots.get()));
  Hide(StrikerGraphics(data->otherPlayerShots.get()));
  if (data->ballPhysics) Hide(data->ballPhysics->gameObject());
  if (data->otherBallPhysics) Hide(data->otherBallPhysics->gameObject());
}

ENGINE_REGISTER_TYPE(InGameTutorial, TutorialState);

UITutorialIngamePage* InGameTutorial::LessonPage() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !root->TutorialPage) return nullptr;
  return root->TutorialPage->GetComponentInChildren<UITutorialIngamePage>(true);
}
