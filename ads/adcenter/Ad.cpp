/*
 * Walks an ad's placement list by index and fills the two maps that look placements and ads up by
 * id. Readiness is asked of the placement the index points at, so moving the index changes what
 * IsAdReady reports. The maps and the ads share ownership, so one placement can serve several ads.
 */
#include "ads/adcenter/Ad.h"

namespace Adcenter {

std::shared_ptr<Placement> Ad::GetCurrentPlacement() const {
  // An empty list gives null too, because index 0 is already past its end.
  if (CurrentPlacementIndex < 0 || CurrentPlacementIndex >= static_cast<int32_t>(Placements.size())) return nullptr;
  return Placements[static_cast<size_t>(CurrentPlacementIndex)];
}

bool Ad::IsAdReady() const {
  const std::shared_ptr<Placement> current = GetCurrentPlacement();
  return current != nullptr && current->IsReady();
}

void Ad::SetCurrentPlacement(int32_t placementIndex) {
  if (placementIndex >= 0 && placementIndex < static_cast<int32_t>(Placements.size())) {
    CurrentPlacementIndex = placementIndex;
  }
}

void Ad::SetToNextPlacement() {
  ++CurrentPlacementIndex;
  // With two placements, 1 becomes 2 and wraps to 0; an empty list also ends at 0.
  if (CurrentPlacementIndex >= static_cast<int32_t>(Placements.size())) CurrentPlacementIndex = 0;
}

void AdsContainer::SetPlacements(const std::vector<std::shared_ptr<Placement>>& placements) {
  OrderedMap<std::string, std::shared_ptr<Placement>> filled;
  for (const auto& placement : placements) {
    if (placement == nullptr) continue;
    filled[placement->Id()] = placement;
  }
  Placements = std::move(filled);
}

void AdsContainer::SetAds(const std::vector<std::shared_ptr<Ad>>& ads) {
  OrderedMap<std::string, std::shared_ptr<Ad>> filled;
  for (const auto& ad : ads) {
    if (ad == nullptr) continue;
    filled[ad->Id] = ad;
  }
  Ads = std::move(filled);
}

std::shared_ptr<Ad> AdsContainer::GetAd(const std::string& adId) const {
  if (adId.empty()) return nullptr;
  const auto* found = Ads.Find(adId);
  return found != nullptr ? *found : nullptr;
}

}  // namespace Adcenter
