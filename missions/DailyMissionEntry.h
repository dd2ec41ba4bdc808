#pragma once
// The lobby's missions button: locked by level, in progress, or something to
// claim, with the number of completed missions in a red circle. A tap opens
// the missions popup, or names the unlock level while the player is below it.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
}  // namespace engine

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ReroraMissionProgressBar;
class UILightEffectShader;

class DailyMissionEntry : public engine::MonoBehaviour {
 public:
  enum class MissionState : int32_t { LevelTooLow = 0, InProgress = 1, Complete = 2 };

  MissionState currentState = MissionState::LevelTooLow;
  MissionState prevState = MissionState::LevelTooLow;
  engine::Ref<engine::GameObject> UnlockedLevel3Bubble;
  engine::Ref<engine::ui::Text> unlockLevelBubbleText;
  engine::Ref<engine::GameObject> NotificationCircle;
  engine::Ref<engine::ui::Text> notificationCircleText;
  engine::Ref<engine::GameObject> ClaimPrizeText, ClaimRewardRays, challengedTxt;
  engine::Ref<engine::ui::Image> BagPrize;
  engine::Ref<ReroraMissionProgressBar> ProgressBar;
  engine::Ref<UILightEffectShader> claimRewardLightEffect;
  engine::Ref<engine::Animation> baloonAnimation;
  engine::Color blueBGTop = engine::Color::white(), blueBGBottom = engine::Color::white();
  engine::Color goldBGTop = engine::Color::white(), goldBGBottom = engine::Color::white();
  engine::Color challengeTextBGBlue = engine::Color::white(), challengeTextBGGold = engine::Color::white();
  bool baloonShowing = false;
  // Game-clock seconds left before the level balloon closes.
  float balloonLeft = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateEntry();
  void OnButtonPressed();
  void DisableBalloon();
  void DetermineState();
  void SetupVisuals();
  void UpdateNotification();
  void Reset();
  void SetBagPrize();
  void SetFillValue();
  void EnableFillbar(bool enabled);
  void ChangeBGColour(bool isBlue);
  static bool IsMissionComplete();

 private:
  void Unsubscribe();
  void SetCaptionColour(engine::Color colour);
  void SetLightIntensity(float value);
  // The close clip plays before the balloon is hidden.
  bool balloonClosing_ = false;
  engine::EventToken changedToken_ = 0, claimedToken_ = 0, statusToken_ = 0, closeToken_ = 0;
};
