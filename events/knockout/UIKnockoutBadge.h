#pragma once
// The knockout cup's main-page badge: the cup and ticket of the event's
// extra art, the ticket count, and a tap that leads to the bracket while
// playing, to the enter popup while the cup runs and to the coming-soon
// popup before it starts.

#include <memory>
#include <string>

#include "events/badges/UISpecialEventArtBadge.h"

class UIKnockoutBadge : public UISpecialEventArtBadge {
 public:
  engine::Ref<engine::ui::Image> cupImg;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnShow() override;
  void SetupTicket() override;
  void Signal_OnEventTap(bool force) override;
  void PushPopup(const std::string& popupToPush);

 private:
  void ApplyExtraData() override;
};
