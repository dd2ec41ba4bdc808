#include "core/LoadScene.h"

#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"

void LoadScene::Start() { engine::SceneManager::LoadSceneAsync(kBuildIndex, engine::LoadSceneMode::Additive); }

ENGINE_REGISTER_TYPE(LoadScene, engine::Component);
