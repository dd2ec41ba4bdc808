#pragma once
// The bookkeeping the cycling promotion components share: their offers and
// displays kept side by side, the list of offers that open themselves, the
// views made per offer, and the cooldown after a close.

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "promotions/engine/Offer.h"

namespace engine {
class GameObject;
}

namespace Quillon::PromoSystem {

class Offer;
class PromotionComponent;

namespace OfferCycling {

// The positions of the offers that open themselves in `displayType`.
std::vector<int32_t> AutoDisplayIndexes(const std::vector<Offer*>& offers, int32_t displayType);
// Drops the first entry naming `index`, if any.
void EraseAutoDisplayIndex(std::vector<int32_t>& indexes, int32_t index);

// The stored close time's key: the family when there is one, else the name.
std::string CyclingStateKey(const std::string& name, const std::string& family);
// Seconds until the cooldown after a close stored as `stored` ends; zero or
// less once it has. An unreadable time is logged and holds nothing back.
int64_t CooldownSecondsLeft(const std::string& stored, const std::string& key, uint32_t cooldownSeconds, int64_t now);

// At `at`, clamped to the end, so that the displays stay parallel to the offers.
void InsertDisplayAt(std::vector<PromotionDisplay>& displays, int32_t at, const PromotionDisplay& display);
// The offer and its display at `at` go together; a position past either list leaves that list.
void EraseOfferAt(std::vector<Offer*>& offers, std::vector<PromotionDisplay>& displays, int32_t at);

// The view made for an offer; null when none was made or it was destroyed.
engine::GameObject* CachedView(const std::map<std::string, std::any>& views, const std::string& offerId);
// The view kept for `offer`: the one made before, else a new one from `layout`,
// which is then kept; none when neither gives an object.
std::any KeepView(PromotionComponent& component, std::map<std::string, std::any>& views, const std::any& layout,
                  Offer& offer);
// The made views in the offers' order, skipping offers without one.
std::vector<engine::GameObject*> OrderedCachedViews(const std::vector<Offer*>& offers,
                                                    const std::map<std::string, std::any>& views);
// Destroys an ended offer's view and forgets it; the shown display is let go when it was that view.
void DestroyCachedView(std::map<std::string, std::any>& views, const std::string& offerId, std::any& currentDisplayObject);

}  // namespace OfferCycling
}  // namespace Quillon::PromoSystem
