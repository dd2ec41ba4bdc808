#pragma once
// The knockout cup's main-page badge: the cup and ticket of the event's
// extra art, the ticket count, and a tap that leads to the bracket while
// playing, to the enter popup while the cup runs and to the coming-soon
// popup before it starts.

#include <memory>
#include <string>

#include "events/badges/UISpecialEventBadgeBase.h"

class UIKnockoutBadge : public UISpecialEventBadgeBase {
 public:
  engine::Ref<engine::ui::Image> cupImg;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;
  void OnShow() override;
  void SetupTicket() override;
  bool IsReadyToShow() const override { return UISpecialEventBadgeBase::IsReadyToShow() && extraDataSO != nullptr; }
  void Signal_OnEventTap(bool force) override;
  void SetupExtraData();
  void OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> data);
  void OnEventEnd();
  void PushPopup(const std::string& popupToPush);

 private:
  void ApplyExtraData();
  engine::EventToken extraToken_ = 0, endToken_ = 0;
  std::weak_ptr<ActiveEventState> endFollowed_;
};
