#include "app/ConsentsBindings.h"

#include <memory>
#include <string>

#include "ads/ReroraVideoAds.h"
#include "app/GameControllerServices.h"
#include "app/JourneyLog.h"
#include "engine/GameObject.h"
#include "net/ServerConnectionServices.h"
#include "protocol/session_state.pb.h"
#include "services/ReroraConsents.h"
#include "services/consents/DesktopGdpr.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"

namespace freekick::app {

namespace {

using Vel_Consents::States::ConsentEvent;

// The token the consent service knows this player by: the first of its type.
std::string ConsentToken(const protocol::session_state& data) {
  for (const auto& token : data.subsystem_auth_token_data()) {
    if (token.type() == protocol::subsystem_auth_token::Tolvar) return token.token();
  }
  return {};
}

void ConsentSteps(const net::SessionStep& step) {
  if (step.step != 41) return;
  ReroraConsents* consents = ReroraConsents::Get();
  if (consents == nullptr) return;
  Vel_Consents::States::Initialization::Request request{step.data.user_id(), ConsentToken(step.data),
                                                        step.data.country_code()};
  consents->HandleEvent(ConsentEvent::InitializationRequest, request);
}

void Journey(const std::string& step) {
  if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>()) journey->Record(step);
}

}  // namespace

void BindConsents(UnwiredList&) {
  // Each start of the client meets a fresh consent service, as a new process would.
  Vel_Consents::GDPR::SetImplementation(std::make_shared<Vel_Consents::DesktopGdpr>());
  net::ServerConnectionServices::OnSession(net::SessionArea::Consents) = ConsentSteps;

  ReroraConsents::Hooks& h = ReroraConsents::hooks();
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
  h.showAdCannotBeTriggeredPopup = [] { UIRoot::ShowTargetAdsNegativeFeedbackPanel(); };

  ReroraVideoAds::consentForRewardedVideo = [](std::function<void()> action) {
    ReroraConsents* consents = ReroraConsents::Get();
    if (consents == nullptr) {
      action();
      return;
    }
    consents->HandleEvent(ConsentEvent::RewardedVideoRequest, std::move(action));
  };
  ReroraVideoAds::targetedAdsConsent = []() -> std::optional<ReroraVideoAds::TargetedAdsConsent> {
    const ReroraConsents* consents = ReroraConsents::Get();
    if (consents == nullptr) return std::nullopt;
    const Vel_Consents::ConsentStatus& s = consents->Status();
    return ReroraVideoAds::TargetedAdsConsent{!s.TargetedAdsConsentIsNotRelevantToUser, s.TargetedAdsConsentIsGiven,
                                              s.IsFallback};
  };
  UIWaitConnectionPanel::consentsFetching = [] {
    const ReroraConsents* consents = ReroraConsents::Get();
    return consents != nullptr && consents->IsFetchingConsents();
  };
}

void GameControllerServices::ConsentsOnDisconnection() {
  if (ReroraConsents* consents = ReroraConsents::Get()) consents->OnDisconnection();
}

}  // namespace freekick::app
