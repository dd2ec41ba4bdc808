#pragma once
// How the widgets play their effects: by name through the game's audio
// manager, not while the game is paused. No manager, no sound.

#include <string>

namespace WidgetSound {
void Play(const std::string& soundName);
}  // namespace WidgetSound
