#include "analytics/ReroraAdjust.h"

#include "engine/Engine.h"

ReroraAdjust& ReroraAdjust::Instance() {
  static ReroraAdjust instance;
  static const bool reset = (engine::OnEngineReset([] { instance = ReroraAdjust(); }), true);
  (void)reset;
  return instance;
}
