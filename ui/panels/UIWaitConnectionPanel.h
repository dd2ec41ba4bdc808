#pragma once
// The full-screen panel shown while the game signs in and loads. The
// situation and the options wish are class-wide: the opener sets them before
// the panel shows.

#include <cstdint>

#include "ui/panels/UIScenePanel.h"

class UIWaitConnectionPanel : public UIScenePanel {
 public:
  enum class ConnectionSituation : int32_t { None = -1, Facebook = 0, Guest = 1, FakeLogin = 2, Google = 3, Apple = 4 };

  static ConnectionSituation connectionSituation();
  static void SetConnectionSituation(ConnectionSituation value);
  static bool shouldGoToOptionsPageWhenClosing();
  static void SetShouldGoToOptionsPageWhenClosing(bool value);

  bool comingFromLogin = false;
};
