#pragma once
// The two hints over the footer's shop button: the balloon that says free
// rewards wait, and the exclamation point that draws the eye to the shop.
// Each has its own configuration switch, off by default.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class FooterBarBalloonRewards : public engine::MonoBehaviour {
 public:
  // What the promotion badge, the daily deals and the video ladder tell; each
  // counts as "no" until its area answers.
  struct Hooks {
    FK_HOOKS_OF("FooterBarBalloonRewards::Hooks", Quillon::Core::Area::kShop);
    FK_HOOK(newDealOrNewKitBalloonIsActive, bool());
    FK_HOOK(numActivePromotions, int32_t());
    // Absent without the daily deals manager; else whether its deals are new to the player.
    FK_HOOK(dailyDealsNew, std::optional<bool>());
    // The progressive video-reward ladder is offered and not completed.
    FK_HOOK(videoLadderOpen, bool());
  };
  static Hooks& hooks();
  // The one on the footer shown now, if any.
  static FooterBarBalloonRewards* Current();

  engine::Ref<engine::GameObject> rewardBalloon;
  engine::Ref<engine::GameObject> exclamationPoint;
  engine::Ref<engine::ui::Text> rewardBalloonText;
  bool rewardBalloonVisibile = false;
  bool exclamationPointShown = false;

  bool FreeRewardsBalloonIsVisible() const { return rewardBalloonVisibile; }
  bool ExclamationPointVisible() const;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnUpdatingFeedbacks();
  void OnChangeLanguage();
  void HideAll();
  void HideRewardBalloon();
  void HideExclamationPoint();
  void ManageRewardBalloon();
  void ManageExclamationPoint();
  static void SetVisibility(engine::GameObject* target, bool status);
  bool RewardBalloonShouldBeShown() const;
  bool ExclamationPointShouldBeShown();
};
