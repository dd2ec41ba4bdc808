#pragma once
// The game's advert manager: the placement states the game server sends, the
// token and reward exchange of a rewarded video, and the progressive
// ladder's automatic reset. The ad center that shows adverts, interstitial
// pacing and the advert configuration sheets are not here yet; until
// then the manager's reward handling runs inside its reward request.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ads/VideoAdsConfiguration.h"
#include "core/Manager.h"
#include "engine/Routine.h"
#include "protocol/adverts.pb.h"

class ReroraVideoAds : public Manager<ReroraVideoAds> {
 public:
  using TokenCallback = std::function<void(const std::string& token)>;
  using RewardCallback =
      std::function<void(bool success, const std::optional<protocol::video_ads_response>& response)>;

  static constexpr float UPDATE_TIMER_PERIOD = 0.3f;
  static constexpr const char* TOKEN_REQUEST_PLATFORM = "admob";
  static constexpr const char* progressiveRewardAdId = "progressiveReward";
  static constexpr const char* openTimedBagAdId = "openTimedBag";
  static constexpr const char* accelleratorTimedBagAdId = "timedBagReduceTime";
  static constexpr const char* cupEventAdId = "cupevent";
  static constexpr const char* bagCommonCardAdId = "bagcommoncard";
  static constexpr const char* interstitialAdId = "interstitial";

  // Whether an interstitial played after the last match (the rating prompt waits on it).
  static inline bool InterstitialWasShownAfterLastMatch = false;

  static ReroraVideoAds* Instance() { return Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

  static protocol::video_ads_response::placement_id TranslateAdIdToProtobufPlacement(const std::string& adId);
  static std::string TranslateProtobufPlacementToAdId(int32_t placement);
  // The advert session id the server keys the token by.
  static std::string TokenSessionId(const std::string& adId);

  // One token request at a time; the others wait their turn in order.
  void CallRequestToken(const std::string& adId, TokenCallback callback);
  void ProcessTokenResponse(const protocol::video_ads_token_response& answer);
  // Reports the watched video; the answer (or the time-out) reaches the callback once.
  void CallRequestReward(const std::string& adId, const std::string& rawToken, RewardCallback callback);
  // Every reward answer of the server; ignored unless a reward request waits.
  void ProcessRewardResponse(const protocol::video_ads_response& answer);
  void AfterRewardResponse(const std::string& adId, bool success,
                           const std::optional<protocol::video_ads_response>& response);
  // The connection applied a reward.
  void OnRewardedVideoShown(int32_t placement, const std::string& result);

  // Absent: every placement off.
  void OnDataFromSessionStateReceived(const protocol::video_ads* data);
  VideoAdsConfiguration& VideoAdsConfig() { return videoAdsConfig; }

  bool IsWaitingForToken() const { return currentTokenCallback.has_value(); }
  bool IsWaitingForReward() const { return currentPrizeResponseCallback.has_value(); }
  static size_t QueuedTokenRequests();

  // A request the server leaves unanswered ends as a failure after this long (real time).
  float tokenTimeoutSeconds = 20.0f;
  float rewardTimeoutSeconds = 20.0f;

 private:
  using QueuedToken = std::pair<std::string, TokenCallback>;
  static std::deque<QueuedToken>& TokenRequestsQueue();
  void RunNextQueuedTokenRequest();
  engine::Routine TokenTimeout(float seconds);
  engine::Routine RewardTimeout(std::string adId, float seconds);

  VideoAdsConfiguration videoAdsConfig;
  std::optional<TokenCallback> currentTokenCallback;
  std::optional<RewardCallback> currentPrizeResponseCallback;
  engine::RoutineHandle tokenTimeout_;
  engine::RoutineHandle rewardTimeout_;
  float updateTimer = 0;
};
