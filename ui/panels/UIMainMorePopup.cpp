/*
 * Registers the popup type under its dynamic popup base, nothing more.
 */
#include "ui/panels/UIMainMorePopup.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIMainMorePopup, UIDynamic::UIDynamicPopup);
