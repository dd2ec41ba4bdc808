#pragma once

// What the journeys through a bot match's reward share: the device's start,
// the frames a whole match may take, the reward page once shown, and a timed
// bag the reward puts in a slot.

#include <cstdint>

#include "protocol/bags.pb.h"
#include "protocol/botmatch.pb.h"
#include "protocol/req.pb.h"
#include "rewards/UIRewardPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app::journey {

inline constexpr int64_t kDeviceStartMs = 1767000000000;
inline constexpr int32_t kMatchFrames = 9000;

inline UIRewardPage* ShownRewardPage() {
  if (UIManager::ActivePageName() != "RewardPage") return nullptr;
  UIPage* page = UIManager::Instance() != nullptr ? UIManager::Instance()->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
}

// The reward's bag went to a free slot: nothing was refused.
inline protocol::user_timed_bag* PutWonBagInSlot(protocol::req& reward, uint32_t bagId, int32_t slot = 1) {
  protocol::timed_bag_info* info = reward.mutable_bot_match_reward_data()->mutable_timed_bag_info();
  info->set_would_have_won_timed_bag(false);
  protocol::user_timed_bag* bag = info->mutable_new_user_timed_bag();
  bag->set_slot(slot);
  bag->set_status(protocol::user_timed_bag::Collected);
  bag->set_id(bagId);
  bag->set_expiration_time(3600);
  bag->set_category("common");
  return bag;
}

}  // namespace freekick::app::journey
