#pragma once
// AsyncOperation: work that completes over frames (scene loads, bundle loads).
// Routines co_await it; `completed` fires once when it is done.

#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  AsyncOperation() = default;
  virtual ~AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool isDone() const { return done_; }
  // 0..1.
  float progress() const { return progress_; }
  int32_t priority() const { return priority_; }
  void SetPriority(int32_t value) { priority_ = value; }
  bool allowSceneActivation() const { return allowSceneActivation_; }
  virtual void SetAllowSceneActivation(bool value) { allowSceneActivation_ = value; }

  // Raised once, when the operation completes (also when subscribed late: no).
  Event<AsyncOperation&> completed;

  // Awaiting an operation owned by a shared_ptr keeps it alive while waiting.
  detail::AsyncAwaiter operator co_await() {
    detail::WaitRequest r;
    r.kind = detail::WaitKind::Async;
    r.operation = weak_from_this().lock();
    r.operationRaw = this;
    return {std::move(r)};
  }

 protected:
  void SetProgress(float value);
  // Sets progress to 1, isDone, and raises `completed` (once).
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  int32_t priority_ = 0;
  bool allowSceneActivation_ = true;
};

}  // namespace engine
