#pragma once
// The engine's log: every message goes through one sink, which the app points
// at its log output and tests replace to assert on what was logged.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error, Exception };

const char* ToString(LogLevel level);

class Debug {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Logs the exception's what() (or "unknown exception").
  static void LogException(const std::exception& e);
  static void LogException(std::exception_ptr e);
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink and returns the previous one. An empty sink restores the
  // default (stderr). Safe to call from any thread; the sink itself is called
  // outside the lock and must be thread safe if other threads log.
  static Sink SetSink(Sink sink);
  static void ResetSink();
};

}  // namespace engine
