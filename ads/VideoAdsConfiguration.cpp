/*
 * Spreads one session-state message over two switches and four placement objects, and maps a
 * server placement id to the cooldown object behind it. Each update writes both switches and calls
 * all four objects, passing null for a section the message lacks, so nothing has to be reset
 * beforehand. The placement objects are members, so pointers handed out by the lookup stay valid
 * across updates.
 */
#include "ads/VideoAdsConfiguration.h"

void VideoAdsConfiguration::OnDataFromSessionStateReceived(const protocol::video_ads* data) {
  if (data == nullptr) {
    videoAdsAreEnabled = justInterstitialsAreEnabled = false;
    progressivePrizeConfig.OnDataFromSessionStateReceived(nullptr);
    timedBagConfig.OnDataFromSessionStateReceived(nullptr);
    cupEventConfig.OnDataFromSessionStateReceived(nullptr);
    interstitialConfig.OnDataFromSessionStateReceived(nullptr);
    return;
  }
  // Interstitial data does not count here: a message with nothing else leaves this switch off and
  // turns on the one below.
  videoAdsAreEnabled = data->has_video_open_timed_bag_data() || data->has_video_progressive_reward_data() ||
                       data->has_video_cup_event_data();
  justInterstitialsAreEnabled = !data->has_video_progressive_reward_data() && !data->has_video_open_timed_bag_data() &&
                                data->has_video_interstitial_data();
  progressivePrizeConfig.OnDataFromSessionStateReceived(
      data->has_video_progressive_reward_data() ? &data->video_progressive_reward_data() : nullptr);
  // Both kinds of timed-bag data feed the same object, so just one call is made per update. The
  // open-bag section wins when the message has both.
  if (data->has_video_open_timed_bag_data()) {
    timedBagConfig.OnDataFromSessionStateReceived(&data->video_open_timed_bag_data());
  } else {
    timedBagConfig.OnDataFromSessionStateReceivedIndexed(
        data->has_video_indexed_timed_bag_reduce_time_data() ? &data->video_indexed_timed_bag_reduce_time_data()
                                                             : nullptr);
  }
  cupEventConfig.OnDataFromSessionStateReceived(data->has_video_cup_event_data() ? &data->video_cup_event_data()
                                                                                 : nullptr);
  interstitialConfig.OnDataFromSessionStateReceived(
      data->has_video_interstitial_data() ? &data->video_interstitial_data() : nullptr);
}

CooldownPlacementConfiguration* VideoAdsConfiguration::CooldownOf(protocol::video_ads_response::placement_id placement) {
  using P = protocol::video_ads_response;
  // The two timed-bag ids give the same pointer, so a change made through one is seen through the
  // other. Callers must expect null.
  switch (placement) {
    case P::progressiveReward:
      return &progressivePrizeConfig;
    case P::openTimedBag:
    case P::timedBagReduceTime:
      return &timedBagConfig;
    case P::Cupevent:
      return &cupEventConfig;
    default:
      return nullptr;
  }
}
