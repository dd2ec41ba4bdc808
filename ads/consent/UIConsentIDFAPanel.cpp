/*
 * Fills the popup's texts and starts its entrance, passes one yes or no to the consent flow, then
 * waits for the exit animation before asking UIRoot to remove the popup. The exiting flag links
 * these steps: Answer raises it and ignores further answers while it is up, and Update does
 * nothing until it is set.
 */
#include "ads/consent/UIConsentIDFAPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "services/ReroraConsents.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/PopupAnimator.h"

void UIConsentIDFAPanel::OnShow() {
  UIScenePanel::OnShow();
  if (engine::ui::Text* t = tfConsent.get()) t->SetText(UIDynamic::LocalizedText("menu_ok"));
  if (engine::ui::Text* t = tfTitle.get()) t->SetText(UIDynamic::LocalizedText("pre_idfa_popup_title"));
  if (engine::ui::Text* t = tfDescr.get()) t->SetText(UIDynamic::LocalizedText("pre_idfa_popup_descr"));
  exiting = false;
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
}

void UIConsentIDFAPanel::Answer(bool allowed) {
  if (exiting) return;
  if (ReroraConsents* consents = ReroraConsents::Get()) {
    consents->HandleEvent(Vel_Consents::States::ConsentEvent::PreIdfaConsentChoice, allowed);
  }
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIConsentIDFAPanel::Update() {
  if (!exiting) return;
  const engine::Animator* a = anim.get();
  // With an animator, removal waits until layer 0 has reached the resting state. Without one there
  // is nothing to wait for, so the first update after the answer removes the panel.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != UIDynamic::PopupRestingStateHash()) return;
  // Lowered before the removal, so a further Update does not ask for it twice.
  exiting = false;
  UIRoot::RemoveConsentIDFAPopup();
}

void UIConsentIDFAPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfConsent", tfConsent);
  v.Field("anim", anim);
}

const engine::MessageTable& UIConsentIDFAPanel::Messages() const {
  using P = UIConsentIDFAPanel;
  // Built on the first call and then shared by every panel of this type.
  static const engine::MessageTable table(UIScenePanel::Messages(),
                                          {engine::Message("Signal_OnAllowRelease", &P::Signal_OnAllowRelease),
                                           engine::Message("Signal_OnCloseRelease", &P::Signal_OnCloseRelease)});
  return table;
}

ENGINE_REGISTER_TYPE(UIConsentIDFAPanel, UIScenePanel);
