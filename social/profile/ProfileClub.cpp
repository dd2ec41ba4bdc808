/*
 * Holds the one shared hook table and empties it on engine reset.
 */
#include "social/profile/ProfileClub.h"

#include "engine/Engine.h"

ProfileClubs::Hooks& ProfileClubs::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}
