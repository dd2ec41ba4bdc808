#pragma once
// What the connection tells the bag opening page and the prize handler of
// the bag and prize messages they alone take; bound by the composition
// root. Apart from FeatureServices so that the connection's wide header
// does not carry them.

#include <functional>
#include <vector>

#include "core/Hook.h"

namespace protocol {
class user_info_update;
}

namespace net {

struct BagOpeningServices {
  FK_HOOKS_OF("BagOpeningServices", Quillon::Core::Area::kPrizes);
  // The server refused to open the bag the bag page asked for.
  FK_STATIC_HOOK(bagOpeningRefused, void());
  // The server's silent rewards (218), applied without feedback.
  FK_STATIC_HOOK(silentReward, void(const std::vector<protocol::user_info_update>& records));

  static void ResetAll() {
    bagOpeningRefused = {};
    silentReward = {};
  }
};

}  // namespace net
