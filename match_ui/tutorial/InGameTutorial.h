#pragma once
// The base of the two scripted in-match lessons: binds the state to the
// match controller, marks the match as practice and hides the match objects
// a lesson does not need.

#include "match/control/GameplayManager.h"
#include "controller/TutorialState.h"

class UITutorialIngamePage;

class InGameTutorial : public TutorialState {
 public:
  // The match controller's per-match record; null before initialisation.
  Rerora::GameplayManager::StateData* data = nullptr;
  engine::Ref<Rerora::GameplayManager> gameplayManager;
  bool initialized = false;

  void Start() override;

  // Binds to the match controller's single instance; false without one.
  bool Initialize();
  // Hides the graphics of both keepers, both strikers and both balls.
  void DisableUnNeededObjects();
  // The lessons' page in the interface scene's tutorial slot; null without one.
  static UITutorialIngamePage* LessonPage();

 protected:
  // Initialises once; false while no match controller exists.
  bool EnsureInitialized();
};
