/*
 * Places the bar's parts by world height, fades the bar and turns a press on it into scrolling of
 * the map. Initialize measures the two end caps once, and the flag, bullet and points are then
 * placed through GetPos. The setters may be called earlier: they store their value and Initialize
 * applies it. GetMoveFocus arrives as a message and begins a drag, which Update follows through
 * Career3DManager until the button is released. Update also runs the fade, for which Show and Hide
 * only set the state.
 */
#include "career/map/Career3DProgressBar.h"

#include <algorithm>

#include "career/UICareer3DPage.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(Career3DProgressBar, engine::Component);

namespace {

// Points level with the flag, or less than this below it, count as unreached.
constexpr float kReachedMargin = 0.01f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Changes the world y alone, so x and z stay as the layout placed them.
void SetWorldHeight(engine::Transform* t, float height) {
  if (t == nullptr) return;
  engine::Vector3 p = t->position();
  p.y = height;
  t->SetPosition(p);
}

// Null when there is no manager or it has no scroller, so callers test the result.
QuantizedDragMovementHandler* MapScroller() {
  Career3DManager* map = Career3DManager::Instance();
  return map != nullptr ? map->quantizedDragMovementHandler.get() : nullptr;
}

}  // namespace

// Visits the scene data only. Run-time values such as minPos and hideTimer are left out, since
// Initialize sets them.
void Career3DProgressBar::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("canvasGroup", canvasGroup);
  visitor.Field("appearSpeed", appearSpeed);
  visitor.Field("disappearSpeed", disappearSpeed);
  visitor.Field("disappearDelay", disappearDelay);
  visitor.Field("BarWrapper", BarWrapper);
  visitor.Field("BarFill", BarFill);
  visitor.Field("PositionBullet", PositionBullet);
  visitor.Field("PositionBulletContent", PositionBulletContent);
  visitor.Field("FlagImageContainer", FlagImageContainer);
  visitor.Field("PointsContainer", PointsContainer);
  visitor.Field("PointTemplate", PointTemplate);
  visitor.Field("LowerBulletImage", LowerBulletImage);
  visitor.Field("UpperBulletImage", UpperBulletImage);
  visitor.Field("EmptyColor", EmptyColor);
  visitor.Field("FillColor", FillColor);
}

// Extends the base class's table so that GetMoveFocus can be sent as a message; the table is built
// once, on the first call.
const engine::MessageTable& Career3DProgressBar::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("GetMoveFocus", &Career3DProgressBar::GetMoveFocus)});
  return table;
}

void Career3DProgressBar::Start() { Initialize(); }

// Runs once, whether Start or another caller gets here first. A missing cap image leaves its
// default, 0 for the lower end or 1 for the upper.
void Career3DProgressBar::Initialize() {
  if (initialized) return;
  // The engine's screen-to-rectangle conversion finds the interface camera itself.
  if (LowerBulletImage) minPos = LowerBulletImage->transform()->position().y;
  if (UpperBulletImage) maxPos = UpperBulletImage->transform()->position().y;
  // Must be set before the setters below, which skip the scene objects while it is false.
  initialized = true;
  visible = false;
  hideTimer = disappearDelay;
  // The bar begins hidden, so touches have to pass through it until Show.
  SetTakesTouches(false);
  // Values given before now take effect.
  SetFillPercentage(fillPercentage);
  SetNormalizedPosition(normalizedPosition);
}

float Career3DProgressBar::GetPos(float normalizedPos) const { return minPos + normalizedPos * (maxPos - minPos); }

// The inverse of GetPos: with caps at 100 and 300, a height of 250 gives 150 / 200 = 0.75. Caps at
// the same height would divide by zero, so they give 0.
float Career3DProgressBar::GetNormalizedPos(float pos) const {
  const float range = maxPos - minPos;
  return range != 0 ? (pos - minPos) / range : 0.0f;
}

// Stores the clamped value even before initialization, then moves the flag and recolours the
// points by comparing world heights. SetupPoints does not colour its markers, so call this after
// it.
void Career3DProgressBar::SetFillPercentage(float value) {
  fillPercentage = Clamp01(value);
  if (!initialized) return;
  if (engine::ui::Image* fill = BarFill.get()) fill->SetFillAmount(fillPercentage);
  const float flagHeight = GetPos(fillPercentage);
  if (FlagImageContainer) SetWorldHeight(FlagImageContainer->transform(), flagHeight);
  if (engine::ui::RectTransform* points = PointsContainer.get()) {
    for (int32_t i = 0; i < points->childCount(); ++i) {
      engine::Transform* point = points->GetChild(i);
      auto* image = point->gameObject()->GetComponentInChildren<engine::ui::Image>(true);
      if (image == nullptr) continue;
      // With the flag at 200, a point at 199.98 is reached, while one at 199.995 is within the
      // margin and stays white.
      const bool reached = point->position().y < flagHeight - kReachedMargin;
      image->SetColor(reached ? FillColor : engine::Color{1, 1, 1, 1});
    }
  }
  // The unclamped value: the top cap lights only for a full map.
  if (engine::ui::Image* upper = UpperBulletImage.get()) upper->SetColor(value >= 1 ? FillColor : EmptyColor);
}

void Career3DProgressBar::SetNormalizedPosition(float value) {
  normalizedPosition = Clamp01(value);
  MoveBullet();
}

void Career3DProgressBar::SetPosition(float position) {
  normalizedPosition = Clamp01(GetNormalizedPos(position));
  MoveBullet();
}

// Before initialization the caps are not measured, so only the stored value changes and Initialize
// places the bullet later.
void Career3DProgressBar::MoveBullet() {
  if (initialized && PositionBullet) SetWorldHeight(PositionBullet->transform(), GetPos(normalizedPosition));
}

void Career3DProgressBar::SetupPoints(const std::vector<float>& normalizedPositions) {
  engine::ui::RectTransform* points = PointsContainer.get();
  if (points == nullptr) return;
  // Goes from last to first because each child is gone at once, which would shift the indices of
  // those after it.
  for (int32_t i = points->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(points->GetChild(i)->gameObject());
  if (!PointTemplate) return;
  for (float value : normalizedPositions) {
    engine::GameObject* point = engine::Instantiate(*PointTemplate->gameObject(), points->gameObject());
    // The template may be inactive in the scene, and its copy would be too.
    point->SetActive(true);
    point->transform()->SetLocalPosition({0, 0, 0});
    // Comes after the local reset, which would otherwise overwrite the height.
    SetWorldHeight(point->transform(), GetPos(value));
  }
}

// Refills the delay so that the next Hide waits its full length; the alpha itself rises in Update.
void Career3DProgressBar::Show() {
  visible = true;
  hideTimer = disappearDelay;
  SetTakesTouches(true);
}

// Touches are still taken during the delay and the fade, until Update brings the alpha to zero.
void Career3DProgressBar::Hide() { visible = false; }

// Starts a drag unless one is running. With the bullet at 0.4 and a press at 0.5 the offset is
// -0.1, so sliding to 0.6 asks the map for 0.5.
void Career3DProgressBar::GetMoveFocus() {
  if (!UICareer3DPage::canTap || hasMoveFocus) return;
  float at = 0;
  if (!TouchInBar(at)) return;
  hasMoveFocus = true;
  // Keeps the map's own dragging out of the way during the slide; Update gives it back on release.
  if (QuantizedDragMovementHandler* scroller = MapScroller()) scroller->SetUserInteractable(false);
  // The finger moves the view from where it pressed, not to the point under it.
  touchYOffset = normalizedPosition - at;
}

// Does not test that the finger is inside the bar, so the result can lie outside 0..1. On false
// the output is untouched.
bool Career3DProgressBar::TouchInBar(float& normalized) const {
  engine::ui::RectTransform* wrapper = BarWrapper.get();
  if (wrapper == nullptr) return false;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector2 local;
  if (!wrapper->ScreenPointToLocalPoint({mouse.x, mouse.y}, local)) return false;
  const float height = wrapper->rect().height;
  if (height <= 0) return false;
  // The local y counts from the pivot. With height 200 and pivot 0.5, a y of 50 gives 0.25 + 0.5 =
  // 0.75.
  normalized = local.y / height + wrapper->pivot().y;
  return true;
}

void Career3DProgressBar::ScaleBulletContent(float by, float floor, float cap) {
  engine::ui::RectTransform* content = PositionBulletContent.get();
  if (content == nullptr) return;
  const float s = std::clamp(content->localScale().x + by, floor, cap);
  content->SetLocalScale({s, s, s});
}

void Career3DProgressBar::Update() {
  const float dt = TimeManager::deltaTime();
  const engine::ui::RectTransform* content = PositionBulletContent.get();
  const float scale = content != nullptr ? content->localScale().x : 1.0f;
  if (hasMoveFocus && engine::Input::GetMouseButton(0)) {
    float at = 0;
    if (TouchInBar(at))
      if (Career3DManager* map = Career3DManager::Instance()) map->SetNormalizedPosition(at + touchYOffset);
    // The bullet swells while held: at a speed of 4 it goes from 1 to 2 in a quarter of a second.
    if (scale < 2) ScaleBulletContent(appearSpeed * dt, 1, 2);
    SetAlpha(1);
  } else if (hasMoveFocus) {
    hasMoveFocus = false;
    if (QuantizedDragMovementHandler* scroller = MapScroller()) scroller->SetUserInteractable(true);
    // The delay starts afresh on release, so a bar already told to hide does not vanish right
    // under the finger.
    hideTimer = disappearDelay;
    if (Career3DManager* map = Career3DManager::Instance()) map->SetPositionOnStadium();
  } else if (scale > 1) {
    ScaleBulletContent(-disappearSpeed * dt, 1, 2);
  }
  // The fade.
  if (visible) {
    if (Alpha() < 1) SetAlpha(std::min(1.0f, Alpha() + dt * appearSpeed));
    return;
  }
  // Runs down only while hidden. With a delay of 1 and a speed of 2, a fully opaque bar is gone
  // about 1.5 seconds after Hide.
  if (hideTimer > 0) {
    hideTimer -= dt;
    return;
  }
  if (Alpha() > 0) {
    const float alpha = Alpha() - dt * disappearSpeed;
    if (alpha <= 0) {
      SetTakesTouches(false);
      SetAlpha(0);
    } else {
      SetAlpha(alpha);
    }
  }
}

// Without a canvas group this reads 0, so the fade-out has nothing to do.
float Career3DProgressBar::Alpha() const { return canvasGroup ? canvasGroup->alpha() : 0.0f; }

void Career3DProgressBar::SetAlpha(float alpha) {
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(alpha);
}

void Career3DProgressBar::SetTakesTouches(bool takes) {
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(takes);
}
