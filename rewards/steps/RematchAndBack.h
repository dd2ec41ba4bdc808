#pragma once
// The last step of the reward sequence brings in the buttons that leave the
// page: the rematch offer, play again after a lost single-player career
// stage, continue or back to the career, and the standard back button.
// Three layouts of the page each have their variant; what the buttons do is
// the page's. The step lasts two frames and leaves the buttons in.

#include <cstdint>

#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Reward::Rematch {

// What the three variants share; each says how the rematch offer and the
// back button come in.
class RematchAndBackStep : public Quillon::BehaviourTree::BehaviourNode {
 public:
  bool isExecuting = false;
  bool canShowRematch = false;
  bool showShareBtnsDone = false;
  bool won = false;
  bool isCareerSinglePlayer = false;
  engine::Ref<engine::GameObject> rematchGo;
  engine::Ref<engine::GameObject> playAgainGo;
  engine::Ref<engine::Animation> playAgainAnimation;
  engine::Ref<engine::ui::Button> btBackStandard;
  engine::Ref<engine::Animation> BackBtnAnimation;
  engine::Ref<engine::ui::Button> continueCareerButton, btBackCareer;
  engine::Ref<engine::ui::RectTransform> careerButton;
  engine::Ref<engine::Animation> continueCareerAnim;

  // The A/B groups that show the stats comparison.
  static bool StatsLayout();
  // The current career stage is played against another player.
  static bool MultiplayerCareerStage();

  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void Run();
  void ShowCareerContinue();
  void ShowPlayAgain();
  virtual void ShowRematch() = 0;
  virtual void ShowBackBtn();

  void Fields(engine::FieldVisitor& visitor) override;

  // Whether the standard back button shows, by career mode, tutorial and A/B
  // test; the event step's footer asks the same.
  static bool StandardBackAllowed();

 protected:
  virtual bool BringsBackButton() const { return true; }
  // "btRematch" under the offer shows only while the opponent is still there.
  void ShowRematchButtonIfOpponentStays();
  // Variants A and B: the objects of the layout, then the offer's first button made interactable.
  void ShowRematchWithoutClip(engine::GameObject* withoutStats, engine::GameObject* withStats);
};

class RematchAndBack : public RematchAndBackStep {
 public:
  engine::Ref<engine::ui::RectTransform> RematchButtonTransform;
  engine::Ref<engine::Animation> rematchAnimation;

  void ShowRematch() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

class RematchAndBackGroupA : public RematchAndBackStep {
 public:
  engine::Ref<engine::GameObject> ContinueGoNoStats, ContinueGoStats;

  void ShowRematch() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  bool BringsBackButton() const override { return isCareerSinglePlayer; }
};

class RematchAndBackGroupB : public RematchAndBackStep {
 public:
  engine::Ref<engine::GameObject> playAgainMMGo, playAgainMMGoStats;

  void ShowRematch() override;
  void ShowBackBtn() override;
  void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace Reward::Rematch
