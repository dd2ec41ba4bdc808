/*
 * Fills the consent event records and returns them without queueing, which is left to the callers.
 * Most privacy-policy builders turn their flags into words and pass them to Consent. The two
 * tracking-popup families take their context from GetContextString instead, and their interaction
 * builders add a click result to the impression record.
 */
#include "analytics/builders/ConsentEvents.h"

namespace Services::Analytics::Events {

namespace {

using Quillon::HalvardCustom::PrivacyPolicyConsent;

const char* PrivacyContext(bool isCustomizedWithAdConsent) {
  return isCustomizedWithAdConsent ? "privacy_policy_with_ad_consent" : "privacy_policy_update";
}
const char* TargetedAdsContext(bool isRevokingConsent) { return isRevokingConsent ? "settings_popup" : "video_ad"; }
const char* AdPermission(bool given) { return given ? "gave_ad_permission" : "denied_ad_permission"; }

// A null clickResult means the key is not set, which is how the impressions are built; clicks pass
// a word.
PrivacyPolicyConsent Consent(const char* step, const char* context, const char* clickResult) {
  PrivacyPolicyConsent event;
  event.Step(step);
  event.Context(context);
  if (clickResult != nullptr) event.ClickResult(clickResult);
  return event;
}

}  // namespace

std::string GetContextString(ConsentFlowType flowType) {
  switch (flowType) {
    case ConsentFlowType::Launch: return "launch";
    case ConsentFlowType::VideoRequest: return "rewarded_video_request";
  }
  // The switch has no default, so a value matching neither label ends here with empty text.
  return {};
}

PrivacyPolicyConsent PrivacyPolicyConsentImpressionEvent::Build(bool isCustomizedWithAdConsent) {
  return Consent("impression", PrivacyContext(isCustomizedWithAdConsent), nullptr);
}

PrivacyPolicyConsent PrivacyPolicyConsentClickEvent::Build(bool isCustomizedWithAdConsent) {
  return Consent("click", PrivacyContext(isCustomizedWithAdConsent), "privacy_policy");
}

// Both answers are reported as the step "click"; only the click result tells consent from refusal.
PrivacyPolicyConsent PrivacyPolicyConsentAdPermissionEvent::Build(bool isCustomizedWithAdConsent,
                                                                  bool adConsentIsGiven) {
  return Consent("click", PrivacyContext(isCustomizedWithAdConsent), AdPermission(adConsentIsGiven));
}

PrivacyPolicyConsent PrivacyPolicyConsentTargetedAdsImpressionEvent::Build(bool isRevokingConsent) {
  return Consent("impression", TargetedAdsContext(isRevokingConsent), nullptr);
}

// For example, revoking with consent refused gives step "click", context "settings_popup" and
// result "denied_ad_permission".
PrivacyPolicyConsent PrivacyPolicyConsentChoiceEvent::Build(bool isRevokingConsent, bool adConsentIsGiven) {
  return Consent("click", TargetedAdsContext(isRevokingConsent), AdPermission(adConsentIsGiven));
}

// The context is the plain word "settings", not the "settings_popup" of TargetedAdsContext, so the
// two can be told apart in the reports.
PrivacyPolicyConsent PrivacyPolicyConsentTargetedAdsClickEvent::Build() {
  return Consent("click", "settings", "gave_ad_permission");
}

// The words pass through unchecked. Here an empty string, not a null pointer, stands for no click
// result.
PrivacyPolicyConsent WelcomePrivacyPolicyEventHelper::Build(const std::string& step, const std::string& context,
                                                            const std::string& clickResult) {
  PrivacyPolicyConsent event;
  event.Context(context);
  event.Step(step);
  if (!clickResult.empty()) event.ClickResult(clickResult);
  return event;
}

Quillon::HalvardCustom::PreIdfaPopup PreIdfaPopupEvent::BuildImpression(ConsentFlowType flowType) {
  Quillon::HalvardCustom::PreIdfaPopup event;
  event.Context(GetContextString(flowType));
  return event;
}

// Starting from the impression keeps the context of both records the same: Launch with didAgree
// false gives "launch" and "dismiss".
Quillon::HalvardCustom::PreIdfaPopup PreIdfaPopupEvent::BuildInteraction(ConsentFlowType flowType, bool didAgree) {
  Quillon::HalvardCustom::PreIdfaPopup event = BuildImpression(flowType);
  event.ClickResult(didAgree ? "allow" : "dismiss");
  return event;
}

Quillon::HalvardCustom::IdfaNativePopup NativeIdfaPopupEvent::BuildImpression(ConsentFlowType flowType) {
  Quillon::HalvardCustom::IdfaNativePopup event;
  event.Context(GetContextString(flowType));
  return event;
}

// A refusal is "revoke" here but "dismiss" in PreIdfaPopupEvent, so the two builders cannot share
// one word table.
Quillon::HalvardCustom::IdfaNativePopup NativeIdfaPopupEvent::BuildInteraction(ConsentFlowType flowType,
                                                                               bool consentIsGiven) {
  Quillon::HalvardCustom::IdfaNativePopup event = BuildImpression(flowType);
  event.ClickResult(consentIsGiven ? "allow" : "revoke");
  return event;
}

}  // namespace Services::Analytics::Events
