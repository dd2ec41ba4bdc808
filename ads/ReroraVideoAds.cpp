/*
 * Runs the game's adverts on top of the ad center: it gates the start, surrounds each show with
 * sound, input and connection handling, exchanges tokens and rewards with the game server and
 * paces interstitials. The ad center starts once configuration, session state, consent and
 * preferences are all in. Token requests go out one at a time and the others queue; reward
 * requests may overlap. Answers of both kinds are matched by the order of sending, so a request
 * given up on timeout must still be accounted for until its answer comes or the connection is
 * lost.
 */
#include "ads/ReroraVideoAds.h"

#include <algorithm>
#include <memory>

#include "ads/adcenter/AdCenterSettings.h"
#include "ads/adcenter/PreloadBehaviour.h"
#include "ads/adcenter/ShowAd.h"
#include "ads/adcenter/ryads/RyAdsConfigurator.h"
#include "ads/adcenter/ryads/RyAdsEventsListener.h"
#include "config/ConfigurationManager.h"
#include "core/Json.h"
#include "core/TaskExecutorScript.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/VideoAdsRewards.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/Base64.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/TimedBagManager.h"
#include "services/ServicesEnvironments.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

using Adcenter::AdShownData;
using Adcenter::PlacementType;
using Adcenter::PreloadConditionType;
using Adcenter::ShowResult;
using protocol::video_ads_response;

ENGINE_REGISTER_TYPE(ReroraVideoAds, engine::Behaviour);

namespace {

ReroraVideoAds*& CurrentInstance() {
  static ReroraVideoAds* instance = nullptr;
  // The static initialiser registers the reset hook on the first call only, and the comma makes
  // the expression true. The hook clears the pointer so that a restarted engine does not see a
  // manager of the previous run.
  static const bool registered = (engine::OnEngineReset([] { instance = nullptr; }), true);
  (void)registered;
  return instance;
}

void HideWaitingPanel() {
  if (net::FeatureServices::hideWaitingPanel) net::FeatureServices::hideWaitingPanel();
}

bool PlayerIsPurchaser() {
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  return store != nullptr && store->UserIsPurchaser();
}

void Call(const std::function<void()>& hook) {
  // Calling an empty std::function throws, so a hook nobody has set is skipped.
  if (hook) hook();
}

}  // namespace

ReroraVideoAds::Hooks& ReroraVideoAds::hooks() {
  static Hooks h;
  return h;
}

ReroraVideoAds* ReroraVideoAds::Instance() { return CurrentInstance(); }

std::deque<ReroraVideoAds::QueuedToken>& ReroraVideoAds::TokenRequestsQueue() {
  // The queue belongs to the class and not to one manager, and the engine reset empties it.
  static std::deque<QueuedToken> queue;
  static const bool registered = (engine::OnEngineReset([] { queue.clear(); }), true);
  (void)registered;
  return queue;
}

size_t ReroraVideoAds::QueuedTokenRequests() { return TokenRequestsQueue().size(); }

void ReroraVideoAds::Awake() {
  // The last one created wins.
  CurrentInstance() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  Adcenter::AdCenterSettings::Load().Apply(*this);
  // With 0 the first Update already runs the ladder check and does not wait out a full period.
  updateTimer = 0;
}

void ReroraVideoAds::Start() {
  prefsLoadedToken_ = RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Subscribe([this] { OnRyPrefsUserDataLoaded(); });
  // Preferences loaded before this start would otherwise keep the gate shut for the session.
  if (RYPlayerPref::PlayerPrefWrapper::IsUserDataInitialized()) OnRyPrefsUserDataLoaded();
}

void ReroraVideoAds::OnDestroy() {
  if (prefsLoadedToken_ != 0) RYPlayerPref::PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(prefsLoadedToken_);
  prefsLoadedToken_ = 0;
  ServerConnection* connection = ServerConnection::Instance();
  // The remembered pointer is only compared and never followed, because that connection may have
  // been replaced. Unsubscribing goes through the current instance, and only when it is the one
  // subscribed to.
  if (connection != nullptr && connection == listenedConnection_) connection->Unsubscribe(this);
  listenedConnection_ = nullptr;
  currentTokenCallback.reset();
  // Waiting callbacks are dropped without being called, since the reward ones capture this.
  rewardRequests_.clear();
  // A newer manager may already have taken the instance over, and it must stay registered.
  if (CurrentInstance() == this) CurrentInstance() = nullptr;
  Adcenter::AdCenterManager::OnDestroy();
}

void ReroraVideoAds::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tokenTimeoutSeconds", tokenTimeoutSeconds);
  visitor.Field("showGuardTimeoutSeconds", showGuardTimeoutSeconds);
  visitor.Field("ladderResetRetrySeconds", ladderResetRetrySeconds);
}

void ReroraVideoAds::Update() {
  ServerConnection* connection = ServerConnection::Instance();
  // Compares the instance on every frame, so a connection that appears late or replaces another is
  // subscribed to exactly once.
  if (connection != nullptr && connection != listenedConnection_) {
    connection->Subscribe(this);
    listenedConnection_ = connection;
  }
  updateTimer -= engine::Time::deltaTime();
  if (updateTimer > 0) return;
  updateTimer = UPDATE_TIMER_PERIOD;
  if (!videoAdsConfig.progressivePrizeConfig.ShouldResetNow()) return;
  // One request at a time: the server's answer brings a new ladder; a refused
  // or lost request is asked again after the back-off, not on every tick.
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // The first request has no time stored and goes out at once. After that a ladder that is still
  // due waits until ladderResetRetrySeconds have passed on the real-time clock.
  if (lastLadderResetRequest_ && now - *lastLadderResetRequest_ < ladderResetRetrySeconds) return;
  if (ServerConnection* connection = ServerConnection::Instance()) {
    lastLadderResetRequest_ = now;
    connection->RequestVideoAdsResetProgressive(progressiveRewardAdId);
  }
}

// ---------------------------------------------------------------- start gate

void ReroraVideoAds::ParseConfigurationData(const ConfigurationManager& configuration) {
  // Parsing goes into a fresh handler that then replaces the old one whole, so no value of an
  // earlier configuration lingers.
  VideoAdsConfigurationHandler handler;
  handler.OnConfigDataParsed(configuration);
  configHandler = std::move(handler);
  rewardTimeoutSeconds = configHandler.RewardTimeoutSeconds;
  loadingTimeoutSeconds = configHandler.LoadingTimeoutSeconds;
  aggressivePreload = configHandler.AggressivePreload;
  loadingMaximumRetries = configHandler.LoadingMaximumRetries;
  Adcenter::RyAds::RyAdsEventsListener::SetRewardedVideoDismissTimerInfo(
      configHandler.RewardedVideosDismissMaxDelaySeconds, this,
      std::make_shared<Adcenter::Utils::TimeOutTimerFactory>());
  isConfigParsed = true;
  // The fresh handler knows no tested units yet, so they are filled in before TryInitialize may
  // pass its configurations to the ad center.
  UpdateAbTests();
  TryInitialize();
}

void ReroraVideoAds::OnDataFromSessionStateReceived(const protocol::video_ads* data) {
  videoAdsConfig.OnDataFromSessionStateReceived(data);
  UpdateAbTests();
  if (Utilities() != nullptr) Utilities()->SetUserId(GetCurrentUserId());
  isSessionStateReceived = true;
  // Every session state asks the consent flow to report once more.
  isConsentReceived = false;
  if (consentUserId_ && *consentUserId_ != GetCurrentUserId()) {
    // Until the new player's consent arrives, requests go without personalisation.
    consentUserId_.reset();
    // With the id cleared, GetCurrentDataProtectionPolicy no longer asks the consent hook and
    // falls back to the default consent.
    UpdateDataProtectionPolicy();
  }
  TryInitialize();
}

void ReroraVideoAds::OnConsentReceived() {
  isConsentReceived = true;
  // The id goes in before the policy is updated, because GetCurrentDataProtectionPolicy trusts the
  // consent hook only while this id equals the current user's.
  consentUserId_ = GetCurrentUserId();
  UpdateDataProtectionPolicy();
  TryInitialize();
}

void ReroraVideoAds::OnConsentChanged() { UpdateDataProtectionPolicy(); }

void ReroraVideoAds::OnRyPrefsUserDataLoaded() {
  // A sign-in is a new session; the user's first reads 0.
  sessionsCounter = 0;
  matchesPlayedInThisSession = 0;
  // Reading before writing gives the number of earlier sessions: a stored 3 makes this session
  // number 3 and leaves 4 for the next one.
  sessionsCounter = RYPlayerPref::PlayerPrefWrapper::GetInt(pprefsKey_videoAdsSessionsCounter, 0);
  RYPlayerPref::PlayerPrefWrapper::SaveInt(pprefsKey_videoAdsSessionsCounter, sessionsCounter + 1);
  RYPlayerPref::PlayerPrefWrapper::SaveUserData();
  isPlayerPrefsRead = true;
  TryInitialize();
}

void ReroraVideoAds::UpdateAbTests() {
  // Adverts made before this keep their unit; the ad center reads the list when it starts.
  if (const ConfigurationManager* configuration = ConfigurationManager::Instance()) {
    configHandler.UpdateAbTestedUnits(*configuration);
  }
}

void ReroraVideoAds::TryInitialize() {
  // The four inputs may arrive in any order, and each handler ends by calling this. Only the last
  // one to arrive gets past this line.
  if (!isConfigParsed || !isSessionStateReceived || !isConsentReceived || !isPlayerPrefsRead) return;
  // Session states and consent reports come again during play, so a started or starting ad center
  // is left as it is.
  if (IsInitializing() || Initialized()) return;
  Initialize(configHandler.Configurations);
}

void ReroraVideoAds::OnInitializationComplete() {
  Adcenter::AdCenterManager::OnInitializationComplete();
  // Counted now and captured by value, because the preload may answer later.
  const size_t adverts = Container() != nullptr ? Container()->Ads.size() : 0;
  RunPreloads(PreloadConditionType::AfterSessionState, "");
  // The ladder's advert is the one the player reaches first.
  PreloadAd(progressiveRewardAdId, [adverts](bool ready) {
    const std::string step = "adverts: ad center ready, " + std::to_string(adverts) + " adverts, " +
                             progressiveRewardAdId + (ready ? " preloaded" : " not preloaded");
    if (onReady) {
      onReady(step);
    } else {
      engine::Debug::Log(step);
    }
  });
}

void ReroraVideoAds::RunPreloads(PreloadConditionType condition, const std::string& adId) {
  // Session, show and end events can ask for preloads before the ad center has started; such a
  // call does nothing.
  if (!Initialized() || Container() == nullptr) return;
  Adcenter::PreloadBehaviourFactory::Create(Container(), this, aggressivePreload, condition, adId)->DoPreloads();
}

// ---------------------------------------------------------------- hooks

std::shared_ptr<Adcenter::Configurator> ReroraVideoAds::CreateConfigurator() {
  return std::make_shared<Adcenter::RyAds::RyAdsConfigurator>();
}

Adcenter::EnvironmentType ReroraVideoAds::GetCurrentEnvironment() {
  ServicesEnvironments* environments = ServicesEnvironments::Instance();
  if (environments != nullptr && environments->GetEnvironment(Service::ADS) == ServiceEnvironment::Development) {
    return Adcenter::EnvironmentType::Development;
  }
  return Adcenter::EnvironmentType::Production;
}

Adcenter::DataProtectionPolicy ReroraVideoAds::PolicyFromConsent(const TargetedAdsConsent& consent) {
  // CCPA is never chosen.
  Adcenter::DataProtectionPolicy policy;
  // Relevance or a fallback status is enough for GDPR. A fallback status also cancels the consent
  // on the next line, so relevant false, given true and fallback true gives GDPR without consent.
  policy.PolicyType = consent.relevantToUser || consent.fallbackStatus ? Adcenter::DataProtectionPolicyType::GDPR
                                                                       : Adcenter::DataProtectionPolicyType::NoDataProtection;
  policy.ConsentGiven = consent.given && !consent.fallbackStatus;
  return policy;
}

Adcenter::DataProtectionPolicy ReroraVideoAds::GetCurrentDataProtectionPolicy() {
  std::optional<TargetedAdsConsent> consent;
  // The hook is asked only when the current user is the one whose consent was reported, so after a
  // switch of players the earlier player's answer is not applied to the new one.
  if (targetedAdsConsent && consentUserId_ && *consentUserId_ == GetCurrentUserId()) consent = targetedAdsConsent();
  // Without an answer from the consent flow nothing personal is assumed.
  return PolicyFromConsent(consent.value_or(TargetedAdsConsent{}));
}

std::string ReroraVideoAds::GetCurrentUserId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

void ReroraVideoAds::CallRequestToken(const std::string& adId, TokenCallback tokenResponseCallback) {
  // Naming ServerTokenCallback picks the overload that talks to the game server; this one only
  // adapts the ad center's callback to it.
  CallRequestToken(adId, ServerTokenCallback([callback = std::move(tokenResponseCallback)](const std::string& token) {
                     // An empty token fails the show at once.
                     if (callback) callback(token);
                   }));
}

void ReroraVideoAds::CallRequestReward(const std::string& adId, const std::string& rawToken,
                                       RewardCallback rewardResponseCallback) {
  CallRequestReward(adId, rawToken,
                    ServerRewardCallback([callback = std::move(rewardResponseCallback)](
                                             bool success, const std::optional<video_ads_response>& response) {
                      if (!callback) return;
                      // The ad center gets the answer wrapped in std::any. Success without an
                      // answer is passed on as a failure, so its side never has to unwrap an empty
                      // value.
                      if (success && response) {
                        callback(true, std::any(*response));
                      } else {
                        callback(false, std::any());
                      }
                    }));
}

std::optional<std::string> ReroraVideoAds::ExtractTokenFromRaw(const std::string& rawToken) {
  // The optional always holds a value here: a token that cannot be read comes back as an empty
  // string.
  return UnpackAdvertToken(rawToken);
}

// Follows a fixed path: Base64 text, a JSON object, its member "c", and in that the string
// "admob_token_data". A missing step or a value of the wrong type ends in an empty string.
std::string ReroraVideoAds::UnpackAdvertToken(std::string_view rawToken) {
  // The size is checked before decoding, so an oversized token costs no decoding or parsing.
  if (rawToken.empty() || rawToken.size() > kMaxRawTokenBytes) return std::string();
  const auto bytes = platform::Base64::Decode(rawToken);
  if (!bytes) return std::string();
  const std::string text(bytes->begin(), bytes->end());
  const Quillon::Core::Json::Value root = Quillon::Core::Json::Deserialize(text);
  const auto* object = root.TryAs<Quillon::Core::Json::Dictionary>();
  const Quillon::Core::Json::Value* c = object != nullptr ? object->Find("c") : nullptr;
  const auto* inner = c != nullptr ? c->TryAs<Quillon::Core::Json::Dictionary>() : nullptr;
  const Quillon::Core::Json::Value* data = inner != nullptr ? inner->Find("admob_token_data") : nullptr;
  const std::string* token = data != nullptr ? data->TryAs<std::string>() : nullptr;
  // The pointer leads into root, which ends with this function, so the string is returned as a
  // copy.
  return token != nullptr ? *token : std::string();
}

void ReroraVideoAds::ScheduleOnMainThread(std::function<void()> action) {
  TaskExecutorScript* executor = TaskExecutorScript::Instance();
  // Without an executor the action is dropped and not run on the calling thread.
  if (executor == nullptr) return;
  executor->ScheduleTask([action = std::move(action)] {
    if (action) action();
  });
}

bool ReroraVideoAds::SomeSlotHoldsACommonTimedBag() const {
  const TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr || bags->FullSlotsNumber() < 1) return false;
  for (const std::shared_ptr<TimedBag>& bag : bags->BagsSlots) {
    // Slots may be empty and a bag may have no data, so both pointers are checked before the
    // category is read.
    if (bag != nullptr && bag->data != nullptr && bag->data->Category == BagData::BagCategory::timedCommon) return true;
  }
  return false;
}

bool ReroraVideoAds::CanPlacementBePreloaded(PlacementType placementType, PreloadConditionType conditionType) {
  if (placementType == PlacementType::Interstitial) {
    const InterstitialPlacementConfiguration& pacing = videoAdsConfig.interstitialConfig;
    std::shared_ptr<Adcenter::Ad> ad = GetAd(interstitialAdId);
    // Conditions shared by all moments: no purchaser, pacing data present, and no interstitial
    // that is already loaded.
    const bool allowed = !PlayerIsPurchaser() && pacing.IsEnabled() && !(ad != nullptr && ad->IsAdReady());
    switch (conditionType) {
      case PreloadConditionType::AfterSessionState:
        // After a session state the skipped sessions decide; around another advert only the room
        // left in this run does.
        return allowed && pacing.CanBePreloadedInterstitialOnSessionState(sessionsCounter);
      case PreloadConditionType::WhileAnotherAdIsShowing:
      case PreloadConditionType::AfterAdShown:
        return allowed && pacing.CanBePreloadedInterstitialOnVideoEnd();
    }
    return false;
  }
  if (placementType != PlacementType::RewardedVideo) return false;
  // One answer for every rewarded advert, whatever its id.
  if (videoAdsConfig.timedBagConfig.IsEnabled() && SomeSlotHoldsACommonTimedBag()) return true;
  const ProgressivePlacementConfiguration& ladder = videoAdsConfig.progressivePrizeConfig;
  // With two prizes, positions 1 and 2 still have something to win and 3 does not.
  if (ladder.IsEnabled() && ladder.data && ladder.data->prize_index() <= ladder.data->prize_list_size()) return true;
  const ConfigurationManager* configuration = ConfigurationManager::Instance();
  // Reached with a common bag only while the timed-bag placement is off: the configuration switch
  // can then still allow the preload.
  if (configuration != nullptr && configuration->CommonBagVideoCardPreloadEnabled() && SomeSlotHoldsACommonTimedBag()) {
    return true;
  }
  if (videoAdsConfig.cupEventConfig.IsEnabled()) {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    // A visible event is enough, even when none is active.
    if (events != nullptr && (events->HasActiveEvent() || events->HasVisibleEvent())) return true;
  }
  return false;
}

namespace {

// Inputs stay off while an advert shows, at most this long.
constexpr double kShowDeadlineSeconds = 60.0;

// One guard for the whole program: ShowAd holds it and AfterShow releases it. The deadline covers
// an advert whose end is never reported.
WaitGuard& ShowingGuard() {
  static WaitGuard guard;
  return guard;
}

}  // namespace

// ---------------------------------------------------------------- around an advert

void ReroraVideoAds::ShowAd(const std::string& adId, ShownCallback onAdShown, ServerRewardCallback onRewardResponse,
                            RevenueCallback onRevenue) {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio != nullptr) {
    // The volume is remembered before muting, and AfterShow puts it back.
    lastGameVolume = audio->GetMusicVolume();
    audio->SetMusicVolume(0);
  }
  ShowingGuard().Hold("video advert " + adId, kShowDeadlineSeconds);
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  // The advert can outlast the manager, so the callback goes through a reference that reads null
  // once the manager is gone. The caller's own callback still runs in that case.
  engine::Ref<ReroraVideoAds> self(this);
  Adcenter::AdCenterManager::ShowAd<video_ads_response>(
      adId,
      [self, adId, onAdShown = std::move(onAdShown)](const AdShownData& data) {
        // Runs before the caller's callback, so sound, input and the connection timeout are
        // restored by the time the caller reacts.
        if (ReroraVideoAds* manager = self.get()) manager->AfterShow(adId, data);
        if (onAdShown) onAdShown(data);
      },
      [onRewardResponse = std::move(onRewardResponse)](bool success,
                                                       const std::optional<video_ads_response>& response) {
        // The exchange has already applied a granted reward.
        if (onRewardResponse) onRewardResponse(success, response);
      },
      [onRevenue = std::move(onRevenue)](const Adcenter::AdRevenueData& data) {
        if (onRevenue) onRevenue(data);
      });
  RunPreloads(PreloadConditionType::WhileAnotherAdIsShowing, adId);
}

void ReroraVideoAds::AfterShow(const std::string& adId, const AdShownData& data) {
  std::shared_ptr<Adcenter::Ad> ad = GetAd(adId);
  std::shared_ptr<Adcenter::Placement> placement = ad != nullptr ? ad->GetCurrentPlacement() : nullptr;
  // An advert that is no longer known, or has no placement, is treated as not rewarded.
  const bool rewarded = placement != nullptr && placement->Type() == PlacementType::RewardedVideo;
  ShowingGuard().Release();
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->SetMusicVolume(lastGameVolume);
  if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
  // An earlier restore may still be counting; stopping it leaves a single one, timed from the
  // latest advert.
  StopRoutine(orientationRestoreRoutine);
  orientationRestoreRoutine = StartRoutine(RestoreOrientation(ORIENTATION_RESTORE_SECONDS));
  if (rewarded && data.Result == ShowResult::Success) {
    // The reward answer of the server is still to come.
    HandleVideoEndWithoutReward();
  } else {
    HideWaitingPanel();
    HandleVideoEndWithoutReward();
    if (data.Result == ShowResult::Skipped && hooks().videoAdsWatched) {
      hooks().videoAdsWatched(TranslateAdIdToProtobufPlacement(adId), "skipped");
    }
    // A pending token request, or a reward answer still owed to an earlier
    // rewarded video, belongs to another advert: each keeps its callback and
    // its deadline, so the server's granted answer still pays that video.
  }
  RunPreloads(PreloadConditionType::AfterAdShown, adId);
}

engine::Routine ReroraVideoAds::RestoreOrientation(double delaySeconds) {
  // Measures on the device's native clock and looks again at the end of each frame.
  const double start = PluginsUtils::GetNativeRealtimeSinceStartup();
  while (PluginsUtils::GetNativeRealtimeSinceStartup() - start < delaySeconds) co_await engine::EndOfFrame{};
  if (engine::Screen::orientation() != engine::ScreenOrientation::Portrait) {
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  }
  // Clears the handle so that the next AfterShow does not stop a routine that has already ended.
  orientationRestoreRoutine = {};
}

void ReroraVideoAds::HandleVideoEndWithoutReward() {
  HideWaitingPanel();
  // These hooks take no advert id, so all four are told, whichever advert it was.
  Call(hooks().freeCashPopupFail);
  Call(hooks().shopFreeRewardFail);
  Call(hooks().extraLifeFail);
  Call(hooks().receiveCardFail);
}

void ReroraVideoAds::RequestVideoAds(const std::string& adId, EndAction endAction) {
  // Tracked before the consent question, so a press that leads to no advert is counted too.
  if (Utilities() != nullptr) Utilities()->TrackRewardedVideoButtonPress(adId);
  engine::Ref<ReroraVideoAds> self(this);
  auto action = [self, adId, endAction = std::move(endAction)] {
    if (ReroraVideoAds* manager = self.get()) manager->ShowAdAsyncWithWaitingPanelAndGDPR(adId, endAction);
  };
  // The consent flow may run the action later or not at all. With no flow set, the advert is
  // requested at once.
  if (consentForRewardedVideo) {
    consentForRewardedVideo(std::move(action));
  } else {
    action();
  }
}

void ReroraVideoAds::ShowAdAsyncWithWaitingPanelAndGDPR(const std::string& adId, EndAction endAction) {
  engine::Ref<ReroraVideoAds> self(this);
  PreloadAdWithWaitingPanelAndGDPR(adId, [self, adId, endAction = std::move(endAction)](bool ready) {
    ReroraVideoAds* manager = self.get();
    // When the preload fails endAction is not called: the panel and the message for the player
    // have been dealt with by PreloadAdWithWaitingPanelAndGDPR.
    if (manager == nullptr || !ready) return;
    // The waiting panel stays up until the advert's end hides it.
    manager->ShowAd(
        adId,
        [endAction](const AdShownData& data) {
          if (endAction) endAction(data);
        },
        nullptr, nullptr);
  });
}

void ReroraVideoAds::PreloadAdWithWaitingPanelAndGDPR(const std::string& adId, std::function<void(bool)> callback) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIWaitingPanel* panel = dynamic != nullptr ? dynamic->Show<UIWaitingPanel>() : nullptr) {
    panel->Setup(UIDynamic::LocalizedText("feedback_please_wait"), true, 0.0f);
  }
  engine::Ref<ReroraVideoAds> self(this);
  PreloadAd(adId, [self, adId, callback = std::move(callback)](bool ready) {
    ReroraVideoAds* manager = self.get();
    if (manager == nullptr) return;
    // The panel is hidden only on failure. On success it stays up, because the show usually
    // follows at once.
    if (!ready) {
      HideWaitingPanel();
      manager->OnNoVideosAvailable(adId);
    }
    if (callback) callback(ready);
  });
}

void ReroraVideoAds::OnNoVideosAvailable(const std::string& adId) {
  HideWaitingPanel();
  if (hooks().videoAdsWatched) hooks().videoAdsWatched(TranslateAdIdToProtobufPlacement(adId), "not_available");
  // An interstitial was not asked for by the player, so its absence is reported but shows no
  // message and calls no fail hooks.
  if (adId == interstitialAdId) return;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr) {
    message->Setup(UIDynamic::LocalizedText("video_ads_not_available_title"),
                   UIDynamic::LocalizedText("video_ads_not_available_text"), 1.0f, nullptr, false, false,
                   "menu_continue");
  }
  HandleVideoEndWithoutReward();
}

// ---------------------------------------------------------------- the game server's exchange

video_ads_response::placement_id ReroraVideoAds::TranslateAdIdToProtobufPlacement(const std::string& adId) {
  if (adId == progressiveRewardAdId) return video_ads_response::progressiveReward;
  if (adId == openTimedBagAdId) return video_ads_response::openTimedBag;
  if (adId == cupEventAdId) return video_ads_response::Cupevent;
  if (adId == bagCommonCardAdId) return video_ads_response::bagcommoncard;
  if (adId == accelleratorTimedBagAdId) return video_ads_response::timedBagReduceTime;
  // The interstitial has no placement of its own in the protocol and ends up here.
  return video_ads_response::Unknown;
}

std::string ReroraVideoAds::TranslateProtobufPlacementToAdId(int32_t placement) {
  // The reverse of TranslateAdIdToProtobufPlacement. It takes a plain number, so values outside
  // the enum are possible and give "unknown".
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
  // For user "u1" and the timed-bag advert in slot index 2 the result is
  // "u1_openTimedBag_admob_3"; other adverts end at "_admob".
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

void ReroraVideoAds::CallRequestToken(const std::string& adId, ServerTokenCallback callback) {
  // Token answers are matched by order alone, so a second request waits until the first has ended.
  if (currentTokenCallback) {
    TokenRequestsQueue().emplace_back(adId, std::move(callback));
    return;
  }
  // A reward answer still owed to an earlier advert keeps its callback.
  currentTokenCallback = std::move(callback);
  // Stays false until the request is really sent, so that one which never left is not counted as
  // owed an answer.
  tokenRequestSent_ = false;
  StopRoutine(tokenTimeout_);
  tokenTimeout_ = StartRoutine(TokenTimeout(tokenTimeoutSeconds));
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->IsConnected()) {
    // Ending the request also starts the next queued one, which fails in the same way, so without
    // a connection the whole queue is worked off with empty tokens.
    EndPendingToken("no connection to the game server");
    return;
  }
  tokenRequestSent_ = true;
  connection->SendVideoAdsTokenRequest(TokenSessionId(adId), TOKEN_REQUEST_PLATFORM);
}

void ReroraVideoAds::ProcessTokenResponse(const protocol::video_ads_token_response& answer) {
  // Say request A times out and B is sent: the count is 1, so the next answer is taken as A's and
  // dropped, and the one after it goes to B.
  if (lateTokenAnswersOwed_ > 0) {
    // Another advert's token: showing this one with it would have the server pay that advert's reward.
    --lateTokenAnswersOwed_;
    engine::Debug::LogWarning("[ReroraVideoAds] a late token answer of a given-up request is dropped");
    return;
  }
  if (answer.token().empty()) {
    EndPendingToken("the server gave no token");
    return;
  }
  if (currentTokenCallback) {
    StopRoutine(tokenTimeout_);
    tokenTimeout_ = {};
    // The callback is moved out and the slot cleared before the call, so the callback may itself
    // ask for another token.
    ServerTokenCallback callback = std::move(*currentTokenCallback);
    currentTokenCallback.reset();
    if (callback) callback(answer.token());
  }
  RunNextQueuedTokenRequest();
}

void ReroraVideoAds::RunNextQueuedTokenRequest() {
  if (TokenRequestsQueue().empty()) return;
  QueuedToken next = std::move(TokenRequestsQueue().front());
  TokenRequestsQueue().pop_front();
  // If the callback that just ran has taken the slot again, this request goes to the back of the
  // queue.
  CallRequestToken(next.first, std::move(next.second));
}

void ReroraVideoAds::EndPendingToken(const std::string& why) {
  // Stopped before the callback runs, because the callback may start a new request with a timer of
  // its own.
  StopRoutine(tokenTimeout_);
  tokenTimeout_ = {};
  if (!currentTokenCallback) return;
  engine::Debug::LogWarning("[ReroraVideoAds] advert token request ended: " + why);
  ServerTokenCallback callback = std::move(*currentTokenCallback);
  currentTokenCallback.reset();
  // An empty token fails this advert's show; the next request may go.
  if (callback) callback(std::string());
  RunNextQueuedTokenRequest();
}

engine::Routine ReroraVideoAds::TokenTimeout(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // This routine is the timer, so its handle is cleared first; otherwise EndPendingToken would
  // stop the routine that is calling it.
  tokenTimeout_ = {};
  if (!currentTokenCallback) co_return;
  // Only a request that was sent can still be answered, and ProcessTokenResponse drops one answer
  // for each of these.
  if (tokenRequestSent_) ++lateTokenAnswersOwed_;
  EndPendingToken("no answer from the server in time");
}

void ReroraVideoAds::CallRequestReward(const std::string& adId, const std::string& rawToken,
                                       ServerRewardCallback callback) {
  // Wraps the caller's callback so that a granted reward is applied before the caller hears of it,
  // on each path that ends the request.
  ServerRewardCallback done = [this, adId, rawToken, callback = std::move(callback)](
                                  bool success, const std::optional<video_ads_response>& response) {
    AfterRewardResponse(adId, success, response, rawToken);
    if (callback) callback(success, response);
  };
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->IsConnected()) {
    // Requests from the lost connection are settled first, then this one fails.
    OnConnectionLost();
    // Never sent, so no answer is owed to it.
    done(false, std::nullopt);
    return;
  }
  RewardRequest& request = rewardRequests_.emplace_back();
  // The timeout finds its request by this id, since places in the queue shift as answers arrive.
  request.id = ++nextRewardRequestId_;
  request.adId = adId;
  request.token = rawToken;
  request.callback = std::move(done);
  // A configured timeout of 0 or less means the default, not an immediate end.
  request.timeout = StartRoutine(RewardTimeout(request.id, rewardTimeoutSeconds > 0
                                                               ? rewardTimeoutSeconds
                                                               : VideoAdsConfigurationHandler::DEFAULT_REWARD_TIMEOUT_SECONDS));
  // Sent only once the request is in the queue, so its answer finds an entry to match.
  connection->OnVideoAdsFinished(rawToken);
}

bool ReroraVideoAds::IsWaitingForReward() const {
  // A request that timed out stays in the queue with an empty callback and does not count as
  // waited for.
  return std::any_of(rewardRequests_.begin(), rewardRequests_.end(),
                     [](const RewardRequest& request) { return static_cast<bool>(request.callback); });
}

void ReroraVideoAds::ProcessRewardResponse(const video_ads_response& answer) {
  // A duplicate answer pays nothing.
  if (rewardRequests_.empty()) return;
  // Answers come in the order of the requests, so the front one is meant. It is taken out before
  // its callback runs, which may add a new request.
  RewardRequest request = std::move(rewardRequests_.front());
  rewardRequests_.pop_front();
  StopRoutine(request.timeout);
  if (request.callback) {
    // Here true means that an answer came; what the server decided is in the answer's own result.
    request.callback(true, answer);
    return;
  }
  // Its wait ended without it, but a granted answer is the player's, under that video's own token.
  if (answer.result() == video_ads_response::Success) {
    engine::Debug::LogWarning("[ReroraVideoAds] a late granted reward is applied");
    // The original caller was already told of a failure at the timeout, so only the reward is
    // applied and no callback runs.
    AfterRewardResponse(request.adId, true, answer, request.token);
  }
}

engine::Routine ReroraVideoAds::RewardTimeout(uint64_t id, float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  auto it = std::find_if(rewardRequests_.begin(), rewardRequests_.end(),
                         [id](const RewardRequest& request) { return request.id == id; });
  // Nothing to do when the request has been answered or was already given up.
  if (it == rewardRequests_.end() || !it->callback) co_return;
  it->timeout = {};
  engine::Debug::LogWarning("[ReroraVideoAds] no reward answer for \"" + it->adId + "\" in time");
  // It keeps its place: the server's answer to it still comes before the next request's.
  ServerRewardCallback callback = std::exchange(it->callback, nullptr);
  // The callback may send another request or clear the queue, so the iterator must not be used
  // after this call.
  callback(false, std::nullopt);
}

void ReroraVideoAds::OnConnectionLost() {
  // Answers of the lost connection never come; kept, they would be taken for a later request's.
  lateTokenAnswersOwed_ = 0;
  EndPendingToken("the connection to the game server was lost");
  // The list is taken out before any callback runs: a callback that sends a new request adds it to
  // the fresh queue and not to the one being walked.
  std::deque<RewardRequest> lost = std::exchange(rewardRequests_, {});
  for (RewardRequest& request : lost) {
    StopRoutine(request.timeout);
    if (request.callback) request.callback(false, std::nullopt);
  }
}

void ReroraVideoAds::AfterRewardResponse(const std::string& /*adId*/, bool success,
                                         const std::optional<video_ads_response>& response, const std::string& token) {
  HideWaitingPanel();
  // The panel is hidden in either case, but only an answer from the server leads to a payment.
  if (!success || !response) return;
  net::PayVideoAdsReward(*response, token);
  if (ServerConnection* connection = ServerConnection::Instance()) connection->OnVideoAdsResponse(*response);
}

void ReroraVideoAds::OnRewardedVideoShown(int32_t placement, const std::string& result) {
  if (Utilities() != nullptr) Utilities()->TrackRewardedVideosRewardAttribution(TranslateProtobufPlacementToAdId(placement));
  if (hooks().videoAdsWatched) hooks().videoAdsWatched(placement, result);
  // The rules only need to know whether the video succeeded, so every result other than "success"
  // counts as false.
  if (hooks().ruledActionsVideoWatched) hooks().ruledActionsVideoWatched(result == "success");
}

// ---------------------------------------------------------------- interstitial pacing

bool ReroraVideoAds::GameLogicAllowsInterstitial() const {
  const InterstitialPlacementConfiguration& pacing = videoAdsConfig.interstitialConfig;
  // CanShowInterstitial does not look at whether pacing data is present, so that is checked here.
  return pacing.IsEnabled() && pacing.CanShowInterstitial(sessionsCounter, matchesPlayedInThisSession);
}

bool ReroraVideoAds::GameLogicAllowsInterstitialOnNextMatch() const {
  const InterstitialPlacementConfiguration& pacing = videoAdsConfig.interstitialConfig;
  // Asks as if one more match had been played in this session: after the first match it tests with
  // 2 and can allow. The matches since the last interstitial are taken as they stand.
  return pacing.IsEnabled() && pacing.CanShowInterstitial(sessionsCounter, matchesPlayedInThisSession + 1);
}

bool ReroraVideoAds::InterstitialVideoIsAvailable() {
  std::shared_ptr<Adcenter::Ad> ad = GetAd(interstitialAdId);
  return ad != nullptr && ad->IsAdReady();
}

void ReroraVideoAds::ShowInterstitialVideo(EndAction endAction) {
  StartRoutine(ShowInterstitialAfterDelay(std::move(endAction)));
}

engine::Routine ReroraVideoAds::ShowInterstitialAfterDelay(EndAction endAction) {
  co_await engine::WaitForSeconds{INTERSTITIAL_SHOW_DELAY_SECONDS};
  engine::Ref<ReroraVideoAds> self(this);
  ShowAd(
      interstitialAdId,
      [self, endAction = std::move(endAction)](const AdShownData& data) {
        // The pacing is updated first, so endAction already sees the new counts and flags.
        if (ReroraVideoAds* manager = self.get()) manager->OnInterstitialVideoShown(data);
        if (endAction) endAction(data);
      },
      nullptr, nullptr);
}

void ReroraVideoAds::TrackInterstitialOpportunity() {
  if (Utilities() != nullptr) Utilities()->TrackInterstitialOpportunity(interstitialAdId);
}

void ReroraVideoAds::OnInterstitialVideoShown(const AdShownData& data) {
  // A skipped one was seen too.
  if (data.Result == ShowResult::Failed) return;
  videoAdsConfig.interstitialConfig.OnInterstitialShown();
}

void ReroraVideoAds::OnNewGameStarted() { videoAdsConfig.interstitialConfig.OnNewGameStarted(); }

void ReroraVideoAds::OnMatchPlayed() {
  // Two counts move here: this one starts over at each sign-in, the one in the pacing when an
  // interstitial has been seen.
  ++matchesPlayedInThisSession;
  videoAdsConfig.interstitialConfig.OnMatchPlayed();
}

// ---------------------------------------------------------------- switches

bool ReroraVideoAds::IsVideoAdReadyForBag() const {
  // The enabled check matters: a placement that never had data keeps an initCooldown of -1, which
  // IsReady takes as ready.
  return videoAdsConfig.timedBagConfig.IsEnabled() && videoAdsConfig.timedBagConfig.IsReady();
}

float ReroraVideoAds::VideoAdForBagCooldown() const {
  const CooldownPlacementConfiguration& bag = videoAdsConfig.timedBagConfig;
  // Readiness is tested first, so the -1 that GetResetTime gives without a cooldown is never
  // returned as a time.
  if (!bag.IsEnabled() || bag.IsReady()) return 0;
  return static_cast<float>(bag.GetResetTime());
}

int32_t ReroraVideoAds::ProgressiveVideoAdsProgress() const {
  const auto& ladder = videoAdsConfig.progressivePrizeConfig.data;
  // Positions count from 1, so 0 stands for no ladder.
  return ladder ? ladder->prize_index() : 0;
}
