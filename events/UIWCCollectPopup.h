#pragma once
// The country competition's stage collect popup: the framework's popup, with
// the points the stage adds for the player's country beside its flag, in
// both the layout with a cup and the one without.

#include "engine/Ref.h"
#include "events/cups/UISpecialEventCupCollectPopup.h"

class UIWCCollectPopup : public UISpecialEventCupCollectPopup {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Text> pointsCount;
  engine::Ref<engine::ui::Image> flagImage;
  engine::Ref<engine::ui::Text> pointsCountNoCup;
  engine::Ref<engine::ui::Image> flagImageNoCup;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnShow(UIPopup* popup) override;
};
