/*
 * Builds the panel's contents in Awake, restarts its entrance in OnShow, and closes it by clearing
 * the animator's "entering" flag. Continue plays its effect and clears the flag after a delay,
 * while close clears it straight away. Both paths raise exiting, which blocks further presses and
 * makes Update watch for the animator to reach the popup's resting state, where the level-up
 * notice is sent. OnShow lowers exiting again, so it has to run before each new showing.
 */
#include "rewards/levelup/UIUnlockPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/levelup/RewardPageNotice.h"
#include "ui/UIRoot.h"
#include "ui/shell/PopupAnimator.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(UIUnlockPanel, engine::Component);

namespace {

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// Without a localization manager the label shows the raw key instead of staying unset.
void SetKey(engine::ui::Text* text, const char* key) {
  if (text == nullptr) return;
  const LocalizationManager* texts = LocalizationManager::Instance();
  text->SetText(texts != nullptr ? texts->GetLocaleString(key) : std::string(key));
}

void ShowButton(engine::ui::Button* button, bool show) {
  if (button != nullptr) button->gameObject()->SetActive(show);
}

// A missing root or panel counts as down, so the wait in UnlockAnim ends at once instead of
// hanging.
bool WaitConnectionPanelUp() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->waitConnectionPanelGo && root->waitConnectionPanelGo->activeInHierarchy();
}

}  // namespace

void UIUnlockPanel::Awake() {
  // Both references are needed. Without them collectFxParticleSystem stays empty, and the continue
  // button plays its sounds with no effect.
  if (collectFxTemplate && collectFxPlaceholder) {
    if (engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject(), collectFxPlaceholder.get())) {
      fx->SetActive(true);
      fx->transform()->SetLocalPosition(Vector3::zero());
      fx->transform()->SetLocalRotation(engine::Quaternion::identity());
      collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
    }
  }
  const std::pair<const char*, engine::GameObject*> cells[] = {{"item1", Item1Root.get()}, {"item2", Item2Root.get()}};
  for (const auto& [name, root] : cells) {
    // The roots are handled one by one, so a missing item1 root does not keep item2 from getting
    // its cell.
    if (!ballItemTemplate || root == nullptr) continue;
    engine::GameObject* cell = engine::Instantiate(*ballItemTemplate, root);
    if (cell == nullptr) continue;
    cell->SetName(name);
    cell->SetActive(true);
    cell->transform()->SetParent(root->transform(), false);
    // Position and scale are written after parenting, because both are relative to the item root.
    if (auto* rect = engine::ui::RectTransform::Of(cell)) rect->SetAnchoredPosition({0.0f, 0.0f});
    cell->transform()->SetLocalScale(Vector3::one());
  }
}

void UIUnlockPanel::SetEntering(bool value) {
  if (engine::Animator* a = anim.get()) a->SetBool("entering", value);
}

void UIUnlockPanel::OnShow() {
  SetKey(tfTitle.get(), "unlock_title");
  SetKey(tfDescr.get(), "unlock_descr");
  SetKey(tfContinue.get(), "menu_continue");
  SetKey(tfShareFacebook.get(), "menu_share");
  SetKey(tfShareTweet.get(), "menu_share");
  ShowButton(continueBtn.get(), true);
  if (engine::Animation* inner = internalAnim.get(); inner != nullptr && inner->clip()) {
    if (engine::AnimationState* state = inner->GetState(inner->clip()->name)) {
      // Time and speed are both zeroed, which rewinds the clip and holds it on its first frame.
      state->time = 0.0f;
      state->speed = 0.0f;
    }
    inner->Sample();
    inner->Play();
  }
  PlaySound("menu_congratulation_panel");
  if (engine::Animator* a = anim.get()) a->Play("PopupStart", 0, 0.0f);
  SetEntering(true);
  exiting = false;
  // A showing that begins while the last one's routine is still waiting would otherwise have two
  // routines switching the same button.
  if (unlockRoutine.valid()) StopRoutine(unlockRoutine);
  unlockRoutine = StartRoutine(UnlockAnim());
}

// The waits run one after another, 0.8 s and then 0.6 s, and start only when the connection panel
// is down. The panel is not checked again after that, so one that appears during the timed waits
// does not hold the button back.
engine::Routine UIUnlockPanel::UnlockAnim() {
  // Hidden first: a connection panel that comes up on the first frame must
  // not leave the button showing behind it.
  ShowButton(continueBtn.get(), false);
  co_await engine::WaitWhile{[] { return WaitConnectionPanelUp(); }};
  co_await engine::WaitForSeconds{kContinueFirstWait};
  co_await engine::WaitForSeconds{kContinueSecondWait};
  ShowButton(continueBtn.get(), true);
}

void UIUnlockPanel::Signal_OnContinueRelease() {
  if (exiting) return;
  PlaySound("click");
  PlaySound("menu_button_collect");
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
  ShowButton(continueBtn.get(), false);
  // The delay leaves the collect effect half a second on screen before the exit animation starts.
  StartRoutine(ClosePopupInternalDelayed(kContinueCloseDelay));
}

engine::Routine UIUnlockPanel::ClosePopupInternalDelayed(float delay) {
  // Raised before the wait, so that close, back or a second continue press is ignored while the
  // delay runs. The flag is then cleared through SetEntering directly, since ClosePopupInternal
  // would return at once with exiting already set.
  exiting = true;
  co_await engine::WaitForSeconds{delay};
  SetEntering(false);
}

void UIUnlockPanel::Signal_OnCloseRelease() {
  if (exiting) return;
  PlaySound("click");
  ClosePopupInternal();
}

void UIUnlockPanel::ClosePopupInternal() {
  if (exiting) return;
  exiting = true;
  SetEntering(false);
}

// The back button acts as continue, with its effect and delay, when the Facebook share button is
// switched on in itself. If that button is missing or inactive, back acts as a plain close.
void UIUnlockPanel::OnBackButtonAction() {
  if (shareOnFacebookBtn && shareOnFacebookBtn->gameObject()->activeSelf()) {
    Signal_OnContinueRelease();
  } else {
    Signal_OnCloseRelease();
  }
}

void UIUnlockPanel::Signal_ShareOnFacebookRelease() {
  PlaySound("click");
  if (shareOnFacebookBtn) shareOnFacebookBtn->SetInteractable(false);
}

void UIUnlockPanel::Signal_ShareOnTweetRelease() {
  PlaySound("click");
  if (shareOnTwitterBtn) shareOnTwitterBtn->SetInteractable(false);
}

void UIUnlockPanel::Update() {
  // The resting state only means "finished" during an exit, so it is ignored until exiting is set.
  if (!exiting) return;
  engine::Animator* a = anim.get();
  if (a == nullptr) return;
  // Nothing here lowers exiting, so the notice goes out again on each update that finds the
  // animator in this state, until the panel is deactivated or shown anew.
  if (a->GetCurrentAnimatorStateInfo(0).fullPathHash == UIDynamic::PopupRestingStateHash()) {
    RewardPageNotice::NotifyLevelUpCompleted();
  }
}

// Covers the scene references only. The effect instance, the routine handle and exiting are
// run-time state and are set up by Awake and OnShow.
void UIUnlockPanel::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfContinue", tfContinue);
  visitor.Field("tfShareFacebook", tfShareFacebook);
  visitor.Field("tfShareTweet", tfShareTweet);
  visitor.Field("ballItemTemplate", ballItemTemplate);
  visitor.Field("Item1Root", Item1Root);
  visitor.Field("Item2Root", Item2Root);
  visitor.Field("continueBtn", continueBtn);
  visitor.Field("shareOnFacebookBtn", shareOnFacebookBtn);
  visitor.Field("shareOnTwitterBtn", shareOnTwitterBtn);
  visitor.Field("anim", anim);
  visitor.Field("internalAnim", internalAnim);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("collectFxTemplate", collectFxTemplate);
}

// The table is a function-local static, built on the first call and shared by all panels, so the
// returned reference stays valid. It extends the base class's table.
const engine::MessageTable& UIUnlockPanel::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {
                                              engine::Message("OnShow", &UIUnlockPanel::OnShow),
                                              engine::Message("Signal_OnContinueRelease", &UIUnlockPanel::Signal_OnContinueRelease),
                                              engine::Message("Signal_OnCloseRelease", &UIUnlockPanel::Signal_OnCloseRelease),
                                              engine::Message("Signal_ShareOnFacebookRelease", &UIUnlockPanel::Signal_ShareOnFacebookRelease),
                                              engine::Message("Signal_ShareOnTweetRelease", &UIUnlockPanel::Signal_ShareOnTweetRelease),
                                              engine::Message("OnBackButtonAction", &UIUnlockPanel::OnBackButtonAction),
                                          });
  return table;
}
