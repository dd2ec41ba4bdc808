#pragma once
// The vertical bar at the side of the career page that sums up the map: a
// point per chapter, a fill up to the player's chapter with a flag on top,
// and a bullet on the view in sight. It fades in while the map moves and out
// a little after it stops; pressed and slid, it scrolls the whole map.
//
// All positions are the scroller's absolute positions normalised to 0..1; a
// value v stands at the world height minPos + v * (maxPos - minPos), between
// the bar's two end caps.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

class Career3DProgressBar : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float appearSpeed = 4.0f;
  float disappearSpeed = 2.0f;
  float disappearDelay = 1.0f;
  engine::Ref<engine::ui::RectTransform> BarWrapper;
  engine::Ref<engine::ui::Image> BarFill;
  engine::Ref<engine::ui::RectTransform> PositionBullet;
  engine::Ref<engine::ui::RectTransform> PositionBulletContent;
  engine::Ref<engine::ui::RectTransform> FlagImageContainer;
  engine::Ref<engine::ui::RectTransform> PointsContainer;
  engine::Ref<engine::ui::RectTransform> PointTemplate;
  engine::Ref<engine::ui::Image> LowerBulletImage, UpperBulletImage;
  engine::Color EmptyColor{1, 1, 1, 1};
  engine::Color FillColor{1, 0.8f, 0.2f, 1};

  // ---- run time ----
  float minPos = 0, maxPos = 1;
  float fillPercentage = 0;
  float normalizedPosition = 0;
  bool initialized = false;
  bool visible = false;
  bool hasMoveFocus = false;
  float hideTimer = 0;
  float touchYOffset = 0;

  void Initialize();
  void SetFillPercentage(float fillPercentage);
  void SetNormalizedPosition(float normalizedPosition);
  // The bullet to the normalised value of a world height.
  void SetPosition(float position);
  // Not clamped.
  float GetPos(float normalizedPos) const;
  float GetNormalizedPos(float pos) const;
  // Replaces every point marker.
  void SetupPoints(const std::vector<float>& normalizedPositions);
  void Show();
  // Fades out after `disappearDelay` seconds.
  void Hide();
  // The press on the bar: the finger slides the map from here on.
  void GetMoveFocus();

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void MoveBullet();
  // The finger in the wrapper's normalised height, or false when it reads none.
  bool TouchInBar(float& normalized) const;
  void ScaleBulletContent(float by, float floor, float cap);
  float Alpha() const;
  void SetAlpha(float alpha);
  void SetTakesTouches(bool takes);
};
