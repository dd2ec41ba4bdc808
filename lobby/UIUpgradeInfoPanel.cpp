/*
 * Fills and animates a popup whose closing is split in two: a tap records the choice and starts
 * the exit animation, and Update finishes the job once the animator reaches its exit state. The
 * exiting flag links the two steps, blocks further taps meanwhile and is cleared by OnShow.
 */
#include "lobby/UIUpgradeInfoPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"

namespace {

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

}  // namespace

// Hashes the full path, layer name included, because Update compares it with fullPathHash.
int32_t UIUpgradeInfoPanel::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UIUpgradeInfoPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfMessage", tfMessage);
  v.Field("btSkills", btSkills);
  v.Field("tfSkillsBtnLabel", tfSkillsBtnLabel);
  v.Field("anim", anim);
}

const engine::MessageTable& UIUpgradeInfoPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIUpgradeInfoPanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnSkillsRelease", &UIUpgradeInfoPanel::Signal_OnSkillsRelease),
       engine::Message("OnBackButtonAction", &UIUpgradeInfoPanel::OnBackButtonAction)});
  return table;
}

void UIUpgradeInfoPanel::OnShow() {
  if (tfTitle) tfTitle->SetText(lobby::Localized("upgrade_info_title_1_5"));
  if (tfMessage) tfMessage->SetText(lobby::Localized("upgrade_info_descr_1_5"));
  if (tfSkillsBtnLabel) tfSkillsBtnLabel->SetText(lobby::Localized("skills_btn_label"));
  showSkillsPanel = false;
  Play("menu_panel");
  if (engine::Animator* a = anim.get()) {
    // The entrance starts from PopupStart, which is also the state that marks the exit as
    // finished; Update therefore looks at it only while exiting.
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  exiting = false;
}

void UIUpgradeInfoPanel::Signal_OnCloseRelease() {
  if (exiting) return;
  Play("click");
  ClosePopupInternal();
}

void UIUpgradeInfoPanel::Signal_OnSkillsRelease() {
  if (exiting) return;
  Play("click");
  // Set before closing, since Update opens the skills panel only after the exit has played.
  showSkillsPanel = true;
  ClosePopupInternal();
}

void UIUpgradeInfoPanel::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIUpgradeInfoPanel::Update() {
  if (!exiting) return;
  engine::Animator* a = anim.get();
  // Without an animator there is nothing to wait for, so the panel finishes on the first update
  // after the tap.
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
  if (showSkillsPanel) {
    showSkillsPanel = false;
    UIRoot::ShowSkillsPanel(-1);
  }
  // Off once its exit has played, so it no longer counts as an open panel.
  gameObject()->SetActive(false);
}

ENGINE_REGISTER_TYPE(UIUpgradeInfoPanel, UIScenePanel);
