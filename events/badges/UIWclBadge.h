#pragma once
// The country competition's main-page badge: the cup and ticket of the
// edition's art package, and a tap that also leads to the waiting page once
// play has ended and to the end page of an edition only announced.

#include <memory>
#include <string>

#include "events/badges/UISpecialEventBadgeBase.h"

class UIWclBadge : public UISpecialEventBadgeBase {
 public:
  engine::Ref<engine::ui::Image> cupImg, maskImage;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;
  void OnShow() override;
  bool IsReadyToShow() const override { return UISpecialEventBadgeBase::IsReadyToShow() && extraDataSO != nullptr; }
  void Signal_OnEventTap(bool force) override;
  void SetupExtraData();
  void OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> data);
  void OnEventEnd();

 private:
  void ApplyExtraData();
  engine::EventToken extraToken_ = 0, endToken_ = 0;
  std::weak_ptr<ActiveEventState> endFollowed_;
};
