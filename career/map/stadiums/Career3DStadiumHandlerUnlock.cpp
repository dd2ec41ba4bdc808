// The stadium handler's part of the progress after a match: the unlock
// flights to the lock sign and on, the jump to a chapter, and fireworks.

#include "career/map/Career3DManager.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stadiums/Career3DStadiumInstance.h"
#include "career/map/stadiums/Career3DStageBlocker.h"
#include "config/records/CareerChapterData.h"
#include "config/records/StadiumConfiguration.h"
#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/effects/ParticleSystemColorizer.h"
#include "presentation/stage/StadiumPersonalization.h"

namespace {

using Ease = QuantizedDragMovementHandler::Ease;

// Used for the flight to the sign, and for the flight on when there is no sign to show. After a
// sign has been turned the flight on takes kFlightBackSeconds instead.
constexpr float kFlightSeconds = 0.8f;
constexpr float kFlightBackSeconds = 2.0f;
constexpr float kJumpSeconds = 1.0f;

// Callers test the result for null, so a scene without an audio manager runs the same sequence
// silently.
GameAudioManager* Audio() { return GameAudioManager::Instance(); }

void Play(const std::string& sound) {
  if (GameAudioManager* audio = Audio()) audio->PlaySound(sound, false);
}

// Each particle system directly under the effect and under its children:
// the art marks with pure red where the stadium's tint goes.
void Recolour(engine::GameObject* effect, const engine::Color& tint) {
  // The two loops reach exactly two levels below the effect. A particle system on the effect's
  // root, or on a third level down, keeps the colours it came with.
  const engine::Color chromakey{1, 0, 0, 1};
  engine::Transform* root = effect->transform();
  for (int32_t i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>())
      ParticleSystemColorizer::ReplaceChromakey(ps, chromakey, tint);
    for (int32_t k = 0; k < child->childCount(); ++k)
      if (auto* ps = child->GetChild(k)->gameObject()->GetComponent<engine::ParticleSystem>())
        ParticleSystemColorizer::ReplaceChromakey(ps, chromakey, tint);
  }
}

}  // namespace

// The callback holds a Ref and resolves it when the event fires, so a handler that is gone by then
// is skipped. Without this subscription a turned sign would never lead to the flight on, because
// CareerStageBlocker_OnAnimationEnded is what starts it.
void Career3DStadiumHandler::SubscribeBlocker() {
  Career3DStageBlocker* blocker = careerStageBlocker_.get();
  if (blocker == nullptr) return;
  engine::Ref<Career3DStadiumHandler> self(this);
  blockerToken_ = blocker->OnAnimationEnded.Subscribe([self](Career3DStageBlocker*) {
    if (Career3DStadiumHandler* me = self.get()) me->CareerStageBlocker_OnAnimationEnded();
  });
}

// ---- the unlock flights ----

void Career3DStadiumHandler::AnimateStageUnlocking(int32_t medals, std::optional<int32_t> nextStadiumId) {
  // These locals take the split for the new medal total. The members availableStages and
  // unavailableStages are filled separately below from medalsOwned.
  std::vector<std::shared_ptr<CareerChapterData>> available, unavailable, excluded;
  GetStadiumChaptersAvailability(medals, available, unavailable, excluded);
  QuantizedDragMovementHandler* qdmh = movementHandler.get();
  const Career3DStadium* lastShown = currentMaxChapter ? FindStadium(currentMaxChapter->ID) : nullptr;
  // Compares the last chapter open at the new total with the last one shown. With chapters 1 and 2
  // at 0 medals and chapter 3 at 3, a total of 2 still ends at chapter 2, so nothing flies; a
  // total of 3 ends at chapter 3 and does.
  const bool newChapter = currentMaxChapter && !available.empty() && available.back() != currentMaxChapter;
  // The end event is raised before this method returns, so a listener has to be subscribed before
  // the call. Every early exit raises it, since the caller's sequence waits for it.
  if (!newChapter || lastShown == nullptr || qdmh == nullptr) {
    OnUnlockStageAnimationEnded.Invoke(this);
    return;
  }
  // The lists keep showing the map as it was until the flights end.
  GetStadiumChaptersAvailability(medalsOwned, availableStages, unavailableStages, excluded);
  const Career3DStadium* next = nextStadiumId ? FindStadium(*nextStadiumId) : nullptr;
  // Chosen before the first flight starts, because the fallback is the view the camera rests on
  // now. Without a next stadium the second flight therefore brings the camera back to where it
  // began.
  nextKeyPositionToGo = next != nullptr ? next->mainViewId : qdmh->GetCurrentKeyPosition();
  Play("menu_career_go_to_billboard");
  // When this succeeds the method is done, and the rest runs from callbacks:
  // MovementHandler_OnAnimationEnded turns the sign, and the sign's own event starts the flight
  // on.
  if (!qdmh->AnimateToKeyPosition(kUnlockFlightToSignId, lastShown->nextStadiumViewId, true, kFlightSeconds,
                                  Ease::InOutSin)) {
    engine::Debug::LogWarning("Career3DStadiumHandler: no view of the lock sign; the unlock flights are skipped");
    OnUnlockStageAnimationEnded.Invoke(this);
  }
}

// Routes the end of each flight by its id. The flight to the sign leads to the text or straight to
// the flight on, the flight on ends the unlock sequence, and any other id counts as an ordinary
// move.
void Career3DStadiumHandler::MovementHandler_OnAnimationEnded(
    const QuantizedDragMovementHandler::OnAnimationEndedEventArgs& e) {
  // By id alone: a drag that cuts a flight short still lets the sequence go on.
  if (e.animationId == kUnlockFlightToSignId) {
    Career3DStageBlocker* blocker = careerStageBlocker_.get();
    if (blocker != nullptr) {
      // Started with a different overload from Play and ended by name in
      // OnTextInterpolatorFinished, so the sound name must be the same in both places.
      if (GameAudioManager* audio = Audio()) audio->PlaySound("menu_career_unlocked", 1.0f, true);
      LocalizationManager* texts = LocalizationManager::Instance();
      // Without a localization manager the key itself is shown, so the sign still turns and the
      // sequence is not held up.
      const std::string unlocked = texts != nullptr ? texts->GetLocaleString("backboard_unlocked") : "backboard_unlocked";
      engine::Ref<Career3DStadiumHandler> self(this);
      blocker->AnimateMainText(unlocked, [self] {
        if (Career3DStadiumHandler* me = self.get()) me->OnTextInterpolatorFinished();
      });
      // The flight on must not start here: the sign is still turning, and
      // CareerStageBlocker_OnAnimationEnded continues once it is done.
      return;
    }
    // With no sign there is nothing to wait for, so the camera goes on at once, in 0.8 s rather
    // than 2 s.
    QuantizedDragMovementHandler* qdmh = movementHandler.get();
    if (qdmh == nullptr ||
        !qdmh->AnimateToKeyPosition(kUnlockFlightOnId, nextKeyPositionToGo, true, kFlightSeconds, Ease::InOutSin))
      OnUnlockStageAnimationEnded.Invoke(this);
    return;
  }
  if (e.animationId == kUnlockFlightOnId) {
    OnUnlockStageAnimationEnded.Invoke(this);
    return;
  }
  OnMoveAnimationEnded.Invoke(this);
}

// Handles only the sound at the end of the text. The camera stays at the sign until the blocker
// reports that its whole animation has ended.
void Career3DStadiumHandler::OnTextInterpolatorFinished() {
  if (GameAudioManager* audio = Audio()) audio->StopSound("menu_career_unlocked");
  Play("menu_career_unlocked_end");
}

void Career3DStadiumHandler::CareerStageBlocker_OnAnimationEnded() {
  Play("menu_career_camera_back");
  // Done before the flight leaves the sign, so the map has its value set while the camera is still
  // on the way.
  if (Career3DManager* map = Career3DManager::Instance()) map->SetFakeVisualizedChapterValue();
  QuantizedDragMovementHandler* qdmh = movementHandler.get();
  // Uses the same id as the path without a sign, so both finish in the same branch of
  // MovementHandler_OnAnimationEnded. If no flight can start, the end event is raised here
  // instead.
  if (qdmh == nullptr ||
      !qdmh->AnimateToKeyPosition(kUnlockFlightOnId, nextKeyPositionToGo, true, kFlightBackSeconds, Ease::InOutSin))
    OnUnlockStageAnimationEnded.Invoke(this);
}

void Career3DStadiumHandler::AnimateMoveToStage(int32_t chapterId) {
  // A chapter without a record, such as 42 on a map of three, gives null and ends the move within
  // this call.
  const Career3DStadium* record = FindStadium(chapterId);
  QuantizedDragMovementHandler* qdmh = movementHandler.get();
  if (record == nullptr || qdmh == nullptr ||
      !qdmh->AnimateToKeyPosition(kMoveAnimationId, record->mainViewId, true, kJumpSeconds, Ease::InOutSin)) {
    // Nothing to fly to: the caller's sequence goes on at once.
    OnMoveAnimationEnded.Invoke(this);
  }
}

// ---- fireworks ----

void Career3DStadiumHandler::StartFireworks(int32_t stadiumId) {
  const Career3DStadium* record = FindStadium(stadiumId);
  if (record == nullptr || FireworksTemplate.empty()) return;
  Career3DStadiumInstance* stadium = record->instantiatedStadium.get();
  if (stadium == nullptr) return;
  // A stadium stands on one side of the path, and only the anchors of that side are used.
  const std::vector<engine::Ref<engine::Transform>>& anchors =
      record->isLeft ? stadium->leftFxTransforms : stadium->rightFxTransforms;
  // Dead anchors are dropped first, so places.front() is a live one and index 0 always belongs to
  // the effect made from the template.
  std::vector<engine::Transform*> places;
  for (const engine::Ref<engine::Transform>& anchor : anchors)
    if (engine::Transform* t = anchor.get()) places.push_back(t);
  if (places.empty()) return;
  std::shared_ptr<engine::Template> source = engine::Template::Load(FireworksTemplate);
  if (!source) return;
  // The position is local, putting the effect exactly on its parent anchor, while the rotation is
  // copied from the anchor's world rotation.
  auto place = [](engine::GameObject* effect, engine::Transform* anchor) {
    effect->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
    effect->transform()->SetRotation(anchor->rotation());
  };
  engine::GameObject* first = engine::Instantiate(source, places.front()->gameObject());
  if (first == nullptr) return;
  place(first, places.front());
  StadiumPersonalization* personalization = StadiumPersonalization::Get();
  std::shared_ptr<StadiumConfiguration> look =
      personalization != nullptr ? personalization->GetStadiumConfiguration(record->stadiumConfigurationId) : nullptr;
  // Recoloured once; the other anchors get copies.
  if (look) Recolour(first, look->particleTint);
  // Everything started is also recorded in instantiatedFireworks, the list StopAllFireworks works
  // from. A second StartFireworks adds to that list and does not replace it.
  auto start = [this](engine::GameObject* effect) {
    if (engine::ParticleSystem* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
    instantiatedFireworks.emplace_back(effect);
  };
  start(first);
  for (size_t i = 1; i < places.size(); ++i) {
    // Cloned from the first effect and not from the template, so the tint comes along. That is why
    // the recolouring has to happen before this loop.
    engine::GameObject* copy = engine::Instantiate(*first, places[i]->gameObject());
    // One failed copy costs only its own anchor; the remaining ones still get theirs.
    if (copy == nullptr) continue;
    place(copy, places[i]);
    start(copy);
  }
  // Played once for the whole set, and only when at least the first effect exists.
  Play("menu_career_fireworks");
}

// Stops, destroys and forgets each recorded effect. Entries whose object is already gone are
// skipped, and since the list is emptied a second call does nothing.
void Career3DStadiumHandler::StopAllFireworks() {
  for (const engine::Ref<engine::GameObject>& effect : instantiatedFireworks) {
    engine::GameObject* go = effect.get();
    if (go == nullptr) continue;
    if (engine::ParticleSystem* ps = go->GetComponent<engine::ParticleSystem>()) ps->Stop();
    GameUtils::DestroyChildren(go->transform(), true);
    engine::Object::Destroy(go);
  }
  instantiatedFireworks.clear();
}
