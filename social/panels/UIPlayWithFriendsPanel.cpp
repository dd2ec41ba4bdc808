#include "social/panels/UIPlayWithFriendsPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPlayWithFriendsPanel, UIScenePanel);
