/*
 * Declares the listener interfaces for interstitials and rewarded videos, and for each format a
 * static-only class that creates placements and stores a listener. The two halves have the same
 * shape, except that rewarded videos add an event for the reward. Events pass the placement as a
 * shared pointer together with a provider name.
 */
#pragma once
// The two advert formats: each creates its placements and holds the global
// listener of its events (the ad-center bridge), a do-nothing one by default.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/ryads/Placement.h"

namespace Ry::Ads {

// Every method is pure virtual, so an implementation has to answer each event, if only with an
// empty body as the stub does. The virtual destructor lets a listener be destroyed through this
// interface.
class IInterstitialsListener {
 public:
  virtual ~IInterstitialsListener() = default;
  // Success and failure arrive through the same method, so an implementation must look at the flag
  // before treating the advert as loaded. The shown event works the same way.
  virtual void OnInterstitialLoaded(const std::shared_ptr<Placement>& placement, const std::string& providerName, bool success) = 0;
  virtual void OnInterstitialShown(const std::shared_ptr<Placement>& placement, const std::string& providerName, bool success) = 0;
  virtual void OnInterstitialDismissed(const std::shared_ptr<Placement>& placement, const std::string& providerName) = 0;
  virtual void OnInterstitialClicked(const std::shared_ptr<Placement>& placement, const std::string& providerName) = 0;
  virtual void OnInterstitialImpressionRegistered(const std::shared_ptr<Placement>& placement, const std::string& providerName,
                                                  const ImpressionData& impressionData) = 0;
};

// Separate from the interstitial interface, with no common base, so one object that serves both
// formats has to implement both.
class IRewardedVideosListener {
 public:
  virtual ~IRewardedVideosListener() = default;
  virtual void OnRewardedVideoLoaded(const std::shared_ptr<Placement>& placement, const std::string& providerName, bool success) = 0;
  virtual void OnRewardedVideoShown(const std::shared_ptr<Placement>& placement, const std::string& providerName, bool success) = 0;
  virtual void OnRewardedVideoDismissed(const std::shared_ptr<Placement>& placement, const std::string& providerName) = 0;
  virtual void OnRewardedVideoClicked(const std::shared_ptr<Placement>& placement, const std::string& providerName) = 0;
  // The event that interstitials lack. It comes apart from the dismissal, so a listener should not
  // read a dismissal as a reward.
  virtual void OnRewardedVideoRewarded(const std::shared_ptr<Placement>& placement, const std::string& providerName,
                                       const std::string& currency, int32_t amount) = 0;
  virtual void OnRewardedVideoImpressionRegistered(const std::shared_ptr<Placement>& placement, const std::string& providerName,
                                                   const ImpressionData& impressionData) = 0;
};

class Interstitials {
 public:
  // Ignores each event. It stands in whenever no listener is set, which spares the callers a null
  // check.
  class StubListener : public IInterstitialsListener {
   public:
    void OnInterstitialLoaded(const std::shared_ptr<Placement>&, const std::string&, bool) override {}
    void OnInterstitialShown(const std::shared_ptr<Placement>&, const std::string&, bool) override {}
    void OnInterstitialDismissed(const std::shared_ptr<Placement>&, const std::string&) override {}
    void OnInterstitialClicked(const std::shared_ptr<Placement>&, const std::string&) override {}
    void OnInterstitialImpressionRegistered(const std::shared_ptr<Placement>&, const std::string&, const ImpressionData&) override {}
  };
  static std::shared_ptr<Placement> CreateAdMobPlacement(const std::string& adUnitId);
  // Returns null after logging an error, so the result has to be checked before use.
  static std::shared_ptr<Placement> CreateIronSourcePlacement(const std::string& placementName);
  // Replaces the previous listener, as there is one per format. The class shares ownership, and
  // null restores the stub.
  static void SetListener(std::shared_ptr<IInterstitialsListener> listener);
  // Never null. The returned pointer keeps that listener alive, but a later SetListener does not
  // change a copy already held.
  static std::shared_ptr<IInterstitialsListener> Listener();
};

class RewardedVideos {
 public:
  // The counterpart of the interstitial stub, with an empty body for the reward event as well.
  class StubListener : public IRewardedVideosListener {
   public:
    void OnRewardedVideoLoaded(const std::shared_ptr<Placement>&, const std::string&, bool) override {}
    void OnRewardedVideoShown(const std::shared_ptr<Placement>&, const std::string&, bool) override {}
    void OnRewardedVideoDismissed(const std::shared_ptr<Placement>&, const std::string&) override {}
    void OnRewardedVideoClicked(const std::shared_ptr<Placement>&, const std::string&) override {}
    void OnRewardedVideoRewarded(const std::shared_ptr<Placement>&, const std::string&, const std::string&, int32_t) override {}
    void OnRewardedVideoImpressionRegistered(const std::shared_ptr<Placement>&, const std::string&, const ImpressionData&) override {}
  };
  static std::shared_ptr<Placement> CreateAdMobPlacement(const std::string& adUnitId);
  static std::shared_ptr<Placement> CreateIronSourcePlacement(const std::string& placementName);
  // Independent of the interstitial listener: setting one leaves the other as it was.
  static void SetListener(std::shared_ptr<IRewardedVideosListener> globalDelegate);
  static std::shared_ptr<IRewardedVideosListener> Listener();
};

}  // namespace Ry::Ads
