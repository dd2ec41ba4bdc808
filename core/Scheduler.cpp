#include "core/Scheduler.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Scheduler, engine::Behaviour);

namespace {

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

Scheduler::ScheduledAction::ScheduledAction(Action action, float delay, std::string group, Callback callback)
    : action(std::move(action)),
      delay(delay),
      internalTimer(engine::Time::time()),
      group(std::move(group)),
      callback(std::move(callback)) {}

bool Scheduler::ScheduledAction::TryRun(float now) {
  if (!(delay <= now - internalTimer)) return false;
  std::exception_ptr error;
  if (action) {
    try {
      action();
    } catch (...) {
      error = std::current_exception();
      if (!callback) engine::Debug::LogError("Scheduler Handled Exception: " + ErrorText(error));
    }
  }
  if (callback) callback(error);
  return true;
}

// Kept across scenes: one gone with a scene would take its waiting actions
// with it, and no other could be made for the rest of the run.
Scheduler* Scheduler::Single() { return Manager<Scheduler>::GetOrCreate(true); }

void Scheduler::Add(Action action, float delay, Callback callback) {
  Add(std::move(action), delay, DefaultGroup, std::move(callback));
}

void Scheduler::Add(Action action, float delay, std::string group, Callback callback) {
  Scheduler* scheduler = Single();
  if (scheduler == nullptr) {
    // Only while the app shuts down: nothing would run it any more.
    engine::Debug::LogWarning("Scheduler unavailable; scheduled action dropped");
    return;
  }
  scheduler->actions_.emplace_back(std::move(action), delay, std::move(group), std::move(callback));
}

void Scheduler::Add(const std::vector<Action>& actions) {
  if (Scheduler* scheduler = Single()) scheduler->AddAction(actions);
}

void Scheduler::AddAction(const std::vector<Action>& actions) { AddAction(DefaultGroup, actions); }

void Scheduler::AddAction(const std::string& group, const std::vector<Action>& actions) {
  for (const Action& action : actions) actions_.emplace_back(action, 0.0f, group, Callback{});
}

void Scheduler::Update() {
  if (actions_.empty()) return;
  const float now = engine::Time::time();
  int32_t budget = actionsPerFrame_;
  size_t i = 0;
  // The length is read anew each time: actions may add more while this runs.
  while (budget > 0 && i < actions_.size()) {
    // Run a moved-out copy: the action may append and reallocate the list.
    ScheduledAction record = std::move(actions_[i]);
    bool done = false;
    try {
      done = record.TryRun(now);
    } catch (...) {
      // A throwing callback: the record is done (its action ran), then the error goes on.
      actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
      throw;
    }
    if (done) {
      actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
      --budget;
    } else {
      actions_[i] = std::move(record);
      ++i;
    }
  }
}

void Scheduler::Fields(engine::FieldVisitor& visitor) {
  Manager<Scheduler>::Fields(visitor);
  visitor.Field("actionsPerFrame", actionsPerFrame_);
}
