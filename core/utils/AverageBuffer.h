#pragma once
// The weighted mean of the last few samples of a value (drag speeds).

#include <cstdint>
#include <vector>

class AverageBuffer {
 public:
  AverageBuffer() = default;

  AverageBuffer& Init(int32_t lenth, bool keepSignOrReset);
  void Reset();
  void Add(float data, float weight);
  float GetLastData();
  // NaN when the weights sum to 0 or less.
  float GetAverage(float min, float max);

  int32_t count() const { return dataCnt; }

 private:
  void EnsureInitialized();

  int32_t defaultLenth = 5;
  int32_t bufLenth = 0;
  int32_t dataCnt = 0;
  int32_t idx = 0;
  std::vector<float> dataBuffer;
  std::vector<float> weightsBuffer;
  bool keepSignOrReset = false;
  bool initialized = false;
};
