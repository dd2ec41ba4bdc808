#pragma once
// The two hints over the footer's shop button: the balloon that says free
// rewards wait, and the exclamation point that draws the eye to the shop.
// Each has its own configuration switch, off by default.

#include <cstdint>
#include <functional>
#include <optional>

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
    std::function<bool()> newDealOrNewKitBalloonIsActive;
    std::function<int32_t()> numActivePromotions;
    // Absent without the daily deals manager; else whether its deals are new to the player.
    std::function<std::optional<bool>()> dailyDealsNew;
    // The progressive video-reward ladder is offered and not completed.
    std::function<bool()> videoLadderOpen;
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
