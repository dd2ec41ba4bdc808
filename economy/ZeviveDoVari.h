#pragma once
// The game's in-app purchase manager, as far as the interface and the
// configuration ask it.

#include <cstdint>
#include <map>
#include <optional>

#include "core/Manager.h"
#include "economy/InAppManager.h"

class ZeviveDoVari : public Manager<ZeviveDoVari>, public InAppsFlowWrapper::InAppManager {
 public:
  // The existing manager, or null.
  static ZeviveDoVari* Instance() { return Get(); }

  // True while a store purchase is being processed.
  bool PurchaseIsInProgress = false;

  // The configuration is parsed; the store products load once the session is there too.
  void OnConfigDataParsed() { configDataParsed_ = true; }
  bool ConfigDataParsed() const { return configDataParsed_; }
  // The trackable (revenue) price of a real-money price tier; a later value replaces an earlier one.
  void AddTierInPriceMatrixList(int32_t tier, float trackablePrice) { priceMatrix_[tier] = trackablePrice; }
  std::optional<float> TrackablePrice(int32_t tier) const;

 private:
  bool configDataParsed_ = false;
  std::map<int32_t, float> priceMatrix_;
};
