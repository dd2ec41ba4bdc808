#pragma once
// The lucky-shot mini-game's manager. So far only what the login flow and
// the match camera need: whether a challenge or a shot runs, ending it when
// the connection is lost, and the camera turn towards the target.

#include <cstdint>

#include "core/Manager.h"
#include "engine/Event.h"

namespace engine {
class Transform;
}

class LuckyShotManager : public Manager<LuckyShotManager> {
 public:
  static LuckyShotManager* Instance() { return Get(); }

  // Set by the configuration's general section at each parse.
  static inline int32_t LS_UNLOCK_LEVEL = 4;

  // True while a lucky-shot challenge runs.
  bool ChallengeOnGoing = false;
  // True while a lucky shot is in flight.
  bool ShotOnGoing = false;

  // What the lobby's "more" buttons show. The least form: set by whoever
  // knows (the mini-game when it lands), read by the lobby.
  bool freeShotAvailable = false;
  // Off: the "more" buttons never feature the lucky shot or the wheel.
  bool MainMoreComplexFlow = true;
  // Seconds until the next free shot; below 0 when unknown.
  float remainingTime = -1.0f;
  // A free shot came or went.
  engine::Event<> OnStatusUpdate;

  // Turns the game camera towards the lucky-shot target once its ring has
  // left the view; false when the turn is skipped (the camera then stays).
  // The least form: no target, no turn.
  bool GetCameraRotation(engine::Transform* /*camera*/) { return true; }

  // Ends the running challenge.
  void QuitLuckyShot(bool forShop, bool forced);
};
