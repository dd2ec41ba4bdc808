// The privacy-policy popups, the options' allow button and the welcome page's
// links each report fixed words; only the targeted-ads popup and the welcome
// page's play button are seen by a journey, so the rest are pinned here.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/builders/ConsentEvents.h"
#include "analytics/events/HalvardCustom.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace privacy_consent_events_test {

namespace E = Services::Analytics::Events;
using Quillon::HalvardCustom::PrivacyPolicyConsent;

// The payloads are made with Build alone, so nothing is queued and no engine is needed. An
// impression has no "click_result" key, while each click names its answer.
TEST(PrivacyConsentEventsTest, EachPolicyPopupAnswerReportsItsStepContextAndClick) {
  struct Case {
    const char* what;
    PrivacyPolicyConsent event;
    std::string json;
  };
  // The flag selects the context: true for the policy with ad consent, false for the plain update.
  // The two ad permission cases change both of their flags together, and the options' button takes
  // no flag because its context is always "settings".
  const std::vector<Case> cases = {
      {"policy with ad consent seen", E::PrivacyPolicyConsentImpressionEvent::Build(true),
       R"("context":"privacy_policy_with_ad_consent","step":"impression")"},
      {"plain policy seen", E::PrivacyPolicyConsentImpressionEvent::Build(false),
       R"("context":"privacy_policy_update","step":"impression")"},
      {"policy link", E::PrivacyPolicyConsentClickEvent::Build(true),
       R"("click_result":"privacy_policy","context":"privacy_policy_with_ad_consent","step":"click")"},
      {"ad permission given", E::PrivacyPolicyConsentAdPermissionEvent::Build(true, true),
       R"("click_result":"gave_ad_permission","context":"privacy_policy_with_ad_consent","step":"click")"},
      {"ad permission denied", E::PrivacyPolicyConsentAdPermissionEvent::Build(false, false),
       R"("click_result":"denied_ad_permission","context":"privacy_policy_update","step":"click")"},
      {"allowed from the options", E::PrivacyPolicyConsentTargetedAdsClickEvent::Build(),
       R"("click_result":"gave_ad_permission","context":"settings","step":"click")"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.event.Serialize(), c.json) << c.what;
}

// These tests go through Send, which queues real events, so they run on the engine fixture.
class WelcomePageEventsTest : public EngineFixture {};

TEST_F(WelcomePageEventsTest, TheWelcomePageSendsItsFourWordsWithNoAnswerOnTheImpression) {
  // The scope is opened before the first Send, so that the posted events can be read from it
  // afterwards.
  freekick::testing::PostedAnalyticsEventsInScope scope;
  E::WelcomePrivacyPolicyPolicyPopupSeenEvent::Send();
  E::WelcomePrivacyPolicyPolicyPopupClickEvent::Send();
  E::WelcomePrivacyPolicyPolicyPopupLinkEvent::Send();
  E::WelcomePrivacyPolicyPolicyPopupTermsAndConditionsLinkEvent::Send();
  // The comparison covers order and count as well as content: a missing, extra or swapped event
  // fails it. Whole objects with braces are expected here, unlike the bare members Serialize gives
  // above. Only the terms link uses the context that names the terms too.
  EXPECT_EQ(scope.posted.OfType("privacy_policy_consent"),
            (std::vector<std::string>{
                R"({"context":"privacy_policy_update","step":"impression"})",
                R"({"click_result":"play_button","context":"privacy_policy_update","step":"click"})",
                R"({"click_result":"privacy_policy","context":"privacy_policy_update","step":"click"})",
                R"({"click_result":"terms_and_conditions","context":"privacy_policy_and_terms_update","step":"click"})",
            }));
}

}  // namespace privacy_consent_events_test
