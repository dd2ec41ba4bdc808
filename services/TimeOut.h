#pragma once
// A one-shot time-out on the game clock, run as a routine on a host component.

#include <string>

#include "core/quillon/TimeOut.h"

namespace Vel_ServicesUtils::TimeOut {

using TimeOutListener = Quillon::Core::TimeOutListener;

class TimeOut : public Quillon::Core::OneShotTimeOut {
 public:
  explicit TimeOut(std::string id);
};

}  // namespace Vel_ServicesUtils::TimeOut
