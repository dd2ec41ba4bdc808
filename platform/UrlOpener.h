#pragma once
// The device's address opener (the browser, or the store app for a store
// page). The desktop stand-in starts no program: it records each address it
// was asked to open, for the player's stand-in and tests to read.

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  static void Open(const std::string& address);
  // Every address asked for since the last reset, in order.
  static std::vector<std::string> Opened();
  static void Reset();
};

}  // namespace platform
