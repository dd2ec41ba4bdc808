#pragma once
// One phase of a soft tutorial: a list of named steps. A subclass shows each
// step in OnStep and clears everything in HideUI; every override calls the
// base first (OnEnter, OnStep) or last (OnExit, HideUI). Steps move only
// through SoftTutorialManager so that it can leave a finished phase.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class SoftTutorialPhase : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  bool synchServer = true;
  std::vector<std::string> StepsName;

  void Fields(engine::FieldVisitor& v) override;

  virtual void OnEnter(bool fromSessionStart);
  virtual void OnExit();
  virtual void OnStep(int32_t currentStep);
  virtual void HideUI();

  bool SynchServer() const { return synchServer; }
  bool IsInProgress() const { return inProgress_; }
  int32_t CurrentStep() const { return currentStep_; }

  bool IsComplete() const;
  int32_t GetSteps() const { return static_cast<int32_t>(StepsName.size()); }
  void IncreaseStep() { ++currentStep_; }
  void DecreaseStep() { --currentStep_; }
  void SetStep(int32_t newStep) { currentStep_ = newStep; }
  // "<class>+<step>", or empty outside the steps.
  std::string GetCurrentStepName() const;

 protected:
  bool inProgress_ = false;
  int32_t currentStep_ = -1;
};
