/*
 * Registers WhatsNewPopup with the engine's type registry as a UIDynamicPopup.
 */
#include "ui/panels/WhatsNewPopup.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(WhatsNewPopup, UIDynamic::UIDynamicPopup);
