#pragma once
// A named page of the page manager. Its feature component subscribes to
// onEnter and onExit, the only entry and exit hooks a page gets.

#include "engine/Behaviour.h"
#include "engine/Event.h"

class UIPage : public engine::MonoBehaviour {
 public:
  engine::Event<UIPage*> onEnter;
  engine::Event<UIPage*> onExit;

  bool showOnAwake = false;
  bool keepInStack = false;
  bool hasBackButton = false;
  bool awakeGuard = false;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
