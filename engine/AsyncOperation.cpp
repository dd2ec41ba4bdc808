/*
 * Finishes an operation once, with done and progress set before the event so handlers see the
 * final state.
 */
#include "engine/AsyncOperation.h"

#include <algorithm>

namespace engine {

void AsyncOperation::SetProgress(float value) {
  if (done_) return;
  progress_ = std::clamp(value, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  completed.Invoke(*this);
}

}  // namespace engine
