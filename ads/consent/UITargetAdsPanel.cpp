/*
 * One panel serves two questions, told apart by askingForRevoke: whether to give consent, or
 * whether to withdraw it. The flag picks the texts, the button colour and the visible objects, and
 * travels with each answer to the consent flow. An answer only raises an event; DismissPanel
 * starts the exit, and Update then waits for the animator, reports the finished animation if
 * consent was being asked for, and has UIRoot remove the panel.
 */
#include "ads/consent/UITargetAdsPanel.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ReroraConsents.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIElement.h"

namespace {

// The sound hook may be unbound, in which case the panel stays silent.
void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

void ShowLocalized(engine::ui::Text* text, const std::string& key) {
  if (text != nullptr) text->SetText(UIDynamic::LocalizedText(key));
}

void SetActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

void UITargetAdsPanel::OnShow(bool isRevokingConsent) {
  UIScenePanel::OnShow();
  // Stored before anything is chosen, because the choices below, the later answers and Update all
  // read the member.
  askingForRevoke = isRevokingConsent;
  ShowLocalized(tfTitle.get(), "target_ads_title");
  ShowLocalized(tfDescr.get(), askingForRevoke ? "privacy_consent_ad_descr_revoke" : "privacy_consent_ad_descr_ads");
  if (engine::ui::Text* descr2 = tfDescr2.get()) {
    // Fetched into a local string so that a trailing marker can be cut: "Our policy$$$" becomes
    // "Our policy", while a marker elsewhere in the text stays. The length is tested first because
    // the subtraction would wrap around for a text of fewer than three characters.
    std::string text = UIDynamic::LocalizedText(askingForRevoke ? "privacy_use_of_data_ads_revoke" : "privacy_use_of_data_ads");
    // The texts keep a marker for a link that this page does not show.
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "$$$") == 0) text.erase(text.size() - 3);
    descr2->SetText(std::move(text));
  }
  ShowLocalized(tfDescr3.get(), askingForRevoke ? "privacy_consent_ad_interstitials_footer" : "privacy_consent_ad_footer");
  ShowLocalized(tfBtnKeep.get(), askingForRevoke ? "target_ads_revoke_keep" : "target_ads_bt_agree");
  ShowLocalized(tfBtnNegative.get(), askingForRevoke ? "target_ads_revoke" : "target_ads_bt_disagree");
  if (engine::ui::Image* negative = btNegativeImg.get()) negative->SetColor(askingForRevoke ? revokeColorBt : agreeColorBt);
  // These two objects swap places: the first is active only when asking for consent, the second
  // only when revoking.
  SetActive(privacyAndPolicy.get(), !askingForRevoke);
  SetActive(extraSpace.get(), askingForRevoke);
  ShowLocalized(tfPrivacyAndPolicy.get(), "options_privacy_policy");
  Sound("menu_panel");
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  // Lets the buttons answer again if the panel is shown while an earlier exit was still pending.
  exiting = false;
  // Rebuilt after the texts and active objects are settled, and the content before the root, so
  // that the root is laid out around content of the right size.
  if (normalContentRectTransform) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(normalContentRectTransform.get());
  if (rootRectTransform) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rootRectTransform.get());
}

void UITargetAdsPanel::Answer(bool adConsentIsGiven) {
  ReroraConsents* consents = ReroraConsents::Get();
  if (consents == nullptr) return;
  // Carries the question along with the answer: keeping consent on the revoking page sends {true,
  // true}, confirming the withdrawal {true, false}, and declining the first request {false,
  // false}.
  consents->HandleEvent(Vel_Consents::States::ConsentEvent::TargetedAdsConsentChoice,
                        Vel_Consents::TargetedAdsResponses::ChoiceParameters{askingForRevoke, adConsentIsGiven});
}

void UITargetAdsPanel::Signal_OnBtOkRelease() {
  if (exiting) return;
  Sound("click");
  Answer(true);
}

void UITargetAdsPanel::Signal_OnBtNegativeRelease() {
  if (exiting) return;
  Sound("baloon_want_to_play");
  // Read before the answer goes out, so the test below concerns the question that was answered,
  // whatever the event's handling does to the panel.
  const bool revoking = askingForRevoke;
  Answer(false);
  if (revoking && refreshOptionsTargetAds) refreshOptionsTargetAds();
}

// Closing keeps things as they were: consent when revoking, no consent when asked.
void UITargetAdsPanel::Signal_OnBtCloseRelease() {
  // No exiting check is needed here, since both handlers make it themselves.
  if (askingForRevoke) {
    Signal_OnBtOkRelease();
  } else {
    Signal_OnBtNegativeRelease();
  }
}

void UITargetAdsPanel::Signal_OnPrivacyPolicyRelease() {
  if (exiting) return;
  Sound("click");
  if (ReroraConsents* consents = ReroraConsents::Get()) consents->OpenLinkToPrivacyPolicy();
}

void UITargetAdsPanel::DismissPanel() {
  if (exiting) return;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
  // Makes repeated dismissals do nothing and lets Update begin watching for the end of the exit.
  exiting = true;
}

void UITargetAdsPanel::Update() {
  if (!exiting) return;
  const engine::Animator* a = anim.get();
  // Without an animator there is no exit to wait for.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != UIDynamic::PopupRestingStateHash()) return;
  // Lowered first, so a further Update neither reports nor removes a second time.
  exiting = false;
  // A revocation leaves without this event; only the request for consent reports that its
  // animation has finished.
  if (!askingForRevoke) {
    if (ReroraConsents* consents = ReroraConsents::Get()) {
      consents->HandleEvent(Vel_Consents::States::ConsentEvent::AnimationFinished);
    }
  }
  UIRoot::RemoveTargetAdsPanel();
}

void UITargetAdsPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfDescr2", tfDescr2);
  v.Field("tfDescr3", tfDescr3);
  v.Field("tfPrivacyAndPolicy", tfPrivacyAndPolicy);
  v.Field("tfBtnKeep", tfBtnKeep);
  v.Field("tfBtnNegative", tfBtnNegative);
  v.Field("privacyAndPolicy", privacyAndPolicy);
  v.Field("extraSpace", extraSpace);
  v.Field("rootRectTransform", rootRectTransform);
  v.Field("normalContentRectTransform", normalContentRectTransform);
  v.Field("btNegativeImg", btNegativeImg);
  v.Field("revokeColorBt", revokeColorBt);
  v.Field("agreeColorBt", agreeColorBt);
  v.Field("anim", anim);
}

const engine::MessageTable& UITargetAdsPanel::Messages() const {
  using P = UITargetAdsPanel;
  // The back button has its own message, which leads to the close handler and so gives the same
  // answer as closing.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBtOkRelease", &P::Signal_OnBtOkRelease),
       engine::Message("Signal_OnBtNegativeRelease", &P::Signal_OnBtNegativeRelease),
       engine::Message("Signal_OnBtCloseRelease", &P::Signal_OnBtCloseRelease),
       engine::Message("Signal_OnPrivacyPolicyRelease", &P::Signal_OnPrivacyPolicyRelease),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction)});
  return table;
}

ENGINE_REGISTER_TYPE(UITargetAdsPanel, UIScenePanel);
