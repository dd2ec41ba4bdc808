#pragma once
// Runs callbacks on the main thread after a delay in the engine's scaled game
// time, so a page can run a follow-up step without a routine of its own. At
// most actionsPerFrame actions complete in one frame, so a burst of due
// actions is spread over several frames.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "core/Manager.h"

class Scheduler : public Manager<Scheduler> {
 public:
  using Action = std::function<void()>;
  // Receives the error the action raised, or null when it ran cleanly.
  using Callback = std::function<void(std::exception_ptr)>;

  static constexpr const char* DefaultGroup = "Default";

  struct ScheduledAction {
    Action action;
    float delay = 0.0f;
    float internalTimer = 0.0f;  // scaled game time at creation
    std::string group = DefaultGroup;
    Callback callback;

    ScheduledAction() = default;
    ScheduledAction(Action action, float delay, std::string group, Callback callback);

    // Runs the record when due at time `now`; true when it is done.
    bool TryRun(float now);
  };

  static void Add(Action action, float delay, Callback callback = {});
  static void Add(Action action, float delay, std::string group, Callback callback);
  static void Add(const std::vector<Action>& actions);

  void AddAction(const std::vector<Action>& actions);
  void AddAction(const std::string& group, const std::vector<Action>& actions);

  int32_t actionsPerFrame() const { return actionsPerFrame_; }
  void SetActionsPerFrame(int32_t value) { actionsPerFrame_ = value; }
  size_t PendingCount() const { return actions_.size(); }

  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static Scheduler* Single();

  std::vector<ScheduledAction> actions_;
  int32_t actionsPerFrame_ = 30;
};
