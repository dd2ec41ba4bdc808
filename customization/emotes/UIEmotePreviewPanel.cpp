#include "customization/emotes/UIEmotePreviewPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIEmotePreviewPanel, UIDynamic::UIDynamicPanel);
