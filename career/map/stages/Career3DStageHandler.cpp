/*
 * Connects the stadiums with the stages that stand around them. Stage records are grouped by
 * chapterID, which is matched against the stadium id: when a stadium is shown, its group is built
 * by the instantiator, and when it is hidden the group is freed. Configure replaces the records
 * and the stadium subscriptions, Initialize hooks up the instantiator and passes its events on as
 * this handler's own, and Free takes both apart. Requests made without an instantiator do nothing.
 */
#include "career/map/stages/Career3DStageHandler.h"

#include <algorithm>

#include "career/map/Career3DManager.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "config/records/CareerStageData.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Career3DStageHandler, engine::Component);
ENGINE_REGISTER_TYPE(CareerStagesConfigPosExtrapolator, engine::Component);

void CareerStagesConfigPosExtrapolator::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("buttonRootTr", buttonRootTr);
}

namespace {
// The stage the progress sequence after a match still shows locked.
std::optional<int32_t> FakeLocked() {
  const Career3DManager* map = Career3DManager::Instance();
  // No map, or a map without a pending animation, means that no stage is held back.
  if (map == nullptr || !map->GetAnimation()) return std::nullopt;
  return map->GetAnimation()->stageToMoveTo;
}
}  // namespace

void Career3DStageHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("instantiator", instantiator);
}

void Career3DStageHandler::OnDestroy() {
  UnsubscribeStadiums();
  UnsubscribeInstantiator();
}

// The tokens are cleared even if the stadium handler is already destroyed, as its event went with
// it.
void Career3DStageHandler::UnsubscribeStadiums() {
  if (Career3DStadiumHandler* stadiums = stadiumHandler.get()) {
    stadiums->OnShowStadium.Unsubscribe(showToken_);
    stadiums->OnHideStadium.Unsubscribe(hideToken_);
  }
  showToken_ = hideToken_ = 0;
}

// Uses the instantiator that is set now, so it must run before that reference is ever replaced.
void Career3DStageHandler::UnsubscribeInstantiator() {
  if (Career3DStageInstantiator* maker = instantiator.get()) {
    maker->OnStageUpdateAnimationEnded.Unsubscribe(updateToken_);
    maker->OnStageUnlockAnimationEnded.Unsubscribe(unlockToken_);
    maker->OnStagesIntantiated.Unsubscribe(builtToken_);
  }
  updateToken_ = unlockToken_ = builtToken_ = 0;
}

void Career3DStageHandler::Configure(Career3DStadiumHandler* stadiums,
                                     const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData) {
  // Must come before the new handler is stored: the tokens belong to the old one, which is still
  // needed to unsubscribe.
  UnsubscribeStadiums();
  stadiumHandler = stadiums;
  engine::Ref<Career3DStageHandler> self(this);
  if (stadiums != nullptr) {
    showToken_ = stadiums->OnShowStadium.Subscribe(
        [self](Career3DStadiumHandler*, const Career3DStadiumHandler::OnStadiumEventArgs& e) {
          Career3DStageHandler* me = self.get();
          if (me == nullptr) return;
          auto it = me->stagesByStadium.find(e.id);
          // A stadium whose chapter has no stage records builds nothing.
          if (it == me->stagesByStadium.end()) return;
          // The current stage and the locked stage are read when the stadium appears, not when
          // Configure ran, so a later change of either is taken into account.
          if (Career3DStageInstantiator* maker = me->instantiator.get())
            maker->InstantiateGroup(e.id, it->second, e.stadiumPosition, e.isLeft, me->currentStage, FakeLocked());
        });
    hideToken_ = stadiums->OnHideStadium.Subscribe(
        [self](Career3DStadiumHandler*, const Career3DStadiumHandler::OnStadiumEventArgs& e) {
          Career3DStageHandler* me = self.get();
          if (me == nullptr || !me->stagesByStadium.count(e.id)) return;
          if (Career3DStageInstantiator* maker = me->instantiator.get()) maker->FreeGroup(e.id);
        });
  }
  // The map and the groups share the same record objects through shared_ptr.
  allStages = stagesData;
  stagesByStadium.clear();
  // Null records are left out. Walking the map by ascending key keeps each group in key order:
  // keys 1, 2 and 3 with chapters 1, 1 and 2 give one group of two and one of one.
  for (const auto& [id, record] : stagesData)
    if (record) stagesByStadium[record->chapterID].push_back(record);
}

void Career3DStageHandler::Initialize(QuantizedDragMovementHandler* qdmh) {
  Career3DStageInstantiator* maker = instantiator.get();
  if (maker == nullptr) return;
  maker->Initialize(qdmh);
  // Makes a repeated Initialize harmless to listeners; with the old subscriptions still in place,
  // each event would be passed on twice.
  UnsubscribeInstantiator();
  engine::Ref<Career3DStageHandler> self(this);
  // Listeners get this handler as the sender and its own argument type, so they need not know the
  // instantiator.
  updateToken_ = maker->OnStageUpdateAnimationEnded.Subscribe(
      [self](Career3DStageInstantiator*, const Career3DStageInstantiator::OnStageAnimationEndedEventArgs& e) {
        if (Career3DStageHandler* me = self.get())
          me->OnStageUpdateAnimationEnded.Invoke(me, OnStageAnimationEndedEventArgs{e.stageId, e.stepId});
      });
  unlockToken_ = maker->OnStageUnlockAnimationEnded.Subscribe(
      [self](Career3DStageInstantiator*, const Career3DStageInstantiator::OnStageAnimationEndedEventArgs& e) {
        if (Career3DStageHandler* me = self.get())
          me->OnStageUnlockAnimationEnded.Invoke(me, OnStageAnimationEndedEventArgs{e.stageId, e.stepId});
      });
  builtToken_ = maker->OnStagesIntantiated.Subscribe([self](Career3DStageInstantiator*) {
    if (Career3DStageHandler* me = self.get()) me->OnStagesChaged.Invoke(me);
  });
}

void Career3DStageHandler::Prewarm() {
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->Prewarm();
}

void Career3DStageHandler::UpdateStages(const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData) {
  allStages = stagesData;
  for (const auto& entry : stagesData) {
    const std::shared_ptr<CareerStageData>& record = entry.second;
    if (!record) continue;
    const auto id = record->ID;
    // Every chapter is searched because the record may have moved: if stage 7 goes from chapter 2
    // to chapter 3, its old entry must leave group 2 before the new one joins group 3. A group
    // emptied this way stays in the map and is still passed on below.
    for (auto& [chapter, list] : stagesByStadium)
      list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& r) { return r && r->ID == id; }),
                 list.end());
    stagesByStadium[record->chapterID].push_back(record);
  }
  // Read once, so all groups are updated against the same locked stage.
  const std::optional<int32_t> fake = FakeLocked();
  if (Career3DStageInstantiator* maker = instantiator.get())
    for (const auto& [chapter, list] : stagesByStadium) maker->UpdateGroup(chapter, list, currentStage, fake);
}

void Career3DStageHandler::Free() {
  // The stadium events are cut first, so that no stadium shown during the clean-up can build a
  // group again. The instantiator's events are cut last, and anything it raises while freeing
  // still reaches the listeners. Afterwards both Configure and Initialize are needed to connect
  // the handler again.
  UnsubscribeStadiums();
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->FreeAll();
  UnsubscribeInstantiator();
}

// Returns at once; the end of the animation is reported through OnStageUpdateAnimationEnded.
void Career3DStageHandler::AnimateStageUpdate(int32_t stageId, int32_t newMedals) {
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->AnimateStageUpdate(stageId, newMedals);
}
// Its end is reported through OnStageUnlockAnimationEnded, with the stage and step ids the
// instantiator supplies.
void Career3DStageHandler::AnimateStageUnlock(int32_t stageId, int32_t step) {
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->AnimateStageUnlock(stageId, step);
}
void Career3DStageHandler::AnimateStageToCurrent(int32_t stageId) {
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->AnimateStageToCurrent(stageId);
}
void Career3DStageHandler::AnimateStageToNonCurrent(int32_t stageId) {
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->AnimateStageToNonCurrent(stageId);
}
void Career3DStageHandler::AnimateLinkToState(int32_t linkId, float duration, bool active) {
  if (Career3DStageInstantiator* maker = instantiator.get()) maker->AnimateLinkToState(linkId, duration, active);
}
// Callers must be ready for null, which is the answer whenever no instantiator is set.
Career3DStageInstance* Career3DStageHandler::GetInGameStage(int32_t id) const {
  Career3DStageInstantiator* maker = instantiator.get();
  return maker != nullptr ? maker->GetInstantiatedStage(id) : nullptr;
}
