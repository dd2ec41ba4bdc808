#pragma once
// The welcome bonus. So far only its notice that a bonus the server has
// already credited has arrived; eligibility and timing come with the prizes
// area.

#include <cstdint>
#include <string>

#include "config/records/WelcomeBonusData.h"
#include "engine/Event.h"

class WelcomeBonusManager {
 public:
  // The single manager; its listeners are dropped when the engine is torn down.
  static WelcomeBonusManager& Instance();

  // One welcome bonus of the configuration.
  using WelcomeBonusData = ::WelcomeBonusData;

  // (amount, prize type "cash" or "coins").
  engine::Event<int32_t, const std::string&> OnWelcomeBonusReceived;
};
