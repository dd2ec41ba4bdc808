#pragma once
// The plain event's badge: the base, with the event's extra art package (its
// ticket picture decides whether the ticket count shows).

#include <string>

#include "events/badges/UISpecialEventBadgeBase.h"

class UISpecialEventBadge : public UISpecialEventBadgeBase {
 public:
  void OnShow() override;
  void OnDestroy() override;
  void SetupExtraData();
  void OnExtraDataLoaded(const std::string& pckName, std::shared_ptr<SpecialEventExtraDataSO> dataSo);

 private:
  engine::EventToken extraToken_ = 0;
};
