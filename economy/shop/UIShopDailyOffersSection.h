#pragma once
// The daily offers of the scrolling shop: the free-coins cell and the video
// ladder's cell before the section's deals. It hands them the game server's
// free-coins and ladder answers while the shop is up.

#include <cstdint>
#include <string>
#include <vector>

#include "economy/shop/UIShopDefaultSection.h"

class UIShopFreeCoins;
class UIShopFreeReward;

class UIShopDailyOffersSection : public UIShopDefaultSection {
 public:
  static constexpr float kEntranceStep = 0.1f;

  // ---- scene data: the free cells' templates ----
  std::string freeCoinsTemplate, freeRewardTemplate;

  void OnFreeCoinsResponse();
  void OnFreeRewardResponse(bool success);
  void FreeRewardItemUpdate();

  const std::vector<engine::Ref<UIShopFreeCoins>>& FreeCoinsCells() const { return freeCoins_; }
  const std::vector<engine::Ref<UIShopFreeReward>>& FreeRewardCells() const { return freeRewards_; }

  void Fields(engine::FieldVisitor& v) override;
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t phase) override;
  void OnDestroy() override;

 protected:
  int32_t LeadingCells() const override { return 2; }

 private:
  engine::GameObject* MakeFreeCell(const std::string& path, int32_t slot);

  std::vector<engine::Ref<UIShopFreeCoins>> freeCoins_;
  std::vector<engine::Ref<UIShopFreeReward>> freeRewards_;
  bool entered_ = false;
};
