#pragma once
// A tutorial manager with its overlay, for tests: the overlay's group fader
// and an animator whose states are the overlay's named animations. States a
// test wants in the chain are added under the root before the manager wakes.
// Header only.

#include <cstdint>

#include "core/TimeManager.h"
#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "controller/TutorialManager.h"
#include "testing/EngineFixture.h"

class TutorialOverlayFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    root_ = engine::GameObject::Create("TutorialManager");
    root_->SetActive(false);
    overlay_ = engine::GameObject::Create("TutorialUIItems", root_);
    fader_ = overlay_->AddComponent<engine::ui::CanvasGroup>();
    fader_->SetAlpha(0.0f);
    animations_ = overlay_->AddComponent<engine::Animator>();
    ASSERT_TRUE(animations_->SetController("TutorialOverlay"));
    overlay_->SetActive(false);
    AddStates();
    manager_ = root_->AddComponent<TutorialManager>();
    manager_->tutorialUIItems = overlay_;
    manager_->tutorialUIAnimations = animations_;
    root_->SetActive(true);
  }
  // The chain's states, created under the root while it is still asleep.
  virtual void AddStates() {}
  template <class T>
  T* State(int32_t id, int32_t steps) {
    T* state = engine::GameObject::Create(Quillon::Core::ShortTypeName<T>(), root_)->template AddComponent<T>();
    state->id = id;
    state->steps = steps;
    return state;
  }

  engine::GameObject* root_ = nullptr;
  engine::GameObject* overlay_ = nullptr;
  engine::ui::CanvasGroup* fader_ = nullptr;
  engine::Animator* animations_ = nullptr;
  TutorialManager* manager_ = nullptr;
};
