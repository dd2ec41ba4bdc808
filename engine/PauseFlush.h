#pragma once
// Stores that write on threads of their own join the engine's pause: at
// Engine::ApplicationPause(true), after the components' pause hooks and the
// engine's PlayerPrefs, each flush returns once what its store was asked to
// keep is on disk (a device may kill a paused app without another call), and
// returns false, having logged why, when a write failed. Register once (a
// guarded first use); it lives across engines, like OnEngineReset.

#include <functional>

namespace engine {

void OnPauseFlush(std::function<bool()> flush);

}  // namespace engine
