#pragma once
// One wrapper placement seen as an ad-center placement. A show that the
// wrapper refuses, or whose advert is gone, is reported as a failed show so
// that nothing waits for a show that never started; a refused load likewise
// ends as a failed load.

#include <memory>
#include <string>

#include "ads/adcenter/Placement.h"
#include "ads/ryads/Placement.h"

namespace Adcenter::RyAds {

class RyAdsEventsListener;

class RyAdsPlacement : public Adcenter::Placement, public std::enable_shared_from_this<RyAdsPlacement> {
 public:
  static constexpr const char* kTokenKey = "token_data";

  RyAdsPlacement(std::string id, PlacementType type, std::shared_ptr<Ry::Ads::Placement> placement)
      : id_(std::move(id)), type_(type), placement_(std::move(placement)) {}

  const std::string& Id() const override { return id_; }
  PlacementType Type() const override { return type_; }
  bool IsShowing() const override { return isShowing_; }
  void IsShowing(bool value) override { isShowing_ = value; }
  bool IsPreloading() const override { return isPreloading_; }
  void IsPreloading(bool value) override { isPreloading_ = value; }
  bool IsReady() const override;
  void Show() override;
  void Preload() override;
  void SetToken(const std::string& token) override;
  void SetEventReportingName(const std::string& name) override;

  const std::shared_ptr<Ry::Ads::Placement>& WrapperPlacement() const { return placement_; }
  // Where a refused show or load is reported (set when the bridge starts).
  void SetEventsListener(std::weak_ptr<RyAdsEventsListener> listener) { listener_ = std::move(listener); }

 private:
  std::string id_;
  PlacementType type_;
  std::shared_ptr<Ry::Ads::Placement> placement_;
  bool isShowing_ = false;
  bool isPreloading_ = false;
  std::weak_ptr<RyAdsEventsListener> listener_;
};

}  // namespace Adcenter::RyAds
