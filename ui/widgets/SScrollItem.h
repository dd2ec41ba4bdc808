#pragma once
// The base of a smart scroller's row: told the index of the entry it now
// shows, and how long a move waits around it.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"

namespace UI::SmartScroller {

class SScrollItem : public engine::MonoBehaviour {
 public:
  using Listener = std::function<void(SScrollItem* item, int32_t index)>;

  Listener onItemClick;
  Listener onItemSetup;
  int32_t id = 0;

  void Init(Listener setup, Listener click) {
    onItemSetup = std::move(setup);
    onItemClick = std::move(click);
  }
  // Rows override it to show the entry's data.
  virtual void OnItemIndexChanged(int32_t idx) {
    id = idx;
    if (onItemSetup) onItemSetup(this, idx);
  }
  // Seconds a move waits after this row starts (true) and stops (false) moving.
  virtual float OnItemMoving(bool /*moving*/) { return 0.0f; }
  void DispatchClickEvent(int32_t index) {
    if (onItemClick) onItemClick(this, index);
  }
};

}  // namespace UI::SmartScroller
