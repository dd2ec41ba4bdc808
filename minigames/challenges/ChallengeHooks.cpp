/*
 * Holds the one shared hook set, built on first use and emptied at engine reset.
 */
#include "minigames/challenges/ChallengeHooks.h"

#include "engine/Engine.h"

namespace Rerora {

ChallengeHooks& ChallengeHooks::hooks() {
  static ChallengeHooks h;
  static const bool reset = (engine::OnEngineReset([] { h = ChallengeHooks{}; }), true);
  (void)reset;
  return h;
}

}  // namespace Rerora
