#include "social/panels/UIFacebookInviteLoginPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIFacebookInviteLoginPanel, UIDynamic::UIDynamicPanel);
