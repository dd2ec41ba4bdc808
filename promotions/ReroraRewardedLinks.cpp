#include "promotions/ReroraRewardedLinks.h"

#include "engine/Engine.h"

ReroraRewardedLinks& ReroraRewardedLinks::Instance() {
  static ReroraRewardedLinks links;
  static const bool registered = (engine::OnEngineReset([] { links.ClearShowPopupAction(); }), true);
  (void)registered;
  return links;
}
