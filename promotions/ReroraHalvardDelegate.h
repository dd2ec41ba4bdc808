#pragma once
// The game's analytics delegate of the promotion engine: the engine's
// impressions and clicks go to the analytics hub, which picks their builder.

#include <string>
#include <utility>

#include "promotions/engine/DefaultDelegates.h"

class ReroraHalvardDelegate : public Quillon::PromoSystem::DefaultHalvardDelegate {
 public:
  void PostHalvardEvent(const std::pair<std::string, std::string>& pair,
                        const Quillon::PromoSystem::AnalyticsParameters& parameters) override;
};
