#pragma once
// What a window system would queue for the person at a window: SDL events
// pushed into SDL's own queue. Positions are the window's, from its top left.
//
// Header only: the suites that use it link SDL2.

#include <cstdint>

#include <SDL.h>
#include <gtest/gtest.h>

namespace freekick::testing {

// A press, release or move of the mouse; moves carry the left button held.
inline void PushMouse(Uint32 type, int32_t x, int32_t y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// SDL_QUIT, or a window event such as SDL_WINDOWEVENT_CLOSE.
inline void PushWindow(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace freekick::testing
