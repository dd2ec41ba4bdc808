#pragma once
// The prize wheel's rotor: it builds the sector widgets, accelerates to a top
// speed, and once a stop sector is named and 4 s have passed it brakes so the
// wheel covers one more turn plus the distance to the stop angle, then creeps
// onto it at 25 degrees per second.

#include <cstdint>
#include <vector>

#include "config/records/SpinAndWinData.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

class UIWheelItem;
class UIWheelPanel;

class UISpinAndWinWheel : public engine::MonoBehaviour {
 public:
  static constexpr float kBrakeAfterSeconds = 4.0f;
  static constexpr float kBrakeMinDistance = 200.0f;
  static constexpr float kCreepSpeed = 25.0f;

  // ---- scene data ----
  engine::Ref<engine::GameObject> wheelRoot, wheelItemsParent, itemTemplate;
  engine::Ref<UIWheelPanel> wheelPanel;

  // Raised with the sector under the pointer whenever it changes.
  engine::Event<int32_t> onActualItemIdxChanged;

  void Initialize(int32_t count);
  void SetupWheelItem(int32_t index, const SpinAndWinData::SpinPrize& prize);
  void SetupWheelItemBgColor(int32_t index, engine::Color color);
  void SetupWheelItemGlowColor(int32_t index, engine::Color color);
  void StartWheel();
  void Reset();
  void StopOnItemType(int32_t index);
  void SetRotAcc(float value) { rotAcc = value; }
  void SetRotMaxVel(float value) { rotMaxVel = value; }
  // The wheel's advance of one frame of `dt` game seconds at game time `now`.
  void Advance(float dt, float now);

  int32_t CurrentIdx() const { return currentIdx; }
  float WheelRotation() const { return rotValue; }
  bool IsRotating() const { return rotating; }
  bool IsBraking() const { return canDecelerate; }
  float RotVel() const { return rotVel; }
  float RotMaxVel() const { return rotMaxVel; }
  float RotValueStop() const { return rotValueStop; }
  int32_t TotItems() const { return totItems; }
  const std::vector<engine::Ref<UIWheelItem>>& GetWheelItems() const { return wheelItems; }
  // The forward distance from `angle` to `target`, in [0, 360) for angles in [0, 360).
  static float GetTargetDistance(float angle, float target);

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void UpdateActualItem();
  void ApplyRotation();

  std::vector<engine::Ref<UIWheelItem>> wheelItems;
  int32_t totItems = 0;
  float angleStep = 36.0f;
  float rotValue = 0;
  float rotVel = 0;
  float rotAcc = 460;
  float rotMaxVel = 700;
  float rotDec = 0;
  float rotValueStop = 0;
  float startRotTime = -1;
  int32_t currentIdx = 0;
  bool rotating = false, haveToStop = false, canDecelerate = false, lerpToResultStarted = false;
};
