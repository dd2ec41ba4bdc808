#pragma once
// A career stage on the map. Least form: it keeps its record, takes its
// scale and answers the animation requests at once; its looks, medals and
// taps come with the career page.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CareerStageData;
class LinkPrizeItem;
class UIFriendsGroup;

class Career3DStageInstance : public engine::MonoBehaviour {
 public:
  enum class StageState : int32_t { Off = 0, On = 1, Current = 2 };
  struct OnStageEventEventArgs {
    int32_t stageId = 0;
    int32_t stepId = 0;
  };
  engine::Event<Career3DStageInstance*, const OnStageEventEventArgs&> OnMedalAnimationEnded, OnUnlockAnimationEnded;

  engine::Ref<engine::Transform> playerLabelPlaceholder, prizePlaceholderRight, prizePlaceholderLeft;
  engine::Ref<UIFriendsGroup> friendsGroup;
  engine::Ref<LinkPrizeItem> prizeItemIngame;

  std::shared_ptr<CareerStageData> stageData;
  int32_t stageId = 0;
  int32_t stepId = 0;
  StageState state = StageState::Off;
  int32_t friendsSideHint = 0;

  void Setup(const std::shared_ptr<CareerStageData>& data, bool current, bool fakeLocked, engine::GameObject* camera,
             int32_t friendsSide);
  void SetupFriends(int32_t side) { friendsSideHint = side; }
  // The locked look (look 0) is shown.
  bool ShowsLockedLook() const { return state == StageState::Off; }
  void AnimateMedalsReceived(int32_t newMedals);
  void AnimateUnlock(int32_t step);
  void AnimateToCurrent() { state = StageState::Current; }
  void AnimateToNonCurrent() { state = StageState::On; }

  void Fields(engine::FieldVisitor& visitor) override;
};
