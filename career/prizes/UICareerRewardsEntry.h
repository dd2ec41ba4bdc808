#pragma once
// The career map's window onto the rank track: the next free prize's icon, a
// stars bar towards the next rank, a claim sign while a reached rank's prize
// waits, or the final star count once the track is complete. A tap opens the
// rank reward menu.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ReroraMissionProgressBar;

class UICareerRewardsEntry : public engine::MonoBehaviour {
 public:
  enum class CareerEntryState : int32_t { inProgress = 0, completed = 1, maxRank = 2 };

  static constexpr const char* kEnterClip = "CareerEntryEnterLeft";
  static constexpr const char* kIdleClip = "CareerEntryIdle";

  // ---- scene data ----
  engine::Color maxLevelProgressBarColourTop{1, 0.8f, 0.2f, 1}, maxLevelProgressBarColourBottom{0.6f, 0.4f, 0.05f, 1};
  engine::Ref<engine::ui::Image> prizeSprite;
  engine::Ref<engine::GameObject> progressBarHolder;
  engine::Ref<ReroraMissionProgressBar> progressBar;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Transform> starsImage;
  engine::Ref<engine::GameObject> claimGO;
  engine::Ref<engine::ui::Text> maxRankStarsText;

  // ---- run time ----
  int32_t rank = 1;
  int32_t currentStars = 0;
  int32_t totalStars = 0;
  CareerEntryState currentState = CareerEntryState::inProgress;
  bool enterAnimationDone = false;

  void AnimateEnter();
  engine::Vector3 StarPos() const;
  void SetupValues();
  void CheckProgression();
  void SetProgressionBar();
  void IncrementProgressBar(int32_t newStars);
  void UpdateStateAfterLevelComplete();
  void OnButtonPressed();

  void Awake() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
