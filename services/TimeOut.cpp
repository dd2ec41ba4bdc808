/*
 * Supplies the one-shot base class with TimeManager::time as its clock.
 */
#include "services/TimeOut.h"

#include "core/TimeManager.h"

namespace Vel_ServicesUtils::TimeOut {

TimeOut::TimeOut(std::string id) : OneShotTimeOut(std::move(id), &TimeManager::time, CheckAt::NextFrame) {}

}  // namespace Vel_ServicesUtils::TimeOut
