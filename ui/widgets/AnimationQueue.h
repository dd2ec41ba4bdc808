#pragma once
// Plays legacy animation components one after another and says when the last
// one has finished. Disabling the component (by itself at the end, by
// StopQueue, or with its object) forgets the queue and its listeners.

#include <deque>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}

class AnimationQueue : public engine::MonoBehaviour {
 public:
  // Raised once when the last animation has finished; subscribe after StartQueue.
  engine::Event<> OnQueueOver;

  // Nothing for an empty list (the running queue and its listeners stay).
  void StartQueue(const std::vector<engine::Animation*>& anims);
  // Stops the head and disables the component; OnQueueOver is not raised.
  void StopQueue();

  bool HasQueue() const { return queue_.has_value(); }
  size_t Count() const { return queue_ ? queue_->size() : 0; }

  void Update() override;
  void OnDisable() override;

 private:
  std::optional<std::deque<engine::Ref<engine::Animation>>> queue_;
};
