#pragma once
// A progress bar drawn by scaling a bar object along one axis; it follows a
// new value at once or smoothly.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

class UIBar : public engine::MonoBehaviour {
 public:
  enum class UpdateTypes : int32_t { DEFAULT = 0, SMOOTH = 1, LERP = 2, SLERP = 3 };
  enum class BarTypes : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

  engine::Ref<engine::GameObject> Bar;
  UpdateTypes UpdateType = UpdateTypes::DEFAULT;
  BarTypes BarType = BarTypes::HORIZONTAL;
  float UpdateSpeed = 1.0f;

  // Applies the value at once whatever the update kind; later changes follow it.
  void Init(float fValue, float fMax);
  void SetValue(float fValue, float fMax);
  void SetValue(int32_t iValue, int32_t iMax) { SetValue(static_cast<float>(iValue), static_cast<float>(iMax)); }
  float Value() const { return m_fCurrentValue; }
  void SetValueProperty(float value);
  float GetValue() const { return m_fCurrentValue; }
  // Truncated toward zero.
  int32_t GetValuePercent() const;
  float MaxValue() const { return m_fMaxValue; }
  engine::Vector3 NextScale() const { return m_kNextScale; }

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  float m_fCurrentValue = 0.0f;
  float m_fMaxValue = -1.0f;
  bool m_bInitialized = false;
  engine::Vector3 m_kNextScale{0.0f, 0.0f, 0.0f};
};
