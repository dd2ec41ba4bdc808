#pragma once
// Named profiling stopwatches; switched off in this program (every
// measurement reads -1).

#include <cstdint>
#include <string>

class SharedStopwatch {
 public:
  static void Start(const std::string& /*id*/, bool /*logOnConsole*/ = false) {}
  static void Pause(const std::string& /*id*/) {}
  static void Resume(const std::string& /*id*/) {}
  static void Stop(const std::string& /*id*/) {}
  static int64_t MeasureAndStop(const std::string& /*id*/, bool /*logOnConsole*/ = false) { return -1; }
  static int64_t Measure(const std::string& /*id*/, bool /*logOnConsole*/ = false) { return -1; }
  static int64_t SaveMeasure(const std::string& /*id*/) { return -1; }
  static int64_t SaveMeasureAndStop(const std::string& /*id*/) { return -1; }
  static int64_t GetSavedMeasure(const std::string& /*id*/, bool /*logOnConsole*/ = false) { return -1; }
  static int64_t DeleteSavedMeasure(const std::string& /*id*/, bool /*logOnConsole*/ = false) { return -1; }
};
