#pragma once
// One advert unit of the advertising SDK: it loads one advert at a time,
// shows it and follows the SDK's events through a small state machine. The
// main thread (Preload, Show) and the SDK's thread (the callbacks) both move
// the state, so each placement guards it with a lock of its own; the reports
// and listener calls run outside it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Ry::Ads {

enum class PlacementState : int32_t { None = 0, Loading = 1, Ready = 2, RequestingShow = 3, Showing = 4 };
enum class AdFormat : int32_t { Interstitials = 0, RewardedVideos = 1 };

const char* ToString(PlacementState state);

class ImpressionData {
 public:
  ImpressionData(std::optional<double> revenueAmount, std::string revenueCurrency, std::string adUnit,
                 std::string placement)
      : RevenueAmount(revenueAmount),
        RevenueCurrency(std::move(revenueCurrency)),
        AdUnit(std::move(adUnit)),
        Placement(std::move(placement)) {}
  const std::optional<double> RevenueAmount;
  const std::string RevenueCurrency;
  const std::string AdUnit;
  const std::string Placement;
};

class Placement : public std::enable_shared_from_this<Placement> {
 public:
  using CustomParamsMap = std::map<std::string, std::string>;

  Placement(AdFormat adFormat, std::string mediatorName, std::string mediatorKey);
  virtual ~Placement() = default;
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  virtual void Dispose() {}

  std::optional<CustomParamsMap> CustomParams() const;
  void CustomParams(std::optional<CustomParamsMap> params);
  std::string EventReportingName() const;
  void EventReportingName(const std::string& name);
  PlacementState State() const;
  const std::string& MediatorKey() const { return mediatorKey_; }
  const std::string& MediatorName() const { return mediatorName_; }
  AdFormat Format() const { return adFormat_; }

  bool IsLoading() const { return State() == PlacementState::Loading; }
  bool IsReady() const { return State() == PlacementState::Ready; }
  bool IsRequestingShow() const { return State() == PlacementState::RequestingShow; }
  bool IsShowing() const { return State() == PlacementState::Showing; }

  bool Preload();
  bool Show();
  bool ShowAsync(std::function<bool()> playOnSuccessPredicate);

  // The SDK's events, from its listener (any thread).
  void OnPlacementLoaded(const std::string& network, bool success, const std::string& message);
  void OnPlacementShown(const std::string& network, bool success, const std::string& message);
  void OnPlacementDismissed(const std::string& network);
  void OnPlacementClicked(const std::string& network);
  void OnPlacementRewarded(const std::string& network, const std::string& currency, int32_t amount);
  void OnPlacementImpressionRegistered(const std::string& network, const ImpressionData& impressionData);

 protected:
  virtual bool ShowAsyncImpl(std::function<bool()> playOnSuccessPredicate);
  virtual bool PreloadImpl() = 0;
  virtual bool ShowImpl() = 0;
  void LogWrongAction(const std::string& action) const;

 private:
  mutable std::mutex mutex_;
  std::optional<CustomParamsMap> customParams_;
  std::string eventReportingName_;
  std::function<bool()> playOnSuccessPredicate_;
  PlacementState state_ = PlacementState::None;
  const std::string mediatorKey_;
  const std::string mediatorName_;
  const AdFormat adFormat_;
};

}  // namespace Ry::Ads
