#pragma once
// What the connection tells the bag opening page and the prize handler of
// the bag and prize messages they alone take; bound by the composition
// root. Apart from FeatureServices so that the connection's wide header
// does not carry them.

#include <functional>
#include <vector>

namespace protocol {
class user_info_update;
}

namespace net {

struct BagOpeningServices {
  // The server refused to open the bag the bag page asked for.
  static inline std::function<void()> bagOpeningRefused;
  // The server's silent rewards (218), applied without feedback.
  static inline std::function<void(const std::vector<protocol::user_info_update>& records)> silentReward;

  static void ResetAll() {
    bagOpeningRefused = {};
    silentReward = {};
  }
};

}  // namespace net
