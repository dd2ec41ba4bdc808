#pragma once
// An element that stays invisible and ignores input while the tutorial locks
// it, and fades in after a delay once the tutorial reaches a given state and
// step. Once it has appeared it never hides again.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "controller/ITutorialAffectedItem.h"

namespace engine::ui {
class CanvasGroup;
}  // namespace engine::ui

class TutorialInvisibleItem : public engine::MonoBehaviour, public ITutorialAffectedItem {
 public:
  // ---- scene data ----
  int32_t groupId = 0;
  int32_t animateEntranceInState = 0;
  int32_t animateEntranceInStep = 0;
  float appearDelay = 0.0f;
  float appearDuration = 0.0f;

  // ---- run-time ----
  bool usable = false;
  float delayTimer = 0.0f;
  float appearTimer = 0.0f;
  bool animationDone = false;
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;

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

  void SetUsable(bool usable, bool animateEntrance);

 private:
  void Show(bool shown);
};
