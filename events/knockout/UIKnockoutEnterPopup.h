#pragma once
// The knockout cup's enter popup: the entry (a ticket or the ticket's
// price), the level needed, the prizes of every stage as distinct icons with
// their total worth in cash, and the VIP pass offer.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "config/records/BagData.h"
#include "config/records/SpecialEventReward.h"
#include "core/Hook.h"
#include "engine/math/Color.h"
#include "engine/Ref.h"
#include "events/panels/UISpecialEventEnterPopup.h"

namespace engine {
class Sprite;
namespace ui {
class Outline;
}  // namespace ui
}  // namespace engine

class UIKnockoutEnterPopup : public UISpecialEventEnterPopup {
 public:
  static constexpr float MAX_RADIUS = 81.06f;
  static constexpr float MIN_RADIUS = 64.75f;

  // Whether the season runs, from the season pass above; unbound, it does not.
  struct Hooks {
    FK_HOOKS_OF("UIKnockoutEnterPopup::Hooks", Quillon::Core::Area::kLeaderboards);
    FK_HOOK(seasonActive, bool());
  };
  static Hooks& hooks();

  // What a prize is worth in cash: the bag tables and whether timed bags
  // open at the season's reduced price.
  struct ValueRules {
    std::function<std::optional<BagData::BagCategory>(int32_t)> bagCategory;
    std::function<std::optional<int32_t>(int32_t)> timedBagOpenPrice;
    bool timedBagsReduced = false;
    int32_t multiplier = 2;
  };
  static ValueRules CurrentValueRules();
  static int32_t RewardValue(const SpecialEventReward& reward, const ValueRules& rules);
  static int32_t CalculateTotalRewardValue(const std::vector<SpecialEventReward>& rewards, const ValueRules& rules);
  int32_t CalculateTotalRewardValue(const std::vector<SpecialEventReward>& rewards) const {
    return CalculateTotalRewardValue(rewards, CurrentValueRules());
  }
  static std::vector<SpecialEventReward> GetDistinctReward(const std::vector<SpecialEventReward>& wholeRewardList);
  static std::shared_ptr<engine::Sprite> GetRewardIcon(const SpecialEventReward& reward);

  // ---- scene data ----
  engine::Ref<engine::ui::Text> txtTicketsAmount, txtPrizesValueAmount, txtJoinCashAmount, tfFree;
  engine::Ref<engine::GameObject> joinVip, requiredLevel, requiredPadlock;
  engine::Ref<engine::ui::Image> logoGradientLeft, logoGradientRight, dummyPrize, btEnterImage, strokeImg;
  engine::Ref<engine::GameObject> prizesListContainer;
  engine::Ref<engine::ui::Outline> enterFreeOutline, enterPayOutline;
  std::shared_ptr<engine::Sprite> standardBt, vipBt;
  engine::Color standardColor{1, 1, 1, 1}, vipColor{1, 1, 1, 1}, standardColorOutline{1, 1, 1, 1},
      vipColorOutline{1, 1, 1, 1};

  // ---- run-time ----
  std::vector<engine::Ref<engine::ui::Image>> prizesGOList;
  std::vector<int32_t> loadedRewardList;
  bool isFirstTimeLoading = true;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void OnShow(UIPopup* popup) override;
  void SetupUi() override;
  bool EntryIsFree() const override;
  void Signal_OnEnterRelease() override;
  void Signal_OnVipPlay();

  std::vector<SpecialEventReward> GetAllFreeRewards() const;
  void PopulatePrizesList();
  void CleanPrizes();

 private:
  bool PlayerTooLow() const;
};
