#pragma once
// Input model: touches, mouse and keys as the game reads them each frame.
//
// Nothing comes from a device: tests and the app inject events, and the
// engine turns them into this frame's state in its EarlyUpdate phase
// (Input::Update). A touch reads Began on the frame it is injected, Moved
// or Stationary while held, Ended (or Canceled) on the frame it is released,
// and is gone the frame after. Key and button "down"/"up" queries are true
// for exactly one frame. Positions are in pixels from the bottom-left corner.
//
// A touch that begins and ends before one update still shows Began for one
// frame and Ended the next, so no tap is lost between frames.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;
  Vector2 position;       // pixels from the bottom left
  Vector2 deltaPosition;  // since the previous frame
  float deltaTime = 0.0f; // unscaled seconds since the touch last changed
  TouchPhase phase = TouchPhase::Began;
  int32_t tapCount = 1;
  // Unscaled time of the Began frame.
  float beganTime = 0.0f;
};

enum class KeyCode : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,  // the Android back key arrives as Escape
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306,
  RightAlt = 307, LeftAlt = 308,
  Menu = 319,
  Mouse0 = 323, Mouse1, Mouse2,
};

class Input {
 public:
  // ---- touches ----
  static int32_t touchCount();
  // Touch i of this frame, in the order fingers went down. Throws
  // std::out_of_range for a bad index.
  static Touch GetTouch(int32_t index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();
  static void SetTouchSupported(bool value);
  // Whether the first touch is also reported as mouse button 0 (default on).
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool value);
  static bool multiTouchEnabled();
  // When off, only the first finger down is reported.
  static void SetMultiTouchEnabled(bool value);

  // ---- mouse ----
  // Pixels from the bottom left; z is 0.
  static Vector3 mousePosition();
  static bool mousePresent();  // once mouse input came in: headless and touch have none
  // Buttons 0 (left), 1 (right), 2 (middle); others read false.
  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  static Vector2 mouseScrollDelta();

  // ---- keys ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // Characters typed this frame.
  static const std::string& inputString();

  // ---- injection (tests and the app) ----
  // Events queue up and take effect at the next Update, in injection order.
  static void InjectTouchBegin(int32_t fingerId, Vector2 position);
  static void InjectTouchMove(int32_t fingerId, Vector2 position);
  static void InjectTouchEnd(int32_t fingerId, Vector2 position);
  static void InjectTouchEnd(int32_t fingerId);
  static void InjectTouchCancel(int32_t fingerId);
  static void InjectMousePosition(Vector2 position);
  static void InjectMouseButtonDown(int32_t button);
  static void InjectMouseButtonUp(int32_t button);
  static void InjectMouseScroll(Vector2 delta);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  // A key pressed and released: down this frame, up the next.
  static void InjectKeyPress(KeyCode key);
  static void InjectText(std::string_view text);
  // Pending events not yet applied by Update.
  static size_t pendingEventCount();

  // Applies pending events to this frame's state. The engine calls it in
  // EarlyUpdate; tests without an engine may call it directly.
  static void Update();
  // Clears all state and pending events (done on engine teardown).
  static void Reset();
};

}  // namespace engine
