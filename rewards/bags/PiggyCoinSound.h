#pragma once
// The sounds of the 3D piggy bank, played by its opening animation's events:
// the coins shaken inside, and the bank landing.

#include "engine/Behaviour.h"

class PiggyCoinSound : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCoinShakeSound = "piggy_bank_coin_shake";
  static constexpr const char* kLandSound = "block";

  void PlayCoinShakeSound();
  void PlayLandSound();
  const engine::MessageTable& Messages() const override;
};
