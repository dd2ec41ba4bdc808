#pragma once
// The UI's per-frame work, registered with the running engine on first use:
//   EarlyUpdate  root canvases follow the screen, then the event system
//                turns this frame's touches and mouse into pointer events
//   AfterUpdate  colour fades advance
//   EndOfFrame   pending layouts are rebuilt

#include <functional>

namespace engine::ui {

void EnsureUISystems();

// Runs each frame in AfterUpdate until it returns false (colour fades).
void AddUITween(std::function<bool()> step);

}  // namespace engine::ui
