#pragma once
// Runs a soft tutorial: the active phases among the manager's children, one
// after another, each handing out its steps. Progress lives in memory only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "match_ui/tutorial/SoftTutorialPhase.h"

class SoftTutorialManager : public Manager<SoftTutorialManager> {
 public:
  // Master switch: soft tutorials start only while it holds.
  static inline bool SOFTTUTORIAL = true;
  // Whether the player is in a club (a club member gets no tour); bound by the
  // composition root, absent means not in a club.
  static inline std::function<bool()> isPlayerInClub;

  engine::Event<> TutorialCompleted;
  engine::Event<bool> SessionStateArrived;
  engine::Event<SoftTutorialPhase*> NewPhaseStarted;
  engine::Event<int32_t> NewStepStarted;
  engine::Event<> ChangeDetected;

  bool IsInProgress() const { return inProgress_; }
  bool IsInReplay() const { return inReplay_; }
  int32_t ActivePhaseIdx() const { return activePhaseIdx_; }

  void StartSoftTutorial(int32_t phase);
  void GoToStep(int32_t newStep);
  void GoToNextStep();
  void GoToPreviousStep();
  void SetAsComplete();

  bool IsComplete() const;
  SoftTutorialPhase* CurrentPhase() const;
  std::vector<SoftTutorialPhase*> GetPhases() const;
  int32_t GetPhasesCount() const;
  bool IncreasePhase();
  void HideAllUI() {}
  engine::Routine ReturnToMainPageCO();

  template <class T>
  T* GetPhase() const {
    for (SoftTutorialPhase* p : GetPhases())
      if (p != nullptr && std::type_index(typeid(*p)) == std::type_index(typeid(T))) return static_cast<T*>(p);
    return nullptr;
  }
  template <class T>
  bool IsInState() const {
    SoftTutorialPhase* p = CurrentPhase();
    return inProgress_ && p != nullptr && std::type_index(typeid(*p)) == std::type_index(typeid(T));
  }
  template <class T>
  bool StateIsComplete() const {
    T* p = GetPhase<T>();
    return p != nullptr && p->IsComplete();
  }

  // Whether a soft tutorial runs now (false without a manager).
  static bool InProgress();

  // A new session state while a tour runs ends it as done (progress is kept
  // in memory only).
  void OnSessionState();

 private:
  void Proceed();

  bool inProgress_ = false;
  bool inReplay_ = false;
  std::optional<std::map<int32_t, engine::Ref<SoftTutorialPhase>>> allTutorialPhases_;
  int32_t activePhaseIdx_ = 0;
};
