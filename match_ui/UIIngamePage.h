#pragma once
// The in-match page's scores. So far the least a match relies on: the four
// scores the page shows (a goal or a target hit adds to them), which the
// fake server and the pending record read, and the points the bot earns
// while the app was away. Texts, countdowns, gauges and notices come with
// the match pages.

#include <cstdint>

#include "engine/Behaviour.h"

class UIIngamePage : public engine::MonoBehaviour {
 public:
  // The page of the interface scene, while it exists.
  static UIIngamePage* Instance();

  int32_t PlayerHits = 0;
  int32_t OpponentHits = 0;
  int32_t PlayerHitsForBest = 0;
  int32_t OpponentHitsForBest = 0;

  void Awake() override;
  // Each match starts the page with its scores at 0.
  void OnEnable() override { ResetScores(); }
  void OnDestroy() override;

  void ResetScores();
  void AddPlayerPoints(int32_t points);
  void AddOpponentPoints(int32_t pointsToAdd);
  // A duel's shot went in.
  void OnPenaltyShotGoal(bool isPlayer);
};
