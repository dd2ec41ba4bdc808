#include "analytics/ReroraAdjust.h"

#include "engine/Engine.h"

ReroraAdjust& ReroraAdjust::Instance() {
  static ReroraAdjust instance;
  static const bool reset = (engine::OnEngineReset([] { instance = ReroraAdjust(); }), true);
  (void)reset;
  return instance;
}

void ReroraAdjust::OnAttributionChanged(AdjustAttribution attribution) {
  attribution_ = std::move(attribution);
  if (onAttributionReceived) onAttributionReceived();
}
