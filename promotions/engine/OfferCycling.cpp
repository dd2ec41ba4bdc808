/*
 * Holds the list, cooldown and view-cache steps of offer tables as free functions that keep no
 * state: the caller owns the offers, displays, indexes and views passed in. Automatic indexes are
 * positions in the offer list, and cached views are found by offer id.
 */
#include "promotions/engine/OfferCycling.h"

#include <algorithm>
#include <charconv>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem::OfferCycling {

// The result is in ascending order, so its front is the earliest automatic offer: with offers 1
// and 3 automatic it is {1, 3}. The positions hold only while the offer list is unchanged.
std::vector<int32_t> AutoDisplayIndexes(const std::vector<Offer*>& offers, int32_t displayType) {
  std::vector<int32_t> indexes;
  for (size_t i = 0; i < offers.size(); ++i)
    if (offers[i]->IsAutoDisplay(displayType)) indexes.push_back(static_cast<int32_t>(i));
  return indexes;
}

// Erases by value, not by position: removing 3 from {1, 3} leaves {1}. An absent index changes
// nothing.
void EraseAutoDisplayIndex(std::vector<int32_t>& indexes, int32_t index) {
  const auto found = std::find(indexes.begin(), indexes.end(), index);
  if (found != indexes.end()) indexes.erase(found);
}

// Tables of one family get the same key whatever their names.
std::string CyclingStateKey(const std::string& name, const std::string& family) {
  return family.empty() ? name : family;
}

// Zero or less means that the cooldown is over; the result is not clamped.
int64_t CooldownSecondsLeft(const std::string& stored, const std::string& key, uint32_t cooldownSeconds, int64_t now) {
  int64_t closedAt = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), closedAt);
  // The whole text must be a number: an empty string, "12x" or a value too large for 64 bits gives
  // a warning and no cooldown.
  if (error != std::errc() || end != stored.data() + stored.size()) {
    engine::Debug::LogWarning("Promotion: the stored close time of '" + key + "' is not a number; no cooldown");
    return 0;
  }
  return closedAt + static_cast<int64_t>(cooldownSeconds) - now;
}

void InsertDisplayAt(std::vector<PromotionDisplay>& displays, int32_t at, const PromotionDisplay& display) {
  // Negative positions are raised to 0 before the cast, which would otherwise turn them into huge
  // values. With three displays, -5 inserts at the front and 9 appends.
  const size_t position = std::min<size_t>(static_cast<size_t>(std::max<int32_t>(at, 0)), displays.size());
  displays.insert(displays.begin() + static_cast<std::ptrdiff_t>(position), display);
}

// Each list is checked on its own because they may differ in length. Erasing the same position
// from both keeps the remaining entries paired.
void EraseOfferAt(std::vector<Offer*>& offers, std::vector<PromotionDisplay>& displays, int32_t at) {
  if (at < 0) return;
  if (at < static_cast<int32_t>(offers.size())) offers.erase(offers.begin() + at);
  if (at < static_cast<int32_t>(displays.size())) displays.erase(displays.begin() + at);
}

// Null both for an unknown id and for an entry that no longer yields an object; KeepView makes a
// new view in either case.
engine::GameObject* CachedView(const std::map<std::string, std::any>& views, const std::string& offerId) {
  const auto cached = views.find(offerId);
  return cached != views.end() ? PromotionComponent::ViewObject(cached->second) : nullptr;
}

std::any KeepView(PromotionComponent& component, std::map<std::string, std::any>& views, const std::any& layout,
                  Offer& offer) {
  const std::string offerId = offer.Config().offerId;
  std::any instance;
  if (engine::GameObject* cached = CachedView(views, offerId)) {
    instance = engine::Ref<engine::GameObject>(cached);
  } else {
    instance = component.InstantiateTemplate(layout, offer);
    // A failed instance is not cached, so the next call tries again.
    if (PromotionComponent::ViewObject(instance) == nullptr) return {};
  }
  views[offerId] = instance;
  return instance;
}

// Follows the offers' order, since the map is sorted by id; offers without a view are skipped.
std::vector<engine::GameObject*> OrderedCachedViews(const std::vector<Offer*>& offers,
                                                    const std::map<std::string, std::any>& views) {
  std::vector<engine::GameObject*> ordered;
  for (const Offer* offer : offers)
    if (engine::GameObject* view = CachedView(views, offer->Config().offerId)) ordered.push_back(view);
  return ordered;
}

void DestroyCachedView(std::map<std::string, std::any>& views, const std::string& offerId, std::any& currentDisplayObject) {
  const auto cached = views.find(offerId);
  if (cached == views.end()) return;
  if (engine::GameObject* view = PromotionComponent::ViewObject(cached->second)) {
    // The comparison and the reset come before the view is destroyed, so currentDisplayObject is
    // not left holding a destroyed object.
    if (view == PromotionComponent::ViewObject(currentDisplayObject)) currentDisplayObject.reset();
    engine::DestroyImmediate(view);
  }
  views.erase(cached);
}

}  // namespace Quillon::PromoSystem::OfferCycling
