/*
 * Sends log messages through one replaceable sink, or to stderr when none is set. The mutex guards
 * just the pointer to the sink: Write copies it under the lock and makes the call after release,
 * so a sink may itself log or call SetSink without deadlock.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

std::mutex g_sinkMutex;
std::shared_ptr<Debug::Sink> g_sink;

void DefaultSink(LogLevel level, const std::string& message) {
  std::fprintf(stderr, "[%s] %s\n", ToString(level), message.c_str());
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Log:
      return "Log";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
    case LogLevel::Exception:
      return "Exception";
  }
  return "Log";
}

void Debug::Write(LogLevel level, std::string_view message) {
  std::shared_ptr<Sink> sink;
  {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    // This copy keeps the sink alive if another thread replaces it during the call.
    sink = g_sink;
  }
  std::string text(message);
  if (sink && *sink) {
    (*sink)(level, text);
  } else {
    DefaultSink(level, text);
  }
}

void Debug::Log(std::string_view message) { Write(LogLevel::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::LogException(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

void Debug::LogException(std::exception_ptr e) {
  // rethrow_exception needs a non-null pointer, so null is answered here.
  if (!e) {
    Write(LogLevel::Exception, "unknown exception");
    return;
  }
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Write(LogLevel::Exception, ex.what());
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception");
  }
}

Debug::Sink Debug::SetSink(Sink sink) {
  std::shared_ptr<Sink> next = sink ? std::make_shared<Sink>(std::move(sink)) : nullptr;
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  std::shared_ptr<Sink> previous = std::move(g_sink);
  g_sink = std::move(next);
  // Copied, not moved out, because a Write in progress may still be calling it.
  return previous ? *previous : Sink();
}

void Debug::ResetSink() { SetSink(Sink()); }

}  // namespace engine
