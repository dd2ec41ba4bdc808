/*
 * Turns chapter records into pooled stage objects, links between neighbouring stages and prize
 * balloons, and hands them back when the chapter goes. CreatePools has to run first, through
 * Initialize, Prewarm or FillInFrameDelayer, because a null pool simply yields no object.
 * InstantiateGroup notes what it builds in a group entry and in lookup maps keyed by stage ID;
 * UpdateGroup, the Animate methods and the friends' group methods reach their targets through
 * those maps, and FreeGroup takes the entries out again. Events of the pooled stages are raised
 * again on this component, so listeners need not follow objects that get reused.
 */
#include "career/map/stages/Career3DStageInstantiator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "career/core/CareerManager.h"
#include "career/map/MapTemplates.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stages/Career3DLinkInstance.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "core/FrameDelayer.h"
#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/quality/AssetGPULoader.h"
#include "career/map/UIFriendsGroup.h"

ENGINE_REGISTER_TYPE(Career3DStageInstantiator, engine::Component);

namespace {

float Distance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Turns looping off on the particle systems below an effect, so that each plays out and ends by
// itself. Null is accepted because EffectObject passes the new instance in before checking it.
void NoLooping(engine::GameObject* go) {
  if (go == nullptr) return;
  for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->SetLoop(false);
}

}  // namespace

// Only the camera and the nine template names are exposed. Pools, maps and effect instances are
// runtime state and stay out.
void Career3DStageInstantiator::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("careerCamera", careerCamera);
  visitor.Field("baseStageTemplate", baseStageTemplate);
  visitor.Field("challengeStageTemplate", challengeStageTemplate);
  visitor.Field("linkTemplate", linkTemplate);
  visitor.Field("prizeItemTemplate", prizeItemTemplate);
  visitor.Field("bronzeMedalFxTemplate", bronzeMedalFxTemplate);
  visitor.Field("silverMedalFxTemplate", silverMedalFxTemplate);
  visitor.Field("goldMedalFxTemplate", goldMedalFxTemplate);
  visitor.Field("linkFxTemplate", linkFxTemplate);
  visitor.Field("lockFxTemplate", lockFxTemplate);
}

// Can be called repeatedly: a pool that exists is kept, and only missing ones are made.
// Initialize, Prewarm and FillInFrameDelayer all rely on this and call it without checking first.
void Career3DStageInstantiator::CreatePools() {
  engine::GameObject* holder = career_map::ModelHolder(modelHolder_, gameObject());
  auto make = [this, holder](auto& pool, auto& model, const std::string& name, int32_t count) {
    using Item = std::remove_pointer_t<decltype(model.get())>;
    if (pool) return;
    // The model is made once from its template and kept in a member, because the pool receives
    // only a raw pointer to it. If no model results, the pool stays null, users of that pool skip
    // their work, and the next CreatePools call tries again.
    if (!model) model = career_map::MakeFromTemplate<Item>(name, holder, false);
    if (model) pool = std::make_unique<QueuePool<Item>>(model.get(), transform(), count);
  };
  make(baseStagesPool, baseModel_, baseStageTemplate, kBaseStages);
  make(challengeStagesPool, challengeModel_, challengeStageTemplate, kChallengeStages);
  make(linksPool, linkModel_, linkTemplate, kLinks);
  make(linkPrizeItemsPool, prizeModel_, prizeItemTemplate, kPrizes);
}

// Prepares the component for showing the map with the given scroller. Only the bookkeeping is
// cleared here and nothing goes back to the pools, so groups that are still live have to be freed
// with FreeAll beforehand. A null scroller leaves the existing subscription as it is.
void Career3DStageInstantiator::Initialize(QuantizedDragMovementHandler* qdmh) {
  CreatePools();
  instantiatedGroups.clear();
  groupOrder_.clear();
  instantiatedStages.clear();
  instantiatedLinks.clear();
  // One subscription per scroller, dropped on destroy: the map is shown many times.
  if (qdmh != nullptr && dragHandler_.get() != qdmh) {
    // The token belongs to the old scroller, so it has to be used up before Subscribe overwrites
    // it below.
    if (QuantizedDragMovementHandler* old = dragHandler_.get()) old->OnDragBegin.Unsubscribe(dragToken_);
    engine::Ref<Career3DStageInstantiator> self(this);
    dragToken_ = qdmh->OnDragBegin.Subscribe([self](QuantizedDragMovementHandler*) {
      // The callback may fire after this component is gone, hence the check through the Ref. A
      // currentOpened of -1 means that no friends' group is open and there is nothing to collapse.
      Career3DStageInstantiator* me = self.get();
      if (me != nullptr && UIFriendsGroup::currentOpened != -1) me->CollapseAllFriends();
    });
    dragHandler_ = qdmh;
  }
}

// The scroller may have been destroyed first, in which case the Ref yields null and there is
// nothing to unsubscribe from.
void Career3DStageInstantiator::OnDestroy() {
  if (QuantizedDragMovementHandler* old = dragHandler_.get()) old->OnDragBegin.Unsubscribe(dragToken_);
  dragToken_ = 0;
}

// ---- building ----

Career3DStageInstance* Career3DStageInstantiator::InstantiateStage(
    const std::shared_ptr<CareerStageData>& stageData, engine::Transform* relativeToTransform,
    std::optional<int32_t> currentStageId, bool isLeft, std::optional<int32_t> fakeLockedStageID,
    const std::optional<std::string>& prizeId, const std::string& prizeAmount, float& startAnimationNormalizedTime) {
  // The stage type picks the pool. FreeGroup repeats this test to return the object, so both
  // places must change together.
  const bool multi = stageData->stageType == Rerora::CareerStageTypes::multi;
  QueuePool<Career3DStageInstance>* pool = multi ? baseStagesPool.get() : challengeStagesPool.get();
  if (pool == nullptr) return nullptr;
  Career3DStageInstance* stage = pool->GetItemFromPool();
  if (stage == nullptr) return nullptr;
  // Record positions are relative to the given transform; without one they are taken as world
  // positions.
  const engine::Vector3 world =
      relativeToTransform != nullptr ? relativeToTransform->TransformPoint(stageData->position) : stageData->position;
  stage->transform()->SetPosition(world);
  stage->transform()->SetRotation(engine::Quaternion::Euler(0, isLeft ? 3.7f : 5.15f, 0));
  const bool current = currentStageId && *currentStageId == stageData->ID;
  const bool fakeLocked = fakeLockedStageID && *fakeLockedStageID == stageData->ID;
  // 0 means no prize, 1 a prize on a left-hand chapter and -1 a prize on a right-hand one.
  // UpdateGroup passes 2 instead, a value never produced here.
  const int32_t hint = !prizeId ? 0 : (isLeft ? 1 : -1);
  // The order differs by kind: a multi stage gets its data before the activation call, any other
  // kind after it. Code that runs on activation can therefore count on fresh data only for multi
  // stages.
  if (multi) {
    stage->Setup(stageData, current, fakeLocked, careerCamera.get(), hint);
    stage->gameObject()->SetActive(true);
  } else {
    stage->gameObject()->SetActive(true);
    stage->Setup(stageData, current, fakeLocked, careerCamera.get(), hint);
  }
  // A stage shows its balloon only while it has no stars, so a stage rebuilt after its first star
  // comes without one.
  if (stageData->stars < 1 && prizeId && linkPrizeItemsPool) {
    if (LinkPrizeItem* balloon = linkPrizeItemsPool->GetItemFromPool()) {
      // The size follows the stage's own x scale: a stage scaled by 2 gives 0.015 * 2 = 0.03.
      balloon->desiredScale = 0.015f * stage->transform()->localScale().x;
      balloon->Setup(*prizeId, prizeAmount, isLeft, careerCamera.get(), startAnimationNormalizedTime);
      // Each balloon starts 0.35 of a cycle after the one before, so neighbours do not move in
      // step. The value wraps to stay below 1: 0.8 becomes 1.15 and then 0.15.
      startAnimationNormalizedTime = std::fmod(startAnimationNormalizedTime + 0.35f, 1.0f);
      // The balloon hangs on the side opposite to isLeft, and at the stage's own position if that
      // placeholder is missing.
      engine::Transform* anchor = isLeft ? stage->prizePlaceholderRight.get() : stage->prizePlaceholderLeft.get();
      balloon->transform()->SetPosition(anchor != nullptr ? anchor->position() : stage->transform()->position());
      balloon->gameObject()->SetActive(true);
      stage->prizeItemIngame = balloon;
    }
  }
  return stage;
}

// Gives the link's direction a signed angle against the stadium's right axis and answers true
// below -90 or above 45 degrees. With right (1,0,0), direction (1,0,1) gives -45 and false,
// (-1,0,1) gives -135 and true, and (0,0,-1) gives 90 and true.
bool Career3DStageInstantiator::LinkBalloonOnLeft(engine::Vector3 r, engine::Vector3 d) {
  float a = engine::Vector3::Angle(r, d);
  // Angle yields only 0 to 180 degrees; the y part of the cross product tells which way round the
  // turn goes.
  if (engine::Vector3::Cross(r, d).y < 0) a = -a;
  return a < -90.0f || a > 45.0f;
}

// Places one link from a stage to the next and, while the link is inactive and has a prize, a
// balloon on it. Returns null only if there is no pool or the pool gives no item; a missing
// balloon still leaves a usable link.
Career3DLinkInstance* Career3DStageInstantiator::InstantiateLink(bool active, engine::Vector3 from, engine::Vector3 to,
                                                                 engine::Transform* relativeToTransform,
                                                                 const std::optional<std::string>& prizeId,
                                                                 const std::string& prizeAmount,
                                                                 float& startAnimationNormalizedTime) {
  if (!linksPool) return nullptr;
  Career3DLinkInstance* link = linksPool->GetItemFromPool();
  if (link == nullptr) return nullptr;
  const engine::Vector3 start = relativeToTransform != nullptr ? relativeToTransform->TransformPoint(from) : from;
  const engine::Vector3 end = relativeToTransform != nullptr ? relativeToTransform->TransformPoint(to) : to;
  link->transform()->SetPosition(start);
  const engine::Vector3 d{end.x - start.x, end.y - start.y, end.z - start.z};
  // Two stages at the same point give a zero vector, which has no direction to look along; the
  // link then keeps the rotation it had.
  if (d.x != 0 || d.y != 0 || d.z != 0) link->transform()->SetRotation(engine::Quaternion::LookRotation(d));
  // The length uses the untransformed positions, not start and end, so the transform's scale does
  // not enter into it. Points (0,0,0) and (3,0,4) are 5 apart and give 1.25.
  link->Setup(active, 0.25f * Distance(from, to));
  // FreeGroup releases whatever balloon this refers to, so a reused link must not carry a
  // reference from earlier use, above all when the next line returns early.
  link->linkPrizeItemIngame.Reset();
  if (active || !prizeId || !linkPrizeItemsPool) return link;
  if (LinkPrizeItem* balloon = linkPrizeItemsPool->GetItemFromPool()) {
    balloon->desiredScale = 0.085f;
    const engine::Vector3 right = relativeToTransform != nullptr ? relativeToTransform->right() : engine::Vector3::right();
    balloon->Setup(*prizeId, prizeAmount, LinkBalloonOnLeft(right, d), careerCamera.get(), startAnimationNormalizedTime);
    startAnimationNormalizedTime = std::fmod(startAnimationNormalizedTime + 0.35f, 1.0f);
    engine::Transform* anchor = link->otherItemsPlaceholder.get();
    balloon->transform()->SetPosition(anchor != nullptr ? anchor->position() : start);
    balloon->gameObject()->SetActive(true);
    link->linkPrizeItemIngame = balloon;
  }
  return link;
}

// Builds the stages of one chapter and a link between each pair of neighbouring records. Three
// non-null records give three stages and two links, as long as the pools deliver. The stages-built
// event is raised at the end even if the list was empty.
void Career3DStageInstantiator::InstantiateGroup(int32_t id, const Records& stagesData,
                                                 engine::Transform* relativeToTransform, bool isLeft,
                                                 std::optional<int32_t> currentStageID,
                                                 std::optional<int32_t> fakeLockedStageID) {
  // Building an id again frees the old group first, so that its objects return to the pools and
  // the id stands only once in groupOrder_.
  if (instantiatedGroups.count(id)) FreeGroup(id);
  InstantiatedGroup& group = instantiatedGroups[id];
  groupOrder_.push_back(id);
  // One random start is shared by the whole group. Both Instantiate methods take it by reference
  // and move it on for each balloon, so the spacing runs across stage and link balloons alike.
  float s = engine::Random::value();
  CareerManager* career = CareerManager::Instance();
  engine::Ref<Career3DStageInstantiator> self(this);
  for (size_t i = 0; i < stagesData.size(); ++i) {
    const std::shared_ptr<CareerStageData>& record = stagesData[i];
    if (!record) continue;
    std::optional<std::string> prizeId;
    std::string amount;
    // A final prize belongs to the stage itself, a link prize to the link that leaves it; the link
    // case is handled further down.
    if (record->GetPrizeType() == Rerora::CareerPrizeTypes::final) {
      prizeId = record->specialPrizeID;
      amount = std::to_string(record->specialPrizeAmount);
    }
    Career3DStageInstance* stage = InstantiateStage(record, relativeToTransform, currentStageID, isLeft,
                                                    fakeLockedStageID, prizeId, amount, s);
    if (stage != nullptr) {
      // FreeGroup unsubscribes by position: entry 0 is the medal event and entry 1 the unlock
      // event. Keep this order when adding subscriptions.
      std::vector<engine::EventToken>& tokens = stageTokens_[record->ID];
      tokens.push_back(stage->OnMedalAnimationEnded.Subscribe(
          [self](Career3DStageInstance*, const Career3DStageInstance::OnStageEventEventArgs& e) {
            if (Career3DStageInstantiator* me = self.get())
              me->OnStageUpdateAnimationEnded.Invoke(me, OnStageAnimationEndedEventArgs{e.stageId, e.stepId});
          }));
      tokens.push_back(stage->OnUnlockAnimationEnded.Subscribe(
          [self](Career3DStageInstance*, const Career3DStageInstance::OnStageEventEventArgs& e) {
            if (Career3DStageInstantiator* me = self.get())
              me->OnStageUnlockAnimationEnded.Invoke(me, OnStageAnimationEndedEventArgs{e.stageId, e.stepId});
          }));
      group.stages.emplace_back(stage);
      instantiatedStages[record->ID] = stage;
    }
    // A link needs a record in the very next slot, so a null record breaks the chain instead of
    // being bridged. The link is built even if the pool gave no stage object for this record.
    if (i + 1 < stagesData.size() && stagesData[i + 1]) {
      std::optional<std::string> linkPrize;
      std::string linkAmount;
      if (record->GetPrizeType() == Rerora::CareerPrizeTypes::link) {
        linkPrize = record->specialPrizeID;
        linkAmount = std::to_string(record->specialPrizeAmount);
      }
      // A link is lit when the stage it leads to can be played, and a lit link gets no balloon.
      // Without a career manager all links stay unlit.
      const bool lit = career != nullptr && career->IsStagePlayable(stagesData[i + 1]->ID);
      Career3DLinkInstance* link = InstantiateLink(lit, record->position, stagesData[i + 1]->position,
                                                   relativeToTransform, linkPrize, linkAmount, s);
      if (link != nullptr) {
        group.links.emplace_back(link);
        // Links are filed under the ID of the stage they start from, which is the key
        // GetInstantiatedLink and AnimateLinkToState expect.
        instantiatedLinks[record->ID] = link;
      }
    }
  }
  OnStagesIntantiated.Invoke(this);
}

// Runs Setup again on stages that already exist, keeping objects, positions and subscriptions.
// Links and balloons are not touched, and an id that has not been built is ignored.
void Career3DStageInstantiator::UpdateGroup(int32_t id, const Records& stagesData,
                                            std::optional<int32_t> currentStageID,
                                            std::optional<int32_t> fakeLockedStageID) {
  if (!instantiatedGroups.count(id)) return;
  for (const auto& record : stagesData) {
    if (!record) continue;
    auto it = instantiatedStages.find(record->ID);
    if (it == instantiatedStages.end() || !it->second) {
      engine::Debug::LogWarning("Career3DStageInstantiator: stage " + std::to_string(record->ID) +
                                " of a built chapter has no object; not refreshed");
      continue;
    }
    const bool current = currentStageID && *currentStageID == record->ID;
    const bool fakeLocked = fakeLockedStageID && *fakeLockedStageID == record->ID;
    it->second->Setup(record, current, fakeLocked, careerCamera.get(), 2);
  }
}

// Takes a chapter apart and returns its objects to the pools they came from. An unknown id returns
// at once, without raising the freed event.
void Career3DStageInstantiator::FreeGroup(int32_t id) {
  auto found = instantiatedGroups.find(id);
  if (found == instantiatedGroups.end()) return;
  InstantiatedGroup& group = found->second;
  for (const auto& ref : group.stages) {
    Career3DStageInstance* stage = ref.get();
    if (stage == nullptr) continue;
    // The ID is read once, up front, because it is the key for the link, token and stage entries
    // removed below.
    const int32_t stageId = stage->GetId();
    instantiatedLinks.erase(stageId);
    // The friends' group is collapsed while its stage is still active, before the object is
    // switched off.
    if (UIFriendsGroup* friends = stage->friendsGroup.get()) friends->CollapseImediate();
    auto tokens = stageTokens_.find(stageId);
    if (tokens != stageTokens_.end()) {
      if (tokens->second.size() >= 2) {
        // The stage object lives on in the pool. Without this its next use would add a second pair
        // of handlers, and each animation end would be reported twice.
        stage->OnMedalAnimationEnded.Unsubscribe(tokens->second[0]);
        stage->OnUnlockAnimationEnded.Unsubscribe(tokens->second[1]);
      }
      stageTokens_.erase(tokens);
    }
    stage->gameObject()->SetActive(false);
    if (LinkPrizeItem* balloon = stage->prizeItemIngame.get()) {
      balloon->gameObject()->SetActive(false);
      if (linkPrizeItemsPool) linkPrizeItemsPool->ReleaseItem(balloon);
    }
    // Dropped after the release, so that the pooled stage does not keep a reference to a balloon
    // that another stage may use next.
    stage->prizeItemIngame.Reset();
    instantiatedStages.erase(stageId);
    const bool multi = stage->stageData && stage->stageData->stageType == Rerora::CareerStageTypes::multi;
    QueuePool<Career3DStageInstance>* pool = multi ? baseStagesPool.get() : challengeStagesPool.get();
    if (pool != nullptr) pool->ReleaseItem(stage);
  }
  for (const auto& ref : group.links) {
    Career3DLinkInstance* link = ref.get();
    if (link == nullptr) continue;
    link->gameObject()->SetActive(false);
    if (LinkPrizeItem* balloon = link->linkPrizeItemIngame.get()) {
      balloon->gameObject()->SetActive(false);
      if (linkPrizeItemsPool) linkPrizeItemsPool->ReleaseItem(balloon);
    }
    link->linkPrizeItemIngame.Reset();
    if (linksPool) linksPool->ReleaseItem(link);
  }
  // The group reference used above is invalid from here on. The event comes last, so listeners
  // already find the group gone.
  instantiatedGroups.erase(found);
  groupOrder_.erase(std::remove(groupOrder_.begin(), groupOrder_.end(), id), groupOrder_.end());
  OnStagesFreed.Invoke(this);
}

// Frees the groups last built first: 4, 5, 6 go as 6, 5, 4. The ids are copied because FreeGroup
// removes entries from groupOrder_ during the loop.
void Career3DStageInstantiator::FreeAll() {
  const std::vector<int32_t> ids = groupOrder_;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) FreeGroup(*it);
}

// ---- animations ----

engine::GameObject* Career3DStageInstantiator::EffectObject(engine::Ref<engine::GameObject>& instance,
                                                            const std::string& templateName) {
  if (!instance && !templateName.empty()) {
    if (auto source = engine::Template::Load(templateName)) {
      engine::GameObject* go = engine::Instantiate(source, gameObject());
      NoLooping(go);
      if (go != nullptr) go->SetActive(false);
      instance = go;
    }
  }
  return instance.get();
}

// If the stage has no object, the end event is raised straight away with step 0, so that a caller
// waiting for it is not left hanging. Otherwise the end is reported through the handler subscribed
// in InstantiateGroup.
void Career3DStageInstantiator::AnimateStageUpdate(int32_t stageId, int32_t newMedals) {
  Career3DStageInstance* stage = GetInstantiatedStage(stageId);
  if (stage == nullptr) {
    OnStageUpdateAnimationEnded.Invoke(this, OnStageAnimationEndedEventArgs{stageId, 0});
    return;
  }
  engine::GameObject* bronze = EffectObject(bronzeMedalFxInstance, bronzeMedalFxTemplate);
  engine::GameObject* silver = EffectObject(silverMedalFxInstance, silverMedalFxTemplate);
  engine::GameObject* gold = EffectObject(goldMedalFxInstance, goldMedalFxTemplate);
  stage->AnimateMedalsReceived(newMedals, bronze, silver, gold);
}

void Career3DStageInstantiator::AnimateStageUnlock(int32_t stageId, int32_t step) {
  Career3DStageInstance* stage = GetInstantiatedStage(stageId);
  // Only a stage in the Off state plays the unlock; for any other the end is reported at once with
  // the caller's step, so a sequence of steps can go on.
  if (stage == nullptr || stage->GetState() != Career3DStageInstance::StageState::Off) {
    OnStageUnlockAnimationEnded.Invoke(this, OnStageAnimationEndedEventArgs{stageId, step});
    return;
  }
  stage->AnimateStageUnlocked(EffectObject(lockFxInstance, lockFxTemplate), step);
}

void Career3DStageInstantiator::AnimateStageToCurrent(int32_t stageId) {
  if (Career3DStageInstance* stage = GetInstantiatedStage(stageId)) stage->AnimateToCurrentStage();
}

void Career3DStageInstantiator::AnimateStageToNonCurrent(int32_t stageId) {
  if (Career3DStageInstance* stage = GetInstantiatedStage(stageId)) stage->AnimateToNonCurrentStage();
}

// The linkId is the ID of the stage the link starts from. Unlike the stage animations, a missing
// link raises no event.
void Career3DStageInstantiator::AnimateLinkToState(int32_t linkId, float duration, bool active) {
  Career3DLinkInstance* link = GetInstantiatedLink(linkId);
  if (link == nullptr) return;
  link->AnimateTo(active, duration, EffectObject(linkFxInstance, linkFxTemplate));
}

Career3DStageInstance* Career3DStageInstantiator::GetInstantiatedStage(int32_t id) const {
  auto it = instantiatedStages.find(id);
  return it == instantiatedStages.end() ? nullptr : it->second.get();
}

Career3DLinkInstance* Career3DStageInstantiator::GetInstantiatedLink(int32_t firstStageId) const {
  auto it = instantiatedLinks.find(firstStageId);
  return it == instantiatedLinks.end() ? nullptr : it->second.get();
}

void Career3DStageInstantiator::RefreshFriends() {
  for (const auto& [id, stage] : instantiatedStages)
    if (stage) stage->SetupFriends(0);
}

// ---- friends' groups ----

void Career3DStageInstantiator::CollapseAllFriends() {
  for (const auto& [id, stage] : instantiatedStages)
    if (stage)
      if (UIFriendsGroup* friends = stage->friendsGroup.get()) friends->ForceCollapse();
}

// Closing takes a press and a release. The press sets willClose, which is static, so other code
// can clear it before the release, and a release over a UI object closes nothing.
void Career3DStageInstantiator::Update() {
  if (UIFriendsGroup::currentOpened == -1) return;
  if (engine::Input::GetMouseButtonDown(0)) UIFriendsGroup::willClose = true;
  if (engine::Input::GetMouseButtonUp(0) && UIFriendsGroup::willClose) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (!GameUtils::IsPointerOverUIObject(pointer.x, pointer.y)) CollapseAllFriends();
  }
}

// ---- warm-up ----

void Career3DStageInstantiator::Prewarm() {
  CreatePools();
  std::vector<Career3DStageInstance*> bases, challenges;
  std::vector<Career3DLinkInstance*> links;
  std::vector<LinkPrizeItem*> prizes;
  auto takeAll = [](auto* pool, int32_t count, auto& out) {
    if (pool == nullptr) return;
    // The items are held until after the preload rather than returned one by one, so that the pool
    // has to hand out different objects each time.
    for (int32_t i = 0; i < count; ++i)
      if (auto* item = pool->GetItemFromPool()) {
        item->transform()->SetLocalPosition({});
        out.push_back(item);
      }
  };
  takeAll(baseStagesPool.get(), kBaseStages, bases);
  takeAll(challengeStagesPool.get(), kChallengeStages, challenges);
  takeAll(linksPool.get(), kLinks, links);
  takeAll(linkPrizeItemsPool.get(), kPrizes, prizes);
  if (AssetGPULoader* loader = AssetGPULoader::Get()) loader->PreLoadObject(gameObject(), {0, 50, 0});
  auto giveBack = [](auto* pool, auto& list) {
    // Goes back in the reverse of the order taken, switched off before release as in FreeGroup.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      (*it)->gameObject()->SetActive(false);
      if (pool != nullptr) pool->ReleaseItem(*it);
    }
  };
  giveBack(baseStagesPool.get(), bases);
  giveBack(challengeStagesPool.get(), challenges);
  giveBack(linksPool.get(), links);
  giveBack(linkPrizeItemsPool.get(), prizes);
}

// One step of a warm-up that shows a single item at a time. Each call retires the item shown
// before into the generated list and then either takes another or finishes. With howMany 1, step 0
// activates an item and returns false; step 1 switches it off, releases it and returns true.
template <class T>
bool Career3DStageInstantiator::GenerateStep(int32_t step, QueuePool<T>* pool, int32_t howMany, engine::Ref<T>& actual,
                                             std::optional<std::vector<engine::Ref<T>>>& generated) {
  // Without a pool there is nothing to warm up, so the kind counts as done.
  if (pool == nullptr) return true;
  if (!generated) generated.emplace();
  bool tookBefore = false;
  if (T* previous = actual.get()) {
    previous->gameObject()->SetActive(false);
    generated->emplace_back(previous);
    actual.Reset();
    tookBefore = true;
  }
  if (tookBefore && step >= howMany) {
    // Items go back only at the end; released earlier, the same one could be handed out again
    // instead of a new one.
    for (const auto& item : *generated) pool->ReleaseItem(item.get());
    generated.reset();
    return true;
  }
  T* item = pool->GetItemFromPool();
  actual = item;
  if (item != nullptr) item->gameObject()->SetActive(true);
  return false;
}

bool Career3DStageInstantiator::GenerateBaseStages(int32_t step, QueuePool<Career3DStageInstance>* pool,
                                                   int32_t howMany) {
  return GenerateStep(step, pool, howMany, actualBaseStage, generatedBaseStages);
}

bool Career3DStageInstantiator::GenerateChallengeStages(int32_t step, QueuePool<Career3DStageInstance>* pool,
                                                        int32_t howMany) {
  return GenerateStep(step, pool, howMany, actualChallengeStage, generatedChallengeStages);
}

bool Career3DStageInstantiator::GenerateLinks(int32_t step, QueuePool<Career3DLinkInstance>* pool, int32_t howMany) {
  return GenerateStep(step, pool, howMany, actualLink, generatedLinks);
}

bool Career3DStageInstantiator::GeneratePrizes(int32_t step, QueuePool<LinkPrizeItem>* pool, int32_t howMany) {
  return GenerateStep(step, pool, howMany, actualPrize, generatedPrizes);
}

// Empties the pools and queues one warm-up request for each of the four kinds. A null delayer
// still leaves the pools emptied and ready, but with no warm-up queued.
void Career3DStageInstantiator::FillInFrameDelayer(FrameDelayer* frameDelayer) {
  Destroy();
  CreatePools();
  if (frameDelayer == nullptr) return;
  engine::Ref<Career3DStageInstantiator> self(this);
  auto add = [frameDelayer](std::function<bool(int32_t)> step) {
    auto request = std::make_shared<FrameDelayedCallbackInvocationRequest>();
    request->callback = std::move(step);
    frameDelayer->AddRequest(request);
  };
  add([self](int32_t step) {
    Career3DStageInstantiator* me = self.get();
    // Answering true once the component is gone marks the request as done. The pool is looked up
    // on each step and not captured, so the lambda holds no raw pointer to it.
    return me == nullptr || me->GenerateBaseStages(step, me->baseStagesPool.get(), 1);
  });
  add([self](int32_t step) {
    Career3DStageInstantiator* me = self.get();
    return me == nullptr || me->GenerateChallengeStages(step, me->challengeStagesPool.get(), 1);
  });
  add([self](int32_t step) {
    Career3DStageInstantiator* me = self.get();
    return me == nullptr || me->GenerateLinks(step, me->linksPool.get(), 1);
  });
  add([self](int32_t step) {
    Career3DStageInstantiator* me = self.get();
    return me == nullptr || me->GeneratePrizes(step, me->linkPrizeItemsPool.get(), 1);
  });
}

// Clears the pools' contents but keeps the pool objects and their models, so CreatePools finds
// them present and makes none anew.
void Career3DStageInstantiator::Destroy() {
  if (linkPrizeItemsPool) linkPrizeItemsPool->Clear();
  if (baseStagesPool) baseStagesPool->Clear();
  if (challengeStagesPool) challengeStagesPool->Clear();
  if (linksPool) linksPool->Clear();
}
