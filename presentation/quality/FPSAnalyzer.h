#pragma once
// The frame-rate meter of the device grading: window rates over `timeStep`,
// a trimmed average every few windows, and a reference rate that moves only
// when the average leaves the no-change band.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"

class FPSAnalyzer : public engine::MonoBehaviour {
 public:
  enum class FpsVariation : int32_t { NotRegistered = 0, Steady = 1, Improvent = 2, Worsening = 3 };
  struct OnFpsChangedEventArgs {
    float fps = 0.0f;
    float oldFps = 0.0f;
  };

  float timeStep = 1.0f;
  int32_t iterationsBeforeEvaluateChange = 5;
  float fpsChangeRange = 3.0f;
  int32_t variationsBufferSize = 10;
  int32_t fluctuationBufferSize = 10;
  float fluctuationChangeRange = 2.0f;

  engine::Event<FPSAnalyzer*, const OnFpsChangedEventArgs&> OnFpsChanged;

  float GetFps() const { return fps; }
  int32_t GetIntFps() const;
  float GetCurrentRefFps() const { return currentRefFps; }
  float GetFpsAvg() const { return fpsAvg; }
  bool IsFluctuating() const { return isFluctuating; }
  FpsVariation GetLastVariation() const;
  // Newest first, up to the first unrecorded entry or one full turn.
  std::vector<FpsVariation> GetVariations() const;
  void EvaluateFpsFluctuations();

  // The trimmed mean of the window rates (see the grading notes in the .cpp).
  static float Average(const std::vector<float>& values);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void EvaluateChange();

  bool started = false;
  float fps = 0.0f;
  int32_t frameCount = 0;
  float totalTime = 0.0f;
  std::vector<float> fpsBuffer;
  float fpsAvg = 0.0f;
  std::vector<float> avgBuffer;
  int32_t avgBufferIdx = 0;
  int32_t currentIteration = 0;
  float currentRefFps = 0.0f;
  std::vector<FpsVariation> fpsVariations;
  int32_t fpsVariationsIdx = 0;
  bool isFluctuating = false;
};
