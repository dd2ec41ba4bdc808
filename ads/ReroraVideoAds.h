#pragma once
// The game's advert manager: the ad center's hooks answered for this game,
// the gate that starts the ad center once configuration, session state,
// consent and preferences are in, the placement states the game server
// sends, the token and reward exchange of a rewarded video, and the game put
// back in order (music, input, the server's game time-out) around every advert.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Hook.h"
#include "ads/VideoAdsConfiguration.h"
#include "ads/VideoAdsConfigurationHandler.h"
#include "ads/adcenter/AdCenterManager.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/IConnectionStateListener.h"
#include "protocol/adverts.pb.h"

class ConfigurationManager;

class ReroraVideoAds : public Adcenter::AdCenterManager, public IConnectionStateListener {
 public:
  using ServerTokenCallback = std::function<void(const std::string& token)>;
  using ServerRewardCallback =
      std::function<void(bool success, const std::optional<protocol::video_ads_response>& response)>;
  using EndAction = std::function<void(const Adcenter::AdShownData&)>;

  static constexpr float UPDATE_TIMER_PERIOD = 0.3f;
  static constexpr double ORIENTATION_RESTORE_SECONDS = 0.4;
  static constexpr const char* TOKEN_REQUEST_PLATFORM = "admob";
  static constexpr const char* progressiveRewardAdId = "progressiveReward";
  static constexpr const char* openTimedBagAdId = "openTimedBag";
  static constexpr const char* accelleratorTimedBagAdId = "timedBagReduceTime";
  static constexpr const char* cupEventAdId = "cupevent";
  static constexpr const char* bagCommonCardAdId = "bagcommoncard";
  static constexpr const char* interstitialAdId = "interstitial";
  // The advert SDK's token inside the server's raw token (Base64 of JSON
  // {"c":{"admob_token_data":...}}); empty for any other shape.
  static std::string UnpackAdvertToken(std::string_view rawToken);
  // Longer raw tokens are refused unread.
  static constexpr size_t kMaxRawTokenBytes = 16384;

  static constexpr const char* pprefsKey_videoAdsSessionsCounter = "_ppk_vasc";
  static constexpr float INTERSTITIAL_SHOW_DELAY_SECONDS = 1.0f;

  // The consent step before a rewarded video: runs the action, later or
  // never. Unbound, the action runs at once.
  static inline std::function<void(std::function<void()> action)> consentForRewardedVideo;
  // The player's targeted-adverts consent as the consent flow knows it.
  struct TargetedAdsConsent {
    bool relevantToUser = true;
    bool given = false;
    // The flow has no answer of the player's (yet) and fell back.
    bool fallbackStatus = true;
  };
  static inline std::function<std::optional<TargetedAdsConsent>()> targetedAdsConsent;
  static Adcenter::DataProtectionPolicy PolicyFromConsent(const TargetedAdsConsent& consent);

  // What a watched advert or one that ended without its prize tells other areas.
  struct Hooks {
    FK_HOOKS_OF("ReroraVideoAds::Hooks", Quillon::Core::Area::kAdverts);
    // Each resets its waiting page when that page is up.
    FK_HOOK(freeCashPopupFail, void());
    FK_HOOK(shopFreeRewardFail, void());
    FK_HOOK(extraLifeFail, void());
    FK_HOOK(receiveCardFail, void());
    // The analytics "watch" action (placement, result).
    FK_HOOK(videoAdsWatched, void(int32_t placement, const std::string& result));
    // The ruled actions' watched-videos counter and rules.
    FK_HOOK(ruledActionsVideoWatched, void(bool rewarded));
  };
  static Hooks& hooks();

  // Told once the ad center is up and the ladder's advert has had its preload.
  static inline std::function<void(const std::string& step)> onReady;

  static ReroraVideoAds* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

  // --- the ad center's hooks
  void OnInitializationComplete() override;
  std::shared_ptr<Adcenter::Configurator> CreateConfigurator() override;
  Adcenter::EnvironmentType GetCurrentEnvironment() override;
  Adcenter::OSType GetCurrentOS() override { return Adcenter::OSType::Android; }
  Adcenter::DataProtectionPolicy GetCurrentDataProtectionPolicy() override;
  std::string GetCurrentUserId() override;
  float GetRewardTimeoutSeconds() override { return rewardTimeoutSeconds; }
  float GetPreloadTimeoutSeconds() override { return loadingTimeoutSeconds; }
  int32_t GetPreloadMaximumRetries() override { return loadingMaximumRetries; }
  void CallRequestToken(const std::string& adId, TokenCallback tokenResponseCallback) override;
  void CallRequestReward(const std::string& adId, const std::string& rawToken,
                         RewardCallback rewardResponseCallback) override;
  std::optional<std::string> ExtractTokenFromRaw(const std::string& rawToken) override;
  void ScheduleOnMainThread(std::function<void()> action) override;
  bool CanPlacementBePreloaded(Adcenter::PlacementType placementType,
                               Adcenter::PreloadConditionType conditionType) override;

  // --- entry points
  void ParseConfigurationData(const ConfigurationManager& configuration);
  // Absent: every placement off.
  void OnDataFromSessionStateReceived(const protocol::video_ads* data);
  void OnConsentReceived();
  // The targeted-ads answer changed: the next advert request follows it.
  void OnConsentChanged();
  void OnRyPrefsUserDataLoaded();

  // Every advert: music silenced, input off and the server's game time-out
  // suspended until the advert ends, whatever its outcome.
  void ShowAd(const std::string& adId, ShownCallback onAdShown, ServerRewardCallback onRewardResponse,
              RevenueCallback onRevenue);
  // The consent flow will not start the video asked for: its waits end as for a video that paid nothing.
  void OnVideoRequestDropped() { HandleVideoEndWithoutReward(); }
  // A rewarded video through the consent step, the waiting panel and a preload.
  void RequestVideoAds(const std::string& adId, EndAction endAction = nullptr);
  // The request's two stages once the consent flow lets it through: the
  // waiting panel and the preload, then the show.
  void ShowAdAsyncWithWaitingPanelAndGDPR(const std::string& adId, EndAction endAction);
  void PreloadAdWithWaitingPanelAndGDPR(const std::string& adId, std::function<void(bool)> callback);
  void OnNoVideosAvailable(const std::string& adId);

  static protocol::video_ads_response::placement_id TranslateAdIdToProtobufPlacement(const std::string& adId);
  static std::string TranslateProtobufPlacementToAdId(int32_t placement);
  // The advert session id the server keys the token by.
  static std::string TokenSessionId(const std::string& adId);

  // The game server's exchange. One token request at a time; the others wait their turn in order.
  void CallRequestToken(const std::string& adId, ServerTokenCallback callback);
  void ProcessTokenResponse(const protocol::video_ads_token_response& answer);
  // Reports the watched video; the answer (or the time-out) reaches the callback once.
  void CallRequestReward(const std::string& adId, const std::string& rawToken, ServerRewardCallback callback);
  // Every reward answer of the server. A granted one that comes after its
  // request gave up waiting is still applied: the server has paid it.
  void ProcessRewardResponse(const protocol::video_ads_response& answer);
  void AfterRewardResponse(const std::string& adId, bool success,
                           const std::optional<protocol::video_ads_response>& response, const std::string& token = {});
  // The connection to the game server dropped: pending exchanges end as failures.
  void OnConnectionLost();
  void OnConnectionLost(bool /*requested*/) override { OnConnectionLost(); }
  void OnConnectionAcquired() override {}
  // The connection applied a reward.
  void OnRewardedVideoShown(int32_t placement, const std::string& result);

  // --- interstitial pacing
  bool GameLogicAllowsInterstitial() const;
  bool GameLogicAllowsInterstitialOnNextMatch() const;
  // Shows the interstitial a moment later; the end action gets how it ended.
  void ShowInterstitialVideo(EndAction endAction = nullptr);
  void TrackInterstitialOpportunity();
  void OnInterstitialVideoShown(const Adcenter::AdShownData& data);
  void OnNewGameStarted();
  void OnMatchPlayed();
  bool InterstitialVideoIsAvailable();
  bool InterstitialWasShownAfterLastMatch() const { return videoAdsConfig.interstitialConfig.InterstitialWasShownAfterLastMatch(); }
  bool InterstitialWasShownAfterLastSessionState() const {
    return videoAdsConfig.interstitialConfig.InterstitialWasShownAfterLastSessionState();
  }
  int32_t SessionsCounter() const { return sessionsCounter; }
  int32_t MatchesPlayedInThisSession() const { return matchesPlayedInThisSession; }

  // --- switches the pages read
  bool ShouldShowVideoButtonForProgressiveRewards() const { return videoAdsConfig.progressivePrizeConfig.IsEnabled(); }
  bool ShouldShowVideoButtonForBag() const { return videoAdsConfig.timedBagConfig.IsEnabled(); }
  bool ShouldShowVideoButtonForCupEvent() const { return videoAdsConfig.cupEventConfig.IsEnabled(); }
  bool IsVideoAdReadyForBag() const;
  float VideoAdForBagCooldown() const;
  int32_t ProgressiveVideoAdsProgress() const;
  const std::optional<protocol::video_progressive>& ProgressiveVideoAdsCurrent() const {
    return videoAdsConfig.progressivePrizeConfig.data;
  }
  int32_t ProgressiveVideoAdsCooldown() const { return videoAdsConfig.progressivePrizeConfig.GetResetTime(); }
  bool CanResetCooldownForProgressiveVideoAds() const { return videoAdsConfig.progressivePrizeConfig.canResetCooldown; }
  void SetCanResetCooldownForProgressiveVideoAds(bool value) { videoAdsConfig.progressivePrizeConfig.canResetCooldown = value; }

  // Each advert definition's unit for the player's A/B group.
  void UpdateAbTests();

  VideoAdsConfiguration& VideoAdsConfig() { return videoAdsConfig; }
  bool VideoAdsAreEnabled() const { return videoAdsConfig.videoAdsAreEnabled; }
  bool JustInterstitialsAreEnabled() const { return videoAdsConfig.justInterstitialsAreEnabled; }

  bool IsWaitingForToken() const { return currentTokenCallback.has_value(); }
  bool IsWaitingForReward() const;
  static size_t QueuedTokenRequests();
  // The four start conditions, for diagnostics and tests.
  bool IsSessionStateReceived() const { return isSessionStateReceived; }
  bool IsConsentReceived() const { return isConsentReceived; }

  // A token the server leaves unanswered ends as a failed show after this long (real time).
  float tokenTimeoutSeconds = 20.0f;
  // A ladder reset the server refused or left unanswered is asked again after this long (real time).
  float ladderResetRetrySeconds = 5.0f;
  float rewardTimeoutSeconds = 0;
  float loadingTimeoutSeconds = 0;
  int32_t loadingMaximumRetries = 0;
  bool aggressivePreload = false;

 private:
  using QueuedToken = std::pair<std::string, ServerTokenCallback>;
  static std::deque<QueuedToken>& TokenRequestsQueue();
  void RunNextQueuedTokenRequest();
  void TryInitialize();
  void AfterShow(const std::string& adId, const Adcenter::AdShownData& data);
  void HandleVideoEndWithoutReward();
  bool SomeSlotHoldsACommonTimedBag() const;
  engine::Routine ShowInterstitialAfterDelay(EndAction endAction);
  void RunPreloads(Adcenter::PreloadConditionType condition, const std::string& adId);
  void EndPendingToken(const std::string& why);
  engine::Routine TokenTimeout(float seconds);
  engine::Routine RewardTimeout(uint64_t id, float seconds);
  // Adverts may turn the screen; the game is portrait.
  engine::Routine RestoreOrientation(double delaySeconds);

  VideoAdsConfigurationHandler configHandler;
  VideoAdsConfiguration videoAdsConfig;
  std::optional<ServerTokenCallback> currentTokenCallback;
  engine::RoutineHandle tokenTimeout_;
  // The pending token request went out to the server.
  bool tokenRequestSent_ = false;
  // Token answers still owed to requests given up at their time-out: the server answers in order,
  // so the next answers are theirs, not the waiting request's.
  int32_t lateTokenAnswersOwed_ = 0;
  engine::RoutineHandle orientationRestoreRoutine;
  engine::EventToken prefsLoadedToken_ = 0;
  // The connection this listens to (a restarted client has a new one).
  void* listenedConnection_ = nullptr;
  // A reward request sent to the server. Its token is the server's identity of the pay-out; the
  // callback is gone once its wait ended (time-out, lost connection), but a late granted answer still pays.
  struct RewardRequest {
    uint64_t id = 0;
    std::string adId;
    std::string token;
    ServerRewardCallback callback;
    engine::RoutineHandle timeout;
  };
  // Every reward request the server still owes an answer, oldest first: the server answers in order
  // and the answer carries no token, so each answer is the oldest request's.
  std::deque<RewardRequest> rewardRequests_;
  uint64_t nextRewardRequestId_ = 0;
  std::optional<double> lastLadderResetRequest_;
  int32_t sessionsCounter = 0;
  int32_t matchesPlayedInThisSession = 0;
  float updateTimer = 0;
  float lastGameVolume = 1.0f;
  bool isSessionStateReceived = false;
  bool isConsentReceived = false;
  bool isConfigParsed = false;
  bool isPlayerPrefsRead = false;
  // The player the consent flow last reported for; another player's answer
  // never personalises this one's adverts.
  std::optional<std::string> consentUserId_;
};
