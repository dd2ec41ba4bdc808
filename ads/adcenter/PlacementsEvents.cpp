#include "ads/adcenter/PlacementsEvents.h"

namespace Adcenter {

namespace {

// Takes the id's list out before calling: a subscription made while the
// event is delivered waits for the next event.
template <class Action, class Arg>
void Deliver(OrderedMap<std::string, std::vector<Action>>& actions, const std::string& id, const Arg& arg) {
  std::vector<Action>* found = actions.Find(id);
  if (found == nullptr) return;
  std::vector<Action> taken = std::move(*found);
  actions.Erase(id);
  for (const Action& action : taken) action(arg);
}

}  // namespace

void PlacementsEvents::SubscribeToPlacementPreloaded(const std::shared_ptr<Placement>& placement,
                                                     PreloadedAction action) {
  if (placement == nullptr || !action) return;
  onPlacementPreloadedActions[placement->Id()].push_back(std::move(action));
}

void PlacementsEvents::SubscribeToPlacementShown(const std::shared_ptr<Placement>& placement, ShownAction action) {
  if (placement == nullptr || !action) return;
  onPlacementShownActions[placement->Id()].push_back(std::move(action));
}

void PlacementsEvents::SubscribeToPlacementRevenueRegistered(const std::shared_ptr<Placement>& placement,
                                                             RevenueAction action) {
  if (placement == nullptr || !action) return;
  onPlacementRevenueRegisteredActions[placement->Id()].push_back(std::move(action));
}

void PlacementsEvents::OnPlacementPreloaded(const std::shared_ptr<Placement>& placement, bool success) {
  if (placement == nullptr) return;
  placement->IsPreloading(false);
  Deliver(onPlacementPreloadedActions, placement->Id(), success);
}

void PlacementsEvents::OnPlacementShown(const std::shared_ptr<Placement>& placement, const AdShownData& data) {
  if (placement == nullptr) return;
  placement->IsShowing(false);
  Deliver(onPlacementShownActions, placement->Id(), data);
}

void PlacementsEvents::OnPlacementRevenueRegistered(const std::shared_ptr<Placement>& placement,
                                                    const AdRevenueData& data) {
  if (placement == nullptr) return;
  Deliver(onPlacementRevenueRegisteredActions, placement->Id(), data);
}

void PlacementsEvents::Clear() {
  // Moved out first: a callback's owner may be freed while the maps are being emptied.
  auto preloaded = std::move(onPlacementPreloadedActions);
  auto shown = std::move(onPlacementShownActions);
  auto revenue = std::move(onPlacementRevenueRegisteredActions);
  onPlacementPreloadedActions = {};
  onPlacementShownActions = {};
  onPlacementRevenueRegisteredActions = {};
}

size_t PlacementsEvents::ShownSubscribers(const std::string& placementId) const {
  const auto* found = onPlacementShownActions.Find(placementId);
  return found != nullptr ? found->size() : 0;
}

}  // namespace Adcenter
