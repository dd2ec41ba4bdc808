/*
 * Turns a value and its maximum into a target scale on one axis of the bar object, which Update
 * then approaches frame by frame. SetValue goes through Init the first time, which applies the
 * target at once; later calls only move the target. SetValueProperty is the one place where the
 * target is computed.
 */
#include "core/scene/UIBar.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace {

// Direction turns by angle, length moves straight (the engine's vector slerp).
engine::Vector3 SlerpVector(engine::Vector3 a, engine::Vector3 b, float t) {
  t = engine::Mathf::Clamp01(t);
  const float la = a.magnitude();
  const float lb = b.magnitude();
  // A vector of almost no length has no direction to turn, so the whole vector moves straight.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const engine::Vector3 na = a / la;
  const engine::Vector3 nb = b / lb;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const float dot = std::clamp(engine::Vector3::Dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(dot);
  engine::Vector3 dir;
  // The sine is a divisor below; when it is near zero the directions are blended straight and
  // normalized instead.
  if (theta < 1e-4f || std::sin(theta) < 1e-4f) {
    dir = (na + (nb - na) * t).normalized();
  } else {
    const float s = std::sin(theta);
    dir = na * (std::sin((1.0f - t) * theta) / s) + nb * (std::sin(t * theta) / s);
  }
  return dir * (la + (lb - la) * t);
}

}  // namespace

void UIBar::Init(float fValue, float fMax) {
  m_bInitialized = true;
  m_fMaxValue = fMax;
  SetValueProperty(std::max(fValue, 0.0f));
  // Must follow SetValueProperty, which computes the target copied here.
  if (Bar) Bar->transform()->SetLocalScale(m_kNextScale);
}

void UIBar::SetValue(float fValue, float fMax) {
  if (!m_bInitialized) {
    Init(fValue, fMax);
    return;
  }
  // Stored first, because SetValueProperty divides by it.
  m_fMaxValue = fMax;
  SetValueProperty(std::max(fValue, 0.0f));
}

void UIBar::SetValueProperty(float value) {
  m_fCurrentValue = value;
  // Without a usable maximum the bar keeps its target (0/0 would give a
  // meaningless scale, as 5/0 would).
  if (!std::isfinite(m_fCurrentValue / m_fMaxValue)) return;
  // Only the upper end is limited here; SetValue and Init have already raised negatives to 0.
  if (m_fCurrentValue > 0.0f) m_fCurrentValue = std::min(m_fCurrentValue, m_fMaxValue);
  if (!Bar) return;
  // Starting from the bar's present scale keeps the axes that BarType does not drive.
  engine::Vector3 next = Bar->transform()->localScale();
  const float ratio = m_fCurrentValue / m_fMaxValue;
  if (BarType == BarTypes::HORIZONTAL) {
    next.x = ratio;
  } else {
    next.y = ratio;
  }
  m_kNextScale = next;
}

int32_t UIBar::GetValuePercent() const {
  const float percent = m_fCurrentValue * 100.0f / m_fMaxValue;
  // A maximum of 0 gives infinity or NaN, and casting either to an integer is undefined.
  if (!std::isfinite(percent)) return 0;
  return static_cast<int32_t>(percent);
}

void UIBar::Start() {
  // With the default fields this is 0 / -1, a finite ratio, so the target becomes the bar's own
  // scale with the driven axis at zero.
  SetValueProperty(m_fCurrentValue);
  // Leaves no usable maximum: GetValuePercent gives 0 until SetValue brings one.
  m_fMaxValue = 0.0f;
}

void UIBar::Update() {
  if (!Bar) return;
  engine::Transform* t = Bar->transform();
  const engine::Vector3 scale = t->localScale();
  if (scale == m_kNextScale) return;
  const float step = UpdateSpeed * engine::Time::deltaTime();
  switch (UpdateType) {
    case UpdateTypes::DEFAULT:
      t->SetLocalScale(m_kNextScale);
      break;
    case UpdateTypes::SMOOTH:
      t->SetLocalScale(engine::Vector3::MoveTowards(scale, m_kNextScale, step));
      break;
    case UpdateTypes::LERP: {
      // A share of the remaining gap, so the bar slows as it nears the target: with a step of
      // 0.12, going from 0 to 1 gives 0.12, then 0.2256. Clamping stops a long frame from
      // overshooting.
      const float f = engine::Mathf::Clamp01(step);
      t->SetLocalScale(scale + (m_kNextScale - scale) * f);
      break;
    }
    case UpdateTypes::SLERP:
      t->SetLocalScale(SlerpVector(scale, m_kNextScale, step));
      break;
  }
}

void UIBar::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("Bar", Bar);
  visitor.Field("UpdateType", UpdateType);
  visitor.Field("BarType", BarType);
  visitor.Field("UpdateSpeed", UpdateSpeed);
}

ENGINE_REGISTER_ENUM(UIBar::UpdateTypes, DEFAULT, SMOOTH, LERP, SLERP);
ENGINE_REGISTER_ENUM(UIBar::BarTypes, HORIZONTAL, VERTICAL);
ENGINE_REGISTER_TYPE(UIBar, engine::Component);
