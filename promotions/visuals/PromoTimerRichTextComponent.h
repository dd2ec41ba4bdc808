#pragma once
// The campaigns' timer text: the engine's timer on the visual's rich-text label.

#include "promotions/engine/PromoTimer.h"

class PromoTimerRichTextComponent : public Quillon::PromoSystem::PromoTimer {};
