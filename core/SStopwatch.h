#pragma once
// A pausable stopwatch over the game clock, the device's wall clock or the
// estimated server clock. Readings are in milliseconds.

#include <cstdint>
#include <functional>

#include "core/Hook.h"
#include "platform/DateTime.h"

class SStopwatch {
 public:
  enum class SType : int32_t { EngineTime = 0, SystemTime = 1, ServerTime = 2 };

  // The device's local clock for SystemTime (tests set it).
  static inline std::function<platform::DateTime()> localNow;

  struct Hooks {
    FK_HOOKS_OF("SStopwatch::Hooks", Quillon::Core::Area::kCore);
    // The estimated server clock for ServerTime, Unix milliseconds (the
    // player record's); unset: 0.
    FK_HOOK(serverNow, double());
  };
  static Hooks& hooks();

  explicit SStopwatch(SType type) : type(type) {}

  void Start() { Start(uint64_t{0}); }
  void Start(uint64_t timeDisplacement);
  void Start(double fromServerUnixTime);
  void Start(float fromGameTime);
  void Stop();
  void Reset();

  double ElapsedMilliseconds();
  bool IsRunning() const { return started && !stopped; }
  bool IsPaused() const { return stopped; }
  double TotalStoppedAmount() const { return cumulativeStoppedAmount + stoppedAmount; }
  SType Type() const { return type; }

 private:
  static float GameNow();
  static platform::DateTime SystemNow();
  static double ServerNow();
  void UpdateStoppedAmount();

  SType type;
  bool started = false;
  bool stopped = false;
  bool reset = false;
  float stopTime = 0.0f;
  double serverStopTimestamp = 0.0;
  platform::DateTime stopDate;
  float startTime = 0.0f;
  double serverStartTimestamp = 0.0;
  platform::DateTime startDate;
  double stoppedAmount = 0.0;
  double cumulativeStoppedAmount = 0.0;
  double startValue = 0.0;
};
