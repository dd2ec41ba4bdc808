#pragma once
// A second smart scroller that follows a main one and keeps one entry (the
// player's own row) pinned at the top or the bottom edge of the main view
// while that entry is scrolled out of it.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/widgets/SScrollerController.h"

namespace UI::SmartScroller {

class SScrollerItemFocus : public SScrollerController {
 public:
  enum class State : int32_t { Disabled = 0, Top = 1, Bottom = 2 };

  // new state, previous state
  engine::Event<State, State> OnStateChanged;
  engine::Ref<SScrollerController> mainScroller;
  int32_t visibleAmount = 1;
  int32_t focusIndex = -1;
  float focusPivot = 0.0f;

  void FocusOn(int32_t index, int32_t visibleCount, float pivot);
  State CurrentState() const { return currentState; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void RefreshItems() override;

 private:
  void SetupStep();
  void StateStep();

  State currentState = State::Disabled;
  engine::Ref<SScrollerController> subscribed;
  engine::EventToken setupToken = 0, scrollingToken = 0, moveToken = 0, glideToken = 0;
};

}  // namespace UI::SmartScroller
