#pragma once
// The lucky-shot mini-game's manager. So far only what the login flow needs:
// whether a challenge runs and ending it when the connection is lost.

#include <cstdint>

#include "core/Manager.h"

class LuckyShotManager : public Manager<LuckyShotManager> {
 public:
  static LuckyShotManager* Instance() { return Get(); }

  // Set by the configuration's general section at each parse.
  static inline int32_t LS_UNLOCK_LEVEL = 4;

  // True while a lucky-shot challenge runs.
  bool ChallengeOnGoing = false;

  // Ends the running challenge.
  void QuitLuckyShot(bool forShop, bool forced);
};
