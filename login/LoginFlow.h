#pragma once

namespace Quillon::RYLoginFlow {

// The studio's login flow library. Only what the server connection calls so far.
class LoginFlow {
 public:
  // The server host changed: the stored session data no longer applies.
  static void OnHostChanged();
  static int OnHostChangedCount();
};

}  // namespace Quillon::RYLoginFlow
