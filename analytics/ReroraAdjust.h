#pragma once
// The game's attribution layer: milestones reported once per device, the
// configuration's event tokens, the generic event call of the rules, and the
// last install attribution (the "ua_tracker" event reports it).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/attribution/AdjustManager.h"

class ReroraAdjust : public Vel_AdJust::AdjustManager {
 public:
  static constexpr const char* pprefsKey_lastTrackedLevel = "ppk_adj_last_level";
  static constexpr const char* pprefsKey_numPlayedMatched = "ppk_adj_num_played_matches";
  static constexpr const char* pprefsKey_hasSentTutorial = "ppk_adj_has_sent_tutorial";
  static constexpr const char* pprefsKey_hasSentFBLogin = "ppk_adj_has_sent_fb_login";
  static constexpr const char* pprefsKey_hasSentChallenge = "ppk_adj_has_sent_challenge";

  // The single wrapper; dropped when the engine is torn down.
  static ReroraAdjust& Instance();
  // The wrapper once its SDK was started, else none: callers skip their report.
  static ReroraAdjust* Started();

  // Replaces the configuration's tokens, by the game's event id.
  void SetEventToken(std::map<std::string, std::string> eventTokensById) { tokens_ = std::move(eventTokensById); }
  const std::map<std::string, std::string>& EventTokens() const { return tokens_; }

  // The configuration's token for the id, else the editor table's; nothing when both are empty.
  void TrackEvent(const std::string& eventId);

  void OnTutorialCompleted();
  void OnConnectedToFacebook();
  void OnPlayWithFriendChallengeSent();
  void OnLevelUpdate(int32_t level);
  bool CanTrackLevel(int32_t level) const;
  void OnMatchPlayed();
  bool CanTrackNumMatchesPlayed(int32_t totalMatchesPlayed) const;

  // The install attribution the attribution SDK reports; absent texts stay empty.
  struct AdjustAttribution {
    std::string TrackerToken, TrackerName, Network, Campaign, AdGroup, Creative, ClickLabel, AdId;
  };
  const std::optional<AdjustAttribution>& Attribution() const { return attribution_; }
  // The SDK's answer: kept, then told to whoever listens (the analytics hub).
  void OnAttributionChanged(AdjustAttribution attribution);
  std::function<void()> onAttributionReceived;

  std::vector<int32_t> trackableLevels = {2, 3, 5, 10, 20};
  std::vector<int32_t> trackablePlayedMatches = {10, 20, 50, 100, 500, 1000};

 protected:
  void OnAttributionReceived(Vel_AdJust::Implementations::AttributionData attributionData) override;

 private:
  void OnceOnly(const char* flagKey, const std::string& name);

  std::map<std::string, std::string> tokens_;
  std::optional<AdjustAttribution> attribution_;
};
