/*
 * Fills a pooled map stage from its career record and plays the changes made to it later. Setup is
 * the entry for each use: it stops what still runs, stores the record, then sets label, medals,
 * look, padlock and friends from it. The medal, unlock and current-stage animations are coroutines
 * over the same objects; the medal and unlock ones end by raising an event with the stage's id,
 * and the other two end in SetState. currentMedals and look_ are shared by all of this, so the
 * medal count has to be set before the look. Taps take a separate path, through CanSelect and then
 * TryOpenPopup.
 */
#include "career/map/stages/Career3DStageInstance.h"

#include <string>
#include <utility>
#include <vector>

#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "career/map/stages/Career3DLinkInstance.h"
#include "config/ConfigurationManager.h"
#include "core/TimeManager.h"
#include "core/scene/Click3DController.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/effects/RenderHelpers.h"
#include "presentation/stage/StateMaterialChanger.h"
#include "protocol/friends.pb.h"
#include "career/map/UIFriendsGroup.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(Career3DStageInstance, engine::Component);

namespace {

void PlayCareerSound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void PlayPadlockClip(engine::Animation* animation, const char* clip) {
  if (animation != nullptr) animation->Play(clip);
}

// Moves an effect where it is shown and plays it from the start.
void Replay(engine::GameObject* fx) {
  // The callers set the effect's position beforehand; a null effect is simply not shown, so an
  // animation can run without one.
  if (fx == nullptr) return;
  for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(false);
  fx->SetActive(true);
  for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}

}  // namespace

// prizeItemIngame, stageData and currentMedals are not visited: they belong to a single use of the
// stage and are filled in while the map runs.
void Career3DStageInstance::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("stateChanger", stateChanger);
  visitor.Field("padlock", padlock);
  visitor.Field("padlockAnimation", padlockAnimation);
  visitor.Field("StageNumber", StageNumber);
  visitor.Field("StageNumberTexts", StageNumberTexts);
  visitor.Field("billboards", billboards);
  visitor.Field("BronzeMedal", BronzeMedal);
  visitor.Field("SilverMedal", SilverMedal);
  visitor.Field("GoldMedal", GoldMedal);
  visitor.Field("BronzeMedalOff", BronzeMedalOff);
  visitor.Field("SilverMedalOff", SilverMedalOff);
  visitor.Field("GoldMedalOff", GoldMedalOff);
  visitor.Field("playerLabelPlaceholder", playerLabelPlaceholder);
  visitor.Field("prizePlaceholderRight", prizePlaceholderRight);
  visitor.Field("prizePlaceholderLeft", prizePlaceholderLeft);
  visitor.Field("glowPlane", glowPlane);
  visitor.Field("currentFx", currentFx);
  visitor.Field("friendsGroup", friendsGroup);
}

const engine::MessageTable& Career3DStageInstance::Messages() const {
  // Built on the first call and shared by all instances; the base class's table comes first, so
  // its messages stay reachable.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnSelected", &Career3DStageInstance::Signal_OnSelected),
  });
  return table;
}

// -1 stands for a stage that has had no Setup yet; the animation events carry the same value.
int32_t Career3DStageInstance::GetId() const { return stageData ? stageData->ID : -1; }

int32_t Career3DStageInstance::GetStageType() const {
  return stageData ? static_cast<int32_t>(stageData->stageType) : 0;
}

// Null data returns before anything is touched, so a running animation goes on and the old record
// stays. Otherwise the order matters: the record is stored first because GetId, and through it
// SetupFriends, reads it.
void Career3DStageInstance::Setup(const std::shared_ptr<CareerStageData>& data, bool isCurrent, bool fakeNotPlayable,
                                  engine::GameObject* camera, int32_t friendsSide) {
  if (!data) return;
  // A pooled stage may come back mid-animation from its last chapter.
  StopRoutines();
  stageData = data;
  transform()->SetLocalScale(data->scale);
  // Done once in the object's life: the flag is not cleared when the stage is set up again for
  // another chapter.
  if (!clickReady_) {
    clickReady_ = true;
    if (Click3DController* click = gameObject()->GetComponent<Click3DController>()) {
      if (camera != nullptr) click->referenceCamera = camera->GetComponent<engine::Camera>();
    }
  }
  // The number is the fallback: a custom title replaces it only when it is set, found in the
  // player's language and not empty.
  std::string label = std::to_string(data->numIdx);
  if (data->customTitleId && !data->customTitleId->empty()) {
    // A title the player's language lacks keeps the stage's number, never its key.
    const LocalizationManager* texts = LocalizationManager::Instance();
    std::string title;
    if (texts != nullptr && texts->TryGetLocaleString(*data->customTitleId, title) && !title.empty()) label = title;
  }
  for (auto& text : StageNumberTexts) {
    if (engine::TextMesh* mesh = text.get()) mesh->text = label;
  }
  const CareerManager* career = CareerManager::Instance();
  const bool playable = career != nullptr && career->IsStagePlayable(data->ID);
  // Without a career manager the stage counts as locked. fakeNotPlayable gives a playable stage
  // the same locked look, and currentMedals becomes 0 whatever stars the record holds.
  if (!playable || fakeNotPlayable) {
    SetState(StageState::Off);
    if (engine::GameObject* lock = padlock.get()) lock->SetActive(true);
    PlayPadlockClip(padlockAnimation.get(), "Idle");
    if (engine::GameObject* number = StageNumber.get()) number->SetActive(false);
    SetupMedals(0);
  } else {
    // Medals go before the state, since SetState picks the look from currentMedals. The other way
    // round, a pooled stage that last showed three medals would pass its gold look on to a stage
    // with one.
    SetupMedals(data->stars);
    SetState(isCurrent ? StageState::Current : StageState::On);
    if (engine::GameObject* lock = padlock.get()) lock->SetActive(false);
    if (engine::GameObject* number = StageNumber.get()) number->SetActive(true);
  }
  // Unlike the click controller's camera, this one is handed on at each Setup with data.
  for (auto& billboard : billboards) {
    if (Billboard* b = billboard.get()) b->camera = camera;
  }
  SetupFriends(friendsSide);
}

void Career3DStageInstance::ShowMedal(engine::Transform* medal, bool shown) {
  if (medal != nullptr) medal->gameObject()->SetActive(shown);
}

// Hides all six objects first, so that nothing is left from the previous count. Then 2 shows
// bronze, silver and the empty gold place; 3 or more shows all three earned; 0 or less shows
// nothing, not even the empty places.
void Career3DStageInstance::SetupMedals(int32_t medals) {
  for (auto* medal : {BronzeMedal.get(), SilverMedal.get(), GoldMedal.get(), BronzeMedalOff.get(), SilverMedalOff.get(),
                      GoldMedalOff.get()})
    ShowMedal(medal, false);
  // Stored before the early return and without clamping, so a -1 survives for MedalsRoutine, which
  // treats it differently from 0.
  currentMedals = medals;
  if (medals <= 0) return;
  ShowMedal(BronzeMedal.get(), true);
  ShowMedal(medals >= 2 ? SilverMedal.get() : SilverMedalOff.get(), true);
  ShowMedal(medals >= 3 ? GoldMedal.get() : GoldMedalOff.get(), true);
}

void Career3DStageInstance::SetCurrentFxLooping(bool loop) {
  if (engine::GameObject* fx = currentFx.get()) {
    for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->SetLoop(loop);
  }
}

// Look 0 is locked, 1 open, 2 open with three medals. Being current does not change the look, only
// the effect: a current stage with one medal has look 1 and GetState reports On. States other than
// Current switch the effect off at once, without the shrinking that ToNonCurrentRoutine gives it.
void Career3DStageInstance::SetState(StageState state) {
  PlayPadlockClip(padlockAnimation.get(), "Idle");
  look_ = state == StageState::Off ? 0 : (currentMedals == 3 ? 2 : 1);
  if (StateMaterialChanger* changer = stateChanger.get()) changer->ChangeState(look_);
  if (engine::GameObject* glow = glowPlane.get()) glow->SetActive(state != StageState::Off);
  if (engine::GameObject* fx = currentFx.get()) {
    fx->SetActive(state == StageState::Current);
    if (state == StageState::Current) {
      // Ceasing to be current shrinks the effect; a pooled stage made current again shows it whole.
      fx->transform()->SetLocalScale(engine::Vector3::one());
      SetCurrentFxLooping(true);
    }
  }
}

// Needs stageData, as the friends are looked up by its id. The group shows only when a career
// manager exists, the stage is not number 1 and some friend is there; in other cases it is hidden,
// which also clears what a pooled stage showed before.
void Career3DStageInstance::SetupFriends(int32_t isPrizeLeft) {
  UIFriendsGroup* group = friendsGroup.get();
  if (group == nullptr) return;
  const CareerManager* career = CareerManager::Instance();
  const int32_t id = GetId();
  if (career != nullptr && id != 1) {
    std::vector<protocol::friend_progress> friends = career->GetFriendsAtStage(id);
    if (!friends.empty()) {
      // Activated before its Setup, so the group is already live when it receives the friends.
      if (!group->gameObject()->activeInHierarchy()) group->gameObject()->SetActive(true);
      group->Setup(std::move(friends), id, isPrizeLeft);
      return;
    }
  }
  group->gameObject()->SetActive(false);
}

void Career3DStageInstance::CollapseFriendGroup() {
  if (UIFriendsGroup* group = friendsGroup.get()) group->ForceCollapse();
}

// The group is moved outside only on the player's current stage; on the others, or without a
// career manager, it gets false.
void Career3DStageInstance::ToggleFriendLabelPosition() {
  UIFriendsGroup* group = friendsGroup.get();
  const CareerManager* career = CareerManager::Instance();
  if (group != nullptr) group->MoveOutside(career != nullptr && GetId() == career->GetCurrentStageId());
}

// A stopped unlock never reaches its own clean-up, so the number texts get their shared materials
// back here. Without that a number could stay half faded on its copy.
void Career3DStageInstance::StopRoutines() {
  StopRoutine(medalsRoutine_);
  StopRoutine(unlockRoutine_);
  StopRoutine(currentRoutine_);
  RestoreFadedTexts();
}

// Clearing the list makes a second call do nothing, so both the end of the unlock and StopRoutines
// may call it. Renderers that are gone by then are skipped.
void Career3DStageInstance::RestoreFadedTexts() {
  for (FadedText& f : fadedTexts_) {
    if (engine::Renderer* renderer = f.renderer.get()) renderer->SetSharedMaterial(f.shared);
  }
  fadedTexts_.clear();
}

// ---- animations ----

void Career3DStageInstance::AnimateMedalsReceived(int32_t newMedals, engine::GameObject* bronzeFx,
                                                  engine::GameObject* silverFx, engine::GameObject* goldFx) {
  // currentMedals still holds the old count here, so a stage about to earn its third medal starts
  // with look 1 and gets the gold look only when that medal appears. This call also switches the
  // current stage's effect off.
  SetState(StageState::On);
  medalsRoutine_ = StartRoutine(MedalsRoutine(engine::Ref<Career3DStageInstance>(this), newMedals,
                                              engine::Ref<engine::GameObject>(bronzeFx),
                                              engine::Ref<engine::GameObject>(silverFx),
                                              engine::Ref<engine::GameObject>(goldFx)));
}

engine::Routine Career3DStageInstance::MedalsRoutine(engine::Ref<Career3DStageInstance> self, int32_t newMedals,
                                                     engine::Ref<engine::GameObject> bronzeFx,
                                                     engine::Ref<engine::GameObject> silverFx,
                                                     engine::Ref<engine::GameObject> goldFx) {
  Career3DStageInstance* me = self.get();
  if (me == nullptr) co_return;
  me->SetupMedals(me->currentMedals);
  // SetupMedals leaves an unearned stage bare, so the three empty places are shown here for the
  // earned medals to replace one by one.
  if (me->currentMedals < 1) {
    me->ShowMedal(me->BronzeMedalOff.get(), true);
    me->ShowMedal(me->SilverMedalOff.get(), true);
    me->ShowMedal(me->GoldMedalOff.get(), true);
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr && config->HasNewCareerLogic()) {
    // -1 needs its own case: going from -1 to 1 earns one medal, where a subtraction would give 2.
    // From 1 to 3 gives 2, and from 2 to 2 gives 0 and no entry. It is worked out before the loop
    // below raises currentMedals.
    const int32_t gained = me->currentMedals == -1 ? newMedals
                           : me->currentMedals < newMedals ? newMedals - me->currentMedals
                                                           : 0;
    if (gained > 0) UICareer3DPage::IncrementRewardsEntry(gained);
  }
  co_await engine::WaitForSeconds{0.35f};

  // 0 bronze, 1 silver, 2 gold; -1 none.
  int32_t medal = -1;
  // Picks the first medal still missing, or none when the new count does not go beyond the old
  // one. From 1 to 3 this is 1, silver.
  if (self->currentMedals <= 0) medal = newMedals >= 1 ? 0 : -1;
  else if (self->currentMedals == 1) medal = newMedals >= 2 ? 1 : -1;
  else if (self->currentMedals == 2) medal = newMedals >= 3 ? 2 : -1;
  // One medal per turn, each taking 0.1 s from effect to medal and 0.2 s until the next step. From
  // 1 to 3: silver raises currentMedals to 2, which with newMedals 3 selects gold; after gold the
  // loop ends.
  while (medal >= 0) {
    if (!self) co_return;
    engine::Transform* earned = medal == 0 ? self->BronzeMedal.get() : medal == 1 ? self->SilverMedal.get() : self->GoldMedal.get();
    engine::Transform* empty =
        medal == 0 ? self->BronzeMedalOff.get() : medal == 1 ? self->SilverMedalOff.get() : self->GoldMedalOff.get();
    engine::GameObject* fx = medal == 0 ? bronzeFx.get() : medal == 1 ? silverFx.get() : goldFx.get();
    self->ShowMedal(empty, false);
    if (fx != nullptr && earned != nullptr) {
      fx->transform()->SetPosition(earned->position());
      fx->transform()->Translate(fx->transform()->forward() * 2.0f, engine::Space::Self);
    }
    Replay(fx);
    co_await engine::WaitForSeconds{0.1f};
    if (!self) co_return;
    PlayCareerSound(medal == 0 ? "medal_bronze" : medal == 1 ? "medal_silver" : "medal_gold");
    self->ShowMedal(earned, true);
    co_await engine::WaitForSeconds{0.2f};
    if (!self) co_return;
    // The look is set directly, because currentMedals is still 2 at this point and SetState would
    // work out look 1 from it.
    if (medal == 2) {
      self->look_ = 2;
      if (StateMaterialChanger* changer = self->stateChanger.get()) changer->ChangeState(2);
    }
    UICareer3DPage::SpawnStarsForEntry(earned != nullptr ? earned->position() : self->transform()->position());
    // Bronze sets the count to 1 instead of adding, since adding one to a start of -1 would leave
    // 0.
    self->currentMedals = medal == 0 ? 1 : self->currentMedals + 1;
    if (medal == 0) medal = newMedals >= 2 ? 1 : -1;
    else if (medal == 1) medal = self->currentMedals == 2 && newMedals >= 3 ? 2 : -1;
    else medal = -1;
  }
  co_await engine::WaitForSeconds{0.3f};
  if (!self) co_return;
  // The wait is shorter than the 0.5 given to the balloon, so the end event does not wait for the
  // balloon to be gone.
  if (LinkPrizeItem* balloon = self->prizeItemIngame.get()) {
    balloon->AnimateTaking(0.5f);
    co_await engine::WaitForSeconds{0.3f};
    if (!self) co_return;
  }
  // Raised even when no medal was added, so a listener waiting for the end of this step can go on.
  self->OnMedalAnimationEnded.Invoke(self.get(), OnStageEventEventArgs{self->GetId(), 0});
}

void Career3DStageInstance::AnimateStageUnlocked(engine::GameObject* unlockFx, int32_t step) {
  unlockRoutine_ = StartRoutine(
      UnlockRoutine(engine::Ref<Career3DStageInstance>(this), engine::Ref<engine::GameObject>(unlockFx), step));
}

// The coroutine works through a Ref instead of a plain this pointer: the stage may be destroyed
// during a wait, and the check after each wait then ends the run without the event.
engine::Routine Career3DStageInstance::UnlockRoutine(engine::Ref<Career3DStageInstance> self,
                                                     engine::Ref<engine::GameObject> fx, int32_t step) {
  if (!self) co_return;
  if (engine::Animation* animation = self->padlockAnimation.get()) {
    PlayCareerSound("menu_career_padlock_open");
    animation->Play("Open");
  }
  co_await engine::WaitForSeconds{0.4f};
  if (!self) co_return;
  if (engine::GameObject* effect = fx.get()) effect->transform()->SetPosition(self->transform()->position());
  Replay(fx.get());
  co_await engine::WaitForSeconds{0.3f};
  if (!self) co_return;
  if (engine::GameObject* lock = self->padlock.get()) lock->SetActive(false);
  if (engine::GameObject* number = self->StageNumber.get()) number->SetActive(true);
  // Must come before the materials are recorded below. If an earlier run's copies were still on
  // the texts, they would be taken for the shared materials and kept for good.
  self->RestoreFadedTexts();
  std::vector<std::shared_ptr<engine::Material>> copies;
  for (auto& text : self->StageNumberTexts) {
    engine::TextMesh* mesh = text.get();
    engine::Renderer* renderer = mesh != nullptr ? mesh->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (renderer == nullptr) continue;
    // The shared material is read before material() is called, because that call puts a copy of
    // its own on the renderer. Fading the copy leaves other users of the shared material
    // unchanged.
    self->fadedTexts_.push_back(FadedText{engine::Ref<engine::Renderer>(renderer), renderer->sharedMaterial()});
    copies.push_back(renderer->material());
  }
  self->SetState(StageState::On);
  // All texts are made invisible first, as they fade in one after another; otherwise the later
  // ones would stand there whole while the first is still fading.
  for (const auto& copy : copies) {
    if (!copy) continue;
    engine::Color c = copy->color();
    c.a = 0;
    copy->SetColor(c);
  }
  // Each text takes 0.15 s, so two take about 0.3 s. The alpha is the share of time passed: 0.05 s
  // gives about 0.33. The loop ends before 1 is written; giving the shared material back completes
  // the fade.
  for (const auto& copy : copies) {
    float elapsed = 0;
    while (elapsed < 0.15f) {
      if (copy) {
        engine::Color c = copy->color();
        c.a = elapsed / 0.15f;
        copy->SetColor(c);
      }
      co_await engine::NextFrame{};
      if (!self) co_return;
      elapsed += TimeManager::deltaTime();
    }
  }
  self->RestoreFadedTexts();
  self->OnUnlockAnimationEnded.Invoke(self.get(), OnStageEventEventArgs{self->GetId(), step});
}

void Career3DStageInstance::AnimateToCurrentStage() {
  // Both current-stage animations share one handle and stop each other here, or they would write
  // the same effect's scale and each set its own state at the end.
  StopRoutine(currentRoutine_);
  currentRoutine_ = StartRoutine(ToCurrentRoutine(engine::Ref<Career3DStageInstance>(this)));
}

void Career3DStageInstance::AnimateToNonCurrentStage() {
  StopRoutine(currentRoutine_);
  currentRoutine_ = StartRoutine(ToNonCurrentRoutine(engine::Ref<Career3DStageInstance>(this)));
}

// Keeps the effect at full size for a second, rewriting the scale each frame, and only then sets
// the state to Current.
engine::Routine Career3DStageInstance::ToCurrentRoutine(engine::Ref<Career3DStageInstance> self) {
  if (!self) co_return;
  if (engine::GameObject* fx = self->currentFx.get()) {
    fx->SetActive(true);
    fx->transform()->SetLocalScale(engine::Vector3::one());
  }
  self->SetCurrentFxLooping(true);
  co_await engine::NextFrame{};
  float elapsed = 0;
  while (elapsed < 1.0f) {
    if (!self) co_return;
    if (engine::GameObject* fx = self->currentFx.get()) fx->transform()->SetLocalScale(engine::Vector3::one());
    co_await engine::NextFrame{};
    elapsed += TimeManager::deltaTime();
  }
  if (self) self->SetState(StageState::Current);
}

engine::Routine Career3DStageInstance::ToNonCurrentRoutine(engine::Ref<Career3DStageInstance> self) {
  if (!self) co_return;
  if (engine::GameObject* fx = self->currentFx.get()) {
    fx->SetActive(true);
    fx->transform()->SetLocalScale(engine::Vector3::one());
  }
  co_await engine::NextFrame{};
  if (!self) co_return;
  // With looping off the particles can run out while the effect shrinks. SetCurrentFxLooping(true)
  // is called again when the stage becomes current.
  self->SetCurrentFxLooping(false);
  float elapsed = 0;
  // The scale falls in a line: 0.25 s gives 0.75. A time of 1 or more leaves the loop before it is
  // used, so the scale never turns negative. SetState then hides the effect, which keeps its last
  // small scale until it is made current again.
  while (elapsed < 1.0f) {
    if (!self) co_return;
    if (engine::GameObject* fx = self->currentFx.get())
      fx->transform()->SetLocalScale(engine::Vector3::one() * (1.0f - elapsed));
    co_await engine::NextFrame{};
    elapsed += TimeManager::deltaTime();
  }
  if (self) self->SetState(StageState::On);
}

// ---- taps ----

bool Career3DStageInstance::CanSelect() const {
  if (!UIRoot::InputsEnabled() || !UICareer3DPage::canTap) return false;
  if (UICareer3DPage::BackButtonPressed()) return false;
  const CareerManager* career = CareerManager::Instance();
  // A true result guarantees stageData, which TryOpenPopup reads without a check of its own; call
  // it only after this one.
  return career != nullptr && stageData && career->IsStagePlayable(stageData->ID);
}

bool Career3DStageInstance::TryOpenPopup() {
  const CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return false;
  // One of the three is enough. With no health, an infiniteMatchesTime of 30 or even 0 opens the
  // popup, while -1 does not.
  if (career->Health > 0 || career->IsEndlessInfiniteMatchesActive() || career->infiniteMatchesTime > -1) {
    // Blocks further taps before the panel is asked for, so a second tap cannot open it twice.
    // This class does not set it back to true.
    UICareer3DPage::canTap = false;
    UIRoot::ShowCareerTierPanel(stageData->ID);
    return true;
  }
  return false;
}

void Career3DStageInstance::Signal_OnSelected() {
  if (!CanSelect()) return;
  // A missing career manager was already ruled out by CanSelect, so false here means that the
  // player has nothing to play with.
  if (!TryOpenPopup()) UIRoot::ShowCareerRefillPanel(false);
}

void Career3DStageInstance::FakeSelection() {
  if (CanSelect()) TryOpenPopup();
}
