/*
 * Runs the consent flow as a state machine: Consents keeps its State objects in a table indexed by
 * ConsentState, hands an event to the current one, and enters the next through ChangeState.
 * Entering a state can change state again at once, so one event may run through several rule
 * states before a popup or idle stops it. The launch path goes from initialization and the fetch
 * to the privacy and tracking questions, while a video request starts its own path from idle. The
 * states share one Context with the answers, the service, the game's callbacks and the parked
 * video action; counters for repeating a question live in the persistence records.
 */
#include "services/consents/Consents.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "services/TimeOut.h"
#include "services/consents/ConsentsPersistence.h"

namespace Vel_Consents {

using States::ConsentEvent;
using States::ConsentState;
namespace Data = Persistence::Data;

namespace {

// Lets the game leave a callback unset: an empty std::function is skipped, where calling it would
// throw std::bad_function_call.
template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

}  // namespace

// The reset hook is registered on the first call only. It assigns a fresh Context into the same
// object, so a reference taken earlier stays valid but then reads default values.
Context& Context::Get() {
  static Context context;
  // A restarted engine plays a new process.
  static const bool resets = (engine::OnEngineReset([] { context = Context{}; }), true);
  (void)resets;
  return context;
}

// The shared status is written before the service and the game are told, so a callback that reads
// it finds the new answer. Without a service the answer still holds for this run.
void Context::SetTargetedAdsConsent(bool adConsentIsGiven) {
  Context& c = Get();
  c.consentStatus.TargetedAdsConsentIsGiven = adConsentIsGiven;
  if (c.implementation != nullptr) c.implementation->SetUserAnswer(ConsentStatus::ConsentType::TargetedAds, adConsentIsGiven);
  Call(c.interactions.UpdateTargetedAdsConsentChoice, adConsentIsGiven);
}

// The advert question needs both a game with interstitials and a user whom the consent concerns.
// GameHasJustInterstitials only chooses the wording variant once both hold, so setting it alone
// still gives JustPrivacyPolicy.
GameInteractions::PrivacyPolicyPopupType PrivacyPolicyPopupResponses::ChosenPopupType() {
  const Context& c = Context::Get();
  const GeneralConsentsParameters general = c.General();
  if (!general.IsGameWithInterstitials || c.consentStatus.TargetedAdsConsentIsNotRelevantToUser) {
    return GameInteractions::PrivacyPolicyPopupType::JustPrivacyPolicy;
  }
  return general.GameHasJustInterstitials ? GameInteractions::PrivacyPolicyPopupType::AdsConsentJustInterstitials
                                          : GameInteractions::PrivacyPolicyPopupType::AdsConsentWithRewards;
}

// Callers with a popup on screen leave its state first, because the dismissal in here may lead the
// game to send the next event at once.
void PrivacyPolicyPopupResponses::OnPrivacyPolicyWithAdConsentResponse(bool adConsentIsGiven) {
  Context::SetTargetedAdsConsent(adConsentIsGiven);
  ConfirmPrivacyPolicyPopupWasSeen();
  Call(Context::Get().ui.DismissPrivacyPolicyPopup);
  Call(Context::Get().analytics.TrackPrivacyPolicyAdPermission, adConsentIsGiven);
}

// The plain popup asks nothing about adverts, so the targeted-ads answer is left as it was and
// analytics is given false.
void PrivacyPolicyPopupResponses::OnPrivacyPolicyOk() {
  ConfirmPrivacyPolicyPopupWasSeen();
  Call(Context::Get().ui.DismissPrivacyPolicyPopup);
  Call(Context::Get().analytics.TrackPrivacyPolicyAdPermission, false);
}

// The dismissal is recorded even when there is no service to take the answer, so the local record
// does not depend on the service.
void PrivacyPolicyPopupResponses::ConfirmPrivacyPolicyPopupWasSeen() {
  if (ConsentsImplementation* service = Context::Get().implementation) {
    service->SetUserAnswer(ConsentStatus::ConsentType::PrivacyPolicy, true);
  }
  Data::PrivacyPolicyPopupPersistence::Instance().OnPopupDismissed();
}

// Settles a popup that was recorded as shown but not answered. An open advert question counts as a
// refusal, with the usual dismissal and tracking; a plain policy popup counts as seen, and neither
// callback runs. ChosenPopupType is worked out afresh here, so the relevance flag must be set
// before the call.
void PrivacyPolicyPopupResponses::HandleLeftVisiblePrivacyPolicyPopup() {
  if (!Data::PrivacyPolicyPopupPersistence::Instance().WasLeftVisible()) return;
  if (ChosenPopupType() != GameInteractions::PrivacyPolicyPopupType::JustPrivacyPolicy) {
    OnPrivacyPolicyWithAdConsentResponse(false);
  } else {
    ConfirmPrivacyPolicyPopupWasSeen();
  }
}

// Used by both the video popup and the options prompt; isRevokingConsent only reaches analytics
// and does not alter what is stored.
void TargetedAdsResponses::OnTargetedAdsConsentChoice(const ChoiceParameters& choice) {
  Data::TargetedAdsPopupPersistence::Instance().OnTargetedAdsConsentChoice();
  Context::SetTargetedAdsConsent(choice.adConsentIsGiven);
  Call(Context::Get().ui.DismissTargetedAdsPopup);
  Call(Context::Get().analytics.TrackAdConsentPopupChoice, choice.isRevokingConsent, choice.adConsentIsGiven);
}

void DeletionUtility::DeleteUser() {
  if (ConsentsImplementation* service = Context::Get().implementation) service->DeleteUser();
}

// The local status goes back to the fallback at once, without waiting for the service to confirm
// the cancellation.
void DeletionUtility::CancelDeletion() {
  Context::Get().deletionStatus = DeletionStatus::CreateFallback();
  if (ConsentsImplementation* service = Context::Get().implementation) service->CancelUserDeletion();
}

// The callback captures nothing and looks the Context up again, so a late answer does not depend
// on the flow's state. Without a service the old status stays and OnDeletionStatusFetched is not
// called.
void DeletionUtility::FetchDeletionStatus() {
  ConsentsImplementation* service = Context::Get().implementation;
  if (service == nullptr) return;
  service->FetchDeletionStatus([](const DeletionStatus& status) {
    Context::Get().deletionStatus = status;
    Call(Context::Get().interactions.OnDeletionStatusFetched);
  });
}

// The rules ask for tracking only on NotDetermined, so the Unknown given without an implementation
// keeps them from opening a question.
IdfaPopup::IdfaAuthorizationStatus Context::IdfaStatus() const {
  return idfaPopupImplementation != nullptr ? idfaPopupImplementation->GetAuthorizationStatus()
                                            : IdfaPopup::IdfaAuthorizationStatus::Unknown;
}

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Every input is read and logged before the platform test, so the log line is complete on devices
// without a tracking dialog too.
bool States::IdfaLaunchPopupRules::IsPopupEnabled() {
  const bool device = IdfaPopup::PlatformHasTrackingDialog();
  const Context& c = Context::Get();
  const bool notRelevant = c.consentStatus.TargetedAdsConsentIsNotRelevantToUser;
  const IdfaParameters p = c.Idfa();
  engine::Debug::Log(std::string("IsPopupEnabled - IPhonePlayer: ") + TrueFalse(device) +
                     ", NotRelevant: " + TrueFalse(notRelevant) + ", GdprCountries: " +
                     TrueFalse(p.PopupAtLaunchIsEnabled_GdprCountries) + ", NonGdprCountries: " +
                     TrueFalse(p.PopupAtLaunchIsEnabled_NonGdprCountries));
  if (!device) return false;
  // The relevance flag stands in for the region: a user whom the consent does not concern is ruled
  // by the non-GDPR switch.
  return notRelevant ? p.PopupAtLaunchIsEnabled_NonGdprCountries : p.PopupAtLaunchIsEnabled_GdprCountries;
}

// A negative setting turns the launch question off for good, and 0 allows it in the first session.
// With 2, counts of 0 and 1 give false and 2 gives true. This method only reads the counter; the
// states that get false record the skip.
bool States::IdfaLaunchPopupRules::HasSkippedEnoughTimes() {
  const int32_t n = Context::Get().Idfa().NumSessionsToWaitBeforeShowingAtLaunch;
  const int32_t skipped = Data::IdfaLaunchPopupPersistence::Instance().NumTimesSkipped();
  engine::Debug::Log("NumSessionsToWaitBeforeShowingAtLaunch: " + std::to_string(n) +
                     ", NumTimesSkipped: " + std::to_string(skipped));
  return n >= 0 && skipped >= n;
}

// Where no advert question applies, the system dialog may open without prior consent. Otherwise an
// earlier yes is required: the one just given to the pre-tracking question when the flag is set,
// else the stored targeted-ads answer.
bool States::IdfaLaunchPopupRules::ShouldTriggerIdfaPopup(bool shouldCheckPreIdfaConsent) {
  const Context& c = Context::Get();
  const ConsentStatus& s = c.consentStatus;
  return !c.General().IsGameWithInterstitials || s.TargetedAdsConsentIsNotRelevantToUser ||
         (shouldCheckPreIdfaConsent ? s.PreIdfaPopupConsentIsGiven : s.TargetedAdsConsentIsGiven);
}

// Same choice by relevance as at launch, but with the switches for video requests.
bool States::IdfaVideoRules::IsPopupEnabled() {
  if (!IdfaPopup::PlatformHasTrackingDialog()) return false;
  const Context& c = Context::Get();
  const IdfaParameters p = c.Idfa();
  return c.consentStatus.TargetedAdsConsentIsNotRelevantToUser ? p.PopupAtVideoRequestIsEnabled_NonGdprCountries
                                                               : p.PopupAtVideoRequestIsEnabled_GdprCountries;
}

// A user outside the consent rules is held back only by a pre-tracking question that is switched
// on and was not agreed to. For the others the targeted-ads answer decides, and the pre-tracking
// answer is not looked at.
bool States::IdfaVideoRules::ShouldTriggerIdfaPopup() {
  if (!IsPopupEnabled()) return false;
  const Context& c = Context::Get();
  const ConsentStatus& s = c.consentStatus;
  if (s.TargetedAdsConsentIsNotRelevantToUser) {
    return !c.Idfa().PreIdfaPopupAtVideoRequestIsEnabled || s.PreIdfaPopupConsentIsGiven;
  }
  return s.TargetedAdsConsentIsGiven;
}

namespace States {

namespace {

// The resting state, and the one from which the three requests start. It passes the payload on
// untouched; the state entered checks that it holds the expected type and falls back to idle if
// not.
class Idle : public State {
 public:
  using State::State;
  void HandleEvent(ConsentEvent evt, const Payload& p) override {
    switch (evt) {
      case ConsentEvent::InitializationRequest: consents.ChangeState(ConsentState::Initialization, p); break;
      case ConsentEvent::OptionsTargetedAdsToggle: consents.ChangeState(ConsentState::OptionsTargetedAdsToggle, p); break;
      case ConsentEvent::RewardedVideoRequest: consents.ChangeState(ConsentState::TargetedAdsPopupRules, p); break;
      default: consents.ChangeState(ConsentState::Idle); break;
    }
  }
};

// Sets up persistence and the service for one user, then starts the fetch. The steps depend on
// each other, so their order matters.
class InitializationState : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* request = std::get_if<Initialization::Request>(&p);
    if (request == nullptr) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    Context& c = Context::Get();
    c.TokenIsEmpty = request->token.empty();
    // Comes before the first record is read below, since the relevance flag and the left-open
    // popup both come from persistence.
    Persistence::ConsentsPersistence::Initialize(request->userId);
    const GeneralConsentsParameters general = c.General();
    const bool development = c.environmentGetter && c.environmentGetter();
    const std::string& endpoint = development ? general.DevelopmentUrl : general.ProductionUrl;
    // Setup is not called without an implementation; a missing service and a failed setup then
    // take the same way out below.
    const bool ok = c.implementation != nullptr &&
                    c.implementation->Setup(request->userId, request->token, endpoint, request->countryCode);
    // An empty token skips only the restoring of earlier answers; with a successful setup the
    // fetch still follows.
    if (!c.TokenIsEmpty && ok) {
      // The relevance known from an earlier fetch is put in place first, because the next call
      // picks the popup type by it and the new answer has not arrived yet.
      c.consentStatus.TargetedAdsConsentIsNotRelevantToUser =
          Data::TargetedAdsRelevancePersistence::Instance().TargetedAdsAreNotRelevantToUser();
      PrivacyPolicyPopupResponses::HandleLeftVisiblePrivacyPolicyPopup();
    }
    if (ok) {
      consents.ChangeState(ConsentState::FetchConsents);
      return;
    }
    // Without a service adverts would wait for the whole session: they start
    // on the fallback, as after a failed fetch.
    engine::Debug::LogWarning("[Consents] the consent service could not be set up; adverts run without consent");
    c.consentStatus = ConsentStatus::CreateFallback();
    // The status is replaced before this call so that the game reads the fallback. The flow is not
    // idle yet, so a video requested from inside the callback would be reported as dropped.
    Call(c.interactions.OnConsentsFetched);
    consents.ChangeState(ConsentState::Idle);
  }
};

// Waits for the service's answer for a limited time. With a limit of 5 s and a success after 7 s,
// the fallback applies at 5 s and the flow goes idle; at 7 s the status is still replaced and the
// game told again, but the state is left alone.
class FetchConsents : public State, public Vel_ServicesUtils::TimeOut::TimeOutListener {
 public:
  explicit FetchConsents(Consents& owner) : State(owner), timeOut_("fetch_consents_timeout") {
    timeOut_.SetComponent(&owner);
    timeOut_.SetTimeOutListener(this);
  }
  void OnStateEnter(const Payload&) override {
    // State objects are reused, so the flag left closed by an earlier time-out has to be opened
    // again on entry.
    allowTransitionToNextState_ = true;
    Context& c = Context::Get();
    timeOut_.SetTimeOutSeconds(c.General().FetchRequestTimeoutSeconds);
    // Started before the request, so that an answer given inside FetchCurrentConsents finds the
    // time-out running and stops it. With a limit of 0 the fallback runs within this call, and the
    // answer to the request below counts as late.
    timeOut_.StartTimeOut();
    if (c.implementation != nullptr) {
      c.implementation->FetchCurrentConsents(
          [this](bool isSuccessful, const ConsentStatus& status) { OnAnswer(isSuccessful, status); });
    }
    // Runs alongside the consent fetch; the flow does not wait for it.
    DeletionUtility::FetchDeletionStatus();
  }
  // Only closes the wait. Consents::OnDisconnection moves the flow to idle right after, and the
  // status keeps its last value instead of the fallback.
  void HandleDisconnection() override {
    allowTransitionToNextState_ = false;
    timeOut_.StopTimeOut();
  }
  // The flag is closed before the fallback runs its callback, so an answer from then on cannot
  // move the flow.
  void OnTimeOut(const std::string&) override {
    allowTransitionToNextState_ = false;
    Fallback();
  }

 private:
  void OnAnswer(bool isSuccessful, const ConsentStatus& status) {
    // Comes first for success and failure alike, or the fallback could later overwrite the answer.
    // Stopping after the time-out has fired does nothing.
    timeOut_.StopTimeOut();
    if (!isSuccessful) {
      // Once the wait is over the fallback has applied: a late failure must
      // not take away a question or an advert that opened since.
      if (!allowTransitionToNextState_) return;
      Fallback();
      return;
    }
    Context& c = Context::Get();
    engine::Debug::LogWarning(std::string("Consent Response - TargetedAdsAreNotRelevantToUser: ") +
                              (status.TargetedAdsConsentIsNotRelevantToUser ? "True" : "False"));
    c.consentStatus = status;
    // Kept for the next launch, where initialization needs the flag before its own fetch has
    // answered.
    Data::TargetedAdsRelevancePersistence::Instance().SetTargetedAdsAreNotRelevantToUser(
        status.TargetedAdsConsentIsNotRelevantToUser);
    // The status already holds this value; the call is made to pass it to the service and to the
    // game's UpdateTargetedAdsConsentChoice.
    Context::SetTargetedAdsConsent(status.TargetedAdsConsentIsGiven);
    Call(c.interactions.OnConsentsFetched);
    // Last, because entering the next state may open a popup at once, and the game should know the
    // fetched consents by then.
    if (allowTransitionToNextState_) consents.ChangeState(ConsentState::ApplyIdfaLogicOrPlainConsentRule);
  }
  // Shared by failure and time-out: the game gets its OnConsentsFetched either way, with the
  // fallback in place, and no launch popup follows.
  void Fallback() {
    Context& c = Context::Get();
    c.consentStatus = ConsentStatus::CreateFallback();
    Call(c.interactions.OnConsentsFetched);
    consents.ChangeState(ConsentState::Idle);
  }

  Vel_ServicesUtils::TimeOut::TimeOut timeOut_;
  bool allowTransitionToNextState_ = false;
};

// Sorts out users who have already agreed to targeted ads but have not yet been asked by the
// system. They bypass the privacy popup and go towards the tracking question; everyone else
// continues with the privacy rules.
class ApplyIdfaLogicOrPlainConsentRule : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload&) override {
    const Context& c = Context::Get();
    const bool enabled = IdfaLaunchPopupRules::IsPopupEnabled();
    const bool notDetermined = c.IdfaStatus() == IdfaPopup::IdfaAuthorizationStatus::NotDetermined;
    const bool interstitials = c.General().IsGameWithInterstitials;
    const bool notRelevant = c.consentStatus.TargetedAdsConsentIsNotRelevantToUser;
    const bool given = c.consentStatus.TargetedAdsConsentIsGiven;
    engine::Debug::Log(std::string("ShouldApplyIdfaLogic - IsPopupEnabled? ") + TrueFalse(enabled) +
                       ", NotDetermined? " + TrueFalse(notDetermined) + ", IsGameWithInterstitials? " +
                       TrueFalse(interstitials) + ", NotRelevant? " + TrueFalse(notRelevant) + ", Given? " +
                       TrueFalse(given));
    // One failed condition is enough to leave. For example, a user who has not agreed to adverts
    // goes on to PrivacyPolicyPopupRules, where that question can be asked.
    if (!(enabled && notDetermined && interstitials && !notRelevant && given)) {
      consents.ChangeState(ConsentState::PrivacyPolicyPopupRules);
      return;
    }
    if (IdfaLaunchPopupRules::HasSkippedEnoughTimes()) {
      consents.ChangeState(ConsentState::PreIdfaLaunchPopup);
      return;
    }
    // Counts this session's skip and ends the flow, so IdfaLaunchPopupRulesState, which counts
    // skips too, does not count the same launch twice.
    Data::IdfaLaunchPopupPersistence::Instance().OnPopupSkipped();
    consents.ChangeState(ConsentState::Idle);
  }
};

// Decides whether the privacy popup opens, and in which variant. Skip does not end the flow but
// hands it to the tracking rules.
class PrivacyPolicyPopupRules : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload&) override {
    const Context& c = Context::Get();
    const PrivacyPolicyParameters params = c.PrivacyPolicy();
    const bool notRelevant = c.consentStatus.TargetedAdsConsentIsNotRelevantToUser;
    const bool enabled = notRelevant ? params.IsEnabled_NonGdprCountries : params.IsEnabled_GdprCountries;
    if (!enabled) return Skip();
    const auto type = PrivacyPolicyPopupResponses::ChosenPopupType();
    if (type != GameInteractions::PrivacyPolicyPopupType::JustPrivacyPolicy) {
      // With an advert question, an unseen one is shown, a refused one may be repeated, and one
      // answered otherwise ends the flow in idle.
      if (c.consentStatus.TargetedAdsState == ConsentStatus::ConsentState::NotSeen) {
        consents.ChangeState(ConsentState::PrivacyPolicyPopup, type);
      } else if (c.consentStatus.HasAnsweredNegativelyToTargetedAds) {
        if (ShouldRepeat(params)) {
          consents.ChangeState(ConsentState::PrivacyPolicyPopup, type);
        } else {
          Skip();
        }
      } else {
        consents.ChangeState(ConsentState::Idle);
      }
      return;
    }
    // The plain popup has no repeat limits: it comes back on each launch that reaches this point
    // until the status says the policy was accepted.
    if (!c.consentStatus.PrivacyPolicyConsentIsGiven) {
      consents.ChangeState(ConsentState::PrivacyPolicyPopup, type);
    } else {
      Skip();
    }
  }

 private:
  void Skip() { consents.ChangeState(ConsentState::IdfaLaunchPopupRules); }
  // 0 in either setting forbids repeats, and a negative value lifts that limit. With a maximum of
  // 3 and an interval of 5, a popup seen twice returns once 5 sessions have passed, but not after
  // 4; seen three times, it stays away. A refusal with no showing on record may be asked again at
  // once.
  static bool ShouldRepeat(const PrivacyPolicyParameters& p) {
    const auto& record = Data::PrivacyPolicyPopupPersistence::Instance();
    const int32_t max = p.RepetitionsMaxTimes, interval = p.RepetitionsSessionsInterval;
    if (max == 0 || interval == 0) return false;
    if (record.NumTimesSeen() == 0) return true;
    return (max < 0 || record.NumTimesSeen() < max) && (interval < 0 || record.NumSessionsSinceLast() >= interval);
  }
};

// Shows the popup and waits for its answer. The variant comes as payload, and without it nothing
// is shown.
class PrivacyPolicyPopup : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* type = std::get_if<GameInteractions::PrivacyPolicyPopupType>(&p);
    if (type == nullptr) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    // Its counterpart is OnPopupDismissed in ConfirmPrivacyPolicyPopupWasSeen; a showing without
    // it is what HandleLeftVisiblePrivacyPolicyPopup settles later.
    Data::PrivacyPolicyPopupPersistence::Instance().OnPopupShown();
    Call(Context::Get().ui.ShowPrivacyPolicyPopup, *type);
    Call(Context::Get().analytics.TrackUserSawPrivacyPolicyPopup);
  }
  void HandleEvent(ConsentEvent evt, const Payload& p) override {
    // An advert answer that carries no bool matches neither branch and ends in idle, with nothing
    // stored.
    if (evt == ConsentEvent::PrivacyPolicyWithAdConsentResponse && std::holds_alternative<bool>(p)) {
      // The waiting state is entered before the answer is handled. If the dismissal reports
      // AnimationFinished from inside its callback, this state would take it for a stray event and
      // go idle, and the tracking rules would be lost.
      consents.ChangeState(ConsentState::WaitingForAnimationToFinish, ConsentState::IdfaLaunchPopupRules);
      PrivacyPolicyPopupResponses::OnPrivacyPolicyWithAdConsentResponse(std::get<bool>(p));
    } else if (evt == ConsentEvent::PrivacyPolicyOk) {
      consents.ChangeState(ConsentState::WaitingForAnimationToFinish, ConsentState::IdfaLaunchPopupRules);
      PrivacyPolicyPopupResponses::OnPrivacyPolicyOk();
    } else {
      consents.ChangeState(ConsentState::Idle);
    }
  }
};

// Decides what happens to a requested video, whose start action arrives as the payload: run it
// now, park it behind a question, or refuse it.
class TargetedAdsPopupRulesState : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* action = std::get_if<std::function<void()>>(&p);
    if (action == nullptr) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    using TargetedAdsPopupRules::PopupToTrigger;
    const Context& c = Context::Get();
    const TargetedAdsParameters params = c.TargetedAds();
    auto& record = Data::TargetedAdsPopupPersistence::Instance();
    const bool notRelevant = c.consentStatus.TargetedAdsConsentIsNotRelevantToUser;
    const bool given = c.consentStatus.TargetedAdsConsentIsGiven;
    // The outcome when no question is due this time: the video runs if consent is not needed, is
    // given, or a denial still leads to the video; otherwise it is refused.
    const PopupToTrigger withoutAsking =
        notRelevant || given ? PopupToTrigger::None
                             : (params.DenialTakesToVideo ? PopupToTrigger::None : PopupToTrigger::AdsCannotBeTriggered);
    PopupToTrigger decision = PopupToTrigger::None;
    // While the system dialog is still open to this user, a separate record spaces the questions,
    // and even a user who has agreed to adverts may get the popup again on the way to the dialog.
    if (IdfaVideoRules::IsPopupEnabled() && c.IdfaStatus() == IdfaPopup::IdfaAuthorizationStatus::NotDetermined) {
      auto& requests = Data::VideoRequestsWithIdfaLogicPersistence::Instance();
      requests.OnEvaluatingWhetherToApply();
      // The first attempt asks regardless of the count. With an interval of 3, a count of 2 takes
      // withoutAsking and a count of 3 asks.
      if (requests.HasNeverAttemptedRequest() || requests.NumVideoRequests() >= params.RepetitionsRequestsInterval) {
        requests.OnApplyingLogic();
        decision = notRelevant ? PopupToTrigger::PreIdfa : PopupToTrigger::TargetedAds;
      } else {
        decision = withoutAsking;
      }
    } else if (!notRelevant && !given) {
      record.OnVideoRequestedWithoutAdConsent();
      decision = record.HasNeverSeen() || record.NumRequestsSinceChoice() >= params.RepetitionsRequestsInterval
                     ? PopupToTrigger::TargetedAds
                     : withoutAsking;
    }
    switch (decision) {
      case PopupToTrigger::AdsCannotBeTriggered:
        consents.ChangeState(ConsentState::Idle);
        Call(Context::Get().ui.ShowAdCannotBeTriggeredPopup);
        // The action was not parked, so going idle reported nothing; the drop has to be announced
        // here.
        Call(Context::Get().ui.VideoRequestDropped);
        break;
      case PopupToTrigger::PreIdfa:
        // Parked before the change of state, because with the pre-tracking question switched off
        // the flow can reach TriggerPendingVideoRequest inside that very call.
        Context::Get().pendingVideoRequestAction = *action;
        consents.ChangeState(ConsentState::PreIdfaVideoPopup);
        break;
      case PopupToTrigger::TargetedAds:
        Context::Get().pendingVideoRequestAction = *action;
        consents.ChangeState(ConsentState::TargetedAdsPopup, PopupToTrigger::TargetedAds);
        break;
      default: {
        // Copied so that it no longer depends on the payload, and run after going idle so that the
        // video's code finds a flow ready for a new request.
        std::function<void()> run = *action;
        consents.ChangeState(ConsentState::Idle);
        run();
      }
    }
  }
};

// Asks for advert consent while a video is parked in the Context. Leaving for idle gives that
// video up; the way through WaitingForAnimationToFinish keeps it.
class TargetedAdsPopup : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* which = std::get_if<TargetedAdsPopupRules::PopupToTrigger>(&p);
    if (which == nullptr || *which != TargetedAdsPopupRules::PopupToTrigger::TargetedAds) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    Data::TargetedAdsPopupPersistence::Instance().OnPopupShown();
    // False marks a popup raised by a video request; the options prompt passes true.
    Call(Context::Get().ui.ShowTargetedAdsPopup, false);
    Call(Context::Get().analytics.TrackUserSawTargetedAdsPopup, false);
  }
  void HandleEvent(ConsentEvent evt, const Payload& p) override {
    const auto* choice = std::get_if<TargetedAdsResponses::ChoiceParameters>(&p);
    if (evt != ConsentEvent::TargetedAdsConsentChoice || choice == nullptr) {
      // The popup's answers would reach an idle flow that ignores them: it goes too.
      Call(Context::Get().ui.DismissTargetedAdsPopup);
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    // A refusal that does not lead to the video is stored like any other answer, but the flow
    // stops here.
    if (!choice->adConsentIsGiven && !Context::Get().TargetedAds().DenialTakesToVideo) {
      const TargetedAdsResponses::ChoiceParameters kept = *choice;
      TargetedAdsResponses::OnTargetedAdsConsentChoice(kept);
      Call(Context::Get().ui.ShowAdCannotBeTriggeredPopup);
      // The video is still parked, so ChangeState clears it and reports the drop; a further
      // VideoRequestDropped here would report it twice.
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    const TargetedAdsResponses::ChoiceParameters kept = *choice;
    // Entered before the popup is dismissed, as in PrivacyPolicyPopup, so that an
    // AnimationFinished sent during the dismissal is not lost.
    consents.ChangeState(ConsentState::WaitingForAnimationToFinish, ConsentState::IdfaVideoRules);
    TargetedAdsResponses::OnTargetedAdsConsentChoice(kept);
  }
};

// Passes straight on. Both ways lead to the parked video, since the video dialog's next state is
// TriggerPendingVideoRequest whatever the user answers.
class IdfaVideoRulesState : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload&) override {
    consents.ChangeState(IdfaVideoRules::ShouldTriggerIdfaPopup() ? ConsentState::IdfaVideoPopup
                                                                  : ConsentState::TriggerPendingVideoRequest);
  }
};

class TriggerPendingVideoRequest : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload&) override {
    // Taken before the flow goes idle, which drops whatever is still pending.
    std::function<void()> action = std::move(Context::Get().pendingVideoRequestAction);
    // A moved-from std::function may still hold something, and then going idle would report a
    // video as dropped that is about to start.
    Context::Get().pendingVideoRequestAction = nullptr;
    consents.ChangeState(ConsentState::Idle);
    if (action) action();
  }
};

// Handles the switch in the options. Allowing takes effect at once; switching off only opens the
// prompt, and the stored consent stays until its answer arrives.
class OptionsTargetedAdsToggleState : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* allowed = std::get_if<bool>(&p);
    if (allowed == nullptr) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    if (*allowed) {
      Context::SetTargetedAdsConsent(true);
      Call(Context::Get().analytics.TrackOptionsTargetedAdsAllowed);
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    Call(Context::Get().ui.ShowTargetedAdsPopup, true);
    Call(Context::Get().analytics.TrackUserSawTargetedAdsPopup, true);
  }
  // Every event ends the visit in idle, but only a proper choice is stored; a stray event leaves
  // the consent unchanged.
  void HandleEvent(ConsentEvent evt, const Payload& p) override {
    const auto* choice = std::get_if<TargetedAdsResponses::ChoiceParameters>(&p);
    if (evt == ConsentEvent::TargetedAdsConsentChoice && choice != nullptr) {
      const TargetedAdsResponses::ChoiceParameters kept = *choice;
      TargetedAdsResponses::OnTargetedAdsConsentChoice(kept);
    } else {
      // The prompt's buttons would answer an idle flow that ignores them: it goes too.
      Call(Context::Get().ui.DismissTargetedAdsPopup);
    }
    consents.ChangeState(ConsentState::Idle);
  }
};

// Holds the flow between two steps while a popup closes. The step to continue with comes as the
// payload.
class WaitingForAnimationToFinish : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* next = std::get_if<ConsentState>(&p);
    next_ = next != nullptr ? *next : ConsentState::Idle;
  }
  void HandleEvent(ConsentEvent evt, const Payload&) override {
    // Another event gives the next step up. After a video popup that also drops the parked video,
    // through ChangeState.
    consents.ChangeState(evt == ConsentEvent::AnimationFinished ? next_ : ConsentState::Idle);
  }

 private:
  // Set again on each entry; a payload of another type gives idle.
  ConsentState next_ = ConsentState::Idle;
};

// The game's pre-tracking question, shown before the system dialog.
class PreIdfaPopupState : public State {
 public:
  // The flow type selects the record to update, the value sent to analytics and the state that
  // follows the answer.
  PreIdfaPopupState(Consents& owner, GameInteractions::FlowType flow) : State(owner), flow_(flow) {}
  void HandleEvent(ConsentEvent evt, const Payload& p) override {
    const auto* agreed = std::get_if<bool>(&p);
    if (evt != ConsentEvent::PreIdfaConsentChoice || agreed == nullptr) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    const bool b = *agreed;
    // Counted when the answer comes, not when the popup opens, so a popup closed by a lost
    // connection uses up no repetition. Video requests have no such count.
    if (flow_ == GameInteractions::FlowType::Launch) Data::PreIdfaLaunchPopupPersistence::Instance().OnPopupShown();
    Context& c = Context::Get();
    c.consentStatus.PreIdfaPopupConsentIsGiven = b;
    Call(c.analytics.TrackUserInteractionWithPreIdfaPopup, flow_, b);
    // Taken down before the state changes, because the next state may open the system dialog
    // within the same call.
    Call(c.ui.DismissPreIdfaPopup);
    if (flow_ == GameInteractions::FlowType::Launch) {
      // True makes the launch rules judge by the answer stored just above instead of the
      // targeted-ads consent.
      consents.ChangeState(ConsentState::IdfaLaunchPopupRules, true);
    } else {
      consents.ChangeState(ConsentState::IdfaVideoRules);
    }
  }
  // The popup has to go here because the flow turns idle right after, and idle has no use for its
  // answer.
  void HandleDisconnection() override { Call(Context::Get().ui.DismissPreIdfaPopup); }

 protected:
  void Show() {
    Call(Context::Get().analytics.TrackUserSawPreIdfaPopup, flow_);
    Call(Context::Get().ui.ShowPreIdfaPopup);
  }

 private:
  GameInteractions::FlowType flow_;
};

// Prepares the launch question: it may go straight to the system dialog's rules, end the flow, or
// show the popup.
class PreIdfaLaunchPopup : public PreIdfaPopupState {
 public:
  explicit PreIdfaLaunchPopup(Consents& owner) : PreIdfaPopupState(owner, GameInteractions::FlowType::Launch) {}
  void OnStateEnter(const Payload&) override {
    Context& c = Context::Get();
    const IdfaParameters idfa = c.Idfa();
    // Sets the counter to the threshold itself, so HasSkippedEnoughTimes holds again when the
    // launch rules test it: with 2, 2 >= 2.
    Data::IdfaLaunchPopupPersistence::Instance().SetSkipCounterTo(idfa.NumSessionsToWaitBeforeShowingAtLaunch);
    // A yes from an earlier question must not count for this one.
    c.consentStatus.PreIdfaPopupConsentIsGiven = false;
    if (!idfa.PreIdfaPopupAtLaunchIsEnabled) {
      // Without a payload the launch rules look at the targeted-ads consent, as no pre-tracking
      // answer exists.
      consents.ChangeState(ConsentState::IdfaLaunchPopupRules);
      return;
    }
    // The limits are those of the privacy popup. Once they are used up the flow ends, and the
    // system dialog is not offered either.
    if (!Repeats(c.PrivacyPolicy())) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    Show();
  }

 private:
  // Unlike ShouldRepeat, the first showing is tested before the zeros: with a maximum of 0 the
  // question is still asked once and then not again.
  static bool Repeats(const PrivacyPolicyParameters& p) {
    const auto& record = Data::PreIdfaLaunchPopupPersistence::Instance();
    const int32_t max = p.RepetitionsMaxTimes, interval = p.RepetitionsSessionsInterval;
    if (record.NumTimesSeen() == 0) return true;
    if (max == 0 || interval == 0) return false;
    return (max < 0 || record.NumTimesSeen() < max) && (interval < 0 || record.NumSessionsSinceLast() >= interval);
  }
};

// No repeat limit is tested here; TargetedAdsPopupRulesState has already spaced the questions by
// counting requests.
class PreIdfaVideoPopup : public PreIdfaPopupState {
 public:
  explicit PreIdfaVideoPopup(Consents& owner) : PreIdfaPopupState(owner, GameInteractions::FlowType::VideoRequest) {}
  void OnStateEnter(const Payload&) override {
    Context& c = Context::Get();
    c.consentStatus.PreIdfaPopupConsentIsGiven = false;
    if (!c.Idfa().PreIdfaPopupAtVideoRequestIsEnabled) {
      // With the question switched off, the rules do not ask for its answer, so the reset above
      // does not block the dialog.
      consents.ChangeState(ConsentState::IdfaVideoRules);
      return;
    }
    Show();
  }
};

// The last check before the system dialog at launch, reached from the privacy popup, from its
// skipped rules, or from the pre-tracking question.
class IdfaLaunchPopupRulesState : public State {
 public:
  using State::State;
  void OnStateEnter(const Payload& p) override {
    const auto* check = std::get_if<bool>(&p);
    // Only the pre-tracking popup sends true; the other ways in carry no bool and count as false.
    const bool shouldCheckPreIdfaConsent = check != nullptr && *check;
    engine::Debug::Log(std::string("shouldCheckPreIdfaConsent: ") + TrueFalse(shouldCheckPreIdfaConsent));
    if (!IdfaLaunchPopupRules::IsPopupEnabled()) {
      consents.ChangeState(ConsentState::Idle);
      return;
    }
    if (IdfaLaunchPopupRules::HasSkippedEnoughTimes()) {
      consents.ChangeState(IdfaLaunchPopupRules::ShouldTriggerIdfaPopup(shouldCheckPreIdfaConsent)
                               ? ConsentState::IdfaLaunchPopup
                               : ConsentState::Idle);
      return;
    }
    // The session counts as a skip only when the question is enabled but not yet due; a missing
    // consent above leaves the counter alone.
    Data::IdfaLaunchPopupPersistence::Instance().OnPopupSkipped();
    consents.ChangeState(ConsentState::Idle);
  }
};

// The system dialog. Events wait for its answer; an answer that comes after
// the machine has moved on (a lost connection) only restores the time-out.
class IdfaPopupState : public State {
 public:
  // One class fills two table slots, so each object is told its own state, to recognise whether it
  // is still current, and the state to go to next.
  IdfaPopupState(Consents& owner, GameInteractions::FlowType flow, ConsentState self, ConsentState next)
      : State(owner), flow_(flow), state_(self), next_(next) {}
  void OnStateEnter(const Payload&) override {
    // Numbers this opening of the dialog, so that its answer can be told from one to an earlier
    // opening.
    const int64_t visit = ++visits_;
    Context& c = Context::Get();
    Call(c.analytics.TrackUserSawNativeIdfaPopup, flow_);
    Call(c.OnBeforeTriggeringIdfaPopup);
    // Without a dialog the answer is immediate; the status then reads Unknown and is tracked as
    // not authorized.
    if (c.idfaPopupImplementation == nullptr) return OnAnswer(visit);
    // The dialog may answer after the flow is gone.
    c.idfaPopupImplementation->TriggerIdfaPopup([alive = std::weak_ptr<IdfaPopupState*>(self_), visit] {
      if (const auto state = alive.lock()) (*state)->OnAnswer(visit);
    });
  }
  // Makes the open visit stale: a dialog opened as visit 1 finds the number at 2, and its answer
  // no longer moves the flow.
  void HandleDisconnection() override { ++visits_; }

 private:
  void OnAnswer(int64_t visit) {
    Context& c = Context::Get();
    // Runs ahead of the check below so that each OnBeforeTriggeringIdfaPopup gets its counterpart,
    // even when the answer is too late to matter.
    Call(c.OnAfterTriggeringIdfaPopup);
    if (visit != visits_ || consents.CurrentState() != state_) return;
    Call(c.analytics.TrackUserInteractionWithNativeIdfaPopup, flow_,
         c.IdfaStatus() == IdfaPopup::IdfaAuthorizationStatus::Authorized);
    // The user's choice does not affect the way on; it is only tracked.
    consents.ChangeState(next_);
  }

  GameInteractions::FlowType flow_;
  ConsentState state_, next_;
  int64_t visits_ = 0;
  // A lifetime token: the dialog's callback holds a weak_ptr to it, which stops locking once this
  // state is destroyed.
  std::shared_ptr<IdfaPopupState*> self_ = std::make_shared<IdfaPopupState*>(this);
};

}  // namespace

}  // namespace States

// Fills the table that HandleEvent and ChangeState index. They use a slot without testing it, so a
// state that can become current needs an entry here.
Consents::Consents() {
  using namespace States;
  auto put = [this](ConsentState s, std::unique_ptr<State> state) { states_[static_cast<size_t>(s)] = std::move(state); };
  put(ConsentState::Idle, std::make_unique<Idle>(*this));
  put(ConsentState::Initialization, std::make_unique<InitializationState>(*this));
  put(ConsentState::FetchConsents, std::make_unique<FetchConsents>(*this));
  put(ConsentState::PrivacyPolicyPopupRules, std::make_unique<PrivacyPolicyPopupRules>(*this));
  put(ConsentState::PrivacyPolicyPopup, std::make_unique<PrivacyPolicyPopup>(*this));
  put(ConsentState::IdfaLaunchPopupRules, std::make_unique<IdfaLaunchPopupRulesState>(*this));
  put(ConsentState::IdfaLaunchPopup, std::make_unique<IdfaPopupState>(*this, GameInteractions::FlowType::Launch,
                                                                      ConsentState::IdfaLaunchPopup, ConsentState::Idle));
  put(ConsentState::TargetedAdsPopupRules, std::make_unique<TargetedAdsPopupRulesState>(*this));
  put(ConsentState::TargetedAdsPopup, std::make_unique<TargetedAdsPopup>(*this));
  put(ConsentState::IdfaVideoRules, std::make_unique<IdfaVideoRulesState>(*this));
  put(ConsentState::PreIdfaVideoPopup, std::make_unique<PreIdfaVideoPopup>(*this));
  put(ConsentState::IdfaVideoPopup,
      std::make_unique<IdfaPopupState>(*this, GameInteractions::FlowType::VideoRequest, ConsentState::IdfaVideoPopup,
                                       ConsentState::TriggerPendingVideoRequest));
  put(ConsentState::TriggerPendingVideoRequest, std::make_unique<TriggerPendingVideoRequest>(*this));
  put(ConsentState::OptionsTargetedAdsToggle, std::make_unique<OptionsTargetedAdsToggleState>(*this));
  put(ConsentState::ApplyIdfaLogicOrPlainConsentRule, std::make_unique<ApplyIdfaLogicOrPlainConsentRule>(*this));
  put(ConsentState::PreIdfaLaunchPopup, std::make_unique<PreIdfaLaunchPopup>(*this));
  put(ConsentState::WaitingForAnimationToFinish, std::make_unique<WaitingForAnimationToFinish>(*this));
}

// Compares first, so that destroying an older object does not clear a newer instance.
Consents::~Consents() {
  if (instance_ == this) instance_ = nullptr;
}

// The object that awakes last becomes the instance. An implementation set beforehand is kept, and
// a default is added only where there is none or its game object is gone.
void Consents::Awake() {
  instance_ = this;
  // The flow, its fetch and its waits live as long as the application.
  if (gameObject()->transform()->parent() == nullptr) engine::SceneManager::DontDestroyOnLoad(gameObject());
  if (Context::Get().implementation == nullptr || Context::Get().implementation->gameObject() == nullptr) {
    SetImplementation(gameObject()->AddComponent<GdprApiConsentsImplementation>());
  }
  if (Context::Get().idfaPopupImplementation == nullptr || Context::Get().idfaPopupImplementation->gameObject() == nullptr) {
    SetIdfaPopupImplementation(gameObject()->AddComponent<IdfaPopup::VoidIdfaPopupImplementation>());
  }
  Persistence::ConsentsPersistence::SetPersistenceDelegate(std::make_shared<Persistence::PlayerPrefsPersistence>());
  // Assigned directly and not through ChangeState, so waking up neither runs a state's entry code
  // nor reports a dropped video.
  current_ = ConsentState::Idle;
}

// The Context outlives this object, so pointers to components on the same game object are cleared
// with it. Implementations on other objects stay in use.
void Consents::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  Context& c = Context::Get();
  if (c.implementation != nullptr && c.implementation->gameObject() == gameObject()) c.implementation = nullptr;
  if (c.idfaPopupImplementation != nullptr && c.idfaPopupImplementation->gameObject() == gameObject()) {
    c.idfaPopupImplementation = nullptr;
  }
}

// Acts on the return to the foreground, and only once the service is initialized.
void Consents::OnApplicationPause(bool paused) {
  const ConsentsImplementation* service = Context::Get().implementation;
  if (paused || service == nullptr || !service->IsInitialized()) return;
  if (current_ == ConsentState::PrivacyPolicyPopup) {
    // A privacy popup still open on return is answered as a refusal through the normal event, so
    // it is also dismissed and tracked.
    HandleEvent(ConsentEvent::PrivacyPolicyWithAdConsentResponse, false);
  } else {
    PrivacyPolicyPopupResponses::HandleLeftVisiblePrivacyPolicyPopup();
  }
}

void Consents::HandleEvent(ConsentEvent evt, const Payload& parameters) {
  // Only an idle flow takes a video request; any other state lets it go.
  const bool videoLost = evt == ConsentEvent::RewardedVideoRequest && current_ != ConsentState::Idle;
  states_[static_cast<size_t>(current_)]->HandleEvent(evt, parameters);
  // If a second video is requested while a first waits behind a popup, the first is reported by
  // ChangeState and the second here, one call for each.
  if (videoLost) Call(Context::Get().ui.VideoRequestDropped);
}

// The new state is current before its OnStateEnter runs, and that may change state again. On
// return the flow can therefore be several steps further on, so callers must not assume that the
// requested state is still current.
void Consents::ChangeState(ConsentState state, const Payload& parameters) {
  // Back to idle, a video still waiting on a popup will not start.
  if (state == ConsentState::Idle && Context::Get().pendingVideoRequestAction) {
    // Cleared before the callback, so a change to idle made from inside it does not report the
    // same video again.
    Context::Get().pendingVideoRequestAction = nullptr;
    Call(Context::Get().ui.VideoRequestDropped);
  }
  current_ = state;
  states_[static_cast<size_t>(state)]->OnStateEnter(parameters);
}

// The current state cleans up before the flow leaves it; after the change, idle would get the call
// and a running fetch time-out or open popup would stay. Going idle also drops a parked video.
void Consents::OnDisconnection() {
  if (ConsentsImplementation* service = Context::Get().implementation) service->HandleDisconnection();
  states_[static_cast<size_t>(current_)]->HandleDisconnection();
  ChangeState(ConsentState::Idle);
}

// Replaces all three sets together, so callbacks set by an earlier call do not carry over.
void Consents::SetGameInteractions(GameInteractions::Analytics analytics, GameInteractions::UserInterface ui,
                                   GameInteractions::Interactions interactions) {
  Context& c = Context::Get();
  c.analytics = std::move(analytics);
  c.ui = std::move(ui);
  c.interactions = std::move(interactions);
}
void Consents::SetParametersGetterImplementations(ParameterGetters getters) { Context::Get().parameters = std::move(getters); }
void Consents::SetEnvironmentGetter(EnvironmentGetter getter) { Context::Get().environmentGetter = std::move(getter); }
// Stores a plain pointer. Set before Awake, it keeps the default service from being added.
void Consents::SetImplementation(ConsentsImplementation* implementation) { Context::Get().implementation = implementation; }
// Runs just before each system dialog, at launch and for videos alike.
void Consents::SetActionToTriggerBeforeIdfaPopup(std::function<void()> action) {
  Context::Get().OnBeforeTriggeringIdfaPopup = std::move(action);
}
// Also runs for an answer that comes after a lost connection, so it can undo what the action
// before the dialog did.
void Consents::SetActionToTriggerAfterIdfaPopup(std::function<void()> action) {
  Context::Get().OnAfterTriggeringIdfaPopup = std::move(action);
}
void Consents::SetIdfaPopupImplementation(IdfaPopup::IdfaPopupImplementation* implementation) {
  Context::Get().idfaPopupImplementation = implementation;
}

// Tells about the token of the latest valid initialization request.
bool Consents::TokenIsEmpty() const { return Context::Get().TokenIsEmpty; }
bool Consents::TargetedAdsConsentIsGiven() const { return Context::Get().consentStatus.TargetedAdsConsentIsGiven; }
bool Consents::TargetedAdsConsentIsNotRelevantToUser() const {
  return Context::Get().consentStatus.TargetedAdsConsentIsNotRelevantToUser;
}
// Follows the current relevance flag, so the result can change when the fetch answers.
bool Consents::IsUsingPopupWithTargetedAdsConsent() const {
  return PrivacyPolicyPopupResponses::ChosenPopupType() != GameInteractions::PrivacyPolicyPopupType::JustPrivacyPolicy;
}
// Refers to the shared status itself: a later fetch, answer or engine reset shows through, so copy
// it to keep a snapshot.
const ConsentStatus& Consents::Status() const { return Context::Get().consentStatus; }

}  // namespace Vel_Consents
