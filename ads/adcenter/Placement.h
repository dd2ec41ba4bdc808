#pragma once
// What a bridge to an ads wrapper implements: one advert unit (Placement),
// and the sink of its events (EventsListener, the manager's events hub).

#include <memory>
#include <string>

#include "ads/adcenter/AdCenterConfiguration.h"

namespace Adcenter {

class Placement {
 public:
  virtual ~Placement() = default;
  virtual const std::string& Id() const = 0;
  virtual PlacementType Type() const = 0;
  // The ad center sets the two flags before Show and Preload; the events hub clears them.
  virtual bool IsShowing() const = 0;
  virtual void IsShowing(bool value) = 0;
  virtual bool IsPreloading() const = 0;
  virtual void IsPreloading(bool value) = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void Preload() = 0;
  virtual void SetToken(const std::string& token) = 0;
  virtual void SetEventReportingName(const std::string& name) = 0;
};

class EventsListener {
 public:
  virtual ~EventsListener() = default;
  virtual void OnPlacementPreloaded(const std::shared_ptr<Placement>& placement, bool success) = 0;
  virtual void OnPlacementShown(const std::shared_ptr<Placement>& placement, const AdShownData& data) = 0;
  virtual void OnPlacementRevenueRegistered(const std::shared_ptr<Placement>& placement, const AdRevenueData& data) = 0;
};

}  // namespace Adcenter
