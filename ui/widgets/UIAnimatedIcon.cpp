/*
 * Flies an icon to a destination by closing a share of the remaining distance each frame. Setup
 * has to come first: it places the icon, draws its speeds from the hook and sets its starting
 * scale. Update then raises the current speed, moves the icon and grows it toward full scale, and
 * hands it to UIAnimatedIconFeedback on arrival. The subclass adds only the choice of sprite.
 */
#include "ui/widgets/UIAnimatedIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/UIAnimatedIconFeedback.h"

using engine::Vector3;

ENGINE_REGISTER_ENUM(UIAnimatedIcon::IconType, MissionPoint, StarsIcon, BallPerkCommonIcon);
ENGINE_REGISTER_TYPE(UIAnimatedIcon, engine::Component);
ENGINE_REGISTER_TYPE(UIAnimatedIconMultiple, UIAnimatedIcon);

namespace {

// Spherical interpolation of two vectors: the direction turns on the great
// circle, the length moves linearly.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = engine::Mathf::Clamp01(t);
  const float la = a.magnitude();
  const float lb = b.magnitude();
  // A vector of almost no length has no direction to turn, so the blend is linear.
  if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
  const Vector3 da = a / la;
  const Vector3 db = b / lb;
  // Rounding can push the product just past 1, where acos gives NaN.
  const float dot = std::clamp(Vector3::Dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(dot) * t;
  Vector3 dir = da;
  if (angle > 1e-6f) {
    // The part of db at right angles to da; with an angle of 0 it would have no length to
    // normalize.
    const Vector3 ortho = (db - da * dot).normalized();
    dir = da * std::cos(angle) + ortho * std::sin(angle);
  }
  return dir * (la + (lb - la) * t);
}

}  // namespace

UIAnimatedIcon::Hooks& UIAnimatedIcon::hooks() {
  static Hooks hooks;
  // Registered once, on the first call; an engine reset drops the bindings, which then have to be
  // made again.
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void UIAnimatedIcon::Setup(IconType kind, Vector3 start, Vector3 dest) { Setup(kind, start, dest, Vector3::one()); }

void UIAnimatedIcon::Setup(IconType kind, Vector3 start, Vector3 dest, bool scales) {
  // Stored before delegating, because the full Setup reads it to choose the starting scale.
  scalesOverTime = scales;
  Setup(kind, start, dest, Vector3::one());
}

void UIAnimatedIcon::Setup(IconType kind, Vector3 start, Vector3 dest, Vector3 localScale) {
  iconType = kind;
  trans = engine::ui::RectTransform::Of(gameObject());
  destination = dest;
  // Without speeds, both target speed and multiplier are 0 and the icon stays at its start.
  const std::optional<FlightSpeeds> speeds = hooks().flightSpeeds ? hooks().flightSpeeds() : std::nullopt;
  speed = speeds ? engine::Random::Range(speeds->min, speeds->max) : 0.0f;
  // A start below 0 is the random wait: from -0.8 at a multiplier of 2 it takes 0.4 seconds to
  // reach 0.
  speedCurrent = engine::Random::Range(-0.8f, 0.0f);
  speedMutliplier = speeds ? speeds->multiplier : 0.0f;
  transform()->SetPosition(start);
  transform()->SetLocalScale(scalesOverTime ? localScale * 0.5f : localScale);
}

void UIAnimatedIcon::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  // At a frame of 0.02 seconds the blend is 0.04, so a scale of 0.5 becomes 0.52.
  t->SetLocalScale(Slerp(t->localScale(), Vector3::one(), 2.0f * dt));
  speedCurrent = engine::Mathf::MoveTowards(speedCurrent, speed, dt * speedMutliplier);
  const float parentZ = t->parent() != nullptr ? t->parent()->position().z : 0.0f;
  destination.z = parentZ;
  // A negative speed clamps to 0, which holds the icon still; a long frame clamps to 1 and cannot
  // overshoot.
  const float k = engine::Mathf::Clamp01(dt * speedCurrent);
  const Vector3 p = t->position();
  t->SetPosition(Vector3{p.x + (destination.x - p.x) * k, p.y + (destination.y - p.y) * k, parentZ});
  // Both points share the parent's z, so only x and y count.
  if (Vector3::Distance(t->position(), destination) < kArrivalDistance) {
    if (UIAnimatedIconFeedback* feedback = UIAnimatedIconFeedback::Get()) feedback->CoinArrived(this);
    // Leaves at once, so a star that has just arrived is not released a second time below.
    return;
  }
  switch (iconType) {
    case IconType::StarsIcon:
      if (UIManager::ActivePageName() != "Career3DPage") {
        if (UIAnimatedIconFeedback* feedback = UIAnimatedIconFeedback::Get()) feedback->CoinArrived(this);
      }
      break;
    case IconType::BallPerkCommonIcon:
      t->Rotate(Vector3{5.0f, 5.0f, 5.0f});  // a fixed turn a frame
      break;
    case IconType::MissionPoint:
      break;
  }
}

void UIAnimatedIcon::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("iconType", iconType);
  v.Field("scalesOverTime", scalesOverTime);
}

void UIAnimatedIconMultiple::SetIcon(int32_t category) {
  engine::ui::Image* image = icon.get();
  if (image == nullptr) return;
  switch (category) {
    case 0: image->SetSprite(commonSprite); break;
    case 1: image->SetSprite(premiumSprite); break;
    case 2: image->SetSprite(vipSprite); break;
    default: break;
  }
}

void UIAnimatedIconMultiple::Fields(engine::FieldVisitor& v) {
  UIAnimatedIcon::Fields(v);
  v.Field("commonSprite", commonSprite);
  v.Field("premiumSprite", premiumSprite);
  v.Field("vipSprite", vipSprite);
  v.Field("icon", icon);
}
