#pragma once
// Holds one callback that an animation keyframe or a button calls by name.

#include <functional>

#include "engine/Behaviour.h"

class ActionContainer : public engine::MonoBehaviour {
 public:
  void SetAction(std::function<void()> action) { action_ = std::move(action); }
  void InvokeAction() {
    if (action_) action_();
  }
  const engine::MessageTable& Messages() const override;

 private:
  std::function<void()> action_;
};
