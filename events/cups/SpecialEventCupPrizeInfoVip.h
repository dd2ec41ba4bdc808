/*
 * Extends the cup prize panel by overriding Setup, so code that holds the base type can fill
 * either panel with the same call.
 */
#pragma once
// The cup prize panel with the stage's VIP prize beside it.

#include "engine/Ref.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"

class SpecialEventProgressVipPrizeUI;

class SpecialEventCupPrizeInfoVip : public SpecialEventCupPrizeInfo {
 public:
  // ---- scene data ----
  engine::Ref<SpecialEventProgressVipPrizeUI> goVipPrizes;
  // Has text only when there is exactly one VIP prize and it is coins or cash.
  engine::Ref<engine::ui::Text> amount;

  void Fields(engine::FieldVisitor& visitor) override;
  void Setup(const std::optional<std::vector<SpecialEventReward>>& rewards, const std::string& cupTemplate,
             const std::string& logo, int32_t cupType, int32_t winsCount, std::shared_ptr<SpecialEventDataSO> data,
             bool showCup, bool showWinCount, bool showCoinsCount, const std::vector<SpecialEventReward>& vipRewards) override;
};
