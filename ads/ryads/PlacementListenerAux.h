/*
 * Declares stateless relays that Placement calls once its lock is released. They take a
 * shared_ptr, so the placement stays alive while the listener runs.
 */
#pragma once
// Relays each placement event first to the funnel report, then to the
// global listener of the placement's format.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/ryads/Placement.h"

namespace Ry::Ads {

class PlacementListenerAux {
 public:
  // The message explains a failure and goes to the report only; the listener sees just the success
  // flag.
  static void OnPlacementLoaded(const std::shared_ptr<Placement>& placement, const std::string& networkName, bool success,
                                const std::string& message);
  static void OnPlacementShown(const std::shared_ptr<Placement>& placement, const std::string& networkName, bool success,
                               const std::string& message);
  static void OnPlacementDismissed(const std::shared_ptr<Placement>& placement, const std::string& networkName);
  static void OnPlacementClicked(const std::shared_ptr<Placement>& placement, const std::string& networkName);
  // Has no listener call for interstitials, only the report.
  static void OnPlacementRewarded(const std::shared_ptr<Placement>& placement, const std::string& networkName,
                                  const std::string& currency, int32_t amount);
  // Goes to the listener alone, without a report.
  static void OnPlacementImpressionRegistered(const std::shared_ptr<Placement>& placement, const std::string& networkName,
                                              const ImpressionData& impressionData);
};

}  // namespace Ry::Ads
