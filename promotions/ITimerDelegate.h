#pragma once
// How the promotion engine asks the game for the text of a remaining time.

#include <cstdint>
#include <string>

#include "platform/TimeSpan.h"

namespace Quillon::PromoSystem {

class ITimerDelegate {
 public:
  virtual ~ITimerDelegate() = default;
  virtual std::string GetTimeLeftString(platform::TimeSpan span, uint32_t numberOfDateComponents) = 0;
};

}  // namespace Quillon::PromoSystem
