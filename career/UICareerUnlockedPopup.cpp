/*
 * Runs the unlock popup in two variants, one for the career and one for the lucky shot.
 * OnShowForCareer or OnShowForLS records the current app state, fills the texts and plays the
 * entrance, the career one after a wait. The buttons only set startCareer or startLS and hide the
 * popup; OnExitAnimationEnded later restores the recorded state and calls the matching hook. The
 * mode therefore starts after the popup has left, and both flags are cleared for the next use.
 */
#include "career/UICareerUnlockedPopup.h"

#include "career/UICareer3DPage.h"
#include "controller/TutorialManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UICareerUnlockedPopup, UIDynamic::UIDynamicPopup);

namespace {

// Read when the texts are filled and again on the button press, so the press follows the lesson's
// state at that moment.
bool TimedBagsLessonDone() { return TutorialManager::GetStateDone("OpenTimedBagsTutorial"); }

void PlayNowAndCrowdLater() {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio == nullptr) return;
  audio->PlaySound("menu_rew_players", false);
  audio->PlaySoundDelayed("menu_career_crowd", 1.8f);
}

std::optional<StateManagement::StepDescription> CurrentStep() {
  StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get();
  if (states == nullptr) return std::nullopt;
  return states->GetStep(false);
}

}  // namespace

// The hooks live in a function static; the second static registers the engine-reset handler
// exactly once, on the first call, and that handler empties them.
UICareerUnlockedPopup::Hooks& UICareerUnlockedPopup::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UICareerUnlockedPopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfButton", tfButton);
}

const engine::MessageTable& UICareerUnlockedPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {
          engine::Message("Signal_BtKeepPlayingRelease", &UICareerUnlockedPopup::Signal_BtKeepPlayingRelease),
          engine::Message("Signal_BtQuitRelease", &UICareerUnlockedPopup::Signal_BtQuitRelease),
      });
  return table;
}

void UICareerUnlockedPopup::Show() {
  UIElement::Show();
  // The career page's crowd waits until this popup's own crowd has played.
  if (UICareer3DPage* page = UICareer3DPage::Current()) {
    float crowd = 0;
    if (GameAudioManager* audio = GameAudioManager::Instance())
      if (auto clip = audio->GetAudioClip("menu_career_crowd")) crowd = clip->length();
    // Leaves room for the 1.8 s delay of this popup's crowd plus two clip lengths: a 5 s clip
    // gives now + 11.8 s. Without a clip the page waits 1.8 s.
    page->enteringCareerSoundTimer = TimeManager::time() + 2 * crowd + 1.8f;
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (canvas) canvas->SetEnabled(true);
}

void UICareerUnlockedPopup::SetTexts(const std::string& title, const std::string& descr, const std::string& button) {
  title_ = title;
  descr_ = descr;
  button_ = button;
  if (tfTitle) tfTitle->SetText(title);
  if (tfDescr) tfDescr->SetText(descr);
  if (tfButton) tfButton->SetText(button);
}

void UICareerUnlockedPopup::OnShowForCareer() {
  // Recorded before anything else happens, because OnExitAnimationEnded returns the app to this
  // step.
  previousStep_ = CurrentStep();
  PlayNowAndCrowdLater();
  forCareer = true;
  forLS = false;
  playSound_ = true;
  const bool done = TimedBagsLessonDone();
  SetTexts(LocalizationManager::Localized("unlock_title"), LocalizationManager::Localized(done ? "unlocked_career_descr" : "unlocked_career_in_tutorial"),
           LocalizationManager::Localized(done ? "start_tutorial_bt" : "pausepopup_close"));
  // A second call refills the texts; one delayed enter is enough.
  if (delayedEnterRunning_) return;
  delayedEnterRunning_ = true;
  StartRoutine(DelayedEnter(engine::Ref<UICareerUnlockedPopup>(this)));
}

// Static, with a Ref instead of this, because the popup may be destroyed during the wait; self is
// resolved again only after it.
engine::Routine UICareerUnlockedPopup::DelayedEnter(engine::Ref<UICareerUnlockedPopup> self) {
  co_await engine::WaitForSeconds{kCareerEnterDelay};
  UICareerUnlockedPopup* me = self.get();
  if (me == nullptr) co_return;
  // Cleared before the visibility check, so a popup closed during the wait can still schedule an
  // entrance next time.
  me->delayedEnterRunning_ = false;
  // Closed before it entered (quit or back during the wait): entering now would
  // play a hidden popup's enter and its sound.
  if (!me->IsShown()) co_return;
  me->EnterAnimation();
}

void UICareerUnlockedPopup::OnShowForLS(const std::string& unlockTitle, const std::string& descr,
                                        const std::string& keepPlayingText, bool playSound) {
  previousStep_ = CurrentStep();
  playSound_ = playSound;
  if (playSound) {
    PlayNowAndCrowdLater();
  } else if (GameAudioManager* audio = GameAudioManager::Instance()) {
    // Without the unlock fanfare, a plain panel sound accompanies the entrance.
    audio->PlaySoundDelayed("menu_panel", 0.5f);
  }
  forCareer = false;
  forLS = true;
  SetTexts(unlockTitle, descr, keepPlayingText);
  EnterAnimation();
}

void UICareerUnlockedPopup::Hide() {
  Sound("click", false);
  // By type, as the other popups hide: that also takes it off the element stack, which the
  // main page reads for a popup on top.
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance())
    manager->Hide<UICareerUnlockedPopup>(true);
}

void UICareerUnlockedPopup::Signal_BtKeepPlayingRelease() {
  // Before the timed-bags lesson the button only closes ("pausepopup_close").
  const bool done = TimedBagsLessonDone();
  // Decides now, acts later: the career variant after the lesson sets startCareer, the lucky shot
  // variant after the lesson sets startLS, and before the lesson both stay false.
  startCareer = forCareer && !forLS && done;
  startLS = forLS && done;
  Hide();
}

void UICareerUnlockedPopup::Signal_BtQuitRelease() {
  // Clears an earlier choice too, so leaving by quit or back calls neither hook.
  startCareer = startLS = false;
  Hide();
}

void UICareerUnlockedPopup::OnExitAnimationEnded() {
  // The old state is restored before the hook runs; the other way round, this change would
  // override a state the started mode had set.
  if (previousStep_)
    if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get())
      states->ChangeState(previousStep_->major, previousStep_->minor);
  if (startCareer) {
    if (hooks().startCareer) hooks().startCareer();
  } else if (startLS) {
    if (hooks().startLuckyShot) hooks().startLuckyShot();
  }
  // Each choice is used once; a later exit without a new press must not start the mode again.
  startCareer = startLS = false;
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}
