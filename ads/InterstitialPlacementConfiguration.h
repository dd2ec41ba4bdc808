#pragma once
// How often the game server lets interstitials play: sessions to skip,
// matches between two interstitials and the most per run. The matches since
// the last interstitial survive restarts in the user's preferences.

#include <cstdint>

#include "ads/PlacementConfiguration.h"
#include "engine/Event.h"
#include "protocol/adverts.pb.h"

class InterstitialPlacementConfiguration : public PlacementConfiguration {
 public:
  static constexpr const char* pprefsKey_videoAdsMatchesPlayed = "_ppk_vamp";
  // Fixed: a session's first match never ends in an interstitial.
  static constexpr int32_t kMatchesThisSessionNeeded = 2;

  InterstitialPlacementConfiguration();
  ~InterstitialPlacementConfiguration() override;
  InterstitialPlacementConfiguration(const InterstitialPlacementConfiguration&) = delete;
  InterstitialPlacementConfiguration& operator=(const InterstitialPlacementConfiguration&) = delete;

  // Absent data turns the pacing off; the counters stay.
  void OnDataFromSessionStateReceived(const protocol::video_interstitial* data);
  bool CanShowInterstitial(int32_t sessionsCounter, int32_t matchesThisSession) const;
  // One session later than showing allows.
  bool CanBePreloadedInterstitialOnSessionState(int32_t sessionsCounter) const;
  bool CanBePreloadedInterstitialOnVideoEnd() const;
  void OnInterstitialShown();
  void OnNewGameStarted();
  void OnMatchPlayed();
  void OnUserDataLoaded();

  bool InterstitialWasShownAfterLastMatch() const { return interstitialWasShownAfterLastMatch; }
  bool InterstitialWasShownAfterLastSessionState() const { return interstitialWasShownAfterLastSessionState; }

  int32_t matchRate = 0;
  int32_t maxPerSession = 0;
  int32_t sessionsToSkip = 0;
  // Since the manager was made: the per-run maximum spans reconnections.
  int32_t numberOfVideoAdsSeen = 0;
  int32_t matchesPlayed = 0;

 private:
  static bool PlayerIsPurchaser();
  void SaveMatchesPlayed() const;

  bool interstitialWasShownAfterLastMatch = false;
  bool interstitialWasShownAfterLastSessionState = false;
  engine::EventToken userDataLoaded_ = 0;
};
