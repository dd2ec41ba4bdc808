/*
 * Drives the locked-level popup from its opening to the moment it switches its own object off.
 * OnShow fills the texts, measures them to centre the line and starts the enter animation. A close
 * press or the back button merely sets exiting and lowers the animator's "entering" flag; Update
 * then watches the animator and deactivates the object. The exiting flag links these steps and
 * makes a second press harmless.
 */
#include "career/panels/UICareerLockedLevelInfoPanel.h"

#include "config/records/CareerStageData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(UICareerLockedLevelInfoPanel, engine::Component);

namespace {

void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->SetText(value);
}

// A missing text counts as width 0, which CentredX treats like an empty side.
float Width(const engine::Ref<engine::ui::Text>& text) {
  const engine::ui::Text* t = text.get();
  return t != nullptr ? t->preferredWidth() : 0.0f;
}

}  // namespace

// The hash covers the full path with the layer name, because Update compares it with fullPathHash.
int32_t UICareerLockedLevelInfoPanel::PageExitId() { return engine::Animator::StringToHash("Base Layer.PopupStart"); }

UICareerLockedLevelInfoPanel::ReachText UICareerLockedLevelInfoPanel::SplitReachText(const std::string& localized) {
  const size_t mark = localized.find('$');
  if (mark == std::string::npos) return {localized, ""};
  ReachText out{localized.substr(0, mark), localized.substr(mark + 1)};
  // "Reach level $. Then…": the full stop would stand apart after the number.
  if (out.postfix.size() >= 2 && out.postfix[0] == '.') out.postfix.erase(0, 1);
  return out;
}

// Half the difference of the widths balances the line: 100 and 40 give x 30. An empty side adds a
// fixed shift, so 100 and 0 give 20 + 50 = 70. With both empty the first branch wins and the
// result is 20.
float UICareerLockedLevelInfoPanel::CentredX(float prefixWidth, float postfixWidth) {
  float c = 0.0f;
  if (postfixWidth == 0.0f) {
    c = 20.0f;
  } else if (prefixWidth == 0.0f) {
    c = -20.0f;
  }
  return c + (prefixWidth - postfixWidth) * 0.5f;
}

void UICareerLockedLevelInfoPanel::OnShow(std::shared_ptr<CareerStageData> stage) {
  stageData = std::move(stage);
  gameObject()->SetActive(true);
  Click();
  SetText(tfTitle, LocalizationManager::Localized("menu_locked"));
  const ReachText reach = SplitReachText(LocalizationManager::Localized("achi_reach_level_desc"));
  SetText(tfReachLevelPrefix, reach.prefix);
  SetText(tfReachLevelPostFix, reach.postfix);
  // Without a stage the level reads 0.
  SetText(tfLevel, std::to_string(stageData ? stageData->requiredLevel : 0));
  if (engine::GameObject* root = rootGo.get()) {
    engine::Vector3 p = root->transform()->localPosition();
    // The widths are read after the texts are set, or the line would be centred for the previous
    // wording. The y and z of the root stay as they were.
    p.x = CentredX(Width(tfReachLevelPrefix), Width(tfReachLevelPostFix));
    root->transform()->SetLocalPosition(p);
  }
  if (engine::Animator* animator = anim.get()) {
    animator->Play("PopupStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
  // This also drops a close still under way when the panel is shown again; otherwise Update could
  // hide the newly opened panel.
  exiting = false;
}

void UICareerLockedLevelInfoPanel::Signal_OnCloseRelease() {
  if (exiting) return;
  Click();
  ClosePopupInternal();
}

void UICareerLockedLevelInfoPanel::ClosePopupInternal() {
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
}

void UICareerLockedLevelInfoPanel::Update() {
  if (!exiting) return;
  const engine::Animator* animator = anim.get();
  // The exit has played once the animator rests at its start again.
  if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).fullPathHash != PageExitId()) return;
  // Without an animator there is no exit to wait for, so the first Update after the close gets
  // here.
  exiting = false;
  OnHide();
  gameObject()->SetActive(false);
}

// Lists the scene references; exiting and stageData are run-time state and stay out.
void UICareerLockedLevelInfoPanel::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfReachLevelPrefix", tfReachLevelPrefix);
  v.Field("tfReachLevelPostFix", tfReachLevelPostFix);
  v.Field("tfLevel", tfLevel);
  v.Field("rootGo", rootGo);
  v.Field("anim", anim);
}

const engine::MessageTable& UICareerLockedLevelInfoPanel::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UICareerLockedLevelInfoPanel::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UICareerLockedLevelInfoPanel::OnBackButtonAction)});
  return table;
}
