#pragma once
// The popup after the VIP pass was bought: the VIP prizes the pass gives at
// once, listed as in the offer but only those already reached. Collecting
// credits their coins and cash, then opens their bags, or else closes and
// lets the event pages play their VIP animation.

#include <cstdint>
#include <vector>

#include "config/records/BagData.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/panels/IVipPassBoughtPopup.h"
#include "events/panels/VipPassPrizesGenerator.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class ParticleSystem;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

class VipPassBoughtPopup : public UIDynamic::UIDynamicPopup, public IVipPassBoughtPopup {
 public:
  static constexpr uint8_t COINS_PARTICLES_QUANTITY = 6;
  static constexpr uint8_t CASH_PARTICLES_QUANTITY = 5;
  static constexpr float WAIT_SECONDS_AFTER_COLLECT_TAP = 0.7f;
  static constexpr float ySizeForOnePrize = 600.0f;
  static constexpr float ySizeForMultiplePrizes = 764.0f;

  // ---- scene data ----
  VipPassPrizesGenerator::PrizeList prizeList;
  engine::Ref<engine::Transform> particlesSpawnPoint;
  engine::Ref<engine::ui::RectTransform> panelTransform;
  engine::Ref<engine::ParticleSystem> fxCollect;

  int32_t cashWonQuantity = 0;
  int32_t coinsWonQuantity = 0;
  std::vector<BagData::BagCategory> bagsWonCategories;

  bool CashWon() const { return cashWonQuantity > 0; }
  bool CoinsWon() const { return coinsWonQuantity > 0; }
  bool BagsWon() const { return !bagsWonCategories.empty(); }
  bool Collecting() const { return activeRoutine_.has_value(); }

  void Show() override;
  void ManageBackButton() override { OnCollectVipPassReleaseInternal(); }
  void Setup(const std::vector<protocol::item_won>& items) override;
  void SetupPrizes(bool vipPassAlreadyBought) { VipPassPrizesGenerator::SetupPrizes(prizeList, vipPassAlreadyBought); }
  void Signal_OnCollectVipPassRelease() { OnCollectVipPassReleaseInternal(); }
  void Reset();
  void OnDisable() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void OnCollectVipPassReleaseInternal();
  engine::Routine OnCollectVipPassRelease();
  void HideSelf();

  std::optional<engine::RoutineHandle> activeRoutine_;
};
