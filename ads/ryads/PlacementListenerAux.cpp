/*
 * Turns a placement's generic events into reports and format-specific listener calls. Placement
 * calls these functions after its own state change, on whatever thread delivered the event. Load,
 * show, dismiss, click and reward events are handed to EventReport before the listener, so the
 * report is made even if the listener starts a new load or show from inside its callback. The
 * placement's fixed format then picks between the RewardedVideos and Interstitials listeners.
 */
#include "ads/ryads/PlacementListenerAux.h"

#include "ads/ryads/EventReport.h"
#include "ads/ryads/Interstitials.h"

namespace Ry::Ads {

namespace {
// The format is const in the placement, so every event of one placement goes to the same listener.
bool Rewarded(const std::shared_ptr<Placement>& placement) { return placement->Format() == AdFormat::RewardedVideos; }
}  // namespace

// A successful load is reported with its network, a failed one with its message. The listener gets
// the network and the success flag in both cases, but not the message.
void PlacementListenerAux::OnPlacementLoaded(const std::shared_ptr<Placement>& placement, const std::string& networkName,
                                             bool success, const std::string& message) {
  if (success) {
    EventReport::LoadSuccess(placement.get(), networkName);
  } else {
    EventReport::LoadFailure(placement.get(), message);
  }
  if (Rewarded(placement)) {
    RewardedVideos::Listener()->OnRewardedVideoLoaded(placement, networkName, success);
  } else {
    Interstitials::Listener()->OnInterstitialLoaded(placement, networkName, success);
  }
}

// Also receives the failed show that Placement makes out of a dismissal during RequestingShow, so
// a failure here need not come from a show callback.
void PlacementListenerAux::OnPlacementShown(const std::shared_ptr<Placement>& placement, const std::string& networkName,
                                            bool success, const std::string& message) {
  if (success) {
    EventReport::Show(placement.get(), networkName);
  } else {
    EventReport::ShowFailure(placement.get(), networkName, message);
  }
  if (Rewarded(placement)) {
    RewardedVideos::Listener()->OnRewardedVideoShown(placement, networkName, success);
  } else {
    Interstitials::Listener()->OnInterstitialShown(placement, networkName, success);
  }
}

void PlacementListenerAux::OnPlacementDismissed(const std::shared_ptr<Placement>& placement,
                                                const std::string& networkName) {
  EventReport::Dismiss(placement.get(), networkName);
  if (Rewarded(placement)) {
    RewardedVideos::Listener()->OnRewardedVideoDismissed(placement, networkName);
  } else {
    Interstitials::Listener()->OnInterstitialDismissed(placement, networkName);
  }
}

void PlacementListenerAux::OnPlacementClicked(const std::shared_ptr<Placement>& placement,
                                              const std::string& networkName) {
  EventReport::Click(placement.get(), networkName);
  if (Rewarded(placement)) {
    RewardedVideos::Listener()->OnRewardedVideoClicked(placement, networkName);
  } else {
    Interstitials::Listener()->OnInterstitialClicked(placement, networkName);
  }
}

// The reward is reported for either format, but only a rewarded video has a listener callback for
// it; for an interstitial the event ends at the report.
void PlacementListenerAux::OnPlacementRewarded(const std::shared_ptr<Placement>& placement,
                                               const std::string& networkName, const std::string& currency,
                                               int32_t amount) {
  EventReport::Reward(placement.get(), networkName, currency, amount);
  if (Rewarded(placement)) RewardedVideos::Listener()->OnRewardedVideoRewarded(placement, networkName, currency, amount);
}

// Impressions skip EventReport and go straight to the listener, which receives the revenue data
// unchanged.
void PlacementListenerAux::OnPlacementImpressionRegistered(const std::shared_ptr<Placement>& placement,
                                                           const std::string& networkName,
                                                           const ImpressionData& impressionData) {
  if (Rewarded(placement)) {
    RewardedVideos::Listener()->OnRewardedVideoImpressionRegistered(placement, networkName, impressionData);
  } else {
    Interstitials::Listener()->OnInterstitialImpressionRegistered(placement, networkName, impressionData);
  }
}

}  // namespace Ry::Ads
