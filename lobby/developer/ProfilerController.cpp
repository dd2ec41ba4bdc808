/*
 * Keeps four sample stores while the component is enabled and turns them into a text on every
 * Update. OnEnable creates the stores and OnDisable drops them, so samples do not survive a
 * disable. Update averages the main thread time and takes the latest value of the other three.
 */
#include "lobby/developer/ProfilerController.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "lobby/developer/DeveloperBuild.h"
#include "lobby/developer/GetAvailableProfilerStats.h"
#include "engine/TypeRegistry.h"

namespace Development {

void ProfilerRecorder::Record(int64_t value) {
  if (capacity_ <= 0) return;
  if (samples_.size() < static_cast<size_t>(capacity_)) {
    samples_.push_back(value);
    // While filling, this is the next free index, and it wraps to 0 on the push that fills the
    // store. With capacity 3, pushes leave 1, 2, 0; the fourth sample overwrites index 0 and
    // leaves 1, so the newest is always just before next_.
    next_ = samples_.size() % static_cast<size_t>(capacity_);
    return;
  }
  samples_[next_] = value;
  next_ = (next_ + 1) % samples_.size();
}

}  // namespace Development

double ProfilerController::GetRecorderFrameAverage(const Development::ProfilerRecorder& recorder) {
  if (recorder.Count() == 0) return 0.0;
  double sum = 0.0;
  for (int64_t v : recorder.Samples()) sum += static_cast<double>(v);
  // Over the samples held: a store not yet full would read too low divided by its capacity.
  return sum / recorder.Count();
}

void ProfilerController::Awake() {
  if (!Development::toolsEnabled) engine::Destroy(gameObject());
}

void ProfilerController::OnEnable() {
  if (!Development::toolsEnabled) return;
  systemMemoryRecorder.emplace("memory", "System Used Memory", 1);
  gcMemoryRecorder.emplace("memory", "GC Reserved Memory", 1);
  mainThreadTimeRecorder.emplace("internal", "Main Thread", 15);
  drawCallsCountRecorder.emplace("rendering", "Draw Calls Count", 1);
  GetAvailableProfilerStats::EnumerateProfilerStats();
}

void ProfilerController::OnDisable() {
  systemMemoryRecorder.reset();
  gcMemoryRecorder.reset();
  mainThreadTimeRecorder.reset();
  drawCallsCountRecorder.reset();
}

void ProfilerController::Update() {
  // The four recorders are created and reset together, so this one check covers the dereferences
  // below.
  if (!mainThreadTimeRecorder) return;
  // Nanoseconds to milliseconds: an average of 16,600,000 prints as 16.6.
  statsText = fmt::format("Frame Time: {:.1f} ms\n", GetRecorderFrameAverage(*mainThreadTimeRecorder) * 1e-6);
  statsText += fmt::format("GC Memory: {} MB\n", gcMemoryRecorder->LastValue() / 1048576);
  statsText += fmt::format("System Memory: {} MB\n", systemMemoryRecorder->LastValue() / 1048576);
  statsText += fmt::format("Draw Calls: {}\n", drawCallsCountRecorder->LastValue());
}

ENGINE_REGISTER_TYPE(ProfilerController, engine::Component);
