#include "social/panels/UIFriendsInvitePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIFriendsInvitePanel, UIScenePanel);
