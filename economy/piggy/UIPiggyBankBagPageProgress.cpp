/*
 * Shows one piggy bank notice at a time as a banner. OnShow keeps the notice, sets the icon to the
 * state before the new points, starts the timeout and lets the bar run. When the bar ends, its
 * callback compares the kept notice with the goal and may close the eyes. Update steps the
 * inherited timers, and Close plays the exit clip.
 */
#include "economy/piggy/UIPiggyBankBagPageProgress.h"

#include "economy/piggy/UIPiggyBankIcon.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "presentation/audio/GameAudioManager.h"

void UIPiggyBankBagPageProgress::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("content", content);
  v.Field("piggyLevelText", piggyLevelText);
  v.Field("progressBar", progressBar);
  v.Field("anim", anim);
  v.Field("piggyBankIcon", piggyBankIcon);
}

// A clip the animation lacks is skipped. Rewinding first makes a clip that was already played
// start from its beginning.
void UIPiggyBankBagPageProgress::PlayClip(const char* clip) {
  if (engine::Animation* a = anim.get(); a != nullptr && a->GetState(clip) != nullptr) {
    a->Rewind(clip);
    a->Play(clip);
  }
}

void UIPiggyBankBagPageProgress::OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) {
  ReroraNotification::Notification::OnShow(data);
  piggyBankProgressNotif = std::dynamic_pointer_cast<ReroraNotification::PiggyBankProgressNotifData>(data);
  // A notice of another kind leaves a null pointer after the cast. The banner is hidden and OnHide
  // is called at once, before any timeout has been started.
  if (piggyBankProgressNotif == nullptr) {
    engine::Debug::LogError("[PiggyBank] the progress banner got another kind of notice; it is skipped");
    Content()->SetActive(false);
    OnHide();
    return;
  }
  Content()->SetActive(true);
  StartTimeout(kShowSeconds);
  const auto& n = *piggyBankProgressNotif;
  // Uses the points before the gain: 90 of 100 starts with open eyes, 100 of 100 with closed ones.
  if (piggyBankIcon) piggyBankIcon->SetState(n.prevProgress < n.totalProgress);
  PlayClip("PiggyBankProgressEnterRight");
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("achievement_popup", false);
  if (piggyLevelText) piggyLevelText->SetText(std::to_string(n.level));
  UpdateProgressBar(n.prevProgress, n.currProgress, n.totalProgress);
}

void UIPiggyBankBagPageProgress::UpdateProgressBar(int32_t prev, int32_t current, int32_t total) {
  if (!progressBar) return;
  progressBar->Setup(static_cast<float>(prev), static_cast<float>(total));
  // The bar finishes later than this call, so the callback holds a Ref and checks it before
  // touching the view.
  engine::Ref<UIPiggyBankBagPageProgress> self(this);
  progressBar->InvokeAnimateProgress(static_cast<float>(prev), static_cast<float>(current), kBarWaitSeconds, [self] {
    if (UIPiggyBankBagPageProgress* view = self.get()) view->UpdatePiggyIcon();
  });
}

void UIPiggyBankBagPageProgress::UpdatePiggyIcon() {
  // Only a bar that reached the goal closes the piggy's eyes.
  if (piggyBankProgressNotif == nullptr || piggyBankProgressNotif->currProgress < piggyBankProgressNotif->totalProgress) return;
  PlayClip("PiggyBankFullGrow");
  if (piggyBankIcon) piggyBankIcon->AnimateCloseEyes();
}

void UIPiggyBankBagPageProgress::Close() {
  // The exit clip plays only when BeginClose accepts the close.
  if (BeginClose()) PlayClip("PiggyBankProgressExitRight");
}

void UIPiggyBankBagPageProgress::Update() { StepTimers(kCloseSeconds); }

ENGINE_REGISTER_TYPE(UIPiggyBankBagPageProgress, ReroraNotification::Notification);
