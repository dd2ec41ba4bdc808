#pragma once
// The reward sequence's step for a match played inside a special event: the
// event's progress panel animates to the change the match brought, the
// player hears when the last life is gone (and may get one more for a
// video), a won knockout stage shows its collect popup and a lost one the
// knocked-out popup, and the footer buttons come in.

#include <cstdint>
#include <string>

#include "core/Hook.h"
#include "core/behaviourtree/BehaviourNode.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class Animator;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class UISpecialEventProgressPanel;

class SpecialEvents : public Quillon::BehaviourTree::BehaviourNode {
 public:
  // Whether the adverts offer a video for an extra life; unbound, they do not.
  struct Hooks {
    FK_HOOKS_OF("SpecialEvents::Hooks", Quillon::Core::Area::kAdverts);
    FK_HOOK(extraLifeVideoOffered, bool());
  };
  static Hooks& hooks();

  static constexpr const char* QUALIFIED_TEXT_ID = "knockout_cup_qualified_description";
  static constexpr const char* KNOCKOUT_CUP_CHAMPION_ID = "knockout_cup_collect_completed";
  static constexpr float kProgressDelay = 1.0f;
  static int32_t matchPointsStateId();  // "Base Layer.RewardMatchPoints"

  bool isExecuting = false;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Button> btBackStandard;
  engine::Ref<engine::Animation> BackBtnAnimation;
  engine::Ref<engine::ui::Button> btContinue, btContinueStats;
  bool showShareBtnsDone = false;
  bool won = false, levelUp = false, isCareerSinglePlayer = false;
  bool isSpecialEvent = false;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnEnter(const Quillon::BehaviourTree::Value& input) override;
  Quillon::BehaviourTree::NodeStatus OnExecute(float deltaTime) override;
  Quillon::BehaviourTree::Value OnExit() override { return {}; }

  void ShowKnockoutCollectPopup();
  void ShowContinueBtn();
  void ShowBackBtn();
  void ShowLosePopup();

  // Which collect popup a won knockout stage shows.
  enum class CollectPopup { FreeUser, GenericFreeAndVip, GenericNoVipPrize, GenericVipOnly, FreeUserVipPrize, Feedback };
  static CollectPopup CollectPopupFor(bool hasFree, bool hasVipPrize, bool vipHolder);

  // The knocked-out text's lines: the message is the first, the lower message the third.
  struct LoseLines {
    std::string message, lowerMessage;
  };
  static LoseLines SplitLoseText(const std::string& text);

 private:
  void Run();
  // The panel's part of the step; returns whether the player can go on playing.
  void AnimatePanel(UISpecialEventProgressPanel& panel, ActiveEventState* active, bool prizeStage, uint32_t lives);
  UISpecialEventProgressPanel* ReadPanel();
  static bool FooterAllowed();
};
