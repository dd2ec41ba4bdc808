#pragma once
// Requests worked through by a FrameDelayer, one step per frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

class FrameDelayedRequest {
 public:
  virtual ~FrameDelayedRequest() = default;
  // Performs step `step` (0 first); true when the request is complete.
  virtual bool Execute(int32_t step) = 0;
};

// Switches one object on per step; n objects take n + 1 steps, the last one
// only reporting completion.
class FrameDelayedObjectActivationRequest : public FrameDelayedRequest {
 public:
  std::optional<std::vector<engine::Ref<engine::GameObject>>> ObjectsToBeActivated;

  bool Execute(int32_t step) override {
    if (!ObjectsToBeActivated || step < 0 || static_cast<size_t>(step) >= ObjectsToBeActivated->size()) return true;
    // An object destroyed meanwhile is simply skipped.
    if (engine::GameObject* go = (*ObjectsToBeActivated)[static_cast<size_t>(step)].get()) go->SetActive(true);
    return false;
  }
};

class FrameDelayedCallbackInvocationRequest : public FrameDelayedRequest {
 public:
  std::function<bool(int32_t)> callback;
  bool Execute(int32_t step) override { return callback ? callback(step) : true; }
};

template <class T>
class FrameDelayedCallbackInvocationRequest1 : public FrameDelayedRequest {
 public:
  std::function<bool(int32_t, T)> callback;
  T argument{};
  bool Execute(int32_t step) override { return callback ? callback(step, argument) : true; }
};

template <class T0, class T1>
class FrameDelayedCallbackInvocationRequest2 : public FrameDelayedRequest {
 public:
  std::function<bool(int32_t, T0, T1)> callback;
  T0 argument0{};
  T1 argument1{};
  bool Execute(int32_t step) override { return callback ? callback(step, argument0, argument1) : true; }
};
