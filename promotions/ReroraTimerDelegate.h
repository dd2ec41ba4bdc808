#pragma once
// The game's texts of a remaining time for the promotion engine: at most
// `numberOfDateComponents` parts from weeks down to seconds, e.g. "1w 2d ".

#include <cstdint>
#include <string>

#include "promotions/ITimerDelegate.h"

class ReroraTimerDelegate : public Quillon::PromoSystem::ITimerDelegate {
 public:
  std::string GetTimeLeftString(platform::TimeSpan span, uint32_t numberOfDateComponents) override;
};
