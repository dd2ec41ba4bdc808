#pragma once
// A lobby element that the guided tutorial, the player's level or the lost
// connection keeps locked. Its optional animator shows the look ("offline",
// "locked", "idle", "unlock"); a level-up or the end of the tutorial unlocks
// it after `unlockDelay`, with its sound.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "controller/ITutorialAffectedItem.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

class TutorialItem : public engine::MonoBehaviour, public ITutorialAffectedItem {
 public:
  enum class UnlockType : int32_t { TutorialOnly = 0, MinLevelCareer = 1, Network = 2, MinLevelShootingRace = 3 };

  // ---- scene data ----
  engine::Ref<engine::ui::Text> unlocksAtLevelTf;
  std::string unlockAudioClipName;
  int32_t groupId = 0;
  float unlockDelay = 0.0f;
  bool lockedOffline = true;
  bool forcedActiveOffline = false;
  UnlockType unlockType = UnlockType::TutorialOnly;

  // ---- run-time ----
  bool lockGfxActive = false;
  bool usable = false;
  bool isUnlocking = false;
  bool IsConnected = false;
  bool pendingUnlockRoutine = false;
  std::optional<engine::RoutineHandle> unlockRoutine;
  engine::Ref<engine::Animator> myAnimator;
  int32_t unlockMinLevel = 0;
  bool tutorialUsable = false;
  int32_t lastPlayerLevel = 0;
  int32_t tutorialState = -1;
  bool animate = false;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  int32_t GetGroupId() override { return groupId; }
  bool IsAlive() override;
  void OnTutorialSessionStart() override;
  void OnTutorialStateChanged(bool gfxLocked, bool usable, int32_t state, int32_t step) override;
  void OnTutorialsEnded() override;

  void CheckUnlockState();
  void ComputeUnlockMinLevel();
  void SetUsable(bool usable, bool lockGfx);
  // The look last played; empty before the first.

 protected:
  static int32_t PlayerLevel();
  static bool Connected();
  void StartUnlock();
  void StopUnlock();
  engine::Routine UnlockRoutine();
  void PlayLook(const std::string& look);
  // Something else played on the animator: the next look plays again.
  void ForgetLook() { currentLook_.clear(); }

 private:
  std::string currentLook_;
};
