#pragma once
// What the swipe inputs, striker's and keeper's alike, tell their
// subscribers: the touch's phase and whether the swipe is good so far.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace Rerora::Player {

enum class TouchState : int32_t { Start = 0, Exec = 1, End = 2 };

using TouchEvent = engine::Event<TouchState, bool>;

// The handlers an input took on through its own subscribe call, so that
// dropping them all leaves alone those added to its event directly.
class TouchSubscriptions {
 public:
  engine::EventToken Subscribe(TouchEvent& event, TouchEvent::Handler handler) {
    const engine::EventToken token = event.Subscribe(std::move(handler));
    tokens_.push_back(token);
    return token;
  }

  void Unsubscribe(TouchEvent& event, engine::EventToken token) {
    event.Unsubscribe(token);
    tokens_.erase(std::remove(tokens_.begin(), tokens_.end(), token), tokens_.end());
  }

  void UnsubscribeAll(TouchEvent& event) {
    for (engine::EventToken token : tokens_) event.Unsubscribe(token);
    tokens_.clear();
  }

  size_t size() const { return tokens_.size(); }

 private:
  std::vector<engine::EventToken> tokens_;
};

}  // namespace Rerora::Player
