#pragma once
// An interface element the guided tutorial locks and unlocks, state by state.

#include <cstdint>

class ITutorialAffectedItem {
 public:
  virtual ~ITutorialAffectedItem() = default;
  virtual int32_t GetGroupId() = 0;
  virtual void OnTutorialSessionStart() = 0;
  // False once the element's object is gone; the manager then drops it.
  virtual bool IsAlive() = 0;
  virtual void OnTutorialStateChanged(bool gfxLocked, bool usable, int32_t tutorialState, int32_t tutorialStep) = 0;
  virtual void OnTutorialsEnded() = 0;
};
