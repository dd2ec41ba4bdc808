#pragma once
// Keeps the career's stages by chapter and follows the stadium handler: each
// stadium that becomes live gets its chapter's stages, links and balloons
// from the instantiator, freed again when the stadium goes. The map
// controller's single entry for stage animations and look-ups.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class CareerStageData;
class Career3DStadiumHandler;
class Career3DStageInstance;
class Career3DStageInstantiator;
class QuantizedDragMovementHandler;
namespace engine {
class Transform;
}  // namespace engine

// Marks the root of the stage buttons in the map scene. Stage positions are
// used exactly as the configuration gives them, so it has no behaviour.
class CareerStagesConfigPosExtrapolator : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> buttonRootTr;
  void Fields(engine::FieldVisitor& visitor) override;
};

class Career3DStageHandler : public engine::MonoBehaviour {
 public:
  struct OnStageAnimationEndedEventArgs {
    int32_t stageId = 0;
    int32_t stepId = 0;
  };
  using Sender = Career3DStageHandler*;
  engine::Event<Sender> OnStagesChaged;
  engine::Event<Sender, const OnStageAnimationEndedEventArgs&> OnStageUpdateAnimationEnded, OnStageUnlockAnimationEnded;

  engine::Ref<Career3DStageInstantiator> instantiator;
  std::optional<int32_t> currentStage;

  void Configure(Career3DStadiumHandler* stadiumHandler,
                 const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData);
  void Initialize(QuantizedDragMovementHandler* qdmh);
  void Prewarm();
  void UpdateStages(const std::map<int32_t, std::shared_ptr<CareerStageData>>& stagesData);
  void Free();

  void AnimateStageUpdate(int32_t stageId, int32_t newMedals);
  void AnimateStageUnlock(int32_t stageId, int32_t step);
  void AnimateStageToCurrent(int32_t stageId);
  void AnimateStageToNonCurrent(int32_t stageId);
  void AnimateLinkToState(int32_t linkId, float duration, bool active);
  Career3DStageInstance* GetInGameStage(int32_t id) const;

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void UnsubscribeStadiums();
  void UnsubscribeInstantiator();

  engine::Ref<Career3DStadiumHandler> stadiumHandler;
  std::map<int32_t, std::shared_ptr<CareerStageData>> allStages;
  std::map<int32_t, std::vector<std::shared_ptr<CareerStageData>>> stagesByStadium;
  engine::EventToken showToken_ = 0, hideToken_ = 0;
  engine::EventToken updateToken_ = 0, unlockToken_ = 0, builtToken_ = 0;
};
