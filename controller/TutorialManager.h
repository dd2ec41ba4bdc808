#pragma once
// The application-wide state machine of the guided first-session tutorial:
// states by id with done flags restored from and reported to the game
// server, the current state and step, and the locks of tutorial-affected
// interface elements. The queries are class-wide so that any area can ask;
// without a manager in the scene a named stand-in state answers them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "net/IConnectionStateListener.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}  // namespace engine::ui
class ITutorialAffectedItem;
class TutorialState;

class TutorialManager : public Manager<TutorialManager>, public IConnectionStateListener {
 public:
  // Master switch: while false the machine does nothing and every tutorial counts as done.
  static inline bool TUTORIAL = true;

  // Scene data.
  std::vector<int32_t> hardTutorialsIds;
  // The pointing overlay: a root with a group fader, and the controller of its named animations.
  engine::Ref<engine::GameObject> tutorialUIItems;
  engine::Ref<engine::Animator> tutorialUIAnimations;
  // Alpha units per second of game time.
  float uiAlphaChangeSpeed = 4.0f;

  void Fields(engine::FieldVisitor& v) override;
  // Skipping and resetting are for controls bound in scene data, by name.
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Initialize();
  // Restores the server's progress at every session state and enters its index.
  void SessionStart(int32_t tutorialStateId, const std::vector<int32_t>& completedStates);
  void SynchServer(int32_t actualStateId);
  void ResetTutorialOnServer();

  bool GoToStateId(int32_t stateId);
  bool GoToNextState();
  void Step();
  void StateEnter(int32_t stateId);
  void StateStep();
  void StateExit();
  void EndTutorials();
  void SkipTutorials();

  void Subscribe(ITutorialAffectedItem* item);
  void Unsubscribe(ITutorialAffectedItem* item);
  bool IsUsable(ITutorialAffectedItem* item);
  bool IsLockedVisible(ITutorialAffectedItem* item);
  void UpdateAffectedItems();
  void AnimateItems(bool animate) { animateItems = animate; }
  bool CanAnimateItems() const { return animateItems; }

  // ---- the pointing overlay ----
  void StartUIAnimation(const std::string& name, float alpha, float normalizedTime);
  // Fades in `name`; an overlay still showing fades out first.
  void FadeIntoUIAnimation(const std::string& name);
  void FadeOutAllUIAnimations();
  void EndAllUIAnimations();
  // The tutorial's text box; the text is already localized.
  void ShowTutorialText(const std::string& text);
  void HideTutorialText();
  bool TutorialTextShown() const { return tutorialTextShown; }
  const std::string& TutorialText() const { return tutorialText; }
  // The analytics event that a state is done; unset: not reported.
  static inline std::function<void(const TutorialState& state)> onTutorialStateDone;
  // The tutorials ended (the rules' event and the attribution milestone); unset: nothing.
  static inline std::function<void()> onTutorialsEnded;
  float DesiredUiAlpha() const { return desiredUiAlpha; }
  const std::string& PendingUIAnimation() const { return pendingUIAnimation; }

  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool requested) override;

  // ---- queries ----
  static bool IsInTutorial();
  static bool IsInHardTutorial();
  static bool IsInState(int32_t stateId);
  // By the state's class name ("TimedBagsTutorial"); a subclass does not match its base.
  static bool IsInState(const std::string& stateType);
  static bool IsInStep(int32_t step);
  static int32_t GetTutorialStateId();
  static int32_t GetTutorialStep();
  static std::string GetTutorialStateType();
  static bool GetStateDone(int32_t stateId);
  static bool GetStateDone(const std::string& stateType);
  static bool IsCompleted();
  // Enters the first state of that class; without a manager, names the stand-in state.
  static bool GoToState(const std::string& stateType);
  static bool GoToState(int32_t stateId);

  // The stand-in's answers, for areas that run without the manager.
  static std::string CurrentState() { return GetTutorialStateType(); }

  TutorialState* CurrentTutorialState() const { return tutorialState; }

 private:
  void EnsureInitialized();
  TutorialState* FirstOfType(const std::string& stateType) const;
  void InterruptCurrent();
  void ClearCurrent();
  void EndChain(bool completed);
  void SubscribeToConnection();

  bool initialized_ = false;
  bool listening_ = false;
  bool tutorialStarted = false;
  // Registration order is kept beside the map: reports list ids in that order.
  std::map<int32_t, TutorialState*> allTutorials;
  std::vector<TutorialState*> registered_;
  TutorialState* tutorialState = nullptr;
  int32_t tutorialStep = -1;
  bool exitedGracefully = false;
  std::vector<ITutorialAffectedItem*> allAffectedItems;
  engine::Ref<engine::ui::CanvasGroup> uiCanvasGroup;
  std::string pendingUIAnimation;
  float desiredUiAlpha = 0.0f;
  bool animateItems = true;
  std::string tutorialText;
  bool tutorialTextShown = false;
};
