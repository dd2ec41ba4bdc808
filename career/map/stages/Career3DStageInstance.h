#pragma once
// A career stage on the map: pedestal, number or title, medals, padlock, the
// current stage's glow and effect, the friends on it. Pooled; each use begins
// with Setup. A tap opens the stage popup, or the refill panel without lives.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
class TextMesh;
class Transform;
}  // namespace engine
class Billboard;
class CareerStageData;
class Click3DController;
class LinkPrizeItem;
class StateMaterialChanger;
class UIFriendsGroup;

class Career3DStageInstance : public engine::MonoBehaviour {
 public:
  enum class StageState : int32_t { Off = 0, On = 1, Current = 2 };
  struct OnStageEventEventArgs {
    int32_t stageId = 0;
    int32_t stepId = 0;
  };
  engine::Event<Career3DStageInstance*, const OnStageEventEventArgs&> OnMedalAnimationEnded, OnUnlockAnimationEnded;

  engine::Ref<StateMaterialChanger> stateChanger;
  engine::Ref<engine::GameObject> padlock;
  engine::Ref<engine::Animation> padlockAnimation;
  engine::Ref<engine::GameObject> StageNumber;
  std::vector<engine::Ref<engine::TextMesh>> StageNumberTexts;
  std::vector<engine::Ref<Billboard>> billboards;
  engine::Ref<engine::Transform> BronzeMedal, SilverMedal, GoldMedal, BronzeMedalOff, SilverMedalOff, GoldMedalOff;
  engine::Ref<engine::Transform> playerLabelPlaceholder, prizePlaceholderRight, prizePlaceholderLeft;
  engine::Ref<engine::GameObject> glowPlane;
  engine::Ref<engine::GameObject> currentFx;
  engine::Ref<LinkPrizeItem> prizeItemIngame;
  engine::Ref<UIFriendsGroup> friendsGroup;

  std::shared_ptr<CareerStageData> stageData;
  // Taken from the record unchanged: -1 and 0 both show no medal.
  int32_t currentMedals = 0;

  // friendsSide: 0 the group picks its side, 1 left, -1 right, 2 keep.
  void Setup(const std::shared_ptr<CareerStageData>& data, bool isCurrent, bool fakeNotPlayable,
             engine::GameObject* camera, int32_t friendsSide);
  void SetupMedals(int32_t medals);
  void SetState(StageState state);
  // The pedestal's look: an open stage with three medals reports Current.
  StageState GetState() const { return static_cast<StageState>(look_); }
  void SetupFriends(int32_t isPrizeLeft);
  void CollapseFriendGroup();
  void ToggleFriendLabelPosition();

  void AnimateMedalsReceived(int32_t newMedals, engine::GameObject* bronzeFx, engine::GameObject* silverFx,
                             engine::GameObject* goldFx);
  void AnimateStageUnlocked(engine::GameObject* unlockFx, int32_t step);
  void AnimateToCurrentStage();
  void AnimateToNonCurrentStage();

  int32_t GetId() const;
  int32_t GetStageType() const;

  void Signal_OnSelected();
  // The selection without a tap, and never the refill panel.
  void FakeSelection();

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  // Whether the tap may open anything at all.
  bool CanSelect() const;
  // Opens the stage popup when the player may play; false otherwise.
  bool TryOpenPopup();
  void ShowMedal(engine::Transform* medal, bool shown);
  void SetCurrentFxLooping(bool loop);
  void StopRoutines();

  static engine::Routine MedalsRoutine(engine::Ref<Career3DStageInstance> self, int32_t newMedals,
                                       engine::Ref<engine::GameObject> bronzeFx, engine::Ref<engine::GameObject> silverFx,
                                       engine::Ref<engine::GameObject> goldFx);
  static engine::Routine UnlockRoutine(engine::Ref<Career3DStageInstance> self, engine::Ref<engine::GameObject> fx,
                                       int32_t step);
  static engine::Routine ToCurrentRoutine(engine::Ref<Career3DStageInstance> self);
  static engine::Routine ToNonCurrentRoutine(engine::Ref<Career3DStageInstance> self);

  // The number texts on their own material copies while the unlock fades
  // them in; their shared materials go back at the end or when a run stops.
  struct FadedText {
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> shared;
  };
  void RestoreFadedTexts();
  std::vector<FadedText> fadedTexts_;
  int32_t look_ = 0;
  bool clickReady_ = false;
  engine::RoutineHandle medalsRoutine_, unlockRoutine_, currentRoutine_;
};
