#pragma once
// The one way to turn the player's inputs off: a guard scoped to the wait it
// serves. While any guard holds, UIRoot::InputsEnabled() is false. A guard is
// released by Release(), by its destructor (its page or flow went away), or by
// its deadline: once it is past, the guard lets go by itself, logs its reason
// and calls its owner's time-out, so no branch can leave the game inert.
//
// Ages and deadlines run on the engine's unscaled clock, so a paused game
// (timeScale 0) still times its waits out, and tests step it exactly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WaitGuard {
 public:
  // For waits whose own setting gives none: longer than any answer the
  // servers give in time, short enough that a lost one frees the player.
  static constexpr double kDefaultDeadline = 30.0;

  // What the explorer and the logs read about a guard that holds.
  struct Info {
    std::string reason;
    double age = 0.0;       // seconds held
    double deadline = 0.0;  // seconds it may hold
  };

  // Holds nothing.
  WaitGuard() = default;
  // Holds at once. `onTimeout` runs (once) when the deadline frees the
  // guard, never when the owner releases it or goes away.
  explicit WaitGuard(std::string reason, std::function<void()> onTimeout = {});
  WaitGuard(std::string reason, double deadlineSeconds, std::function<void()> onTimeout = {});
  ~WaitGuard();
  WaitGuard(WaitGuard&& other) noexcept;
  WaitGuard& operator=(WaitGuard&& other) noexcept;
  WaitGuard(const WaitGuard&) = delete;
  WaitGuard& operator=(const WaitGuard&) = delete;

  // Releases what this guard held, then holds again for a new wait.
  void Hold(std::string reason, double deadlineSeconds, std::function<void()> onTimeout = {});
  void Hold(std::string reason, std::function<void()> onTimeout = {});
  // Safe to call any number of times.
  void Release();
  // False once released, timed out, or after the engine was reset.
  bool Holds() const;
  const std::string& reason() const { return reason_; }

  // The guards that hold, oldest first.
  static std::vector<Info> Active();
  static bool AnyHolds();
  // Frees every guard past its deadline; the frame loop calls it each frame.
  static void ExpireOverdue();

 private:
  uint64_t id_ = 0;
  std::string reason_;
};
