/*
 * Switches the wall's scene object on and off, and at start has the configuration manager parse
 * the walls.
 */
#include "minigames/WallManager.h"

#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::WallManager, engine::Component);

namespace Rerora {

void WallManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("wallTransform", wallTransform);
}

void WallManager::OnStartGame(GameplayManagerStateData& /*stateData*/) {}
void WallManager::UpdateWalls(GameplayManagerStateData& /*stateData*/) {}
void WallManager::Setup(GameplayManagerStateData& /*stateData*/) {}
void WallManager::ResetWallCountInGK(int32_t /*seed*/) {}

void WallManager::ShowWall() {
  // The flag follows the request even when wallTransform is empty, so it can be true with no
  // object shown.
  showWall = true;
  if (wallTransform) wallTransform->gameObject()->SetActive(true);
}

void WallManager::HideWall() {
  showWall = false;
  if (wallTransform) wallTransform->gameObject()->SetActive(false);
}

void WallManager::ShowWallInGoalKeeper() { ShowWall(); }

void WallManager::Start() {
  // Parsing is skipped when there is no configuration or its data is not ready, and Start makes no
  // second try.
  if (ConfigurationManager* config = ConfigurationManager::Get(); config != nullptr && config->dataReady)
    config->ParseWalls();
}

}  // namespace Rerora
