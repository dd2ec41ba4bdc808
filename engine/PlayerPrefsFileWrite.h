#pragma once
// The step that puts the engine's preferences on disk, on the writer's thread:
// by default an atomic replace of the file. Tests put one that fails; empty
// restores the default (so does the engine's teardown). Whatever it throws is
// a failed save, reported at the next Save or Flush.

#include <functional>
#include <string>

namespace engine {

using PlayerPrefsFileWrite = std::function<void(const std::string& file, const std::string& text)>;
void SetPlayerPrefsFileWrite(PlayerPrefsFileWrite write);

}  // namespace engine
