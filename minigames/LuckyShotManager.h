#pragma once
// The lucky-shot mini-game's manager. So far only what the login flow needs:
// whether a challenge runs and ending it when the connection is lost.

#include "core/Manager.h"

class LuckyShotManager : public Manager<LuckyShotManager> {
 public:
  static LuckyShotManager* Instance() { return Get(); }

  // True while a lucky-shot challenge runs.
  bool ChallengeOnGoing = false;

  // Ends the running challenge.
  void QuitLuckyShot(bool forShop, bool forced);
};
