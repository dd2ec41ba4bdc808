#pragma once
// A named (legacy) popup of the page manager. Pushing, covering, uncovering
// and popping all work by activating and deactivating its object, so it hears
// onHide when covered and onShow again when uncovered.

#include "engine/Behaviour.h"
#include "engine/Event.h"

class UIPopup : public engine::MonoBehaviour {
 public:
  engine::Event<UIPopup*> onShow;
  engine::Event<UIPopup*> onHide;
  engine::Event<UIPopup*> onRemoveFromStack;

  bool showOnAwake = false;
  bool pausesGame = true;
  // While set, enabling and disabling raise nothing.
  bool awakeGuard = false;

  // Runs the removal hook on an active object without raising onShow/onHide.
  void OnRemoveFromStack();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
