#pragma once
// A shop visit: where it was opened from and by which button, how long it
// lasted, what was bought, and for every item of the deals on offer its deal
// kind and status and whether the player owned it before and after. A deal's
// random-reward placeholder is reported under the product it turned into,
// which the replacement tracker works out from the purchase's granted products.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/records/RecordFacts.h"

namespace ReroraAnalytics::EventsData {

class DealsItem {
 public:
  enum class DealType : int32_t { SpecialBundle = 0, SpecialSingleBig = 1, SpecialSingleSmall = 2, Deal = 3 };
  enum class DealStatus : int32_t { Proposed = 0, Purchased = 1, SoldOut = 2 };
  enum class ItemStatus : int32_t { Missing = 0, IsOwned = 1, Equipped = 2, Undefined = 3 };

  int32_t id = 0;
  int32_t replacementId = -1;
  std::string offerId;
  bool isRandom = false;
  DealType type = DealType::Deal;
  DealStatus dealStatus = DealStatus::Proposed;
  ItemStatus itemStatusBefore = ItemStatus::Missing;
  ItemStatus itemStatusAfter = ItemStatus::Missing;
  std::vector<uint64_t> purchaseEventIds;

  int32_t SettledId() const { return isRandom && replacementId > 0 ? replacementId : id; }

  // The items of every special offer on sale now, in the deals manager's order.
  static std::vector<DealsItem> CreateDealsList();
  static std::vector<DealsItem> CreateItemsFromDeal(const DealOfferFacts& deal, bool dealsHaveExpired);
  static DealType GetDealType(const DealOfferFacts& deal);
  static DealStatus GetDealStatus(const DealOfferFacts& deal, bool dealsHaveExpired);
  static ItemStatus GetItemStatus(int32_t productId);
  static bool IsSpecialOfferDealItem(const DealsItem& item);

  void OnPurchaseEvent(uint64_t eventId);
  void UpdateStatusOnShopExit();
  void ResetPreviousStatusWithNewId(int32_t newProductId);
};

class DealsRandomItemReplacements {
 public:
  struct DealProductIdInfo {
    int32_t productId = 0;
    int32_t replacementProductId = -1;
    bool isRandomItem = false;
    static DealProductIdInfo FromProduct(int32_t productId);
    bool RequiresReplacement() const { return isRandomItem && replacementProductId < 0; }
    int32_t SettledProductId() const { return isRandomItem && replacementProductId > 0 ? replacementProductId : productId; }
  };
  // Product id to its info, in the order the offers list them. A purchase
  // shares the map that was current when it started, so what it learns stays
  // in that map after it ends, until the deals change.
  using ProductMap = std::vector<DealProductIdInfo>;

  std::shared_ptr<ProductMap> currentProductIds = std::make_shared<ProductMap>();
  std::shared_ptr<ProductMap> productIdsOfPurchaseInProgress;
  std::vector<int32_t> dealInProgressRandomProducts;
  std::vector<int32_t> dealInProgressNonRandomProducts;

  // The deals manager's news.
  void OnDealsChanged();
  void OnDealsAreEnding() {}
  void OnDealCardUpdated(const std::string& /*id*/) {}

  void OnStartingDealPurchase(const std::string& dealId);
  void TryDetectReplacementsOnPurchase(const std::vector<GrantedChange>& updates);
  void InvalidatePendingProductsOnPurchaseEnd();
  int32_t TryGetReplacementForDealItemWithProductId(int32_t productId) const;

  bool PurchaseInProgress() const { return productIdsOfPurchaseInProgress != nullptr; }
};

class ShopVisitData {
 public:
  enum class ButtonPlacement : int32_t { FooterBar = 0, CurrencyBar = 1, FreeCoins = 2, Unknown = 3 };
  enum class ShopButtonStatus : int32_t { Normal = 0, CollectRewardsBalloon = 1, MiniBadgeDeals = 2, MiniBadgePromo = 3, NewDeal = 4 };

  std::string Origin;
  std::string SectionEntry;
  float Duration = 0;
  float EntryTimeStamp = 0;
  std::vector<uint64_t> InAppPurchaseEventIds;
  std::vector<uint64_t> VirtualPurchaseEventIds;
  std::vector<DealsItem> ElapsedDealsItems;
  std::vector<DealsItem> DealsItems;
  ButtonPlacement OpeningButton = ButtonPlacement::FooterBar;
  ShopButtonStatus ButtonStatus = ShopButtonStatus::Normal;
  // The hub's tracker; none until the hub hands it over.
  DealsRandomItemReplacements* dealsRandomItemReplacements = nullptr;

  void OnShopEnter(const std::string& origin, const std::string& sectionEntry);
  // Keeps the opening button: it is recorded before the shop opens.
  void Clear();
  void SetOpeningButton(ButtonPlacement button);
  void SetShopButtonStatus();
  void OnInAppPurchaseEventId(uint64_t eventId, const std::vector<GrantedChange>& updates);
  void OnVirtualPurchaseEventId(uint64_t eventId, const std::vector<GrantedChange>& updates);
  void UpdateDealsOnPurchaseEvent(uint64_t eventId, const std::vector<GrantedChange>& updates);
  void TryFixUpDealPurchaseOnSuccess(const std::vector<GrantedChange>& updates);
  void TryFixRandomDealItemsIds();
  void OnShopExit();
  // The visit's event went out.
  void OnEventTriggered();
  void OnDealsChanged();
  void RemoveSpecialOffersFromHalvardEvent();
  void SetDealsRandomItemsReplacementHelper(DealsRandomItemReplacements* tracker) { dealsRandomItemReplacements = tracker; }
};

}  // namespace ReroraAnalytics::EventsData
