#pragma once
// The career stage popup: the stage as a tier card, a play button and a
// close button. A tier stage starts through its card; a mini-game stage
// loads its stadium behind a black screen and starts on the device.

#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
class CareerStageData;
class UITierItem;

class UICareerTierPanel : public UIScenePanel {
 public:
  // Seconds a mini-game stage waits for its stadium before the popup gives up.
  static inline float stageLoadTimeout = 20.0f;
  static inline const engine::Color objectiveCompletedColor = engine::Color32{230, 77, 59, 255};
  static inline const engine::Color objectiveUncompletedColor = engine::Color32{160, 45, 30, 255};

  engine::Ref<engine::ui::Text> tfPlayButtonLabel;
  engine::Ref<engine::ui::Button> btPlay;
  engine::Ref<engine::Transform> LowerPoint, HigherPoint;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Camera> cam;
  engine::Ref<UITierItem> localTierItem;
  std::shared_ptr<CareerStageData> internalStageData;
  // The stage id the popup was opened for.
  int32_t stageId = -1;
  bool exiting = false;
  bool dirtyLayout = false;
  // A mini-game stage's stadium is loading.
  bool loadingStage = false;

  using UIScenePanel::OnShow;
  void OnShow(int32_t stageDataId);
  void OnShow(const std::shared_ptr<CareerStageData>& stageData);
  void Setup(const std::shared_ptr<CareerStageData>& careerStageData);
  void OnHide() override { UIScenePanel::OnHide(); }
  void OnForcedRemove() {}
  void Signal_OnPlayCareerTierRelease();
  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void Signal_OnBtCloseRelease();
  void ClosePopupInternal();
  void ClosePopupInternalDelayed(float delay);
  void StartGamePlay();
  void SetupObjectiveState(engine::GameObject* objective, bool completed);
  // A stage whose stadium still loads is not started when the load ends (the
  // session it was for is gone); false when none was loading.
  static bool GiveUpStageLoad();

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void LayOutPlayButton();
  static engine::Routine CloseDelayed(engine::Ref<UICareerTierPanel> self, float delay);
  static engine::Routine StageLoadWatch(float timeout);
  // The stage did not start: the map takes taps again and the popup's state goes.
  static void BackToTheMap();
  static void StartStage(const std::shared_ptr<CareerStageData>& stage);
};
