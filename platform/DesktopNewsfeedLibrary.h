#pragma once
// The desktop stand-in of the native newsfeed board. It records each call in
// the native call log, keeps the message counts a test or the app scripts,
// shows the board when asked (as a device whose board opens) and reports the
// board's life and its videos through the callbacks the game registered.

#include <cstdint>

namespace platform {

class DesktopNewsfeedLibrary {
 public:
  using Callback = void (*)();
  using ActionCallback = uint32_t (*)(const char* actionType, const char* parameters);

  struct Counts {
    uint32_t messages = 0;
    uint32_t unread = 0;
    uint32_t unreadUrgent = 0;
  };
  static void SetCounts(Counts counts);
  // Whether the board opens when asked (default true).
  static void SetShowsBoards(bool value);
  static bool BoardShown();
  // The player closes the open board.
  static void CloseBoard();
  // A video of the open board starts, and ends.
  static void StartVideo();
  static void EndVideo();
  // The board offers an action; the game's answer.
  static bool OfferAction(const char* actionType, const char* parameters, bool perform);
  static void Reset();
};

}  // namespace platform
