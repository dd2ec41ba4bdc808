/*
 * Runs the popup that offers spin-and-win, practice and the lucky shot from the main page. Show
 * lays out the entries and, while the lucky shot is enabled, subscribes to its status updates,
 * which rewrite the timer text until Hide or OnDestroy unsubscribes. Update keeps the free spin's
 * wait text and badge current on its own. The entry handlers pass the tap to the active main page
 * and then close the popup through the dynamic manager.
 */
#include "lobby/UIMainMorePopup.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/MoreButtonRule.h"
#include "lobby/UIMainPage.h"
#include "minigames/LuckyShotManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/CountdownShower.h"

namespace {

constexpr const char* kLockedClip = "main_menu_button_locked_feedback";

// Changes only the alpha, so the graphic keeps its own red, green and blue; a null graphic is
// ignored.
void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color colour = graphic->color();
  colour.a = alpha;
  graphic->SetColor(colour);
}

// Writes only when the string differs, which lets Update call it every frame without setting the
// same text again. Null texts are ignored.
void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->SetText(value);
}

// Gives null when no page is active or the active one is not the main page, so callers must check
// the result.
UIMainPage* ActiveMainPage() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

// Keeps the countdown from starting at or near zero: 0.3 becomes 1.0, while 0.5 and above pass
// unchanged. A missing manager counts as 0 and so also gives 1.0.
float CountdownStart(const LuckyShotManager* lucky) {
  const float remaining = lucky != nullptr ? lucky->remainingTime : 0.0f;
  return remaining < 0.5f ? 1.0f : remaining;
}

}  // namespace

// The hash covers the layer name as well as the state, because it is compared with fullPathHash.
// It is computed once and also serves as the state to play.
int32_t UIMainMorePopup::LockedId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.locked_feedback");
  return id;
}

// Any of these references may be empty: the code here checks each one before use or hands it to a
// helper that accepts null.
void UIMainMorePopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("spinLabel", spinLabel);
  v.Field("practiceLabel", practiceLabel);
  v.Field("spinTimeLeft", spinTimeLeft);
  v.Field("tfTitle", tfTitle);
  v.Field("TfSpecialBadge", TfSpecialBadge);
  v.Field("SpecialBadgeGo", SpecialBadgeGo);
  v.Field("tfLuckyShotTitle", tfLuckyShotTitle);
  v.Field("tfLuckyShotTimer", tfLuckyShotTimer);
  v.Field("tfLuckyShotCountdown", tfLuckyShotCountdown);
  v.Field("tfPremiumLuckyShotCount", tfPremiumLuckyShotCount);
  v.Field("premiumLuckyShotCountGo", premiumLuckyShotCountGo);
  v.Field("luckyShotButton", luckyShotButton);
  v.Field("luckyShotBg", luckyShotBg);
  v.Field("lockedObj", lockedObj);
  v.Field("luckyShotContainer", luckyShotContainer);
  v.Field("spinAndWinContainer", spinAndWinContainer);
}

// Handlers are bound by name on top of the base popup's table, so a renamed string no longer
// matches a sender using the old one. The table is built on the first call and shared by all
// instances.
const engine::MessageTable& UIMainMorePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIMainMorePopup::Signal_OnCloseRelease),
       engine::Message("Signal_OnButtonClose", &UIMainMorePopup::Signal_OnButtonClose),
       engine::Message("Signal_OnSpinAndWinRelease", &UIMainMorePopup::Signal_OnSpinAndWinRelease),
       engine::Message("Signal_OnPracticeRelease", &UIMainMorePopup::Signal_OnPracticeRelease),
       engine::Message("Signal_OnLuckyShotRelease", &UIMainMorePopup::Signal_OnLuckyShotRelease),
       engine::Message("Signal_OnLuckyShotLockedRelease", &UIMainMorePopup::Signal_OnLuckyShotLockedRelease)});
  return table;
}

void UIMainMorePopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  SetText(tfTitle.get(), lobby::Localized("menu_extra"));
  SetText(practiceLabel.get(), lobby::Localized("menu_practice"));
  lockedButtonAnimator = lockedObj ? lockedObj->GetComponent<engine::Animator>() : nullptr;
  // CheckPadlockAnim may have disabled this animator when the popup was last hidden, so it has to
  // be enabled again before the padlock can play its feedback.
  if (lockedButtonAnimator) lockedButtonAnimator->SetEnabled(true);

  const bool spinOn = lobby::MoreButtonRule::SpinEnabled();
  if (spinAndWinContainer) spinAndWinContainer->SetActive(spinOn);
  if (spinOn) SetText(spinLabel.get(), lobby::Localized("spin_title_button"));

  const ConfigurationManager* config = ConfigurationManager::Get();
  LuckyShotManager* lucky = LuckyShotManager::Instance();
  CountdownShower* countdown = tfLuckyShotCountdown.get();
  // Three cases follow: playable, visible but locked, and hidden. The first two set the button,
  // padlock and alphas in opposite ways, because the same popup can be shown again after the
  // player's state has changed.
  if (lobby::MoreButtonRule::LuckyShotEnabled()) {
    if (luckyShotContainer) luckyShotContainer->SetActive(true);
    if (luckyShotButton) luckyShotButton->SetInteractable(true);
    if (lockedObj) lockedObj->SetActive(false);
    if (countdown != nullptr) countdown->limitAmount = 3;
    SetAlpha(luckyShotBg.get(), 1.0f);
    SetAlpha(tfLuckyShotTimer.get(), 1.0f);
    SetAlpha(tfLuckyShotTitle.get(), 1.0f);
    SetText(tfLuckyShotTitle.get(), lobby::Localized("lucky_shot"));
    // The flag stops a second Show without a Hide from subscribing twice; the new token would
    // overwrite the old one and leave that subscription impossible to remove. The callback
    // captures this popup, so it must be gone before the popup is destroyed.
    if (lucky != nullptr && !subscribed_) {
      statusToken_ = lucky->OnStatusUpdate.Subscribe([this] { OnLuckyShotStatusUpdate(); });
      subscribed_ = true;
    }
    SetOwnedPremiumShot();
    // With a free shot ready there is nothing to count down, so the countdown is reset and its
    // active text turned off before the fixed message is written.
    if (lucky != nullptr && lucky->freeShotAvailable) {
      if (countdown != nullptr) {
        countdown->Reset();
        countdown->useActiveText = false;
      }
      SetText(tfLuckyShotTimer.get(), lobby::Localized("lucky_shot_free_ready"));
    } else {
      // The "$" is the slot that StartCountdown names as the text to replace with the remaining
      // time.
      StartCountdown(lobby::Localized("lucky_shot_free_in") + "\n$");
    }
  } else if (config != nullptr && config->LuckyShotIsEnabled()) {
    // Switched on but not for this player yet: greyed, with the padlock and the level.
    if (luckyShotContainer) luckyShotContainer->SetActive(true);
    if (premiumLuckyShotCountGo) premiumLuckyShotCountGo->SetActive(false);
    if (lockedObj) lockedObj->SetActive(true);
    SetText(tfLuckyShotTitle.get(), lobby::Localized("lucky_shot"));
    if (countdown != nullptr) {
      countdown->Reset();
      countdown->useActiveText = false;
    }
    // Only the "$1" slot is replaced, so a level of 7 would turn "$1" into "7" and leave the rest
    // of the translation alone.
    SetText(tfLuckyShotTimer.get(), lobby::ReplacedAll(lobby::Localized("unlocks_at_level"), "$1",
                                                    std::to_string(LuckyShotManager::LS_UNLOCK_LEVEL)));
    if (luckyShotButton) luckyShotButton->SetInteractable(false);
    SetAlpha(luckyShotBg.get(), 0.25f);
    SetAlpha(tfLuckyShotTimer.get(), 0.25f);
    SetAlpha(tfLuckyShotTitle.get(), 0.25f);
  } else if (luckyShotContainer) {
    // Reached when the lucky shot is neither playable nor switched on in the configuration, or
    // when there is no configuration at all.
    luckyShotContainer->SetActive(false);
  }

  if (engine::Animator* animator = anim.get()) {
    // Starting from time 0 replays the entrance from its beginning each time the popup is shown.
    animator->Play("PopupStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
  Sound("menu_panel", false);
  exiting = false;
}

// The target and the active-text switch are set before the time is handed over. The start value
// comes from CountdownStart, so it is never below 0.5.
void UIMainMorePopup::StartCountdown(const std::string& activeText) {
  CountdownShower* countdown = tfLuckyShotCountdown.get();
  if (countdown == nullptr) return;
  countdown->useActiveText = true;
  countdown->targetToReplace = "$";
  countdown->SetRemainigTime(CountdownStart(LuckyShotManager::Instance()), activeText);
}

// The badge adds the free shot to the owned premium ones: 2 owned plus a free one shows 3. At 0
// the badge is hidden and its old text is left as it was.
void UIMainMorePopup::SetOwnedPremiumShot() {
  const PlayerData* player = PlayerData::Instance();
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  const int32_t count = (player != nullptr ? player->GetPremiumLuckyShotOwned() : 0) +
                        (lucky != nullptr && lucky->freeShotAvailable ? 1 : 0);
  if (premiumLuckyShotCountGo) premiumLuckyShotCountGo->SetActive(count > 0);
  if (count > 0) SetText(tfPremiumLuckyShotCount.get(), std::to_string(count));
}

// Mirrors the timer part of Show for a status that arrives while the popup is open. The countdown
// is reset first in both cases, so the earlier run does not carry over.
void UIMainMorePopup::OnLuckyShotStatusUpdate() {
  CountdownShower* countdown = tfLuckyShotCountdown.get();
  if (countdown != nullptr) countdown->Reset();
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  if (lucky != nullptr && lucky->freeShotAvailable) {
    if (countdown != nullptr) countdown->useActiveText = false;
    SetText(tfLuckyShotTimer.get(), lobby::Localized("lucky_shot_free_ready"));
    return;
  }
  const std::string text = lobby::Localized("lucky_shot_free_in") + " $";
  if (countdown != nullptr) countdown->activeTextId = text;
  StartCountdown(text);
}

// The argument is ignored and the base is always asked to hide with true. Hiding also drops the
// status subscription, which the next Show takes out again if the lucky shot is enabled.
void UIMainMorePopup::Hide(bool /*animate*/) {
  UIDynamic::UIDynamicPopup::Hide(true);
  CheckPadlockAnim();
  Unsubscribe();
}

void UIMainMorePopup::OnDestroy() { Unsubscribe(); }

// Safe to repeat: Hide and OnDestroy may both run, and the second call finds the flag cleared. The
// flag is cleared even when the manager is already gone.
void UIMainMorePopup::Unsubscribe() {
  if (!subscribed_) return;
  if (LuckyShotManager* lucky = LuckyShotManager::Instance()) lucky->OnStatusUpdate.Unsubscribe(statusToken_);
  subscribed_ = false;
}

void UIMainMorePopup::CheckPadlockAnim() {
  engine::Animator* padlock = lockedButtonAnimator.get();
  // Outside the feedback state the animator is left enabled, as there is no half-played pose to
  // rewind.
  if (padlock == nullptr || padlock->GetCurrentAnimatorStateInfo(0).fullPathHash != LockedId()) return;
  for (const auto& info : padlock->GetCurrentAnimatorClipInfo(0)) {
    if (info.clip && info.clip->name == kLockedClip) {
      // Back to the feedback's first pose.
      padlock->Play(LockedId(), 0, 0.0f);
      // A zero-length step applies the rewound pose at once; the animator is disabled just below
      // and would not get to it otherwise.
      padlock->Update(0.0f);
    }
  }
  padlock->SetEnabled(false);
}

void UIMainMorePopup::Signal_OnButtonClose() {
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) {
    manager->Hide<UIMainMorePopup>(true);
  }
}

void UIMainMorePopup::Update() {
  const GameManager* controller = GameManager::Instance();
  engine::ui::Text* wait = spinTimeLeft.get();
  if (GameManager::FreeSpinAvailable) {
    SetText(wait, lobby::Localized("spin_minigames_free_spin_available"));
  } else if (wait != nullptr) {
    if (!wait->gameObject()->activeSelf()) wait->gameObject()->SetActive(true);
    // The wait text is rebuilt only after more than one second has passed, although Update runs
    // every frame. A missing controller counts as 0 seconds left.
    if (TimeManager::time() - freeSpinUpdateTextTimer > 1.0f) {
      freeSpinUpdateTextTimer = TimeManager::time();
      const float seconds = controller != nullptr ? controller->TimeToNextFreeSpin() : 0.0f;
      SetText(wait, lobby::ReplacedAll(lobby::Localized("spin_minigames_free_spin_not_available"), "$",
                                    "\n" + lobby::MoreButtonRule::Wait(seconds)));
    }
  }
  const PlayerData* player = PlayerData::Instance();
  const int32_t spins = player != nullptr ? player->GetDailySpinLeft() : 0;
  // The free spin counts as one more on top of the daily spins: 2 left plus a free one shows 3,
  // and the free one alone shows 1. With neither, the badge is hidden.
  if (GameManager::FreeSpinAvailable || spins >= 1) {
    if (SpecialBadgeGo) SpecialBadgeGo->SetActive(true);
    SetText(TfSpecialBadge.get(), std::to_string(spins + (GameManager::FreeSpinAvailable ? 1 : 0)));
  } else if (SpecialBadgeGo) {
    SpecialBadgeGo->SetActive(false);
  }
  UIDynamic::UIDynamicPopup::Update();
}

void UIMainMorePopup::Signal_OnSpinAndWinRelease() {
  // While input is not valid the tap does nothing and the popup stays open. Otherwise it closes
  // even if no main page is active to take the tap; the practice and lucky shot handlers follow
  // the same pattern.
  if (!UIRoot::IsInputValid()) return;
  if (UIMainPage* page = ActiveMainPage()) page->OnSpinWinClick();
  Signal_OnButtonClose();
}

void UIMainMorePopup::Signal_OnPracticeRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (UIMainPage* page = ActiveMainPage()) page->PlayPracticeClick(0);
  Signal_OnButtonClose();
}

void UIMainMorePopup::Signal_OnLuckyShotRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (UIMainPage* page = ActiveMainPage()) page->OnLuckyShot();
  Signal_OnButtonClose();
}

void UIMainMorePopup::Signal_OnLuckyShotLockedRelease() {
  engine::Animator* padlock = lockedButtonAnimator.get();
  if (padlock == nullptr) return;
  // Once: a press while the feedback plays does not restart it.
  const engine::AnimatorStateInfo state = padlock->GetCurrentAnimatorStateInfo(0);
  // A normalized time of 1.0 is one full pass, so a press at 0.4 is ignored and one at 1.0 or
  // later plays the feedback again from the start.
  if (state.fullPathHash == LockedId() && state.normalizedTime < 1.0f) return;
  padlock->Play(LockedId(), 0, 0.0f);
}

ENGINE_REGISTER_TYPE(UIMainMorePopup, UIDynamic::UIDynamicPopup);
