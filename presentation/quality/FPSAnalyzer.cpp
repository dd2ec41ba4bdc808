/*
 * Measures the frame rate in windows and keeps a reference rate that ignores small changes. Update
 * counts frames until a window closes, stores its rate in fpsBuffer and, once the buffer is full,
 * averages it and lets EvaluateChange compare the result with the reference. Leaving the band
 * moves the reference and raises OnFpsChanged, and the outcome goes into a ring of recent
 * variations. Awake has to run first because it sizes the buffers.
 */
#include "presentation/quality/FPSAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

void FPSAnalyzer::Awake() {
  // At least one window keeps fpsBuffer from being empty, as Update writes to it unchecked. The
  // count must not grow after this, since the buffer is sized here once.
  iterationsBeforeEvaluateChange = std::max(1, iterationsBeforeEvaluateChange);
  fpsChangeRange = std::max(0.5f, fpsChangeRange);
  fpsBuffer.assign(static_cast<size_t>(iterationsBeforeEvaluateChange), 0.0f);
  // A size of zero or less leaves the buffer empty, which turns off the feature that uses it.
  avgBuffer.assign(static_cast<size_t>(std::max(0, fluctuationBufferSize)), 0.0f);
  fpsVariations.assign(static_cast<size_t>(std::max(0, variationsBufferSize)), FpsVariation::NotRegistered);
}

void FPSAnalyzer::Start() { started = true; }

void FPSAnalyzer::OnEnable() {
  if (!started) return;
  // A new measuring run; the reference rate stays.
  frameCount = 0;
  totalTime = 0.0f;
  // fpsBuffer needs no clearing: it is averaged only after all its slots have been written again.
  currentIteration = 0;
  fps = 0.0f;
  fpsAvg = 0.0f;
}

// In the default rounding mode halves go to the even number: 58.5 gives 58 and 59.5 gives 60.
int32_t FPSAnalyzer::GetIntFps() const { return static_cast<int32_t>(std::nearbyint(fps)); }

float FPSAnalyzer::Average(const std::vector<float>& values) {
  const size_t n = values.size();
  if (n == 0) return 0.0f;
  if (n == 1) return values[0];
  float sum = 0.0f;
  if (n < 4) {
    for (float v : values) sum += v;
    return sum / static_cast<float>(n);
  }
  // Drop one lowest and one highest window (their first occurrences).
  const size_t low = static_cast<size_t>(std::min_element(values.begin(), values.end()) - values.begin());
  const size_t high = static_cast<size_t>(std::max_element(values.begin(), values.end()) - values.begin());
  // The indices meet only when all values are equal. Without this return four windows of 50 would
  // sum three of them and divide by two, giving 75.
  if (low == high) return values[0];
  for (size_t i = 0; i < n; ++i) {
    if (i != low && i != high) sum += values[i];
  }
  return sum / static_cast<float>(n - 2);
}

void FPSAnalyzer::Update() {
  // A paused frame takes no time: counted, it would raise the window's rate.
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f) return;
  ++frameCount;
  totalTime += dt;
  // The window closes on the frame that passes timeStep, and the rate uses the real length: with
  // 0.3 s frames and a step of 1, four frames over 1.2 s give 3.33.
  if (totalTime <= timeStep) return;
  fps = static_cast<float>(frameCount) / totalTime;
  frameCount = 0;
  totalTime = 0.0f;
  fpsBuffer[static_cast<size_t>(currentIteration)] = fps;
  if (++currentIteration < iterationsBeforeEvaluateChange) return;
  fpsAvg = Average(fpsBuffer);
  EvaluateChange();
  currentIteration = 0;
}

void FPSAnalyzer::EvaluateChange() {
  FpsVariation variation;
  // The comparison is with the reference, not the previous average, so a slow drift still counts:
  // from 60 with a range of 3, 58 is steady and a later 56 moves the reference.
  if (currentRefFps > 0.0f && std::fabs(fpsAvg - currentRefFps) <= fpsChangeRange) {
    variation = FpsVariation::Steady;
  } else {
    variation = fpsAvg > currentRefFps ? FpsVariation::Improvent : FpsVariation::Worsening;
    const float old = currentRefFps;
    currentRefFps = fpsAvg;
    if (old > 0.0f) {
      OnFpsChanged.Invoke(this, OnFpsChangedEventArgs{fpsAvg, old});
    } else {
      // The first average has nothing to compare with; it sets the reference without an event or a
      // recorded variation.
      variation = FpsVariation::NotRegistered;
    }
  }
  if (fpsVariations.empty()) return;
  if (variation == FpsVariation::NotRegistered) return;
  fpsVariations[static_cast<size_t>(fpsVariationsIdx)] = variation;
  fpsVariationsIdx = (fpsVariationsIdx + 1) % static_cast<int32_t>(fpsVariations.size());
}

FPSAnalyzer::FpsVariation FPSAnalyzer::GetLastVariation() const {
  if (fpsVariations.empty()) return FpsVariation::NotRegistered;
  const int32_t n = static_cast<int32_t>(fpsVariations.size());
  // Adding n keeps the index from going negative: with ten slots and the next write at 0, the
  // newest entry is in slot 9.
  return fpsVariations[static_cast<size_t>((fpsVariationsIdx - 1 + n) % n)];
}

std::vector<FPSAnalyzer::FpsVariation> FPSAnalyzer::GetVariations() const {
  std::vector<FpsVariation> out;
  const int32_t n = static_cast<int32_t>(fpsVariations.size());
  for (int32_t k = 1; k <= n; ++k) {
    const FpsVariation v = fpsVariations[static_cast<size_t>((fpsVariationsIdx - k + n) % n)];
    // Slots are filled in order, so behind the first unrecorded one there is nothing older.
    if (v == FpsVariation::NotRegistered) break;
    out.push_back(v);
  }
  return out;
}

void FPSAnalyzer::EvaluateFpsFluctuations() {
  if (avgBuffer.empty()) return;
  // Each call takes one sample of the latest average, so the caller sets the pace. The verdict
  // changes only when the buffer is full.
  avgBuffer[static_cast<size_t>(avgBufferIdx++)] = fpsAvg;
  if (avgBufferIdx < static_cast<int32_t>(avgBuffer.size())) return;
  // Samples are compared with the first one, not with each other: 50, 51.5 and 48.5 stay within a
  // range of 2 although the last two are 3 apart.
  isFluctuating = std::any_of(avgBuffer.begin(), avgBuffer.end(),
                              [&](float v) { return std::fabs(v - avgBuffer[0]) > fluctuationChangeRange; });
  avgBufferIdx = 0;
}

void FPSAnalyzer::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("timeStep", timeStep);
  visitor.Field("iterationsBeforeEvaluateChange", iterationsBeforeEvaluateChange);
  visitor.Field("fpsChangeRange", fpsChangeRange);
  visitor.Field("variationsBufferSize", variationsBufferSize);
  visitor.Field("fluctuationBufferSize", fluctuationBufferSize);
  visitor.Field("fluctuationChangeRange", fluctuationChangeRange);
}

ENGINE_REGISTER_TYPE(FPSAnalyzer, engine::Component);
