/*
 * Declares the component that owns the pools and the record of which chapter uses which pooled
 * object. A chapter is a group under an id chosen by the caller, while stages and links are looked
 * up by stage ID across all groups at once. The usual order is Initialize, then InstantiateGroup,
 * UpdateGroup and the Animate methods while the chapter is live, then FreeGroup or FreeAll. Two
 * separate warm-up paths exist: Prewarm does it all in one call, and FillInFrameDelayer spreads it
 * over steps.
 */
#pragma once
// Builds the stage objects, links and prize balloons of the chapters whose
// stadium is live, from pools, placed relative to the stadium; frees them to
// the pools when the stadium goes. It also collapses the friends' groups on a
// press or a drag of the map.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QueuePool.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CareerStageData;
class Career3DLinkInstance;
class Career3DStageInstance;
class FrameDelayer;
class LinkPrizeItem;
class QuantizedDragMovementHandler;

class Career3DStageInstantiator : public engine::MonoBehaviour {
 public:
  // The stepId is the step given to AnimateStageUnlock when the end is reported at once; the same
  // shortcut in AnimateStageUpdate reports 0.
  struct OnStageAnimationEndedEventArgs {
    int32_t stageId = 0;
    int32_t stepId = 0;
  };
  // What one chapter has taken from the pools. Null records and failed takes are skipped, so an
  // index here need not match the index in the records.
  struct InstantiatedGroup {
    std::vector<engine::Ref<Career3DStageInstance>> stages;
    std::vector<engine::Ref<Career3DLinkInstance>> links;
  };
  using Records = std::vector<std::shared_ptr<CareerStageData>>;

  // Both are raised after the maps have been changed, so a listener can already query the new
  // state.
  engine::Event<Career3DStageInstantiator*> OnStagesIntantiated, OnStagesFreed;
  engine::Event<Career3DStageInstantiator*, const OnStageAnimationEndedEventArgs&> OnStageUpdateAnimationEnded,
      OnStageUnlockAnimationEnded;

  // ---- scene ----
  engine::Ref<engine::GameObject> careerCamera;
  // Template names, loaded on demand. An empty effect name means that the animation runs without
  // that effect object.
  std::string baseStageTemplate, challengeStageTemplate, linkTemplate, prizeItemTemplate;
  std::string bronzeMedalFxTemplate, silverMedalFxTemplate, goldMedalFxTemplate, linkFxTemplate, lockFxTemplate;

  // Passed to each pool as its count, and also the number of items Prewarm takes out of it.
  static constexpr int32_t kBaseStages = 15, kChallengeStages = 6, kLinks = 18, kPrizes = 6;

  void Initialize(QuantizedDragMovementHandler* qdmh);
  void Prewarm();
  void FillInFrameDelayer(FrameDelayer* frameDelayer);
  void Destroy();

  void InstantiateGroup(int32_t id, const Records& stagesData, engine::Transform* relativeToTransform, bool isLeft,
                        std::optional<int32_t> currentStageID, std::optional<int32_t> fakeLockedStageID);
  void UpdateGroup(int32_t id, const Records& stagesData, std::optional<int32_t> currentStageID,
                   std::optional<int32_t> fakeLockedStageID);
  void FreeGroup(int32_t id);
  void FreeAll();

  void AnimateStageUpdate(int32_t stageId, int32_t newMedals);
  void AnimateStageUnlock(int32_t stageId, int32_t step);
  void AnimateStageToCurrent(int32_t stageId);
  void AnimateStageToNonCurrent(int32_t stageId);
  void AnimateLinkToState(int32_t linkId, float duration, bool active);

  Career3DStageInstance* GetInstantiatedStage(int32_t id) const;
  Career3DLinkInstance* GetInstantiatedLink(int32_t firstStageId) const;
  void RefreshFriends();
  // Which side a link's balloon hangs on, from the link's direction on the map.
  static bool LinkBalloonOnLeft(engine::Vector3 stadiumRight, engine::Vector3 direction);

  // The pools behind these accessors stay owned by this class, and the pointers are null until
  // CreatePools has made them.
  size_t groupCount() const { return instantiatedGroups.size(); }
  QueuePool<Career3DStageInstance>* basePool() const { return baseStagesPool.get(); }
  QueuePool<Career3DStageInstance>* challengePool() const { return challengeStagesPool.get(); }
  QueuePool<Career3DLinkInstance>* linkPool() const { return linksPool.get(); }
  QueuePool<LinkPrizeItem>* prizePool() const { return linkPrizeItemsPool.get(); }

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void CreatePools();
  Career3DStageInstance* InstantiateStage(const std::shared_ptr<CareerStageData>& stageData,
                                          engine::Transform* relativeToTransform, std::optional<int32_t> currentStageId,
                                          bool isLeft, std::optional<int32_t> fakeLockedStageID,
                                          const std::optional<std::string>& prizeId, const std::string& prizeAmount,
                                          float& startAnimationNormalizedTime);
  Career3DLinkInstance* InstantiateLink(bool active, engine::Vector3 from, engine::Vector3 to,
                                        engine::Transform* relativeToTransform, const std::optional<std::string>& prizeId,
                                        const std::string& prizeAmount, float& startAnimationNormalizedTime);
  void CollapseAllFriends();
  engine::GameObject* EffectObject(engine::Ref<engine::GameObject>& instance, const std::string& templateName);
  // The four Generate methods differ only in which actual and generated members they hand to this
  // template.
  template <class T>
  bool GenerateStep(int32_t step, QueuePool<T>* pool, int32_t howMany, engine::Ref<T>& actual,
                    std::optional<std::vector<engine::Ref<T>>>& generated);
  // One frame-delayed warm-up step of each kind; true once the kind is done.
  bool GenerateBaseStages(int32_t step, QueuePool<Career3DStageInstance>* pool, int32_t howMany);
  bool GenerateChallengeStages(int32_t step, QueuePool<Career3DStageInstance>* pool, int32_t howMany);
  bool GenerateLinks(int32_t step, QueuePool<Career3DLinkInstance>* pool, int32_t howMany);
  bool GeneratePrizes(int32_t step, QueuePool<LinkPrizeItem>* pool, int32_t howMany);

  // Null until CreatePools succeeds for that kind; users of a pool check for this.
  std::unique_ptr<QueuePool<LinkPrizeItem>> linkPrizeItemsPool;
  std::unique_ptr<QueuePool<Career3DStageInstance>> baseStagesPool, challengeStagesPool;
  std::unique_ptr<QueuePool<Career3DLinkInstance>> linksPool;
  // The objects the pools were built from. They are kept here because the pools get them as raw
  // pointers.
  engine::Ref<Career3DStageInstance> baseModel_, challengeModel_;
  engine::Ref<Career3DLinkInstance> linkModel_;
  engine::Ref<LinkPrizeItem> prizeModel_;
  engine::Ref<engine::GameObject> modelHolder_;
  // One object per effect kind, shared by all stages and links, so two medal animations at the
  // same time would use the same objects.
  engine::Ref<engine::GameObject> bronzeMedalFxInstance, silverMedalFxInstance, goldMedalFxInstance, linkFxInstance,
      lockFxInstance;
  std::map<int32_t, InstantiatedGroup> instantiatedGroups;
  // Group ids in the order they were built, each at most once; FreeAll walks it backwards.
  std::vector<int32_t> groupOrder_;
  // Covers all live groups together, so stage IDs must be unique across chapters: a second stage
  // with the same ID would replace the first entry.
  std::map<int32_t, engine::Ref<Career3DStageInstance>> instantiatedStages;
  std::map<int32_t, engine::Ref<Career3DLinkInstance>> instantiatedLinks;
  // Subscriptions by stage ID, medal event first and unlock event second.
  std::map<int32_t, std::vector<engine::EventToken>> stageTokens_;
  engine::Ref<QuantizedDragMovementHandler> dragHandler_;
  // Valid only together with dragHandler_, the scroller that issued it.
  engine::EventToken dragToken_ = 0;
  // The item on show between two GenerateStep calls, one member per kind; null before the first
  // step and after the last.
  engine::Ref<Career3DStageInstance> actualBaseStage, actualChallengeStage;
  engine::Ref<Career3DLinkInstance> actualLink;
  engine::Ref<LinkPrizeItem> actualPrize;
  // Items already shown in the running warm-up. The optional is empty when none is under way, and
  // GenerateStep creates and resets it.
  std::optional<std::vector<engine::Ref<Career3DStageInstance>>> generatedBaseStages, generatedChallengeStages;
  std::optional<std::vector<engine::Ref<Career3DLinkInstance>>> generatedLinks;
  std::optional<std::vector<engine::Ref<LinkPrizeItem>>> generatedPrizes;
};
