#pragma once
// The matchmaking page: the back key while its button is up, the aborted
// matching the connection asks about, and what the page waits for of the
// tutorial, the emotes, the looks and analytics.

#include <cstdint>
#include <memory>

#include "app/UnwiredList.h"

namespace engine {
class Sprite;
}

namespace freekick::app {

void BindMatchMakingPage(UnwiredList& waiting);

// A tier's logo as the tier bundles leave it in the image cache (null until it is in).
std::shared_ptr<engine::Sprite> TierLogoFromImageCache(int32_t tierId);

}  // namespace freekick::app
