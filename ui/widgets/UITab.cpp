/*
 * Registers the tab base type, whose behaviour sits inline in its header.
 */
#include "ui/widgets/UITab.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UITab, engine::Component);
