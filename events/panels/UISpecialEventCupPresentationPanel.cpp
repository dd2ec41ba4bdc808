/*
 * Shows one 3D cup over the pages and cleans up after it. Showing takes the badge record from the
 * profile badges helper, asks for the cup's template and starts a routine that polls
 * cup3dTemplate; the template is set at once or later through OnCupRamDataReady. When it is there,
 * ShowCup builds the cup and Update moves its timeline forward. A normal close starts the exit and
 * Update finishes it, while a forced close does both in one call. Release gives back the holds
 * taken under thisId, so that id and heldBadge_ have to match what was last requested.
 */
#include "events/panels/UISpecialEventCupPresentationPanel.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "persistence/LocalizedText.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UI3DOverlayManager.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UISpecialEventCupPresentationPanel, UIScenePanel);

namespace {

using Rerora::Lighting::LightingManager;
using Rerora::Lighting::LightStates;

constexpr const char* kOverlayScene = "Special_Cup_Presentation";

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void Lights(LightStates state) {
  if (LightingManager* lights = LightingManager::Instance()) lights->SetState(state);
}

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

}  // namespace

int32_t UISpecialEventCupPresentationPanel::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UISpecialEventCupPresentationPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("eventName", eventName);
  v.Field("eventOtherName", eventOtherName);
  v.Field("cupContainer", cupContainer);
  v.Field("clip", clip);
  v.Field("loading", loading);
  v.Field("topBar", topBar);
  v.Field("presentationDefaultEffects", presentationDefaultEffects);
  v.Field("normalCupGradient", normalCupGradient);
  v.Field("knockoutCupGradient", knockoutCupGradient);
  v.Field("knockoutCupTotalObject", knockoutCupTotalObject);
  v.Field("knockoutCupTotalText", knockoutCupTotalText);
}

const engine::MessageTable& UISpecialEventCupPresentationPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UISpecialEventCupPresentationPanel::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UISpecialEventCupPresentationPanel::OnBackButtonAction)});
  return table;
}

// The previous id and hold are copied first, because the members are overwritten before the old
// holds are released. With badge 1 showing and badge 2 asked for, previous is 1 and thisId becomes
// 2, then badge 1's cup and record are freed.
void UISpecialEventCupPresentationPanel::OnShow(int32_t eventID, int32_t quantity) {
  ProfileBadgesHelper* helper = ProfileBadgesHelper::Get();
  const int32_t previous = thisId;
  const bool heldPrevious = heldBadge_;
  std::optional<ProfileBadgesHelper::ProfileBadgeRamData> badge =
      helper != nullptr ? helper->GetOrRequestProfileBadgeRamData(eventID, this, quantity) : std::nullopt;
  // Shown again for another badge: the first one's holds go once the new badge and its cup
  // are asked for, so art both share stays in memory.
  const auto releasePrevious = [&] {
    // A first showing has -1 and nothing to free; the same id again keeps its holds, since freeing
    // them could also drop the ones just asked for.
    if (helper == nullptr || previous == -1 || previous == eventID) return;
    helper->FreeCupRamData(previous, this);
    if (heldPrevious) helper->FreeProfileBadgeRamData(previous, this);
  };
  // Set even when no data came back: the request was made in this panel's name and has to be
  // withdrawn by Release.
  heldBadge_ = helper != nullptr;
  thisId = eventID;
  if (!badge) {
    releasePrevious();
    engine::Debug::LogWarning("Cup presentation: no badge data in memory for " + std::to_string(eventID));
    // A cup still shown plays effects held by the record that goes now.
    if (Cup3D* shown = cup3d.get()) {
      shown->StopAllEffects();
      engine::DestroyImmediate(shown->gameObject());
    }
    cup3d.Reset();
    cupShown = false;
    ramData.reset();
    Signal_OnCloseRelease();
    return;
  }
  OnShow(eventID, *badge);
  releasePrevious();
}

void UISpecialEventCupPresentationPanel::OnShow(int32_t eventID, const ProfileBadgesHelper::ProfileBadgeRamData& badge) {
  UIScenePanel::OnShow();
  // A second showing starts over: the cup refers to the effects of the record it replaces.
  if (Cup3D* shown = cup3d.get()) engine::DestroyImmediate(shown->gameObject());
  cup3d.Reset();
  // A wait left running would build a second cup next to the new one as soon as the template is
  // set.
  if (waitRoutine_.valid()) StopRoutine(waitRoutine_);
  // The earlier badge's cup is not this one's: wait for this badge's own.
  cup3dTemplate.reset();
  thisId = eventID;
  ramData = badge;
  cupShown = false;
  SetLoadingAlpha(0);
  if (engine::ui::Image* bar = topBar.get()) bar->SetColor(badge.bgColor);

  bool isKnockoutCup = false;
  if (ProfileBadgesHelper::GetProfileBadgeType(eventID) == ProfileBadgesHelper::ProfileBadgeType::SpecialEvent) {
    const auto event = SpecialEventsManager::Instance()->GetEvent(eventID);
    isKnockoutCup = event != nullptr && event->customEventTag.value_or("") == "knockout_cup";
  }
  if (ProfileBadgesHelper* helper = ProfileBadgesHelper::Get()) {
    // For a knockout cup badge.value is the number of wins, not a cup: a value of 4 asks for the
    // gold cup here and prints 4 in the total below.
    const int32_t cup = isKnockoutCup ? static_cast<int32_t>(SpecialEventCup::Gold) : badge.value;
    if (auto known = helper->GetOrRequestCupRamData(thisId, this, cup)) cup3dTemplate = known->cupTemplate;
  }
  waitRoutine_ = StartRoutine(ShowCupDelayed(engine::Ref<UISpecialEventCupPresentationPanel>(this), isKnockoutCup));
  Lights(LightStates::CupPresentation);

  if (LocalizedText* name = eventName.get()) name->SetLocalizationId(badge.nameId, false, true);
  if (LocalizedText* other = eventOtherName.get()) {
    other->gameObject()->SetActive(!badge.nameAlternativeId.empty());
    if (!badge.nameAlternativeId.empty()) other->SetLocalizationId(badge.nameAlternativeId, false, true);
  }
  // Runs after the ordinary name on the same label, so a custom title wins when the badge has one.
  if (LocalizedText* name = eventName.get(); name != nullptr && !badge.customTitleId.empty())
    name->SetLocalizationId(badge.customTitleId, false, true);
  Show(normalCupGradient.get(), !isKnockoutCup);
  Show(knockoutCupGradient.get(), isKnockoutCup);
  Show(knockoutCupTotalObject.get(), isKnockoutCup);
  if (engine::ui::Text* total = knockoutCupTotalText.get(); total != nullptr && isKnockoutCup)
    total->SetText(std::to_string(badge.value));

  if (engine::Animator* a = anim.get()) {
    // Rewinding to the start state lets the entrance play in full even when the panel was already
    // open.
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  time = 0;
  exiting = false;
  Sound("menu_panel");
}

engine::Routine UISpecialEventCupPresentationPanel::ShowCupDelayed(engine::Ref<UISpecialEventCupPresentationPanel> self,
                                                                   bool isKnockoutCup) {
  // A template that never comes keeps the loading picture up until the panel is closed.
  for (float t = 0; t < minTime || !self->cup3dTemplate;) {
    t += engine::Time::deltaTime();
    // The picture fades in only after delayTime. At t = 0.65 its alpha is (0.65 - 0.5) / 0.3 =
    // 0.5, and from 0.8 s on it stays 1; a template that is there before 0.5 s is shown without
    // it.
    if (t > delayTime) self->SetLoadingAlpha(std::clamp((t - delayTime) / fadeTime, 0.0f, 1.0f));
    co_await engine::NextFrame{};
    // The panel may have been destroyed during the wait, so self is checked after each wait before
    // anything is read through it.
    if (!self) co_return;
  }
  self->SetLoadingAlpha(0);
  self->ShowCup(false, isKnockoutCup);
  co_await engine::NextFrame{};
  if (!self || !self->clip) co_return;
  if (Cup3D* cup = self->cup3d.get()) {
    if (engine::Animation* animation = cup->animComp.get()) {
      animation->AddClip(std::const_pointer_cast<engine::AnimationClip>(self->clip), self->clip->name);
      animation->Play(self->clip->name);
    }
  }
}

void UISpecialEventCupPresentationPanel::ShowCup(bool justStarted, bool isKnockoutCup) {
  const auto made = cup3dTemplate ? engine::Template::Load(*cup3dTemplate) : nullptr;
  engine::Transform* container = cupContainer.get();
  engine::GameObject* go = made != nullptr ? engine::Instantiate(made, container != nullptr ? container->gameObject() : nullptr) : nullptr;
  Cup3D* cup = go != nullptr ? go->GetComponent<Cup3D>() : nullptr;
  // A missing template, a failed instance and an object without a Cup3D all end here; cupShown
  // stays false, so Update leaves the timeline alone.
  if (cup == nullptr) {
    engine::Debug::LogWarning("Cup presentation: no 3D cup in template '" + cup3dTemplate.value_or("") + "'");
    if (go != nullptr) engine::Destroy(go);
    return;
  }
  go->transform()->SetLocalPosition(isKnockoutCup ? engine::Vector3{0, 0.6f, 0} : engine::Vector3{0, 0, 0});
  go->transform()->SetLocalRotation(engine::Quaternion::identity());
  cup3d = cup;
  if (ramData) cup->SetupLogo(ramData->badgeSprite, ramData->badgeNormals);
  cupShown = true;
  // The badge's effects and the default ones both live in members of this panel, and the cup goes
  // on using them after this call; neither may be replaced while the cup exists.
  if (ramData && !ramData->presentationParticleEffects.empty()) cup->SetupOtherPlayableEffects(ramData->presentationParticleEffects);
  cup->SetupOtherPlayableEffects(presentationDefaultEffects);
  cup->SetReferences();
  if (UI3DOverlayManager* overlay = UI3DOverlayManager::Get()) {
    overlay->ShowScene(kOverlayScene, false, false);
    overlay->PlayAnimation(justStarted ? "cup_show" : "cup_show_2", true);
  }
}

void UISpecialEventCupPresentationPanel::Update() {
  if (exiting) {
    // With exiting set, the timeline stops and the frame only checks whether the exit has played;
    // without an animator the panel goes off on the first Update after the close.
    const engine::Animator* a = anim.get();
    if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).fullPathHash != pageExitId()) return;
    exiting = false;
    if (UI3DOverlayManager* overlay = UI3DOverlayManager::Get()) overlay->HideScene(true);
    Release();
    gameObject()->SetActive(false);
    return;
  }
  if (cupShown && cup3d) {
    // Progress is passed before the step is added, so the cup's first update gets 0; frames of 0.1
    // s then give 0.1 and 0.2.
    cup3d->UpdateProgress(time);
    time += engine::Time::deltaTime();
  }
}

void UISpecialEventCupPresentationPanel::OnDisable() { Release(); }

void UISpecialEventCupPresentationPanel::Signal_OnCloseRelease() {
  Sound("click");
  ClosePopupInternal(false);
}

void UISpecialEventCupPresentationPanel::OnBackButtonAction() { Signal_OnCloseRelease(); }

void UISpecialEventCupPresentationPanel::ClosePopupInternal(bool force) {
  // Clearing the template first keeps a wait still in progress from building a cup during the
  // exit.
  cup3dTemplate.reset();
  if (Cup3D* cup = cup3d.get()) cup->StopAllEffects();
  // Checked before the exiting flag, so a forced close also cuts short an exit already playing.
  if (force) {
    Lights(LightStates::Scene3D);
    if (UI3DOverlayManager* overlay = UI3DOverlayManager::Get()) overlay->HideScene(true);
    exiting = false;
    Release();
    gameObject()->SetActive(false);
    UIScenePanel::OnHide();
    return;
  }
  // A second normal close while the exit plays must not set the lights or call the base OnHide
  // again.
  if (exiting) return;
  const std::string page = UIManager::ActivePageName();
  Lights(page == "MainPage" || page == "RewardPage" ? LightStates::Scene3DLerp
         : page == "Career3DPage"                  ? LightStates::Career
                                                   : LightStates::None);
  if (UI3DOverlayManager* overlay = UI3DOverlayManager::Get()) {
    overlay->PlayAnimation("cup_hide", true);
    overlay->HideScene(false);
  }
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
  UIScenePanel::OnHide();
}

void UISpecialEventCupPresentationPanel::SetLoadingAlpha(float alpha) {
  if (engine::ui::Image* image = loading.get()) image->SetColor(engine::Color(1, 1, 1, alpha));
}

void UISpecialEventCupPresentationPanel::Release() {
  cupShown = false;
  if (Cup3D* cup = cup3d.get()) engine::Destroy(cup->gameObject());
  cup3d.Reset();
  ProfileBadgesHelper* helper = ProfileBadgesHelper::Get();
  if (helper != nullptr && thisId != -1) {
    helper->FreeCupRamData(thisId, this);
    // Release can run more than once for a showing, from Update and again from OnDisable; the flag
    // makes the record be freed once.
    if (heldBadge_) helper->FreeProfileBadgeRamData(thisId, this);
  }
  heldBadge_ = false;
}

void UISpecialEventCupPresentationPanel::OnCupRamDataReady(const ProfileBadgesHelper::CupRamData& cupRamData) {
  cup3dTemplate = cupRamData.cupTemplate;
}
