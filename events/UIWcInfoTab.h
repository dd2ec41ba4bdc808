#pragma once
// The first tab of the country competition's information popup: the player,
// the event's cup and every stage that pays, each with how often its prize
// has been collected so far in this run. It lives inside the popup, so it
// changes no application state and plays no entrance of its own.

#include <cstdint>

#include "engine/Ref.h"
#include "events/cups/UISpecialEventCupInfoPopup.h"

namespace engine::ui {
class ScrollRect;
}  // namespace engine::ui

class UIWcInfoTab : public UISpecialEventCupInfoPopup {
 public:
  // More stages than this scroll.
  static constexpr int32_t kStagesWithoutScroll = 3;

  // ---- scene data ----
  engine::Ref<engine::GameObject> scrollbarGo;
  engine::Ref<engine::ui::ScrollRect> scrollRect;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnShow(UIPopup* popup) override;
  void SetupPrizes() override;
  void Show() { OnShow(nullptr); }
  void StartAnimations();
  void StopAnimations();
  void Clear();
};
