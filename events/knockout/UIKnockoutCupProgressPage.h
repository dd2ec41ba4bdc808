#pragma once
// The knockout cup's progress page: the cup as a vertical bracket, the
// final at the top and the first match at the bottom, scrolled to the
// player's stage, in the VIP look once the player holds the pass.

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "events/knockout/UIKnockoutMatchElementData.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Animation;
}  // namespace engine
class KnockoutListAdapter;

class UIKnockoutCupProgressPage : public UISpecialEventProgressPage {
 public:
  static constexpr int32_t kFirstStagePadding = 35;
  static constexpr int32_t kPadding = 20;
  static constexpr engine::Color kVipColour{0.53f, 0.37f, 0.06f, 1.0f};
  static constexpr engine::Color kStandardColour{0.023f, 0.15f, 0.11f, 1.0f};

  // The position of the player's stage: N for a completed cup, and the first
  // match while the server names no stage yet (id 0).
  static int32_t CurrentStagePosition(const ActiveEventState& event);
  // Elements N-1 .. 0, each with the first metadata record of its match.
  static std::vector<UIKnockoutMatchElementData> BuildElements(
      int32_t stages, const std::vector<protocol::cup_event_knockout_metadata>* metadata);
  static int32_t ScrollIndex(int32_t stages, int32_t current);

  // ---- scene data ----
  engine::Ref<engine::GameObject> playBtn, vipBtn, vipPlayBtn, preventScroll, vipStroke, normalStroke;
  engine::Ref<KnockoutListAdapter> scrollerAdapter;
  engine::Ref<engine::ui::Image> GradientTop, gradientBottom, scrollHandle;
  engine::Ref<engine::Animation> scrolleAnimation;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

  void Signal_OnShow(UIPage* page) override;
  void OnVipPassBought() override;
  void OnEventUpdate(ActiveEventState* state) override;
  void Signal_OnVipPlay();
  // The bracket's play buttons start the stage's free-kick match, or its
  // shooting race where the cup allows no free-kick tier this device can play.
  void Signal_OnPlayStageRelease();
  void StartSetupScroller();

 private:
  engine::Routine SetupScroller(int32_t stages);
  void ApplyVipLook(bool vip);
  engine::RoutineHandle scroller_;
};
