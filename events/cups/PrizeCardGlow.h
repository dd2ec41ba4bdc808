#pragma once
// The look of an event's prize cards, shared by the progress bar's prize
// items and the cup prize panel: a plain card takes its kind's glow, a
// random card cycles between the premium and the VIP glow.

#include <memory>

#include "config/records/SpecialEventReward.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Behaviour;
class Sprite;
}  // namespace engine
class UICardContainerElements;

namespace PrizeCardGlow {

// A card that is not random; `icon` replaces the card's icon when set.
void ShowCard(UICardContainerElements& slot, const SpecialEventReward& card, const std::shared_ptr<engine::Sprite>& icon);

// The random card's glow, forever: each cross-fade lasts `fade` seconds with a
// cubic ease-out, the light takes the new colour at 35 % of it, and `wait`
// seconds pass between two. With `stopWhenHidden`, a card no longer shown when
// its light is due ends the glow.
engine::Routine TwoGlows(engine::Ref<UICardContainerElements> card, std::shared_ptr<engine::Sprite> icon, float fade,
                         float wait, bool stopWhenHidden);

}  // namespace PrizeCardGlow
