#pragma once
// A fresh engine per test: a temporary persistent folder (removed afterwards),
// a manual clock (Step / StepFrames with exact deltas), a captured log, and
// teardown that resets every static single instance.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

struct LogEntry {
  engine::LogLevel level;
  std::string message;
};

// Collects what the engine logs (thread safe). Captures nest: the newest live
// one takes the lines, and they may end in any order (a fixture's member can
// outlive the harness's own), so an ended capture is never written to again.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries() const;
  std::vector<LogEntry> At(engine::LogLevel level) const;
  // Entries at `level` whose message contains `text`.
  size_t Count(engine::LogLevel level, std::string_view text = {}) const;
  bool Contains(engine::LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  // Errors and exceptions.
  size_t ErrorCount() const;
  void Clear();
  // Echo captured lines to stderr as well (off by default).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  bool echo_ = false;

  static void Dispatch(engine::LogLevel level, const std::string& message);
  void Add(engine::LogLevel level, const std::string& message);
};

// The engine, its folder and its clock, without GoogleTest (benchmarks use it).
class EngineHarness {
 public:
  static constexpr double kDefaultFrame = 1.0 / 60.0;

  EngineHarness();
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  engine::Engine& engine() { return *engine_; }
  const std::string& persistentPath() const { return persistentPath_; }
  LogCapture& log() { return log_; }

  void Step(double dt = kDefaultFrame) { engine_->Step(dt); }
  void StepFrames(int32_t frames, double dt = kDefaultFrame) {
    for (int32_t i = 0; i < frames; ++i) engine_->Step(dt);
  }
  // Steps until `seconds` of real time have passed (the last frame may be shorter).
  void StepSeconds(double seconds, double dt = kDefaultFrame);

  // Tears the engine down and starts a new one on the same persistent folder,
  // as a restart of the app would.
  void Restart();

 private:
  LogCapture log_;
  std::string persistentPath_;
  std::string dataPath_;
  std::unique_ptr<engine::Engine> engine_;
};

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = EngineHarness::kDefaultFrame;

  void SetUp() override { harness_ = std::make_unique<EngineHarness>(); }
  void TearDown() override { harness_.reset(); }

  engine::Engine& engine() { return harness_->engine(); }
  EngineHarness& harness() { return *harness_; }
  LogCapture& log() { return harness_->log(); }
  const std::string& persistentPath() const { return harness_->persistentPath(); }

  void Step(double dt = kFrame) { harness_->Step(dt); }
  void StepFrames(int32_t frames, double dt = kFrame) { harness_->StepFrames(frames, dt); }
  void StepSeconds(double seconds, double dt = kFrame) { harness_->StepSeconds(seconds, dt); }
  void Restart() { harness_->Restart(); }

  engine::GameObject* CreateObject(std::string name = "GameObject", engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(std::move(name), parent);
  }
  template <class T, class... Args>
  T* CreateWith(std::string name, Args&&... args) {
    return CreateObject(std::move(name))->AddComponent<T>(std::forward<Args>(args)...);
  }

 private:
  std::unique_ptr<EngineHarness> harness_;
};
