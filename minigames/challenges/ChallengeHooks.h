#pragma once
// What the crossbar and box challenges ask of the in-match page, which sits
// above the mini-games: its player score and its points notices. Bound by the
// application; unbound, the score stays at 0 and no notice shows.

#include <cstdint>
#include <functional>

#include "match/targets/TargetHit.h"

namespace Rerora {

struct ChallengeHooks {
  std::function<int32_t()> playerScore;
  // Sets the page's player score and refreshes its texts.
  std::function<void(int32_t)> setPlayerScore;
  // A points notice at the hit; `life` below 0 shows the single notice, else the stacked one.
  std::function<void(int32_t points, int32_t extra, const Targets::TargetHit& hit, float life)> showPointsNotice;
  // The page's lives and score animations stop (the challenge ended).
  std::function<void()> stopScoreAnimations;
  // The page's remaining lives.
  std::function<int32_t()> remainingLives;

  static ChallengeHooks& hooks();
  int32_t PlayerScore() const { return playerScore ? playerScore() : 0; }
  void SetPlayerScore(int32_t value) const {
    if (setPlayerScore) setPlayerScore(value);
  }
};

}  // namespace Rerora
