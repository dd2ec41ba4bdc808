/*
 * Declares a component that the tutorial's callbacks drive, with `usable` holding the last answer
 * between them.
 */
#pragma once
// A button with a two-piece padlock: not interactable while the tutorial locks it.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "controller/ITutorialAffectedItem.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class TutorialLockedButton : public engine::MonoBehaviour, public ITutorialAffectedItem {
 public:
  int32_t groupId = 0;
  engine::Ref<engine::ui::Image> padlockBody;
  engine::Ref<engine::ui::Image> padlockHook;
  engine::Ref<engine::ui::Button> myButton;
  // Read by Update on each frame, so a new value must be stored here as well as passed to
  // SetUsable.
  bool usable = false;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int32_t GetGroupId() override { return groupId; }
  bool IsAlive() override;
  void OnTutorialSessionStart() override {}
  void OnTutorialStateChanged(bool gfxLocked, bool usable, int32_t state, int32_t step) override;
  void OnTutorialsEnded() override;

  // Applies the value without storing it; callers set the field themselves.
  void SetUsable(bool usable);
};
