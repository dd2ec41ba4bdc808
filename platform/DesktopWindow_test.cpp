/*
 * Drives a real DesktopWindow on SDL's offscreen driver and checks both directions: frames go in
 * through Present and come back through Shown, while synthetic SDL events are pushed and come back
 * through Poll. The fixture picks the driver and opens windows; Read turns polled events into
 * short strings, so a whole gesture compares as one list. SDL's event queue is shared by the
 * process, so several tests read once after opening to drop what the opening itself queued. Only
 * then do they push their own events.
 */
#include "platform/DesktopWindow.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "testing/SdlEvents.h"

namespace {

using platform::DesktopWindow;
using platform::WindowEvent;
using Kind = WindowEvent::Kind;
using freekick::testing::PushKey;
using freekick::testing::PushMouse;
using freekick::testing::PushWindow;

// A frame of one colour, RGBA rows from the bottom.
std::vector<uint8_t> Solid(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> out;
  for (int32_t i = 0; i < w * h; ++i) out.insert(out.end(), {r, g, b, 255});
  return out;
}

// The RGB of pixel (x, y) from the bottom left of RGBA rows.
std::vector<uint8_t> Rgb(const std::vector<uint8_t>& rgba, int32_t width, int32_t x, int32_t y) {
  // Row 0 is the bottom one, as in Shown's result. In a picture 16 wide, pixel (6, 1) is number 22
  // and starts at byte 88.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  // Must be set before Open, which takes a headless driver only when this variable names it.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  std::unique_ptr<DesktopWindow> Open(int32_t w, int32_t h) {
    std::string error;
    auto window = DesktopWindow::Open("test", w, h, &error);
    // A helper that returns a value cannot use ASSERT, so the tests check the pointer again before
    // they use it.
    EXPECT_NE(window, nullptr) << error;
    return window;
  }

  // Only the window's own events, in the vocabulary of the test.
  static std::vector<std::string> Read(DesktopWindow& window) {
    std::vector<std::string> out;
    for (const WindowEvent& e : window.Poll()) {
      switch (e.kind) {
        case Kind::FingerDown: out.push_back("down " + Point(e)); break;
        case Kind::FingerMove: out.push_back("move " + Point(e)); break;
        case Kind::FingerUp: out.push_back("up " + Point(e)); break;
        case Kind::BackKey: out.push_back("back"); break;
        case Kind::Close: out.push_back("close"); break;
        case Kind::Hidden: out.push_back("hidden"); break;
        case Kind::Shown: out.push_back("shown"); break;
        case Kind::DisplayLost: out.push_back("display lost"); break;
      }
    }
    return out;
  }
  static std::string Point(const WindowEvent& e) {
    // The cast drops any fraction, so the expected strings hold whole pixels.
    return std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y));
  }
};

TEST_F(DesktopWindowTest, AFrameOfTheWindowsSizeIsShownPixelForPixelWithTheBottomRowAtTheBottom) {
  auto window = Open(4, 3);
  ASSERT_NE(window, nullptr);
  std::vector<uint8_t> frame;
  // The colours differ from pixel to pixel, so a flipped or mirrored picture cannot compare equal.
  // Red reaches 11 * 20 = 220 and still fits a byte.
  for (int32_t i = 0; i < 12; ++i) frame.insert(frame.end(), {static_cast<uint8_t>(i * 20), 7, static_cast<uint8_t>(250 - i), 255});
  ASSERT_TRUE(window->Present(frame.data(), 4, 3));
  int32_t w = 0, h = 0;
  const std::vector<uint8_t> shown = window->Shown(&w, &h);
  ASSERT_EQ(w, 4);
  ASSERT_EQ(h, 3);
  EXPECT_EQ(shown, frame);
}

TEST_F(DesktopWindowTest, AFrameOfOtherProportionsIsScaledToFitBetweenBlackBars) {
  auto window = Open(16, 4);
  ASSERT_NE(window, nullptr);
  const std::vector<uint8_t> red = Solid(2, 2, 200, 10, 10);
  // The scale is min(16 / 2, 4 / 2) = 2, which makes the picture 4x4 and leaves (16 - 4) / 2 = 6
  // columns of bar on either side.
  ASSERT_TRUE(window->Present(red.data(), 2, 2));
  int32_t w = 0, h = 0;
  const std::vector<uint8_t> shown = window->Shown(&w, &h);
  ASSERT_EQ(w, 16);
  // The 2x2 frame is drawn 4x4 in the middle: columns 6 to 9.
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 16; ++x) {
      const bool picture = x >= 6 && x < 10;
      const std::vector<uint8_t> expected = picture ? std::vector<uint8_t>{200, 10, 10} : std::vector<uint8_t>{0, 0, 0};
      EXPECT_EQ(Rgb(shown, w, x, y), expected) << x << "," << y;
    }
  }
}

// Mouse positions count from the window's top left, fingers from the frame's bottom left. In the
// first case the scale is 2: a press at (40, 20) is 20 across and 10 from the top, so 40 - 10 = 30
// from the bottom. In the last case the picture starts at column 40: the move to (5, 50) would be
// (-35, -10) and is clamped to (0, 0).
TEST_F(DesktopWindowTest, TheLeftButtonIsOneFingerInTheFramesPixelsFromTheBottomLeft) {
  struct Case {
    const char* name;
    int32_t windowW, windowH;
    std::vector<std::vector<int32_t>> mouse;  // {type, x, y, button}
    std::vector<std::string> fingers;
  };
  constexpr int32_t kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP, kMove = SDL_MOUSEMOTION;
  constexpr int32_t kLeft = SDL_BUTTON_LEFT, kRight = SDL_BUTTON_RIGHT;
  // The frame is 80x40 throughout.
  const std::vector<Case> cases = {
      {"at twice the size",
       160, 80,
       {{kDown, 40, 20, kLeft}, {kMove, 60, 10, 0}, {kUp, 100, 0, kLeft}},
       {"down 20,30", "move 30,35", "up 50,40"}},
      {"moves without a press and other buttons are no finger",
       80, 40,
       {{kMove, 5, 5, 0}, {kDown, 10, 10, kRight}, {kUp, 10, 10, kRight}, {kDown, 10, 10, kLeft},
        {kDown, 12, 12, kLeft}, {kUp, 20, 20, kLeft}, {kUp, 21, 21, kLeft}, {kMove, 30, 30, 0}},
       {"down 10,30", "up 20,20"}},
      // Bars of 40 on each side of an 80x40 picture.
      {"a press on a bar is no finger, a drag onto one stays on the edge",
       160, 40,
       {{kDown, 10, 10, kLeft}, {kUp, 10, 10, kLeft}, {kDown, 60, 10, kLeft}, {kMove, 5, 50, 0},
        {kUp, 150, 39, kLeft}},
       {"down 20,30", "move 0,0", "up 80,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = Open(c.windowW, c.windowH);
    ASSERT_NE(window, nullptr);
    const std::vector<uint8_t> frame = Solid(80, 40, 1, 2, 3);
    // A press maps through the size of the last frame presented, so one has to be shown before any
    // finger counts.
    ASSERT_TRUE(window->Present(frame.data(), 80, 40));
    Read(*window);
    // The whole gesture is queued first and read by one Poll, which also checks that the order is
    // kept.
    for (const auto& m : c.mouse) PushMouse(static_cast<Uint32>(m[0]), m[1], m[2], static_cast<Uint8>(m[3]));
    EXPECT_EQ(Read(*window), c.fingers);
  }
}

TEST_F(DesktopWindowTest, BeforeAnyFrameThereIsNothingToTouch) {
  auto window = Open(80, 40);
  ASSERT_NE(window, nullptr);
  Read(*window);
  // Without a frame the picture has no size, so ToFrame reports the press as outside and no finger
  // goes down.
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  EXPECT_TRUE(Read(*window).empty());
}

TEST_F(DesktopWindowTest, EscapeIsTheBackKeyOncePerPressAndTheWindowsCloseComesOnce) {
  auto window = Open(80, 40);
  ASSERT_NE(window, nullptr);
  Read(*window);
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_ESCAPE, true);
  PushKey(SDLK_a);
  PushKey(SDLK_AC_BACK);
  PushWindow(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED);
  PushWindow(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
  PushWindow(SDL_QUIT);
  // Escape and the AC_BACK key give one "back" each; the second Escape, the letter and the resize
  // give nothing. The window's close and the quit after it give a single "close".
  EXPECT_EQ(Read(*window), (std::vector<std::string>{"back", "back", "close"}));
  // The window remembers that it has told its close, so a quit in a later Poll is dropped too.
  PushWindow(SDL_QUIT);
  EXPECT_TRUE(Read(*window).empty());
}

// Minimised or hidden is the background, restored or shown the way back: each
// change is told once, whichever way the window system says it.
TEST_F(DesktopWindowTest, HidingAndShowingTheWindowAreToldOncePerChange) {
  auto window = Open(80, 40);
  ASSERT_NE(window, nullptr);
  Read(*window);
  const struct {
    std::vector<Uint8> pushed;
    std::vector<std::string> told;
  } cases[] = {
      {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}, {}},
      {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}, {"hidden"}},
      {{SDL_WINDOWEVENT_MINIMIZED}, {}},
      {{SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}, {"shown"}},
      {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED}, {"hidden", "shown", "hidden"}},
      {{SDL_WINDOWEVENT_RESTORED}, {"shown"}},
  };
  // The rows share one window, and each starts from the state the row before it left. Their order
  // matters: the last "shown" is told only because the previous row ended minimised.
  for (const auto& c : cases) {
    for (Uint8 e : c.pushed) PushWindow(SDL_WINDOWEVENT, e);
    EXPECT_EQ(Read(*window), c.told) << ::testing::PrintToString(c.pushed);
  }
}

// The display's loss, as its I/O error handler reports it from inside a call,
// or as the last screen gone: told once, and then nothing more is drawn or read.
TEST_F(DesktopWindowTest, ALostDisplayIsToldOnceAndNothingMoreIsDrawn) {
  const std::vector<uint8_t> frame = Solid(8, 8, 9, 9, 9);
  // The second round also proves that opening a window clears the loss noted in the first, or its
  // Present would fail.
  for (const bool fromTheHandler : {true, false}) {
    auto window = Open(8, 8);
    ASSERT_NE(window, nullptr);
    Read(*window);
    ASSERT_TRUE(window->Present(frame.data(), 8, 8));
    if (fromTheHandler) {
      // Queued before the loss, yet not told: Poll reports the loss without reading the queue.
      PushKey(SDLK_ESCAPE);
      DesktopWindow::LoseDisplay();
    } else {
      SDL_Event e{};
      e.type = SDL_DISPLAYEVENT;
      e.display.event = SDL_DISPLAYEVENT_DISCONNECTED;
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      // Another screen gone while one is left changes nothing.
      EXPECT_TRUE(Read(*window).empty());
      continue;
    }
    // Present refuses as soon as the loss is noted. Shown looks at the window's own flag, which
    // Poll sets, so it is checked after the Read.
    EXPECT_FALSE(window->Present(frame.data(), 8, 8));
    EXPECT_EQ(Read(*window), (std::vector<std::string>{"display lost"}));
    EXPECT_TRUE(Read(*window).empty());
    int32_t w = 0, h = 0;
    EXPECT_TRUE(window->Shown(&w, &h).empty());
  }
}

TEST_F(DesktopWindowTest, SizesThatAreNoPictureAreRefused) {
  std::string error;
  EXPECT_EQ(DesktopWindow::Open("test", 0, 10, &error), nullptr);
  EXPECT_NE(error, "");
  auto window = Open(8, 8);
  ASSERT_NE(window, nullptr);
  const std::vector<uint8_t> frame = Solid(8, 8, 9, 9, 9);
  ASSERT_TRUE(window->Present(frame.data(), 8, 8));
  EXPECT_FALSE(window->Present(frame.data(), 0, 8));
  EXPECT_FALSE(window->Present(frame.data(), 8, -1));
  EXPECT_FALSE(window->Present(nullptr, 8, 8));
  // The side is over the limit, so Present returns before it reads a buffer that holds just 64
  // pixels.
  EXPECT_FALSE(window->Present(frame.data(), 100000, 1));
  // What was shown stays.
  int32_t w = 0, h = 0;
  EXPECT_EQ(window->Shown(&w, &h), frame);
}

}  // namespace
