#pragma once
// A one-shot time-out on the core library's clock: calls its listener with
// its id once the clock's master source has run for the set seconds.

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

class TimeOut {
 public:
  explicit TimeOut(std::string id) : id(std::move(id)) {}
  ~TimeOut();
  TimeOut(const TimeOut&) = delete;
  TimeOut& operator=(const TimeOut&) = delete;

  void SetComponent(engine::Component* host) { component = host; }
  void SetTimeOutListener(TimeOutListener* value) { listener = value; }
  void SetTimeOutSeconds(float seconds) { timeoutSeconds = seconds; }
  void StartTimeOut();
  void StopTimeOut();
  bool IsWaiting() const;

 private:
  static engine::Routine Wait(TimeOut* self, float seconds, std::shared_ptr<bool> alive);

  float timeoutSeconds = 30.0f;
  std::string id;
  engine::Ref<engine::Component> component;
  TimeOutListener* listener = nullptr;
  engine::RoutineHandle timeoutRoutine;
  // The routine may outlive this object; it checks before touching it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quillon::Core
