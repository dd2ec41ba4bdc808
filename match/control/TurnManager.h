#pragma once
// The match's turns: how turns pass between the two players. So far only
// what the game controller sets and starts; the turn flow comes with the
// match control area.

#include <cstdint>

class TurnManager {
 public:
  enum class TurnSwapLogic : int32_t { OnlyPlayer = 0, Alternate = 1, Together = 2, AttackerDefender = 3 };

  // The single turn manager; reset when the engine is torn down.
  static TurnManager& instance();

  TurnSwapLogic turnSwapLogic = TurnSwapLogic::OnlyPlayer;
  // 0 before the first turn of a match.
  int32_t turn = 0;

  void StartTurn() { turn = 1; }
  void ResetTurn() { turn = 0; }
};
