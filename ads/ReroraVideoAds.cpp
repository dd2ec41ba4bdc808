#include "ads/ReroraVideoAds.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"

using protocol::video_ads_response;

ENGINE_REGISTER_TYPE(ReroraVideoAds, engine::Behaviour);

std::deque<ReroraVideoAds::QueuedToken>& ReroraVideoAds::TokenRequestsQueue() {
  static std::deque<QueuedToken> queue;
  static const bool registered = (engine::OnEngineReset([] { queue.clear(); }), true);
  (void)registered;
  return queue;
}

size_t ReroraVideoAds::QueuedTokenRequests() { return TokenRequestsQueue().size(); }

void ReroraVideoAds::Awake() {
  Manager<ReroraVideoAds>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  updateTimer = 0;
}

void ReroraVideoAds::OnDestroy() {
  currentTokenCallback.reset();
  currentPrizeResponseCallback.reset();
  Manager<ReroraVideoAds>::OnDestroy();
}

void ReroraVideoAds::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tokenTimeoutSeconds", tokenTimeoutSeconds);
  visitor.Field("rewardTimeoutSeconds", rewardTimeoutSeconds);
}

void ReroraVideoAds::Update() {
  updateTimer -= engine::Time::deltaTime();
  if (updateTimer > 0) return;
  updateTimer = UPDATE_TIMER_PERIOD;
  // Asked again on every tick until the server's answer brings a new ladder.
  if (videoAdsConfig.progressivePrizeConfig.ShouldResetNow()) {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->RequestVideoAdsResetProgressive(progressiveRewardAdId);
    }
  }
}

video_ads_response::placement_id ReroraVideoAds::TranslateAdIdToProtobufPlacement(const std::string& adId) {
  if (adId == progressiveRewardAdId) return video_ads_response::progressiveReward;
  if (adId == openTimedBagAdId) return video_ads_response::openTimedBag;
  if (adId == cupEventAdId) return video_ads_response::Cupevent;
  if (adId == bagCommonCardAdId) return video_ads_response::bagcommoncard;
  if (adId == accelleratorTimedBagAdId) return video_ads_response::timedBagReduceTime;
  return video_ads_response::Unknown;
}

std::string ReroraVideoAds::TranslateProtobufPlacementToAdId(int32_t placement) {
  switch (placement) {
    case video_ads_response::progressiveReward:
      return progressiveRewardAdId;
    case video_ads_response::openTimedBag:
      return openTimedBagAdId;
    case video_ads_response::Cupevent:
      return cupEventAdId;
    case video_ads_response::bagcommoncard:
      return bagCommonCardAdId;
    case video_ads_response::timedBagReduceTime:
      return accelleratorTimedBagAdId;
    default:
      return "unknown";
  }
}

std::string ReroraVideoAds::TokenSessionId(const std::string& adId) {
  const PlayerData* player = PlayerData::Instance();
  const std::string userId = player != nullptr ? player->userData.id : std::string();
  const std::string name = video_ads_response::placement_id_Name(TranslateAdIdToProtobufPlacement(adId));
  std::string sid = userId + "_" + name + "_admob";
  if (adId == openTimedBagAdId || adId == accelleratorTimedBagAdId) {
    // The server tells the slots' adverts apart by the slot, counted from 1.
    const auto selected = net::FeatureServices::selectedTimedBag ? net::FeatureServices::selectedTimedBag()
                                                                 : std::optional<net::SelectedTimedBag>();
    if (!selected) {
      engine::Debug::LogWarning("[ReroraVideoAds] a timed-bag advert without a selected timed bag");
    }
    sid += "_" + std::to_string((selected ? selected->slot : 0) + 1);
  }
  return sid;
}

void ReroraVideoAds::CallRequestToken(const std::string& adId, TokenCallback callback) {
  if (currentTokenCallback) {
    TokenRequestsQueue().emplace_back(adId, std::move(callback));
    return;
  }
  currentTokenCallback = std::move(callback);
  currentPrizeResponseCallback.reset();
  StopRoutine(tokenTimeout_);
  tokenTimeout_ = StartRoutine(TokenTimeout(tokenTimeoutSeconds));
  if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->SendVideoAdsTokenRequest(TokenSessionId(adId), TOKEN_REQUEST_PLATFORM);
  }
}

void ReroraVideoAds::ProcessTokenResponse(const protocol::video_ads_token_response& answer) {
  if (currentTokenCallback) {
    StopRoutine(tokenTimeout_);
    tokenTimeout_ = {};
    TokenCallback callback = std::move(*currentTokenCallback);
    currentTokenCallback.reset();
    if (callback) callback(answer.token());
  }
  RunNextQueuedTokenRequest();
}

void ReroraVideoAds::RunNextQueuedTokenRequest() {
  if (TokenRequestsQueue().empty()) return;
  QueuedToken next = std::move(TokenRequestsQueue().front());
  TokenRequestsQueue().pop_front();
  CallRequestToken(next.first, std::move(next.second));
}

engine::Routine ReroraVideoAds::TokenTimeout(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  tokenTimeout_ = {};
  if (!currentTokenCallback) co_return;
  // An unanswered token would hold every later advert in the queue; an empty
  // token fails this one's show.
  engine::Debug::LogWarning("[ReroraVideoAds] no advert token from the server in time");
  TokenCallback callback = std::move(*currentTokenCallback);
  currentTokenCallback.reset();
  if (callback) callback(std::string());
  RunNextQueuedTokenRequest();
}

void ReroraVideoAds::CallRequestReward(const std::string& adId, const std::string& rawToken, RewardCallback callback) {
  currentPrizeResponseCallback = [this, adId, callback = std::move(callback)](
                                     bool success, const std::optional<video_ads_response>& response) {
    AfterRewardResponse(adId, success, response);
    if (callback) callback(success, response);
  };
  StopRoutine(rewardTimeout_);
  rewardTimeout_ = StartRoutine(RewardTimeout(adId, rewardTimeoutSeconds));
  if (ServerConnection* connection = ServerConnection::Instance()) connection->OnVideoAdsFinished(rawToken);
}

void ReroraVideoAds::ProcessRewardResponse(const video_ads_response& answer) {
  if (!currentPrizeResponseCallback) return;
  StopRoutine(rewardTimeout_);
  rewardTimeout_ = {};
  RewardCallback callback = std::move(*currentPrizeResponseCallback);
  currentPrizeResponseCallback.reset();
  if (callback) callback(true, answer);
}

engine::Routine ReroraVideoAds::RewardTimeout(std::string adId, float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  rewardTimeout_ = {};
  if (!currentPrizeResponseCallback) co_return;
  // A later answer finds no callback and is ignored: the prize stays on the server.
  engine::Debug::LogWarning("[ReroraVideoAds] no reward answer for \"" + adId + "\" in time");
  RewardCallback callback = std::move(*currentPrizeResponseCallback);
  currentPrizeResponseCallback.reset();
  if (callback) callback(false, std::nullopt);
}

void ReroraVideoAds::AfterRewardResponse(const std::string& /*adId*/, bool success,
                                         const std::optional<video_ads_response>& response) {
  if (net::FeatureServices::hideWaitingPanel) net::FeatureServices::hideWaitingPanel();
  currentTokenCallback.reset();
  currentPrizeResponseCallback.reset();
  if (!success || !response) return;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->OnVideoAdsResponse(*response);
}

void ReroraVideoAds::OnRewardedVideoShown(int32_t /*placement*/, const std::string& /*result*/) {
  // The reward attribution, the analytics and the watched-videos rule come with their areas.
}

void ReroraVideoAds::OnDataFromSessionStateReceived(const protocol::video_ads* data) {
  videoAdsConfig.OnDataFromSessionStateReceived(data);
}
