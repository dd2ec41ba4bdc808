#pragma once
// The events hub: every placement event reaches the requests waiting for it,
// once. Subscriptions are keyed by placement id.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/adcenter/Placement.h"
#include "core/OrderedMap.h"

namespace Adcenter {

class PlacementsEvents : public EventsListener {
 public:
  using PreloadedAction = std::function<void(bool)>;
  using ShownAction = std::function<void(const AdShownData&)>;
  using RevenueAction = std::function<void(const AdRevenueData&)>;

  void SubscribeToPlacementPreloaded(const std::shared_ptr<Placement>& placement, PreloadedAction action);
  void SubscribeToPlacementShown(const std::shared_ptr<Placement>& placement, ShownAction action);
  void SubscribeToPlacementRevenueRegistered(const std::shared_ptr<Placement>& placement, RevenueAction action);

  void OnPlacementPreloaded(const std::shared_ptr<Placement>& placement, bool success) override;
  void OnPlacementShown(const std::shared_ptr<Placement>& placement, const AdShownData& data) override;
  void OnPlacementRevenueRegistered(const std::shared_ptr<Placement>& placement, const AdRevenueData& data) override;

  size_t ShownSubscribers(const std::string& placementId) const;
  // Drops every waiting request. Requests hold this hub and it holds their
  // callbacks: without this, requests still waiting when the manager goes
  // would keep one another, their placements and adverts for good.
  void Clear();

 private:
  OrderedMap<std::string, std::vector<PreloadedAction>> onPlacementPreloadedActions;
  OrderedMap<std::string, std::vector<ShownAction>> onPlacementShownActions;
  OrderedMap<std::string, std::vector<RevenueAction>> onPlacementRevenueRegisteredActions;
};

}  // namespace Adcenter
