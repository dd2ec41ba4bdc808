/*
 * Registers the smart scroller's row base with the engine's type registry.
 */
#include "ui/widgets/SScrollItem.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UI::SmartScroller::SScrollItem, engine::Component);
