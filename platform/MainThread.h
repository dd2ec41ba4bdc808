#pragma once

#include <thread>

namespace platform {

// Which thread is the game's main thread. Worker threads must not touch game
// state; code that must run on the main thread checks IsMainThread().
class MainThread {
public:
    // The process's initial thread unless SetCurrentAsMain says otherwise.
    static std::thread::id Id();
    static bool IsMainThread();
    // Called by the engine on the thread that runs the frame loop.
    static void SetCurrentAsMain();
};

} // namespace platform
