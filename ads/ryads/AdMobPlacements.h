#pragma once
// The SDK's two formats behind the placement state machine. Every preload
// takes a fresh SDK advert; the previous one is detached and destroyed, and
// the handlers ignore any event whose sender is not the current advert.

#include <memory>
#include <mutex>
#include <string>

#include "ads/ryads/Placement.h"
#include "platform/AdvertisingSdk.h"

namespace Ry::Ads {

class AdMobPlacement : public Placement {
 public:
  static constexpr const char* UNKNOWN = "UNKNOWN";
  static constexpr const char* ADMOB_PROVIDER_NAME = "AdMob";

  void Dispose() override;
  // The SDK advert in use (tests look at it).
  std::shared_ptr<platform::AdvertObject> CurrentAdvert() const;

 protected:
  AdMobPlacement(AdFormat format, const std::string& adUnitId);
  // Makes the first SDK advert and attaches the handlers (after construction: they hold a weak self).
  void Create();
  bool PreloadImpl() override;
  bool ShowImpl() override;
  std::string GetMediationNetworkName() const;

 private:
  void RegisterHandlers();
  void DeregisterHandlers();
  bool FromCurrent(platform::AdvertObject* sender) const;
  platform::AdvertFormat SdkFormat() const;

  mutable std::mutex advertMutex_;
  std::shared_ptr<platform::AdvertObject> advert_;
  bool registered_ = false;
};

class AdMobInterstitialsPlacement : public AdMobPlacement {
 public:
  static std::shared_ptr<AdMobInterstitialsPlacement> Make(const std::string& adUnitId);
  explicit AdMobInterstitialsPlacement(const std::string& adUnitId) : AdMobPlacement(AdFormat::Interstitials, adUnitId) {}
};

class AdMobRewardedVideosPlacement : public AdMobPlacement {
 public:
  static std::shared_ptr<AdMobRewardedVideosPlacement> Make(const std::string& adUnitId);
  explicit AdMobRewardedVideosPlacement(const std::string& adUnitId)
      : AdMobPlacement(AdFormat::RewardedVideos, adUnitId) {}
};

}  // namespace Ry::Ads
