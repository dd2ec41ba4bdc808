#pragma once
// The country competition's main-page badge: the cup and ticket of the
// edition's art package, and a tap that also leads to the waiting page once
// play has ended and to the end page of an edition only announced.

#include <memory>
#include <string>

#include "events/badges/UISpecialEventArtBadge.h"

class UIWclBadge : public UISpecialEventArtBadge {
 public:
  engine::Ref<engine::ui::Image> cupImg, maskImage;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnShow() override;
  void Signal_OnEventTap(bool force) override;

 private:
  void ApplyExtraData() override;
};
