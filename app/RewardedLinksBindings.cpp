/*
 * Routes session and user-info events to ReroraRewardedLinks by wrapping the handlers already
 * installed, so those must be set first: a later plain assignment would drop these wrappers.
 */
#include "app/RewardedLinksBindings.h"

#include <functional>
#include <utility>

#include "net/ServerConnectionServices.h"
#include "promotions/ReroraRewardedLinks.h"
#include "protocol/player.pb.h"

namespace freekick::app {

namespace {
using S = net::ServerConnectionServices;
}  // namespace

void BindRewardedLinks(UnwiredList& /*waiting*/) {
  // Step 80 comes after the promotion parts of the same session.
  S::SessionHook promotions = S::OnSession(net::SessionArea::Promotions);
  S::OnSession(net::SessionArea::Promotions) = [promotions = std::move(promotions)](const net::SessionStep& step) {
    if (step.step == 80) {
      if (ReroraRewardedLinks* links = ReroraRewardedLinks::Instance()) links->OnSessionStateReceived();
      // Step 80 ends here even without a links instance; step 79, say, goes to the wrapped hook.
      return;
    }
    if (promotions) promotions(step);
  };
  // Binding twice would nest the wrappers, and one matching update would then reach
  // OnServerCallback twice.
  auto updates = std::move(S::onUserInfoUpdate);
  S::onUserInfoUpdate = [updates = std::move(updates)](const protocol::user_info_update& update) {
    if (updates) updates(update);
    if (update.origin() == protocol::user_info_update::AdsReward && update.origin_platform() == "quillon_reward") {
      if (ReroraRewardedLinks* links = ReroraRewardedLinks::Instance()) links->OnServerCallback(update);
    }
  };
}

}  // namespace freekick::app
