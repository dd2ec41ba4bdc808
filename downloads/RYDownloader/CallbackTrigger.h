#pragma once

#include <cstdint>

namespace Quillon::RYDownloader {

// Which results a listener hears: downloads made now, files already there, or both.
enum class CallbackTrigger : int32_t { New = 0, AlreadyDone = 1, All = 2 };

}  // namespace Quillon::RYDownloader
