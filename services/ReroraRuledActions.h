#pragma once
// The game's ruled-actions component. So far it keeps the rule definitions
// the configuration hands over and counts rewarded videos watched; running
// the rules on game events comes with the consents, notifications and rules
// area.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Manager.h"
#include "services/RuleDefinitionsManager.h"

class ReroraRuledActions : public Manager<ReroraRuledActions> {
 public:
  using Definitions = std::vector<std::shared_ptr<Vel_RuledActions::Utils::RuleDefinition>>;
  void OnConfigRulesParsed(Definitions definitions) { definitions_ = std::move(definitions); }
  const Definitions& RuleDefinitions() const { return definitions_; }
  // A rewarded video ended; only one that paid its reward counts.
  void OnVideoAdWatched(bool successfullyRewarded) { watchedVideoAds_ += successfullyRewarded ? 1 : 0; }
  int32_t WatchedVideoAds() const { return watchedVideoAds_; }

 private:
  Definitions definitions_;
  int32_t watchedVideoAds_ = 0;
};
