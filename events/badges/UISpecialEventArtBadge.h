#pragma once
// A main-page badge drawn from its event's extra art package: it waits hidden
// until the package is loaded, asks for it once, and marks the badge ended when
// the event it follows ends.

#include <memory>
#include <string>

#include "events/badges/UISpecialEventBadgeBase.h"

class UISpecialEventArtBadge : public UISpecialEventBadgeBase {
 public:
  void OnDestroy() override;
  bool IsReadyToShow() const override { return UISpecialEventBadgeBase::IsReadyToShow() && extraDataSO != nullptr; }
  void SetupExtraData();
  void OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> data);
  void OnEventEnd();

 protected:
  // Subscribes to the active event's end once per event.
  void FollowEventEnd();
  // The loaded package's sprites onto the badge.
  virtual void ApplyExtraData() {}

 private:
  engine::EventToken extraToken_ = 0, endToken_ = 0;
  std::weak_ptr<ActiveEventState> endFollowed_;
};
