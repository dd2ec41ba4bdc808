/*
 * Turns things that happened in the game into named values and posts them as typed game events
 * through TriggerGameEvent. Yes-or-no facts travel as 1 or 0. Equipment events are held back while
 * BlockTriggeringEvent is set; the other triggers here do not look at it.
 */
#include "missions/ReroraMissionEventUtils.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "missions/currency_transaction.h"
#include "missions/friend_challenge_evt.h"
#include "missions/item_equip.h"
#include "missions/level_up.h"
#include "missions/login_evt.h"
#include "missions/watch_videoads.h"
#include "persistence/PlayerData.h"
#include "protocol/adverts.pb.h"

using RYGameEvents::GameEventTriggerData;

namespace {

// An engine reset puts the block back to its starting value, so equipment restored by the next
// start-up is not counted. The variable is there for its initialiser, which registers the hook.
[[maybe_unused]] const bool g_blockReset =
    (engine::OnEngineReset([] { ReroraMissionEventUtils::BlockTriggeringEvent = true; }), true);

int32_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

void ReroraMissionEventUtils::TriggerItemEquippedEvent(bool isBall, bool isItem, bool isTrail, bool isEmote,
                                                       int32_t id, int32_t rarity) {
  if (BlockTriggeringEvent) return;
  GameEventTriggerData data;
  data.AddData("isBall", Flag(isBall));
  data.AddData("isItem", Flag(isItem));
  data.AddData("isTrail", Flag(isTrail));
  data.AddData("isEmote", Flag(isEmote));
  data.AddData("id", id);
  data.AddData("rarity", rarity);
  TriggerGameEvent<RYGameEvents::item_equip>(data);
}

void ReroraMissionEventUtils::TriggerLevelUpGameEvent(int32_t previousLevel, int32_t newLevel) {
  // Going from level 4 to level 7 posts one event with step 3 and level 7, not three events.
  TriggerGameEvent<RYGameEvents::level_up>(GameEventTriggerData("step", newLevel - previousLevel, "level", newLevel));
}

void ReroraMissionEventUtils::TriggerCurrencyTransactionGameEvent(bool spending, bool isHardCurrency, int64_t amount,
                                                                  uint64_t newAmount) {
  if (amount < 1) return;
  GameEventTriggerData data;
  data.AddData("spending", Flag(spending));
  data.AddData("isHardCurrency", Flag(isHardCurrency));
  // Capped before the cast: 3,000,000,000 is posted as 2,147,483,647 instead of turning into a
  // wrong number.
  data.AddData("amount", static_cast<int32_t>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max())));
  data.AddData("newAmount", newAmount);
  TriggerGameEvent<RYGameEvents::currency_transaction>(data);
}

void ReroraMissionEventUtils::TriggerLoginGameEvent() {
  const PlayerData* player = PlayerData::Instance();
  // Without player data the login counts as a guest's, so the event still goes out, with guest 1,
  // fb 0 and apple 0.
  const PlayerData::Realm realm = player != nullptr ? player->loginData.realm : PlayerData::Realm::Guest;
  GameEventTriggerData data;
  data.AddData("guest", Flag(realm == PlayerData::Realm::Guest));
  data.AddData("fb", Flag(realm == PlayerData::Realm::Facebook));
  data.AddData("apple", Flag(realm == PlayerData::Realm::Apple));
  TriggerGameEvent<RYGameEvents::login_evt>(data);
}

void ReroraMissionEventUtils::TriggerFriendChallenge(int32_t tierId) {
  TriggerGameEvent<RYGameEvents::friend_challenge_evt>(GameEventTriggerData("tierId", tierId));
}

void ReroraMissionEventUtils::TriggerWatchVideoAdsGameEvent(const protocol::video_ads_response& answer) {
  // The placement alone is not enough: without video data nothing is posted.
  if (!answer.has_video_ads_data()) return;
  using P = protocol::video_ads_response;
  const P::placement_id placement = answer.placement();
  GameEventTriggerData data;
  // A placement outside the five compared here leaves all five flags at 0, and the event is still
  // posted.
  data.AddData("progressiveReward", Flag(placement == P::progressiveReward));
  data.AddData("extraCard", Flag(placement == P::bagcommoncard));
  data.AddData("cupEvent", Flag(placement == P::Cupevent));
  data.AddData("openTimedBag", Flag(placement == P::openTimedBag));
  data.AddData("timedBagReduceTime", Flag(placement == P::timedBagReduceTime));
  const auto& video = answer.video_ads_data();
  // The -1 keeps a missing reward apart from prize index 0.
  data.AddData("prizeIndex", video.has_video_progressive_reward_data() ? video.video_progressive_reward_data().prize_index() : -1);
  TriggerGameEvent<RYGameEvents::watch_videoads>(data);
}
