#pragma once
// One state of the guided tutorial; a child object of the tutorial manager.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class TutorialState : public engine::MonoBehaviour {
 public:
  struct LockedABTestCriteria {
    std::string ABTestName;
    bool defaultIfABTestDoesNotExist = true;
    std::vector<std::string> ValidGroups;
    void Fields(engine::FieldVisitor& v);
    bool ABTestLockable() const;
  };
  struct LockedAffectedItems {
    int32_t itemId = 0;
    bool dontShowLockedGfx = false;
    std::vector<LockedABTestCriteria> ABTestCriteria;
    void Fields(engine::FieldVisitor& v);
    bool ABTestLockable() const;
  };

  int32_t id = 0;
  bool saveStateOnServer = false;
  int32_t steps = 1;
  bool autoStepWhenEntered = false;
  bool autoNextStateWhenExited = false;
  bool done = false;
  std::vector<LockedAffectedItems> lockedAffectedItemsGroups;

  void Fields(engine::FieldVisitor& v) override;

  virtual void OnEnter() = 0;
  virtual void OnStep(int32_t step) = 0;
  virtual void OnExit() = 0;
  // Undo whatever the state set up: it is left without finishing.
  virtual void OnInterrupt() = 0;

  // The registered class name, by which features ask about the state.
  std::string TypeName() const;
};
