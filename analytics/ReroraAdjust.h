#pragma once
// The attribution service's wrapper. So far it keeps the event tokens the
// configuration gives; reporting events comes with the analytics area.

#include <functional>
#include <map>
#include <optional>
#include <string>

class ReroraAdjust {
 public:
  // The single wrapper; its tokens are dropped when the engine is torn down.
  static ReroraAdjust& Instance();
  // Replaces the tokens, by the game's event id.
  void SetEventToken(std::map<std::string, std::string> eventTokensById) { tokens_ = std::move(eventTokensById); }
  const std::map<std::string, std::string>& EventTokens() const { return tokens_; }

  // The install attribution the attribution SDK reports; absent texts stay empty.
  struct AdjustAttribution {
    std::string TrackerToken, TrackerName, Network, Campaign, AdGroup, Creative, ClickLabel, AdId;
  };
  const std::optional<AdjustAttribution>& Attribution() const { return attribution_; }
  // The SDK's answer: kept, then told to whoever listens (the analytics hub).
  void OnAttributionChanged(AdjustAttribution attribution);
  std::function<void()> onAttributionReceived;

 private:
  std::map<std::string, std::string> tokens_;
  std::optional<AdjustAttribution> attribution_;
};
