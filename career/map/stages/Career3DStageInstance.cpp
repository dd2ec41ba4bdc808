#include "career/map/stages/Career3DStageInstance.h"

#include "career/core/CareerManager.h"
#include "career/map/stages/Career3DLinkInstance.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "social/UIFriendsGroup.h"

ENGINE_REGISTER_TYPE(Career3DStageInstance, engine::Component);

void Career3DStageInstance::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("playerLabelPlaceholder", playerLabelPlaceholder);
  visitor.Field("prizePlaceholderRight", prizePlaceholderRight);
  visitor.Field("prizePlaceholderLeft", prizePlaceholderLeft);
  visitor.Field("friendsGroup", friendsGroup);
}

void Career3DStageInstance::Setup(const std::shared_ptr<CareerStageData>& data, bool current, bool fakeLocked,
                                  engine::GameObject*, int32_t friendsSide) {
  if (!data) return;
  stageData = data;
  stageId = data->ID;
  transform()->SetLocalScale(data->scale);
  CareerManager* career = CareerManager::Instance();
  const bool playable = career != nullptr && career->IsStagePlayable(data->ID) && !fakeLocked;
  state = current && !fakeLocked ? StageState::Current : (playable ? StageState::On : StageState::Off);
  if (UIFriendsGroup* group = friendsGroup.get()) group->stageId = data->ID;
  if (friendsSide != 2) friendsSideHint = friendsSide;
}

void Career3DStageInstance::AnimateMedalsReceived(int32_t) {
  OnMedalAnimationEnded.Invoke(this, OnStageEventEventArgs{stageId, 0});
}

void Career3DStageInstance::AnimateUnlock(int32_t step) {
  stepId = step;
  state = StageState::On;
  OnUnlockAnimationEnded.Invoke(this, OnStageEventEventArgs{stageId, step});
}
