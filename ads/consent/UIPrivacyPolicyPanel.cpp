/*
 * Fills the page's localized texts, scales two blocks by language, and reports the showing and
 * each button press to analytics. The two link handlers open their page and leave this one
 * standing, while the play button starts the hiding; all three do nothing once exiting is set.
 * When the exit animation ends, an active free-cash popup hears that its reward failed before the
 * base class does its own work.
 */
#include "ads/consent/UIPrivacyPolicyPanel.h"

#include <string>

#include "ads/UIFreeCashPopup.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "services/PluginsUtils.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

// Takes a plain pointer so that an unset reference is skipped, leaving the other texts to be
// filled.
void SetText(engine::ui::Text* text, const char* key) {
  if (text != nullptr) text->SetText(UIDynamic::LocalizedText(key));
}

// One factor on all three axes keeps the block's proportions.
void Scale(engine::ui::RectTransform* block, float scale) {
  if (block != nullptr) block->transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
}

}  // namespace

float UIPrivacyPolicyPanel::TextScaleFor(const std::string& languageId) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: "tr" and "tr-TR" both give 0.8, while "en-tr" stays at 1. The match is case-sensitive,
  // so "TR" also stays at 1.
  if (languageId.rfind("tr", 0) == 0) return 0.8f;
  if (languageId.rfind("ru", 0) == 0) return 0.75f;
  return 1.0f;
}

void UIPrivacyPolicyPanel::Show() {
  SetText(descUp.get(), "privacy_policy_desc_up");
  SetText(descDown.get(), "privacy_policy_desc_down");
  SetText(TermsConditions.get(), "options_terms_conditions");
  SetText(descMiddle.get(), "privacy_policy_desc_middle");
  SetText(PrivacyPolicy.get(), "options_privacy_policy");
  SetText(descEnd.get(), "privacy_policy_desc_end");
  const LocalizationManager* texts = LocalizationManager::Instance();
  // Without a localization manager the blocks keep their full scale.
  const float scale = TextScaleFor(texts != nullptr ? texts->CurrentLangId() : std::string());
  Scale(desc1.get(), scale);
  Scale(desc2.get(), scale);
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnWelcomePrivacyPolicyPolicyPopupSeen();
  // Called last, so the texts and scales are in place before the base class shows the page.
  UIDynamic::UIDynamicPanel::Show();
}

void UIPrivacyPolicyPanel::Signal_OnTermsAndConditionRelease() {
  if (exiting) return;
  Sound("click", false);
  PluginsUtils::ShowTermsAndConditions();
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) {
    hub->OnWelcomePrivacyPolicyPolicyPopupTermsAndConditionsLink();
  }
}

void UIPrivacyPolicyPanel::Signal_OnPrivacyPolicyRelease() {
  if (exiting) return;
  Sound("click", false);
  // The pages' manager is made on first use: a new player's first link comes before any.
  PluginsUtils::ShowPrivacyPolicy();
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnWelcomePrivacyPolicyPolicyPopupLink();
}

void UIPrivacyPolicyPanel::Signal_OnPlayButtonRelease() {
  if (exiting) return;
  // The animated hiding plays the click.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    // The manager hides the page when there is one; otherwise the page hides itself, so the button
    // still works without a manager.
    dynamic->Hide(this, true);
  } else {
    Hide(true);
  }
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnWelcomePrivacyPolicyPolicyPopupClick();
}

// The lesson's page brings its hand trail back by itself once this page is gone.
void UIPrivacyPolicyPanel::OnExitAnimationEnded() {
  // The popup is fetched only if the manager reports it active, so an inactive one is not told of
  // a failed reward.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
      dynamic != nullptr && dynamic->IsElementActive<UIFreeCashPopup>()) {
    if (UIFreeCashPopup* popup = dynamic->GetElement<UIFreeCashPopup>()) popup->ProgressiveRewardFail();
  }
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
}

void UIPrivacyPolicyPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("descUp", descUp);
  v.Field("descDown", descDown);
  v.Field("TermsConditions", TermsConditions);
  v.Field("PrivacyPolicy", PrivacyPolicy);
  v.Field("descMiddle", descMiddle);
  v.Field("descEnd", descEnd);
  v.Field("desc1", desc1);
  v.Field("desc2", desc2);
}

const engine::MessageTable& UIPrivacyPolicyPanel::Messages() const {
  using P = UIPrivacyPolicyPanel;
  // Each link answers to two message names: ShowTermsAndConditions and ShowPrivacyPolicy forward
  // to the matching Signal handlers, so both routes obey the exiting check and report to
  // analytics.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnTermsAndConditionRelease", &P::Signal_OnTermsAndConditionRelease),
       engine::Message("Signal_OnPrivacyPolicyRelease", &P::Signal_OnPrivacyPolicyRelease),
       engine::Message("Signal_OnPlayButtonRelease", &P::Signal_OnPlayButtonRelease),
       engine::Message("ShowTermsAndConditions", &P::ShowTermsAndConditions),
       engine::Message("ShowPrivacyPolicy", &P::ShowPrivacyPolicy)});
  return table;
}

ENGINE_REGISTER_TYPE(UIPrivacyPolicyPanel, UIDynamic::UIDynamicPanel);
