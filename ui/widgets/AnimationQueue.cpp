/*
 * Plays the front animation of a queue and, frame by frame, moves on once it stops playing.
 */
#include "ui/widgets/AnimationQueue.h"

#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(AnimationQueue, engine::Component);

void AnimationQueue::StartQueue(const std::vector<engine::Animation*>& anims) {
  if (anims.empty()) return;
  OnQueueOver.Clear();
  if (!queue_) queue_.emplace();
  queue_->clear();
  for (engine::Animation* a : anims) queue_->emplace_back(a);
  if (engine::Animation* head = queue_->front().get()) head->Play();
  SetEnabled(true);
}

void AnimationQueue::StopQueue() {
  if (queue_ && !queue_->empty()) {
    if (engine::Animation* head = queue_->front().get()) head->Stop();
  }
  SetEnabled(false);
}

void AnimationQueue::Update() {
  if (!queue_ || queue_->empty()) return;
  engine::Animation* head = queue_->front().get();
  // A head that has been destroyed reads as null and counts as finished, so it cannot block the
  // queue.
  if (head != nullptr && head->isPlaying()) return;
  queue_->pop_front();
  if (queue_->empty()) {
    // Listeners run before the disabling, whose OnDisable clears the queue; one started by a
    // listener is therefore dropped.
    OnQueueOver.Invoke();
    SetEnabled(false);
    return;
  }
  if (engine::Animation* next = queue_->front().get()) next->Play();
}

void AnimationQueue::OnDisable() {
  queue_.reset();
  OnQueueOver.Clear();
}
