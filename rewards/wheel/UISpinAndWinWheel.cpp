/*
 * Lays prize items around a wheel and spins it to a chosen item. Initialize comes first, as it
 * makes the items and the angle step; a spin is then StartWheel followed by StopOnItemType, while
 * Update drives Advance. Advance speeds up, brakes and creeps over the remainder, telling the
 * panel when the creep begins and when the wheel rests. rotValue, in degrees, gives both the
 * visible rotation and the current item index.
 */
#include "rewards/wheel/UISpinAndWinWheel.h"

#include <cmath>
#include <string>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "rewards/panels/UIWheelPanel.h"
#include "rewards/wheel/UIWheelItem.h"

namespace {

// The wheel axis points back out of the screen: a growing angle turns clockwise.
engine::Quaternion AboutWheelAxis(float degrees) { return engine::Quaternion::Euler({0.0f, 0.0f, -degrees}); }

}  // namespace

// Can run again: a child named item_<i> that has a UIWheelItem is reused. A count of zero or less
// leaves no items and a step of 360, which avoids dividing by zero.
void UISpinAndWinWheel::Initialize(int32_t count) {
  totItems = count;
  wheelItems.assign(static_cast<size_t>(std::max(count, 0)), {});
  rotValue = 0;
  angleStep = count > 0 ? 360.0f / static_cast<float>(count) : 360.0f;
  engine::Transform* parent = wheelItemsParent ? wheelItemsParent->transform() : transform();
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = "item_" + std::to_string(i);
    engine::Transform* child = parent->Find(name);
    UIWheelItem* item = child != nullptr ? child->GetComponent<UIWheelItem>() : nullptr;
    if (item == nullptr) {
      engine::GameObject* made = itemTemplate ? engine::Instantiate(*itemTemplate, parent->gameObject())
                                              : engine::GameObject::Create(name, parent->gameObject());
      // The name lets a later Initialize find this child.
      made->SetName(name);
      made->SetActive(true);
      item = made->GetComponent<UIWheelItem>();
      if (item == nullptr) item = made->AddComponent<UIWheelItem>();
    }
    // With 8 items the step is 45 degrees, so item 2 sits at 90.
    item->transform()->SetLocalRotation(AboutWheelAxis(static_cast<float>(i) * angleStep));
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(item->transform())) rect->SetAnchoredPosition({0, 0});
    wheelItems[static_cast<size_t>(i)] = item;
  }
  if (!wheelItems.empty() && wheelItems[0]) wheelItems[0]->transform()->SetAsLastSibling();
}

void UISpinAndWinWheel::SetupWheelItem(int32_t index, const SpinAndWinData::SpinPrize& prize) {
  if (index >= 0 && index < totItems && wheelItems[static_cast<size_t>(index)])
    wheelItems[static_cast<size_t>(index)]->Setup(prize, index);
}

void UISpinAndWinWheel::SetupWheelItemBgColor(int32_t index, engine::Color color) {
  if (index >= 0 && index < totItems && wheelItems[static_cast<size_t>(index)])
    wheelItems[static_cast<size_t>(index)]->SetupBgColor(color);
}

void UISpinAndWinWheel::SetupWheelItemGlowColor(int32_t index, engine::Color color) {
  if (index >= 0 && index < totItems && wheelItems[static_cast<size_t>(index)])
    wheelItems[static_cast<size_t>(index)]->SetupGlowColor(color);
}

void UISpinAndWinWheel::StartWheel() {
  rotating = true;
  // Drops any earlier stop request, so StopOnItemType has to come after StartWheel. Without a
  // request the wheel speeds up to rotMaxVel and keeps turning.
  haveToStop = false;
  canDecelerate = false;
  rotVel = 0;
  startRotTime = TimeManager::time();
  lerpToResultStarted = false;
}

void UISpinAndWinWheel::Reset() {
  rotValue = 0;
  rotating = false;
  currentIdx = 0;
  ApplyRotation();
  lerpToResultStarted = false;
  // Sent even if the index was 0 already, whereas UpdateActualItem reports changes only.
  onActualItemIdxChanged.Invoke(0);
}

void UISpinAndWinWheel::StopOnItemType(int32_t index) {
  // The turn that brings the item back to where item 0 starts: with 8 items, item 2 needs 360 - 90
  // = 270. fmod maps the 360 of item 0 to 0.
  rotValueStop = std::fmod(360.0f - angleStep * static_cast<float>(index), 360.0f);
  haveToStop = true;
}

// Degrees left when turning forward only: from 30 to 90 it is 60, and from 300 to 90 it is 90 -
// (-60) = 150.
float UISpinAndWinWheel::GetTargetDistance(float angle, float target) {
  return target - (angle > target ? angle - 360.0f : angle);
}

void UISpinAndWinWheel::Update() { Advance(TimeManager::deltaTime(), TimeManager::time()); }

void UISpinAndWinWheel::Advance(float dt, float now) {
  if (!rotating) return;
  if (canDecelerate) {
    rotVel -= rotDec * dt;
    // The clamp gives exactly 0, which the creep below tests for.
    if (rotVel < 0) rotVel = 0;
  } else {
    rotVel = std::min(rotVel + rotAcc * dt, rotMaxVel);
  }
  if (haveToStop && !canDecelerate && now - startRotTime > kBrakeAfterSeconds) {
    const float d = GetTargetDistance(rotValue, rotValueStop);
    // With the target too close, braking waits: the wheel turns on and the distance is measured
    // again each frame.
    if (d > kBrakeMinDistance) {
      canDecelerate = true;
      // Constant deceleration over one full turn plus the distance.
      rotDec = rotVel * rotVel / (2.0f * (d + 360.0f));
    }
  }
  const float step = rotVel * dt;
  if (canDecelerate && rotVel == 0.0f) {
    // The creep runs over many frames, but the panel is told of its start once per spin.
    if (!lerpToResultStarted) {
      lerpToResultStarted = true;
      if (wheelPanel) wheelPanel->OnWheelLerpToResultStarted();
    }
    rotValue = engine::Mathf::MoveTowards(rotValue, rotValueStop, kCreepSpeed * dt);
    if (rotValue == rotValueStop) {
      rotating = false;
      // Brings the index up to date, and sends its event, before the panel hears of the end.
      UpdateActualItem();
      if (wheelPanel) wheelPanel->OnWheelEnd();
    }
  }
  rotValue += step;
  if (rotValue >= 360.0f) rotValue -= 360.0f;
  ApplyRotation();
  UpdateActualItem();
}

void UISpinAndWinWheel::ApplyRotation() {
  engine::Transform* root = wheelRoot ? wheelRoot->transform() : nullptr;
  if (root != nullptr) root->SetLocalRotation(AboutWheelAxis(rotValue));
}

void UISpinAndWinWheel::UpdateActualItem() {
  if (angleStep <= 0) return;
  // With 8 items and rotValue at 250, 110 / 45 is cut to 2.
  const int32_t idx = static_cast<int32_t>((360.0f - rotValue) / angleStep);
  if (idx == currentIdx) return;
  // Sent before currentIdx changes, so a listener reading that field still finds the previous
  // index.
  onActualItemIdxChanged.Invoke(idx);
  currentIdx = idx;
  // The item after the current one, wrapping round: after 7 of 8 comes 0.
  const int32_t above = idx + 1 >= totItems ? 0 : idx + 1;
  if (above >= 0 && above < totItems && wheelItems[static_cast<size_t>(above)])
    wheelItems[static_cast<size_t>(above)]->transform()->SetAsLastSibling();
}

void UISpinAndWinWheel::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("wheelRoot", wheelRoot);
  visitor.Field("wheelItemsParent", wheelItemsParent);
  visitor.Field("itemTemplate", itemTemplate);
  visitor.Field("wheelPanel", wheelPanel);
}

ENGINE_REGISTER_TYPE(UISpinAndWinWheel, engine::MonoBehaviour);
