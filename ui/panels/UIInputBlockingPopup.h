#pragma once
// A legacy popup that only blocks input; closing it also dismisses the
// newsfeed board. UIInputBlocker is the marker placed in interface templates.

#include <functional>

#include "engine/Behaviour.h"

class UIInputBlockingPopup : public engine::MonoBehaviour {
 public:
  // Dismisses the newsfeed board; the platform area installs it. Empty: no board.
  static inline std::function<void()> dismissNewsfeedBoard;

  void Signal_OnClosePopup();
  const engine::MessageTable& Messages() const override;
};

class UIInputBlocker : public engine::MonoBehaviour {};
