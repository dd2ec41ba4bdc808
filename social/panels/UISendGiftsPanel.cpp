#include "social/panels/UISendGiftsPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UISendGiftsPanel, UIDynamic::UIDynamicPanel);
