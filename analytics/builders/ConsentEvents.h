/*
 * Gives each consent event a static sending call, and most of them a Build that returns the record
 * so its words can be checked without queueing. The sending call asks AnalyticsOn first, so
 * nothing is built while analytics is off. The four welcome popup types have no Build of their
 * own: they hand fixed words to WelcomePrivacyPolicyEventHelper, which makes the same check for
 * them.
 */
#pragma once
// The consent screens' events: the privacy-policy popups, the targeted-adverts
// question, the welcome privacy page and the two tracking-permission popups.
// They only turn booleans and the flow into fixed words.

#include <cstdint>
#include <string>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"
#include "services/consents/Consents.h"

namespace Services::Analytics::Events {

using ConsentFlowType = Vel_Consents::GameInteractions::FlowType;

// The flag only picks the context: true gives "privacy_policy_with_ad_consent", false gives
// "privacy_policy_update".
class PrivacyPolicyConsentImpressionEvent {
 public:
  static void Send(bool isCustomizedWithAdConsent) {
    if (AnalyticsOn()) Build(isCustomizedWithAdConsent).Queue();
  }
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build(bool isCustomizedWithAdConsent);
};

// Shares its context choice with the impression, so both records of one popup match if the caller
// passes the same flag.
class PrivacyPolicyConsentClickEvent {
 public:
  static void Send(bool isCustomizedWithAdConsent) {
    if (AnalyticsOn()) Build(isCustomizedWithAdConsent).Queue();
  }
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build(bool isCustomizedWithAdConsent);
};

// Both parameters are booleans, so swapped arguments still compile: the popup's kind comes first,
// the player's answer second.
class PrivacyPolicyConsentAdPermissionEvent {
 public:
  static void Send(bool isCustomizedWithAdConsent, bool adConsentIsGiven) {
    if (AnalyticsOn()) Build(isCustomizedWithAdConsent, adConsentIsGiven).Queue();
  }
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build(bool isCustomizedWithAdConsent, bool adConsentIsGiven);
};

// Revoking gives the context "settings_popup", otherwise it is "video_ad"; no click result is set.
class PrivacyPolicyConsentTargetedAdsImpressionEvent {
 public:
  static void Send(bool isRevokingConsent) {
    if (AnalyticsOn()) Build(isRevokingConsent).Queue();
  }
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build(bool isRevokingConsent);
};

// Pass the same isRevokingConsent as for the impression, or the answer lands under the other
// context. The answer itself is the second argument.
class PrivacyPolicyConsentChoiceEvent {
 public:
  static void Send(bool isRevokingConsent, bool adConsentIsGiven) {
    if (AnalyticsOn()) Build(isRevokingConsent, adConsentIsGiven).Queue();
  }
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build(bool isRevokingConsent, bool adConsentIsGiven);
};

// Takes no answer because the record is fixed: it always carries "gave_ad_permission".
class PrivacyPolicyConsentTargetedAdsClickEvent {
 public:
  static void Send() {
    if (AnalyticsOn()) Build().Queue();
  }
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build();
};

// All three parameters are strings, so a wrong order compiles and sends the words under the wrong
// keys. The order is step, context, click result.
class WelcomePrivacyPolicyEventHelper {
 public:
  static void Send(const std::string& step, const std::string& context, const std::string& clickResult) {
    if (AnalyticsOn()) Build(step, context, clickResult).Queue();
  }
  // An empty click result leaves the key out.
  static Quillon::HalvardCustom::PrivacyPolicyConsent Build(const std::string& step, const std::string& context,
                                                            const std::string& clickResult);
};

// The empty third word makes this an impression without a click result.
struct WelcomePrivacyPolicyPolicyPopupSeenEvent {
  static void Send() { WelcomePrivacyPolicyEventHelper::Send("impression", "privacy_policy_update", ""); }
};
struct WelcomePrivacyPolicyPolicyPopupClickEvent {
  static void Send() { WelcomePrivacyPolicyEventHelper::Send("click", "privacy_policy_update", "play_button"); }
};
// Step and context equal those of the play button's event; only the click result "privacy_policy"
// separates them.
struct WelcomePrivacyPolicyPolicyPopupLinkEvent {
  static void Send() { WelcomePrivacyPolicyEventHelper::Send("click", "privacy_policy_update", "privacy_policy"); }
};
// Uses a context of its own, "privacy_policy_and_terms_update", so counting by
// "privacy_policy_update" alone misses these clicks.
struct WelcomePrivacyPolicyPolicyPopupTermsAndConditionsLinkEvent {
  static void Send() {
    WelcomePrivacyPolicyEventHelper::Send("click", "privacy_policy_and_terms_update", "terms_and_conditions");
  }
};

// The flow must be the same in both calls for an interaction to match its impression, since it
// decides the context.
class PreIdfaPopupEvent {
 public:
  static void SendImpression(ConsentFlowType flowType) {
    if (AnalyticsOn()) BuildImpression(flowType).Queue();
  }
  static void SendInteraction(ConsentFlowType flowType, bool didAgree) {
    if (AnalyticsOn()) BuildInteraction(flowType, didAgree).Queue();
  }
  static Quillon::HalvardCustom::PreIdfaPopup BuildImpression(ConsentFlowType flowType);
  static Quillon::HalvardCustom::PreIdfaPopup BuildInteraction(ConsentFlowType flowType, bool didAgree);
};

// Mirrors PreIdfaPopupEvent but fills another record type, and its refusal word differs.
class NativeIdfaPopupEvent {
 public:
  static void SendImpression(ConsentFlowType flowType) {
    if (AnalyticsOn()) BuildImpression(flowType).Queue();
  }
  static void SendInteraction(ConsentFlowType flowType, bool consentIsGiven) {
    if (AnalyticsOn()) BuildInteraction(flowType, consentIsGiven).Queue();
  }
  static Quillon::HalvardCustom::IdfaNativePopup BuildImpression(ConsentFlowType flowType);
  static Quillon::HalvardCustom::IdfaNativePopup BuildInteraction(ConsentFlowType flowType, bool consentIsGiven);
};

// "launch", "rewarded_video_request", or empty for a value outside the two.
std::string GetContextString(ConsentFlowType flowType);

}  // namespace Services::Analytics::Events
