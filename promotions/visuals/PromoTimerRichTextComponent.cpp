/*
 * Registers the timer label as a PromoTimer, from which it inherits its behaviour.
 */
#include "promotions/visuals/PromoTimerRichTextComponent.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PromoTimerRichTextComponent, Quillon::PromoSystem::PromoTimer);
