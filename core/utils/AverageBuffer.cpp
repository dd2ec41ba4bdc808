/*
 * Keeps the latest samples with their weights in two parallel rings and returns their clamped
 * weighted mean. Add writes at idx and moves it on, while dataCnt grows until the ring is full.
 * Init may be left out: the first Add or read then sets up five slots. With keepSignOrReset, a
 * sample of the other sign starts the collection afresh.
 */
#include "core/utils/AverageBuffer.h"

#include <algorithm>
#include <limits>

AverageBuffer& AverageBuffer::Init(int32_t lenth, bool keep) {
  // A buffer needs one slot at least to hold anything.
  bufLenth = std::max(1, lenth);
  dataBuffer.assign(static_cast<size_t>(bufLenth), 0.0f);
  weightsBuffer.assign(static_cast<size_t>(bufLenth), 0.0f);
  dataCnt = 0;
  idx = 0;
  keepSignOrReset = keep;
  initialized = true;
  return *this;
}

void AverageBuffer::Reset() {
  dataCnt = 0;
  idx = 0;
}

void AverageBuffer::EnsureInitialized() {
  if (!initialized) Init(defaultLenth, false);
}

namespace {
// Zero counts as positive, so 0 after -1 is a change of sign.
int Sign(float v) { return v >= 0.0f ? 1 : -1; }
}  // namespace

void AverageBuffer::Add(float data, float weight) {
  EnsureInitialized();
  if (dataCnt > 0 && keepSignOrReset && Sign(data) != Sign(GetLastData())) Reset();
  dataBuffer[static_cast<size_t>(idx)] = data;
  weightsBuffer[static_cast<size_t>(idx)] = weight;
  if (++idx == bufLenth) idx = 0;
  if (dataCnt < bufLenth) ++dataCnt;
}

float AverageBuffer::GetLastData() {
  EnsureInitialized();
  if (dataCnt < 1) return 0.0f;
  const int32_t last = idx == 0 ? bufLenth - 1 : idx - 1;
  return dataBuffer[static_cast<size_t>(last)];
}

float AverageBuffer::GetAverage(float min, float max) {
  EnsureInitialized();
  float mean = 0.0f;
  // An empty buffer has mean 0, which is still clamped: limits 1 and 2 give 1.
  if (dataCnt > 0) {
    float sum = 0.0f;
    float weights = 0.0f;
    // Slots 0 to dataCnt - 1 are the filled ones, as filling starts at 0 and wraps once the ring
    // is full.
    for (int32_t i = 0; i < dataCnt; ++i) {
      sum += dataBuffer[static_cast<size_t>(i)] * weightsBuffer[static_cast<size_t>(i)];
      weights += weightsBuffer[static_cast<size_t>(i)];
    }
    if (weights <= 0.0f) return std::numeric_limits<float>::quiet_NaN();
    mean = sum / weights;
  }
  if (mean < min) return min;
  if (mean > max) return max;
  return mean;
}
