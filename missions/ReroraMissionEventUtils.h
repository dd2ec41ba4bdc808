#pragma once
// Posts the game events that advance missions and achievements.

#include <cstdint>

#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSystem.h"

namespace protocol {
class video_ads_response;
}

class ReroraMissionEventUtils {
 public:
  // Set at every session state, cleared when the main page shows: equipment
  // restored during start-up is no equipping.
  static inline bool BlockTriggeringEvent = true;

  template <class T>
  static void TriggerGameEvent(const RYGameEvents::GameEventTriggerData& data) {
    RYGameEvents::GameEventsSystem::TriggerGameEvent<T>(data);
  }
  static void TriggerItemEquippedEvent(bool isBall, bool isItem, bool isTrail, bool isEmote, int32_t id, int32_t rarity);
  static void TriggerLevelUpGameEvent(int32_t previousLevel, int32_t newLevel);
  // Nothing for a change below 1.
  static void TriggerCurrencyTransactionGameEvent(bool spending, bool isHardCurrency, int64_t amount, uint64_t newAmount);
  // From the signed-in player's realm.
  static void TriggerLoginGameEvent();
  static void TriggerFriendChallenge(int32_t tierId);
  // A rewarded video's answer that holds video data; "prizeIndex" is -1 without a progressive reward.
  static void TriggerWatchVideoAdsGameEvent(const protocol::video_ads_response& answer);
};
