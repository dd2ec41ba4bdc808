#pragma once
// What a bridge to an ads wrapper implements to create placements and start
// the providers (the ad center calls Initialize once).

#include <functional>
#include <memory>
#include <string>

#include "ads/adcenter/AdCenterConfiguration.h"
#include "ads/adcenter/Placement.h"

namespace Adcenter {

class Ad;
class AdsContainer;
class AdCenterManager;
class PlacementsEvents;

struct AdCenterContext {
  EnvironmentType Environment = EnvironmentType::Unknown;
  OSType OperatingSystem = OSType::Unknown;
  std::shared_ptr<AdsContainer> Container;
  std::shared_ptr<PlacementsEvents> Events;
  DataProtectionPolicy Policy;
  AdCenterManager* Manager = nullptr;
};

class Configurator {
 public:
  virtual ~Configurator() = default;
  virtual std::shared_ptr<Placement> CreateRewardedVideoPlacement(const PlacementConfig& config) = 0;
  virtual std::shared_ptr<Placement> CreateInterstitialPlacement(const PlacementConfig& config) = 0;
  virtual void Initialize(const AdCenterConfiguration& configuration, const AdCenterContext& context,
                          std::function<void()> onEndCallback) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetDataProtectionPolicy(const DataProtectionPolicy& policy) = 0;
  virtual void TrackRewardedVideosRewardAttribution(const Ad& ad) = 0;
  virtual void TrackRewardedVideoButtonPress(const Ad& ad) = 0;
  virtual void TrackInterstitialOpportunity(const Ad& ad) = 0;
};

// The game's funnel calls, by ad id; unknown ids do nothing.
class AdUtils {
 public:
  AdUtils(std::shared_ptr<Configurator> configurator, std::shared_ptr<AdsContainer> container);
  void SetUserId(const std::string& userId);
  void SetDataProtectionPolicy(const DataProtectionPolicy& policy);
  void TrackRewardedVideoButtonPress(const std::string& adId);
  void TrackRewardedVideosRewardAttribution(const std::string& adId);
  void TrackInterstitialOpportunity(const std::string& adId);

 private:
  std::shared_ptr<Configurator> configurator_;
  std::shared_ptr<AdsContainer> container_;
};

// Settings the game gives the library's log (the library itself writes nothing through them).
struct AdCenterLogger {
  static inline bool LoggingEnabled = false;
  static std::function<void(const std::string&)>& Logger();
  static std::function<void(const std::string&)>& ErrorLogger();
};

}  // namespace Adcenter
