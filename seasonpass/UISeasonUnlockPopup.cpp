/*
 * Announces an unlock with a text, a sound and an optional particle effect, then closes itself on
 * a timer. Show loads the countdown, Setup picks the premium pass or rank variant, and Update
 * counts down and hides the popup through the dynamic manager.
 */
#include "seasonpass/UISeasonUnlockPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "seasonpass/SeasonSounds.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UISeasonUnlockPopup, UIDynamic::UIDynamicPopup);

void UISeasonUnlockPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfDescription", tfDescription);
  v.Field("durationBase", durationBase);
  v.Field("explosionParticles", explosionParticles);
  v.Field("animation", animation);
}

void UISeasonUnlockPopup::Show() {
  // Reloaded at each opening, because Update has used up the previous value.
  duration = durationBase;
  UIDynamic::UIDynamicPopup::Show();
}

void UISeasonUnlockPopup::EnterAnimation() {
  exiting = false;
  if (engine::Animation* a = animation.get()) {
    // Rewinding first makes a reopened popup play its clip from the start.
    a->Rewind();
    a->Play();
  }
}

void UISeasonUnlockPopup::Setup(bool seasonPassUnlock) {
  isSeasonPassUnlock = seasonPassUnlock;
  if (tfDescription)
    tfDescription->SetText(UIDynamic::LocalizedText(seasonPassUnlock ? "battle_pass_unlocked" : "battle_pass_tier_unlock"));
  if (explosionParticles) explosionParticles->SetActive(seasonPassUnlock);
  if (seasonPassUnlock) {
    SeasonSounds::Play("lucky_ball_in_area_ok", 0.4f);
    // The padlock falls late in the clip, after the popup itself has gone.
    SeasonSounds::PlayDelayed("career_padlock", 3.82f);
  } else {
    SeasonSounds::Play("lucky_hole_in_one");
  }
}

void UISeasonUnlockPopup::Update() {
  UIDynamic::UIDynamicPopup::Update();
  // Zero or less means no countdown is running, so the hide below happens once per Show. With 2.0
  // and frames of 0.5 s, the fourth frame reaches 0 and closes. A durationBase of 0 never closes
  // from here.
  if (duration <= 0.0f) return;
  duration -= engine::Time::deltaTime();
  if (duration > 0.0f) return;
  // Either variant closes both: the openers use the named instance for a rank.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->HideElement("UISeasonUnlockPopup", false);
    dynamic->HideElement(kTierInstance, false);
  }
}
