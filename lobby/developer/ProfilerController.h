#pragma once
// Frame time, memory and draw calls as a text, from four recorders that keep
// the last samples of one statistic each (oldest overwritten when full).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace Development {

// A recorder of one performance statistic: one sample per frame, the
// frame's values summed, a store of fixed capacity.
class ProfilerRecorder {
 public:
  ProfilerRecorder(std::string category, std::string statistic, int32_t capacity)
      : category_(std::move(category)), statistic_(std::move(statistic)), capacity_(capacity) {}
  const std::string& category() const { return category_; }
  const std::string& statistic() const { return statistic_; }
  int32_t Capacity() const { return capacity_; }
  int32_t Count() const { return static_cast<int32_t>(samples_.size()); }
  // Adds the value of a finished frame.
  void Record(int64_t value);
  int64_t LastValue() const { return samples_.empty() ? 0 : samples_[(next_ + samples_.size() - 1) % samples_.size()]; }
  const std::vector<int64_t>& Samples() const { return samples_; }

 private:
  std::string category_, statistic_;
  int32_t capacity_;
  std::vector<int64_t> samples_;
  size_t next_ = 0;
};

}  // namespace Development

class ProfilerController : public engine::MonoBehaviour {
 public:
  std::string statsText;
  std::optional<Development::ProfilerRecorder> systemMemoryRecorder, gcMemoryRecorder, mainThreadTimeRecorder,
      drawCallsCountRecorder;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The mean of the samples held (0 without samples).
  static double GetRecorderFrameAverage(const Development::ProfilerRecorder& recorder);
};
