#pragma once
// The reward sequence's panel that announces items unlocked by a level-up.
// Its continue button stays hidden while the wait-connection panel is up and
// comes back 1.4 s after that panel has gone. Once its exit has played back
// to the start state on the reward page, it tells the page that the level-up
// step is over. Its owner shows it (OnShow) and deactivates it.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UIUnlockPanel : public engine::MonoBehaviour {
 public:
  static constexpr float kContinueFirstWait = 0.8f;
  static constexpr float kContinueSecondWait = 0.6f;
  static constexpr float kContinueCloseDelay = 0.5f;

  // Ids of the items unlocked, kept for the next showing.
  static inline std::vector<int32_t> itemIdList;
  static void Setup(std::vector<int32_t> ids) { itemIdList = std::move(ids); }

  // Scene data.
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfContinue, tfShareFacebook, tfShareTweet;
  engine::Ref<engine::GameObject> ballItemTemplate;
  engine::Ref<engine::GameObject> Item1Root, Item2Root;
  engine::Ref<engine::ui::Button> continueBtn, shareOnFacebookBtn, shareOnTwitterBtn;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Animation> internalAnim;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;

  void OnShow();
  void Signal_OnContinueRelease();
  void Signal_OnCloseRelease();
  void Signal_ShareOnFacebookRelease();
  void Signal_ShareOnTweetRelease();
  void OnBackButtonAction();
  void ClosePopupInternal();

  bool Exiting() const { return exiting; }
  engine::ParticleSystem* CollectFx() const { return collectFxParticleSystem.get(); }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine ClosePopupInternalDelayed(float delay);
  engine::Routine UnlockAnim();
  void SetEntering(bool value);

  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
  engine::RoutineHandle unlockRoutine{};
  bool exiting = false;
};
