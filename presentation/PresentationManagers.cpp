/*
 * Keeps its game object alive across scene loads, from Awake on.
 */
#include "presentation/PresentationManagers.h"

#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PresentationManagers, engine::Component);

void PresentationManagers::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }
