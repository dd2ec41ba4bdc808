#include "minigames/TargetsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::TargetsManager, engine::Component);

namespace Rerora::Targets {

void TargetsManager::OnStartGame(GameplayManagerStateData& /*stateData*/) {}
void TargetsManager::OnQuitGame() {}
void TargetsManager::cleanAllTarget() {}
void TargetsManager::UpdateTargets(GameplayManagerStateData& /*stateData*/) {}

}  // namespace Rerora::Targets
