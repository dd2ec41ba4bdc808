#pragma once
// An advert opportunity of the game, served by an ordered list of placements
// (its waterfall), and the container of every placement and ad.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/adcenter/Placement.h"
#include "core/OrderedMap.h"

namespace Adcenter {

class Ad {
 public:
  std::string Id;
  std::vector<std::shared_ptr<Placement>> Placements;
  std::string Token;
  std::string RawToken;
  int32_t CurrentPlacementIndex = 0;

  std::shared_ptr<Placement> GetCurrentPlacement() const;
  bool IsAdReady() const;
  // Out-of-range indices change nothing.
  void SetCurrentPlacement(int32_t placementIndex);
  void SetToNextPlacement();
};

class AdsContainer {
 public:
  // Ids keep the order in which they were first added; a repeated id replaces the value.
  OrderedMap<std::string, std::shared_ptr<Placement>> Placements;
  OrderedMap<std::string, std::shared_ptr<Ad>> Ads;

  void SetPlacements(const std::vector<std::shared_ptr<Placement>>& placements);
  void SetAds(const std::vector<std::shared_ptr<Ad>>& ads);
  std::shared_ptr<Ad> GetAd(const std::string& adId) const;
};

}  // namespace Adcenter
