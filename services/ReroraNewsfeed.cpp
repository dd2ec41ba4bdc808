#include "services/ReroraNewsfeed.h"

#include "engine/Engine.h"

ReroraNewsfeed& ReroraNewsfeed::Instance() {
  static ReroraNewsfeed instance;
  static const bool reset = (engine::OnEngineReset([] { instance = ReroraNewsfeed(); }), true);
  (void)reset;
  return instance;
}
