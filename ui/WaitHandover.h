#pragma once
// A wait that one part of the game starts and another ends: a tap opens a view
// that gives the inputs back when it shows, or a sign-in whose end is the
// connection panel closing. Each named wait holds one WaitGuard with its own
// deadline; starting it again restarts that one guard.

#include <string>

class WaitHandover {
 public:
  // From a tap to the view it opens: a page change with its fades.
  static constexpr double kOpeningDeadline = 10.0;

  static void Start(const std::string& wait, double deadlineSeconds);
  static void End(const std::string& wait);
};
