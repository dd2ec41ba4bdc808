#pragma once
// The consent flow: one state machine that, once per session and at every
// rewarded-video request or options switch, decides what the player must be
// asked, asks through the game's popups and tells the game what the answer
// means. The game's subclass plugs in parameters, popups and reactions.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/Behaviour.h"
#include "services/consents/ConsentsImplementation.h"
#include "services/consents/IdfaPopup.h"

namespace Vel_Consents {

namespace States {

enum class ConsentState : int32_t {
  Idle = 0, Initialization, FetchConsents, PrivacyPolicyPopupRules, PrivacyPolicyPopup, IdfaLaunchPopupRules,
  IdfaLaunchPopup, TargetedAdsPopupRules, TargetedAdsPopup, IdfaVideoRules, PreIdfaVideoPopup, IdfaVideoPopup,
  TriggerPendingVideoRequest, OptionsTargetedAdsToggle, ApplyIdfaLogicOrPlainConsentRule, PreIdfaLaunchPopup,
  WaitingForAnimationToFinish, Count
};

enum class ConsentEvent : int32_t {
  InitializationRequest = 0, PrivacyPolicyWithAdConsentResponse, PrivacyPolicyOk, OptionsTargetedAdsToggle,
  RewardedVideoRequest, TargetedAdsConsentChoice, PreIdfaConsentChoice, AnimationFinished
};

namespace Initialization {
struct Request {
  std::string userId;
  std::string token;
  std::string countryCode;
};
}  // namespace Initialization

namespace TargetedAdsPopupRules {
enum class PopupToTrigger : int32_t { None = 0, TargetedAds, PreIdfa, AdsCannotBeTriggered };
}

}  // namespace States

namespace TargetedAdsResponses {
struct ChoiceParameters {
  bool isRevokingConsent = false;
  bool adConsentIsGiven = false;
};
}  // namespace TargetedAdsResponses

namespace GameInteractions {
enum class FlowType : int32_t { Launch = 0, VideoRequest };
enum class PrivacyPolicyPopupType : int32_t { JustPrivacyPolicy = 0, AdsConsentWithRewards, AdsConsentJustInterstitials };

// Unset entries do nothing.
struct Analytics {
  std::function<void()> TrackUserSawPrivacyPolicyPopup;
  std::function<void(bool)> TrackPrivacyPolicyAdPermission;
  std::function<void()> TrackOptionsTargetedAdsAllowed;
  std::function<void(bool)> TrackUserSawTargetedAdsPopup;
  std::function<void(bool, bool)> TrackAdConsentPopupChoice;
  std::function<void(FlowType)> TrackUserSawPreIdfaPopup;
  std::function<void(FlowType, bool)> TrackUserInteractionWithPreIdfaPopup;
  std::function<void(FlowType)> TrackUserSawNativeIdfaPopup;
  std::function<void(FlowType, bool)> TrackUserInteractionWithNativeIdfaPopup;
};
struct UserInterface {
  std::function<void(PrivacyPolicyPopupType)> ShowPrivacyPolicyPopup;
  std::function<void()> DismissPrivacyPolicyPopup;
  std::function<void(bool)> ShowTargetedAdsPopup;
  std::function<void()> DismissTargetedAdsPopup;
  std::function<void()> ShowAdCannotBeTriggeredPopup;
  std::function<void()> ShowPreIdfaPopup;
  std::function<void()> DismissPreIdfaPopup;
  // A rewarded-video request the flow will not start (refused, or given up when the flow went
  // back to idle without it): what the advert code waits for ends.
  std::function<void()> VideoRequestDropped;
};
struct Interactions {
  std::function<void(bool)> UpdateTargetedAdsConsentChoice;
  std::function<void()> OnConsentsFetched;
  std::function<void()> OnDeletionStatusFetched;
};
}  // namespace GameInteractions

struct GeneralConsentsParameters {
  std::string DevelopmentUrl;
  std::string ProductionUrl;
  float FetchRequestTimeoutSeconds = 5.0f;
  bool IsGameWithRewardedVideos = true;
  bool IsGameWithInterstitials = true;
  bool GameHasJustInterstitials = false;
  // The account deletion's read-more page, its status wait and the days a
  // deletion waits when the service names no deadline.
  std::string AccountDeletionReadMore{};
  float FetchCallbackTimeoutSecondsWhenDeleting = 0.5f;
  int64_t DefaultDeadlineForDeletion = 7;
  float IntervalSecondsBetweenDeletionAndFetch = 0.2f;
};
struct PrivacyPolicyParameters {
  bool IsEnabled_GdprCountries = false;
  bool IsEnabled_NonGdprCountries = false;
  int32_t RepetitionsMaxTimes = 5;
  int32_t RepetitionsSessionsInterval = 2;
};
struct TargetedAdsParameters {
  bool DenialTakesToVideo = true;
  int32_t RepetitionsRequestsInterval = 1;
};
struct IdfaParameters {
  bool PopupAtLaunchIsEnabled_GdprCountries = false;
  bool PopupAtVideoRequestIsEnabled_GdprCountries = false;
  bool PopupAtLaunchIsEnabled_NonGdprCountries = false;
  bool PopupAtVideoRequestIsEnabled_NonGdprCountries = false;
  int32_t NumSessionsToWaitBeforeShowingAtLaunch = -1;
  bool PreIdfaPopupAtVideoRequestIsEnabled = false;
  bool PreIdfaPopupAtLaunchIsEnabled = false;
};

// Parameters are read at every use, so a new configuration applies at once.
struct ParameterGetters {
  std::function<GeneralConsentsParameters()> general;
  std::function<PrivacyPolicyParameters()> privacyPolicy;
  std::function<TargetedAdsParameters()> targetedAds;
  std::function<IdfaParameters()> idfa;
};

using Payload = std::variant<std::monostate, bool, States::Initialization::Request,
                             TargetedAdsResponses::ChoiceParameters, std::function<void()>,
                             GameInteractions::PrivacyPolicyPopupType, States::ConsentState,
                             States::TargetedAdsPopupRules::PopupToTrigger>;

class Consents;

namespace States {
class State {
 public:
  explicit State(Consents& owner) : consents(owner) {}
  virtual ~State() = default;
  virtual void OnStateEnter(const Payload& /*parameters*/) {}
  virtual void HandleEvent(ConsentEvent /*evt*/, const Payload& /*parameters*/) {}
  virtual void HandleDisconnection() {}

 protected:
  Consents& consents;
};
}  // namespace States

// Whether the consent service runs against its development end point.
using EnvironmentGetter = std::function<bool()>;

class Consents : public engine::MonoBehaviour {
 public:
  Consents();
  ~Consents() override;

  static Consents* Instance() { return instance_; }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void HandleEvent(States::ConsentEvent evt, const Payload& parameters = {});
  void ChangeState(States::ConsentState state, const Payload& parameters = {});
  void OnDisconnection();

  void SetGameInteractions(GameInteractions::Analytics analytics, GameInteractions::UserInterface ui,
                           GameInteractions::Interactions interactions);
  void SetParametersGetterImplementations(ParameterGetters getters);
  void SetEnvironmentGetter(EnvironmentGetter getter);
  // Run around the system's tracking dialog.
  void SetActionToTriggerBeforeIdfaPopup(std::function<void()> action);
  void SetActionToTriggerAfterIdfaPopup(std::function<void()> action);
  // A build with a tracking dialog puts its own in place of the void one.
  void SetIdfaPopupImplementation(IdfaPopup::IdfaPopupImplementation* implementation);
  // Tests and other builds put another service adapter in place.
  void SetImplementation(ConsentsImplementation* implementation);

  States::ConsentState CurrentState() const { return current_; }
  bool TokenIsEmpty() const;
  bool IsFetchingConsents() const { return current_ == States::ConsentState::FetchConsents; }
  bool TargetedAdsConsentIsGiven() const;
  bool TargetedAdsConsentIsNotRelevantToUser() const;
  bool IsUsingPopupWithTargetedAdsConsent() const;
  bool IsInIdfaPopupState() const {
    return current_ == States::ConsentState::IdfaLaunchPopup || current_ == States::ConsentState::IdfaVideoPopup;
  }
  const ConsentStatus& Status() const;

 private:
  std::array<std::unique_ptr<States::State>, static_cast<size_t>(States::ConsentState::Count)> states_;
  States::ConsentState current_ = States::ConsentState::Idle;
  static inline Consents* instance_ = nullptr;
};

// The process-wide record every state reads and writes.
struct Context {
  bool TokenIsEmpty = true;
  EnvironmentGetter environmentGetter;
  ParameterGetters parameters;
  GameInteractions::Analytics analytics;
  GameInteractions::UserInterface ui;
  GameInteractions::Interactions interactions;
  ConsentsImplementation* implementation = nullptr;
  ConsentStatus consentStatus = ConsentStatus::CreateFallback();
  DeletionStatus deletionStatus = DeletionStatus::CreateFallback();
  IdfaPopup::IdfaPopupImplementation* idfaPopupImplementation = nullptr;
  std::function<void()> pendingVideoRequestAction;
  std::function<void()> OnBeforeTriggeringIdfaPopup;
  std::function<void()> OnAfterTriggeringIdfaPopup;

  static Context& Get();
  GeneralConsentsParameters General() const { return parameters.general ? parameters.general() : GeneralConsentsParameters{}; }
  PrivacyPolicyParameters PrivacyPolicy() const {
    return parameters.privacyPolicy ? parameters.privacyPolicy() : PrivacyPolicyParameters{};
  }
  TargetedAdsParameters TargetedAds() const { return parameters.targetedAds ? parameters.targetedAds() : TargetedAdsParameters{}; }
  IdfaParameters Idfa() const { return parameters.idfa ? parameters.idfa() : IdfaParameters{}; }
  // Unknown without a dialog.
  IdfaPopup::IdfaAuthorizationStatus IdfaStatus() const;

  // The one place a targeted-ads answer takes effect.
  static void SetTargetedAdsConsent(bool adConsentIsGiven);
};

struct PrivacyPolicyPopupResponses {
  static void OnPrivacyPolicyWithAdConsentResponse(bool adConsentIsGiven);
  static void OnPrivacyPolicyOk();
  static void ConfirmPrivacyPolicyPopupWasSeen();
  static void HandleLeftVisiblePrivacyPolicyPopup();
  static GameInteractions::PrivacyPolicyPopupType ChosenPopupType();
};

namespace TargetedAdsResponses {
void OnTargetedAdsConsentChoice(const ChoiceParameters& choice);
}

// The tracking path's gates, which the launch and video rules borrow. All are
// false on a device without the system's tracking dialog.
namespace States {
struct IdfaLaunchPopupRules {
  static bool IsPopupEnabled();
  static bool HasSkippedEnoughTimes();
  static bool ShouldTriggerIdfaPopup(bool shouldCheckPreIdfaConsent);
};
struct IdfaVideoRules {
  static bool IsPopupEnabled();
  static bool ShouldTriggerIdfaPopup();
};
}  // namespace States

struct DeletionUtility {
  static void DeleteUser();
  static void FetchDeletionStatus();
  // The status reads "not scheduled" at once; the service is asked to cancel.
  static void CancelDeletion();
};

}  // namespace Vel_Consents
