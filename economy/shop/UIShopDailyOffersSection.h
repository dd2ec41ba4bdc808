#pragma once
// The daily offers of the scrolling shop: three cells side by side (free
// coins, the video ladder's reward, the daily ball deal) and above them the
// special offers of the current daily-deals set, one big or up to two
// medium, with the countdown to the set's end. A set is marked seen when its
// entrance plays; a new set that arrives while other offers show their
// bubbles keeps its special offers hidden for the player until the next set.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "economy/DailyDealsManager.h"
#include "economy/shop/UIShopDefaultSection.h"
#include "engine/Routine.h"

namespace engine::ui {
class CanvasGroup;
}
class UIDailyDealsOfferItem;
class UIShopBallItem;

class UIShopDailyOffersSection : public UIShopDefaultSection, public DailyDeals::IDealsListener {
 public:
  static constexpr float kEntranceStep = 0.3f;
  static constexpr const char* kBallDeal = "deal_daily";
  static constexpr const char* kVisibilityTest = "deal_visibility";

  // The free cells are the adverts' own, made from their templates: the
  // section hands each answer to its cell through these.
  struct Hooks {
    FK_HOOKS_OF("UIShopDailyOffersSection::Hooks", Quillon::Core::Area::kAdverts);
    // The free-coins bonus was collected.
    FK_HOOK(freeCoinsReceived, void(UIShopPurchaseItem& cell, int32_t paid));
    // The ladder's prize was paid, or its cell shows its state again.
    FK_HOOK(freeRewardReceived, void(UIShopPurchaseItem& cell));
    FK_HOOK(freeRewardStatus, void(UIShopPurchaseItem& cell));
  };
  static Hooks& hooks();

  // ---- scene data ----
  std::string FreeCoinItemTemplate, FreeRewardItemTemplate, ShopDealItemTemplate, bigOfferTemplate, mediumOfferTemplate;
  engine::Ref<engine::ui::Text> tfUpdatingDeals, tfCountDown;
  engine::Ref<engine::ui::CanvasGroup> childCanvasGroup;
  float headerHeightWithPromo = 40.0f;
  float headerHeightWithoutPromo = 20.0f;
  engine::Vector2 mediumOffeserSpacing{6.0f, 0.0f};
  float bigOffersYOffset = -15.0f;

  // ---- state ----
  bool isNewOffer = false;
  bool shouldKillDeal = false;
  bool waitingForUpdate = false;
  float offerYoffset = 0.0f;

  void OnFreeCoinsResponse(int32_t paid);
  void OnFreeRewardResponse(bool success);
  void FreeRewardItemUpdate();

  const std::vector<engine::Ref<UIShopPurchaseItem>>& FreeCoinsCells() const { return freeCoins_; }
  const std::vector<engine::Ref<UIShopPurchaseItem>>& FreeRewardCells() const { return freeRewards_; }
  // The three cells in phase order (absent ones left out).
  const std::vector<engine::Ref<UIShopPurchaseItem>>& CellList() const { return cellList_; }
  const std::vector<engine::Ref<UIDailyDealsOfferItem>>& SpecialOffers() const { return specialOfferInstantiated_; }
  bool AreSpecialOfferInstantiated() const;
  bool IsShown();

  void Fields(engine::FieldVisitor& v) override;
  bool ShouldExist() override;
  void Awake() override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  void OnRefreshData(const std::any& data) override;
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t phase) override;
  void OnHide() override;
  void Update() override;
  void OnDestroy() override;

  void EvaluateDealVisibility();
  void InstantiateDailyOffer(bool animateEntrance);

  // ---- the daily deals ----
  void OnDealsChanged() override;
  void OnDealsAreEnding() override;
  void OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyDeals::DailyOffer>& card) override;

 private:
  engine::GameObject* MakeCell(const std::string& path, int32_t phase);
  UIDailyDealsOfferItem* MakeOffer(const std::string& path);
  void PlaceCell(engine::GameObject* cell, int32_t phase);
  void FillBallCard(UIShopBallItem& card, int32_t dealIndex);
  std::vector<UIShopBallItem*> BallCards() const;
  void Resize();
  void SetInputEnabled(bool enabled);
  void ClearSpecialOffers();
  engine::Routine RefillBallCard(engine::Ref<UIShopBallItem> card, float delay);
  engine::Routine RebuildOffersAfter(float delay);

  std::vector<engine::Ref<UIShopPurchaseItem>> freeCoins_;
  std::vector<engine::Ref<UIShopPurchaseItem>> freeRewards_;
  std::vector<engine::Ref<UIShopPurchaseItem>> cellList_;
  std::vector<engine::Ref<UIDailyDealsOfferItem>> specialOfferInstantiated_;
  float headerHeight_ = 20.0f;
  float cellHeight_ = 0.0f;
  bool subscribed_ = false;
};
