#include "events/panels/UIBecomeVipPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIBecomeVipPanel, UIScenePanel);
