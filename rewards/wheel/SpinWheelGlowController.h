#pragma once
// A column of glow objects beside the prize wheel, stepping through nine
// patterns that follow each other at random; a pattern can be forced for a
// time (the panel forces a fast blink of all while the wheel spins).

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class SpinWheelGlowController : public engine::MonoBehaviour {
 public:
  enum class ActivateTypes : int32_t {
    TopToBottom = 0,
    TopToBottomRemain = 1,
    TopToBottomPairs = 2,
    TopToBottomPairsRemain = 3,
    AllToghether = 4,
    BottomToTop = 5,
    BottomToTopRemain = 6,
    BottomToTopPairs = 7,
    BottomToTopPairsRemain = 8,
  };
  static constexpr int32_t kPatternCount = 9;
  static float StepDelayOf(ActivateTypes type);

  // ---- scene data: the first half and the second half are two columns ----
  std::vector<engine::Ref<engine::GameObject>> Objects;

  void PerformPatternForSeconds(ActivateTypes pattern, float seconds, float stepDelay);
  void ActivateAll();
  void DeactivateAll();
  // Starts the next pattern at game time `now`.
  void Next(float now);
  // One frame at game time `now`.
  void Tick(float now);

  ActivateTypes CurrentType() const { return m_eCurrentType; }
  float ForcedSecondsLeft() const { return m_fPatternForSecondsDuration; }
  int32_t StepsLeft() const { return m_iSteps; }
  void SetSteps(int32_t steps) { m_iSteps = steps; }

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  // One step; false when the pattern ended (the next one is started instead).
  bool StepPattern(float now);
  void Set(int32_t index, bool on);
  bool On(int32_t index) const;

  ActivateTypes m_eCurrentType = ActivateTypes::AllToghether;
  ActivateTypes m_eForcedPatternType = ActivateTypes::AllToghether;
  float m_fNextDuration = 4;
  float m_fStartTime = 0;
  float m_fActivateDelay = 0.1f;
  float m_fActivateDelayForced = 0.1f;
  float m_fPreviousActivation = 0;
  float m_fPatternForSecondsDuration = 0;
  int32_t m_iIndex = 0;
  int32_t m_iSteps = 0;
};
