/*
 * Picks a glow pattern, then lights and darkens the objects one step at a time. Update passes the
 * game time to Tick, which starts the next pattern when the current one has had its time, or lets
 * StepPattern do one step when the step delay is over. A pattern that reaches its end calls Next
 * as well. m_iIndex is the cursor of the moving patterns and m_iSteps the countdown of the
 * blinking one.
 */
#include "rewards/wheel/SpinWheelGlowController.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

float SpinWheelGlowController::StepDelayOf(ActivateTypes type) {
  // Seconds between steps, indexed by enum value, so the entries must keep the enum's order:
  // BottomToTopPairs, value 7, gets 0.15. A value out of range gets 0.1.
  static constexpr float kDelays[kPatternCount] = {0.12f, 0.2f, 0.15f, 0.1f, 0.1f, 0.12f, 0.2f, 0.15f, 0.1f};
  const int32_t i = static_cast<int32_t>(type);
  return i >= 0 && i < kPatternCount ? kDelays[i] : 0.1f;
}

void SpinWheelGlowController::Start() { Next(TimeManager::time()); }

void SpinWheelGlowController::Update() { Tick(TimeManager::time()); }

// Cuts the running pattern short at once. Next keeps choosing the forced pattern while forced
// seconds are left.
void SpinWheelGlowController::PerformPatternForSeconds(ActivateTypes pattern, float seconds, float stepDelay) {
  m_eForcedPatternType = pattern;
  m_fPatternForSecondsDuration = seconds;
  m_fActivateDelayForced = stepDelay;
  Next(TimeManager::time());
}

void SpinWheelGlowController::ActivateAll() {
  for (const auto& go : Objects)
    if (go) go->SetActive(true);
}

void SpinWheelGlowController::DeactivateAll() {
  for (const auto& go : Objects)
    if (go) go->SetActive(false);
}

void SpinWheelGlowController::Set(int32_t index, bool on) {
  if (index >= 0 && index < static_cast<int32_t>(Objects.size()) && Objects[static_cast<size_t>(index)])
    Objects[static_cast<size_t>(index)]->SetActive(on);
}

bool SpinWheelGlowController::On(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(Objects.size()) && Objects[static_cast<size_t>(index)] &&
         Objects[static_cast<size_t>(index)]->activeSelf();
}

void SpinWheelGlowController::Next(float now) {
  DeactivateAll();
  m_eCurrentType = static_cast<ActivateTypes>(engine::Random::Range(0, kPatternCount));
  m_fActivateDelay = StepDelayOf(m_eCurrentType);
  // Replaces the random choice while forced time is left. With 6 seconds left, the last start at
  // 10 and now at 14, 2 are stored and this run is still forced; at zero or below the random
  // choice stands.
  if (m_fPatternForSecondsDuration > 0) {
    m_eCurrentType = m_eForcedPatternType;
    m_fActivateDelay = m_fActivateDelayForced;
    m_fPatternForSecondsDuration -= now - m_fStartTime;
  }
  // Must follow the subtraction above, which needs the previous start time.
  m_fStartTime = now;
  m_fNextDuration = engine::Random::Range(3.0f, 5.0f);
  m_iIndex = 0;
  m_iSteps = engine::Random::Range(5, 15);
  const int32_t n = static_cast<int32_t>(Objects.size());
  switch (m_eCurrentType) {
    case ActivateTypes::BottomToTop:
    case ActivateTypes::BottomToTopRemain:
    case ActivateTypes::BottomToTopPairs:
    case ActivateTypes::BottomToTopPairsRemain:
      // These patterns walk down from the last object. With no objects the cursor is -1, and the
      // first step ends the pattern.
      m_iIndex = n - 1;
      break;
    default:
      break;
  }
}

void SpinWheelGlowController::Tick(float now) {
  if (now - m_fStartTime > m_fNextDuration) {
    Next(now);
    return;
  }
  // At most one step is made per frame, so a long frame slows a pattern down but skips no object.
  if (now - m_fPreviousActivation < m_fActivateDelay) return;
  m_fPreviousActivation = now;
  StepPattern(now);
}

bool SpinWheelGlowController::StepPattern(float now) {
  const int32_t n = static_cast<int32_t>(Objects.size());
  const int32_t h = n / 2;
  const int32_t i = m_iIndex;
  // Next only prepares a pattern and makes no step, so ending one here cannot recurse.
  auto ended = [&] {
    Next(now);
    return false;
  };
  switch (m_eCurrentType) {
    case ActivateTypes::TopToBottom:
      if (i >= n) return ended();
      if (i > 0) Set(i - 1, false);
      Set(i, true);
      ++m_iIndex;
      return true;
    case ActivateTypes::TopToBottomRemain:
      if (i >= n) return ended();
      Set(i, true);
      ++m_iIndex;
      return true;
    case ActivateTypes::TopToBottomPairs:
      // Lights the same row in both columns. With 8 objects h is 4: 0 and 4, then 1 and 5, up to 3
      // and 7; at i = 4 the pattern ends.
      if (i >= h) return ended();
      if (i > 0) {
        Set(i - 1, false);
        Set(h + i - 1, false);
      }
      Set(i, true);
      Set(h + i, true);
      ++m_iIndex;
      return true;
    case ActivateTypes::TopToBottomPairsRemain:
      if (i >= h) return ended();
      Set(i, true);
      Set(h + i, true);
      ++m_iIndex;
      return true;
    case ActivateTypes::AllToghether:
      // Counted before the toggle, so m_iSteps = 5 gives four toggles and the fifth call ends the
      // pattern.
      --m_iSteps;
      if (m_iSteps < 1) return ended();
      // The state of the first object stands for all of them.
      if (On(0)) {
        DeactivateAll();
      } else {
        ActivateAll();
      }
      return true;
    case ActivateTypes::BottomToTop:
      if (i < 0) return ended();
      if (i + 1 < n) Set(i + 1, false);
      Set(i, true);
      --m_iIndex;
      return true;
    case ActivateTypes::BottomToTopRemain:
      if (i < 0) return ended();
      Set(i, true);
      --m_iIndex;
      return true;
    case ActivateTypes::BottomToTopPairs:
      // With 8 objects, 7 and 3 light first and 4 and 0 last; i = 3 ends the pattern.
      if (i < h) return ended();
      if (i < n - 1) {
        Set(i + 1, false);
        Set(i - h + 1, false);
      }
      Set(i, true);
      Set(i - h, true);
      --m_iIndex;
      return true;
    case ActivateTypes::BottomToTopPairsRemain:
      if (i < h) return ended();
      Set(i, true);
      Set(i - h, true);
      --m_iIndex;
      return true;
  }
  return ended();
}

void SpinWheelGlowController::Fields(engine::FieldVisitor& visitor) { visitor.Field("Objects", Objects); }

ENGINE_REGISTER_TYPE(SpinWheelGlowController, engine::MonoBehaviour);
