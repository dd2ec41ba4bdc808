/*
 * Fills in the hook tables through which the consent service, the adverts, the options popup and
 * the connection code reach one another. A session step turns into an initialization event for the
 * service; the service answers through its hooks, which show or dismiss pages, tell the adverts
 * and record analytics. In the other direction, the options switch and rewarded-video requests
 * enter the service as events. The callbacks look their singletons up at the moment they run and
 * check them for null, so binding needs none of those objects to exist yet. The hook tables are
 * shared static state, so a later assignment to the same hook replaces the earlier one.
 */
#include "app/ConsentsBindings.h"

#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "ads/consent/UIPrivacyPolicyPanel.h"
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "ads/consent/UITargetAdsPanel.h"
#include "ads/stadium/FrameplayManager.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/Scheduler.h"
#include "economy/ZeviveDoVari.h"
#include "lobby/UIOptionsPopup.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIDynamicManager.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "app/Subsystems.h"
#include "engine/GameObject.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/session_state.pb.h"
#include "services/ReroraConsents.h"
#include "services/ReroraRuledActions.h"
#include "services/consents/DesktopGdpr.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/panels/UIWaitConnectionPanel.h"

namespace freekick::app {

namespace {

using Vel_Consents::States::ConsentEvent;

// The token the consent service knows this player by: the first of its type.
std::string ConsentToken(const protocol::session_state& data) {
  for (const auto& token : data.subsystem_auth_token_data()) {
    if (token.type() == protocol::subsystem_auth_token::Tolvar) return token.token();
  }
  // Without a matching token the result is empty and still goes into the initialization request;
  // the options row is later withheld by its TokenIsEmpty check.
  return {};
}

// Reacts to two session steps and ignores the others. Step 101 tells the ruled actions that the
// session has started and returns before the consent code; step 41 supplies the user, token and
// country for initialization.
void ConsentSteps(const net::SessionStep& step) {
  if (step.step == 101) {
    if (ReroraRuledActions* ruled = ReroraRuledActions::Instance()) ruled->OnSessionStarted();
    return;
  }
  if (step.step != 41) return;
  ReroraConsents* consents = ReroraConsents::Get();
  if (consents == nullptr) return;
  Vel_Consents::States::Initialization::Request request{step.data.user_id(), ConsentToken(step.data),
                                                        step.data.country_code()};
  consents->HandleEvent(ConsentEvent::InitializationRequest, request);
}

// Records nothing when no JourneyLog exists. The journey tests wait for these texts by exact
// wording, so changing a recorded step means changing the tests too.
void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

// The hub's handler of the moment, when the hub exists.
template <class... Args>
std::function<void(Args...)> ToHub(void (ReroraAnalyticsEvents::*handler)(Args...)) {
  // The hub is looked up on each call and only the member pointer is captured, so a hub created
  // after binding still gets its events. An event raised while there is no hub is dropped.
  return [handler](Args... args) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) (hub->*handler)(args...);
  };
}

void BindConsentAnalytics() {
  using H = ReroraAnalyticsEvents;
  Vel_Consents::GameInteractions::Analytics& a = ReroraConsents::hooks().analytics;
  a.TrackUserSawPrivacyPolicyPopup = ToHub(&H::TrackGdprPrivacyPolicyPopupSeen);
  a.TrackPrivacyPolicyAdPermission = ToHub(&H::TrackGdprPrivacyPolicyAdPermission);
  a.TrackOptionsTargetedAdsAllowed = ToHub(&H::TrackGdprOptionsTargetedAdsAllowed);
  a.TrackUserSawTargetedAdsPopup = ToHub(&H::TrackUserSawTargetedAdsPopup);
  a.TrackAdConsentPopupChoice = ToHub(&H::TrackAdConsentPopupChoice);
  a.TrackUserSawPreIdfaPopup = ToHub(&H::TrackUserSawPreIdfaPopup);
  a.TrackUserInteractionWithPreIdfaPopup = ToHub(&H::TrackUserInteractionWithPreIdfaPopup);
  a.TrackUserSawNativeIdfaPopup = ToHub(&H::TrackUserSawNativeIdfaPopup);
  a.TrackUserInteractionWithNativeIdfaPopup = ToHub(&H::TrackUserInteractionWithNativeIdfaPopup);
  // This one hook sits on the service's own table rather than in its Analytics group, which is why
  // it is not set through the alias above.
  ReroraConsents::hooks().privacyPolicyLinkOpened = ToHub(&H::TrackGdprPrivacyPolicyLink);
}

void HidePrivacyPolicyPanel() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsElementActive<UIPrivacyPolicyPanel>()) dynamic->Hide<UIPrivacyPolicyPanel>(true);
}

// The in-stadium adverts collect data only with the player's consent; a new
// answer restarts their session on the scheduler's next pass.
void FollowTargetedAdsAnswer(bool given) {
  FrameplaySDK::FrameplayManager* stadium = FrameplaySDK::FrameplayManager::Get();
  // An answer equal to the current setting returns here, so repeating the same choice does not
  // restart the advert session.
  if (stadium == nullptr || stadium->AllowDataCollection() == given) return;
  engine::Ref<FrameplaySDK::FrameplayManager> held(stadium);
  Scheduler::Add(
      [held, given] {
        // The restart runs after this function has returned, so the manager is taken from the Ref
        // again and checked instead of trusting the earlier pointer.
        if (FrameplaySDK::FrameplayManager* manager = held.get()) manager->ReinitializeSession(given, {});
      },
      0.0f, Scheduler::DefaultGroup, {});
}

// The options' row: offered online, with a consent token, to a player the
// answer concerns and who meets adverts.
bool CanShowTargetAdsRow() {
  const ReroraConsents* consents = ReroraConsents::Get();
  const PlayerData* player = PlayerData::Instance();
  // A missing player record counts as online, while a missing consent service hides the row.
  if (consents == nullptr || (player != nullptr && player->loginData.offlineMode) || consents->TokenIsEmpty() ||
      consents->TargetedAdsConsentIsNotRelevantToUser()) {
    return false;
  }
  const Vel_Consents::GeneralConsentsParameters general = consents->General();
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  const bool purchaser = store != nullptr && store->UserIsPurchaser();
  // A game with just interstitials shows the row to non-purchasers alone. Otherwise rewarded
  // videos decide, and purchases play no part: a purchaser sees the row when
  // GameHasJustInterstitials is false and IsGameWithRewardedVideos is true, but not when
  // GameHasJustInterstitials is true. A missing store counts as no purchase.
  return (general.GameHasJustInterstitials && !purchaser) ||
         (general.IsGameWithRewardedVideos && !general.GameHasJustInterstitials);
}

void BindConsentPages() {
  ReroraConsents::Hooks& h = ReroraConsents::hooks();
  h.dismissPrivacyPolicyPopup = HidePrivacyPolicyPanel;
  h.dismissTargetedAdsPopup = [] {
    // The privacy policy panel is closed first and regardless of what follows, since the early
    // return below leaves when there is no targeted-adverts panel.
    HidePrivacyPolicyPanel();
    const UIRoot* root = UIRoot::Instance();
    if (root == nullptr || !root->targetAdsPanel) return;
    UITargetAdsPanel* panel = dynamic_cast<UITargetAdsPanel*>(root->targetAdsPanel.get());
    if (panel != nullptr && panel->gameObject()->activeSelf()) panel->DismissPanel();
  };
  h.showPreIdfaPopup = [] { UIRoot::ShowConsentIDFAPopup(); };
  h.dismissPreIdfaPopup = [] { UIRoot::RemoveConsentIDFAPopup(); };
  h.targetedAdsChoiceUpdated = [](bool given) {
    // The stadium restart is merely queued here, whereas the video adverts are told within this
    // same call, so their next request already carries the new answer.
    FollowTargetedAdsAnswer(given);
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->OnConsentChanged();
  };

  UIOptionsPopup::Hooks& options = UIOptionsPopup::hooks();
  options.canShowTargetAdsRow = CanShowTargetAdsRow;
  options.targetAdsGiven = [] {
    const ReroraConsents* consents = ReroraConsents::Get();
    return consents != nullptr && consents->TargetedAdsConsentIsGiven();
  };
  // The switch raises an event instead of storing the answer itself, because turning it off first
  // leads to a revocation question the player may still decline.
  options.targetAdsToggled = [](bool allowed) {
    if (ReroraConsents* consents = ReroraConsents::Get()) consents->HandleEvent(ConsentEvent::OptionsTargetedAdsToggle, allowed);
  };
  UITargetAdsPanel::refreshOptionsTargetAds = [] {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIOptionsPopup* popup = dynamic != nullptr ? dynamic->GetElement<UIOptionsPopup>() : nullptr;
    if (popup != nullptr) popup->UpdateTargetAds();
  };
}

}  // namespace

void BindConsents(UnwiredList& /*waiting*/) {
  BindConsentAnalytics();
  BindConsentPages();

  // Each start of the client meets a fresh consent service, as a new process
  // would; the players' answers it keeps are on the device. The game reaches
  // it through the library's entry points, found again by name.
  Vel_Consents::DesktopGdpr::Install(std::make_shared<Vel_Consents::DesktopGdpr>());
  // Routes the GDPR calls through the implementation that uses the library's entry points, which
  // is how they reach the desktop service installed just above.
  Vel_Consents::GDPR::SetImplementation(std::make_shared<Vel_Consents::GDPRMobileImplementation>());
  net::ServerConnectionServices::OnSession(net::SessionArea::Consents) = ConsentSteps;

  ReroraConsents::Hooks& h = ReroraConsents::hooks();
  // Runs for the fallback as well as for a real answer, so one session can record two steps: first
  // "not relevant, fallback", then "relevant, not answered" when the late answer arrives. The
  // fallback is tested before the answer state and hides it in the text.
  h.consentsFetched = [] {
    const ReroraConsents* consents = ReroraConsents::Get();
    if (consents != nullptr) {
      const Vel_Consents::ConsentStatus& s = consents->Status();
      Journey(std::string("consents fetched: targeted adverts ") +
              (s.TargetedAdsConsentIsNotRelevantToUser ? "not relevant" : "relevant") + ", " +
              (s.IsFallback                                                    ? "fallback"
               : s.TargetedAdsState == Vel_Consents::ConsentStatus::ConsentState::Answered
                   ? (s.TargetedAdsConsentIsGiven ? "given" : "refused")
                   : "not answered"));
    }
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->OnConsentReceived();
  };
  h.showTargetedAdsPopup = [](bool revoking) { UIRoot::ShowTargetAdsPanel(revoking); };
  // The desktop's stand-in for the system's tracking dialog; it is asked only
  // where the device has one (Apple's system from 14.0 on).
  h.trackingDialog = [](engine::GameObject& object) -> Vel_Consents::IdfaPopup::IdfaPopupImplementation* {
    return object.AddComponent<Vel_Consents::IdfaPopup::DesktopIdfaPopupImplementation>();
  };
  // Pairs with afterTrackingDialog: the timeout is off while the player reads the system dialog
  // and must be switched on again afterwards, or the connection would stay without one.
  h.beforeTrackingDialog = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  };
  h.afterTrackingDialog = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
  };
  h.showAdCannotBeTriggeredPopup = [] { UIRoot::ShowTargetAdsNegativeFeedbackPanel(); };
  h.videoRequestDropped = [] {
    if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->OnVideoRequestDropped();
  };

  ReroraVideoAds::consentForRewardedVideo = [](std::function<void()> action) {
    ReroraConsents* consents = ReroraConsents::Get();
    if (consents == nullptr) {
      // Without a consent service there is nobody to ask, so the video goes ahead at once;
      // otherwise the action travels with the event and the service runs it when its flow is done.
      action();
      return;
    }
    consents->HandleEvent(ConsentEvent::RewardedVideoRequest, std::move(action));
  };
  ReroraVideoAds::targetedAdsConsent = []() -> std::optional<ReroraVideoAds::TargetedAdsConsent> {
    const ReroraConsents* consents = ReroraConsents::Get();
    if (consents == nullptr) return std::nullopt;
    const Vel_Consents::ConsentStatus& s = consents->Status();
    // The first field is the negated flag, so a player the consent does not concern gives false
    // there. An empty optional means there is no service, which differs from a refusal.
    return ReroraVideoAds::TargetedAdsConsent{!s.TargetedAdsConsentIsNotRelevantToUser, s.TargetedAdsConsentIsGiven,
                                              s.IsFallback};
  };
  // Back from the background the fader is lifted, unless a tracking-permission popup is up.
  net::ServerConnectionServices::liftScreenFader = [] {
    const ReroraConsents* consents = ReroraConsents::Get();
    if (!UIFader::IsActive() || UIManager::Instance() == nullptr) return;
    // A missing consent service does not block the lift; only a popup known to be up keeps the
    // screen faded.
    if (consents != nullptr && consents->IsInIdfaPopupState()) return;
    UIFader::FadeToTransparent(0.0f, 0.0f);
  };
  UIWaitConnectionPanel::consentsFetching = [] {
    const ReroraConsents* consents = ReroraConsents::Get();
    return consents != nullptr && consents->IsFetchingConsents();
  };
}

// Passes the loss of connection on to the consent service, and does nothing when there is none.
void GameControllerServices::ConsentsOnDisconnection() {
  if (ReroraConsents* consents = ReroraConsents::Get()) consents->OnDisconnection();
}

}  // namespace freekick::app
