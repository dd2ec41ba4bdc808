#pragma once
// What the knockout cup's collect popups share: the stage's description,
// the prizes shown, and the collect that credits the coins and cash with
// flying icons and then ends on the cup reward page (a bag already won),
// on the bag page (bags to open) or simply closes. Each layout (free player,
// VIP player, VIP prize only) decides what is credited.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "events/cups/KnockoutCollectItemData.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

struct CollectItemSpawnData {
  int32_t id = 0;
  int32_t quantity = 0;
  engine::Vector3 spawnPos;
};

class UIKnockoutCupCollectBase : public UIDynamic::UIDynamicPopup {
 public:
  // Told what a collect credited; unbound, nothing is reported.
  struct Hooks {
    FK_HOOKS_OF("UIKnockoutCupCollectBase::Hooks", Quillon::Core::Area::kCups);
    FK_HOOK(collected, void(int64_t coins, int64_t cash));
    // The bag page comes next: the match's reward page keeps its bundles.
    FK_HOOK(keepRewardPageBundles, void());
  };
  static Hooks& hooks();

  static constexpr int32_t kFlyingIcons = 5;
  static constexpr float kCollectWait = 1.5f;

  static std::string GetCoinSprite(int32_t quantity);
  static std::string GetCashSprite(int32_t quantity);
  static std::shared_ptr<engine::Sprite> GetItemIcon(int32_t itemId, int32_t quantity);
  static std::string GetItemString(int32_t productId, int32_t quantity);

  engine::Ref<engine::ui::Text> tfDescription, tfContinue;
  // One text per prize slot, filled in order; extra prizes are not shown.
  std::vector<engine::Ref<engine::ui::Text>> itemTexts;
  std::vector<engine::Ref<engine::ui::Image>> itemIcons;

  std::string description;
  std::vector<KnockoutCollectItemData> items;
  std::optional<std::vector<CollectItemSpawnData>> itemSpawnData;
  std::vector<int32_t> unopenedBags;
  bool shouldShowPreopenedBagPage = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void ManageBackButton() override { Signal_OnContinueRelease(); }
  void OnExitAnimationEnded() override;
  void Signal_OnContinueRelease() { CollectPrizesAndClose(); }
  void CollectPrizesAndClose();
  // Prepares the cup reward page for the stage just won, its bag already opened.
  void SetupBagPage();
  void CollectCurrency(bool isCoins, engine::Vector3 from);
  // The coins and cash the collect flies in.
  void SetupItemPrizes(std::vector<CollectItemSpawnData> spawn) { itemSpawnData = std::move(spawn); }
  bool Collecting() const { return collecting_; }

 protected:
  void Fill(std::string text, std::vector<KnockoutCollectItemData> shown);
  // Where a slot's flying icons start.
  engine::Vector3 SlotPosition(size_t slot) const;
  static bool IsBag(int32_t productId);
  void Credit(const KnockoutCollectItemData& item, size_t slot);

 private:
  engine::Routine Collect();
  bool collecting_ = false;
};
