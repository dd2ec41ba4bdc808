#pragma once
// A one-shot time-out on the game clock, run as a routine on a host component.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Vel_ServicesUtils::TimeOut {

class TimeOutListener {
 public:
  virtual ~TimeOutListener() = default;
  virtual void OnTimeOut(const std::string& timeoutId) = 0;
};

class TimeOut {
 public:
  explicit TimeOut(std::string id) : id_(std::move(id)) {}
  ~TimeOut() { StopTimeOut(); }
  TimeOut(const TimeOut&) = delete;
  TimeOut& operator=(const TimeOut&) = delete;

  void SetComponent(engine::Component* component) { component_ = component; }
  void SetTimeOutListener(TimeOutListener* listener) { listener_ = listener; }
  void SetTimeOutSeconds(float seconds) { timeoutSeconds_ = seconds; }

  // A duration of zero or less fires before this returns.
  void StartTimeOut();
  // The listener is not called.
  void StopTimeOut();

  const std::string& id() const { return id_; }
  float timeoutSeconds() const { return timeoutSeconds_; }
  bool IsRunning() const { return running_; }

 private:
  static engine::Routine DoTimeOut(TimeOut* self, float seconds);
  void Fire();

  float timeoutSeconds_ = 30.0f;
  std::string id_;
  engine::Ref<engine::Component> component_;
  TimeOutListener* listener_ = nullptr;
  engine::RoutineHandle handle_{};
  bool hasHandle_ = false;
  bool running_ = false;
};

}  // namespace Vel_ServicesUtils::TimeOut
