// The hub's consent-screen handlers: each sends one event at once.

#include "analytics/builders/ConsentEvents.h"
#include "analytics/builders/PromoSystemEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "services/consents/Consents.h"

namespace {

namespace E = Services::Analytics::Events;

// Asks the consents service afresh at each call, so an event describes the popup in use when it is
// sent. Without a service instance the answer is false and the event still goes out. The null test
// has to stay first, as the second call goes through the pointer.
bool PopupCarriesAdConsent() {
  const Vel_Consents::Consents* consents = Vel_Consents::Consents::Instance();
  return consents != nullptr && consents->IsUsingPopupWithTargetedAdsConsent();
}

}  // namespace

void ReroraAnalyticsEvents::TrackGdprPrivacyPolicyPopupSeen() {
  E::PrivacyPolicyConsentImpressionEvent::Send(PopupCarriesAdConsent());
}
void ReroraAnalyticsEvents::TrackGdprPrivacyPolicyLink() { E::PrivacyPolicyConsentClickEvent::Send(PopupCarriesAdConsent()); }
// The first argument of the event is looked up here, the second is the caller's answer. Both are
// bools, so swapping them would compile unnoticed.
void ReroraAnalyticsEvents::TrackGdprPrivacyPolicyAdPermission(bool adConsentIsGiven) {
  E::PrivacyPolicyConsentAdPermissionEvent::Send(PopupCarriesAdConsent(), adConsentIsGiven);
}
void ReroraAnalyticsEvents::TrackGdprOptionsTargetedAdsAllowed() { E::PrivacyPolicyConsentTargetedAdsClickEvent::Send(); }
// Takes its flag from the caller and does not consult PopupCarriesAdConsent, unlike the privacy
// policy handlers above.
void ReroraAnalyticsEvents::TrackUserSawTargetedAdsPopup(bool isRevokingConsent) {
  E::PrivacyPolicyConsentTargetedAdsImpressionEvent::Send(isRevokingConsent);
}
void ReroraAnalyticsEvents::TrackAdConsentPopupChoice(bool isRevokingConsent, bool adConsentIsGiven) {
  E::PrivacyPolicyConsentChoiceEvent::Send(isRevokingConsent, adConsentIsGiven);
}
void ReroraAnalyticsEvents::TrackUserSawPreIdfaPopup(E::ConsentFlowType flowType) { E::PreIdfaPopupEvent::SendImpression(flowType); }
// A refusal goes out as "dismiss" from this popup, while agreement is "allow" in both popups.
void ReroraAnalyticsEvents::TrackUserInteractionWithPreIdfaPopup(E::ConsentFlowType flowType, bool didAgree) {
  E::PreIdfaPopupEvent::SendInteraction(flowType, didAgree);
}
void ReroraAnalyticsEvents::TrackUserSawNativeIdfaPopup(E::ConsentFlowType flowType) {
  E::NativeIdfaPopupEvent::SendImpression(flowType);
}
// The same refusal is "revoke" here, so the two popups' handlers can't stand in for each other.
void ReroraAnalyticsEvents::TrackUserInteractionWithNativeIdfaPopup(E::ConsentFlowType flowType, bool consentIsGiven) {
  E::NativeIdfaPopupEvent::SendInteraction(flowType, consentIsGiven);
}
void ReroraAnalyticsEvents::OnWelcomePrivacyPolicyPolicyPopupSeen() { E::WelcomePrivacyPolicyPolicyPopupSeenEvent::Send(); }
void ReroraAnalyticsEvents::OnWelcomePrivacyPolicyPolicyPopupClick() { E::WelcomePrivacyPolicyPolicyPopupClickEvent::Send(); }
void ReroraAnalyticsEvents::OnWelcomePrivacyPolicyPolicyPopupLink() { E::WelcomePrivacyPolicyPolicyPopupLinkEvent::Send(); }
void ReroraAnalyticsEvents::OnWelcomePrivacyPolicyPolicyPopupTermsAndConditionsLink() {
  E::WelcomePrivacyPolicyPolicyPopupTermsAndConditionsLinkEvent::Send();
}
void ReroraAnalyticsEvents::OnCrossPromoAction(bool fromShop) { E::CrossPromoEvent::Send(fromShop); }
