#pragma once
// One-shot time-outs run as a routine on a host component: they call their
// listener with their id once their clock has run for the set seconds.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Quillon::Core {

class TimeOutListener {
 public:
  virtual ~TimeOutListener() = default;
  virtual void OnTimeOut(const std::string& timeoutId) = 0;
};

// The routine every time-out runs; the kinds differ in their clock and in
// the point of the frame where they look at it.
class OneShotTimeOut {
 public:
  using Clock = float (*)();
  enum class CheckAt { NextFrame, EndOfFrame };

  OneShotTimeOut(std::string id, Clock clock, CheckAt checkAt)
      : id_(std::move(id)), clock_(clock), checkAt_(checkAt) {}
  ~OneShotTimeOut();
  OneShotTimeOut(const OneShotTimeOut&) = delete;
  OneShotTimeOut& operator=(const OneShotTimeOut&) = delete;

  void SetComponent(engine::Component* host) { component_ = host; }
  void SetTimeOutListener(TimeOutListener* listener) { listener_ = listener; }
  void SetTimeOutSeconds(float seconds) { timeoutSeconds_ = seconds; }

  // A duration of zero or less fires before this returns.
  void StartTimeOut();
  // The listener is not called.
  void StopTimeOut();

  const std::string& id() const { return id_; }
  float timeoutSeconds() const { return timeoutSeconds_; }
  bool IsRunning() const { return running_; }
  // Also false once the host's routines ended with it.
  bool IsWaiting() const;

 private:
  static engine::Routine Wait(OneShotTimeOut* self, float seconds, std::shared_ptr<bool> alive);
  void Fire();

  float timeoutSeconds_ = 30.0f;
  std::string id_;
  Clock clock_;
  CheckAt checkAt_;
  engine::Ref<engine::Component> component_;
  TimeOutListener* listener_ = nullptr;
  engine::RoutineHandle handle_{};
  bool hasHandle_ = false;
  bool running_ = false;
  // The routine may outlive this object (its host changed); it checks first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// On the core library's clock: its master source's running time.
class TimeOut : public OneShotTimeOut {
 public:
  explicit TimeOut(std::string id);
};

}  // namespace Quillon::Core
