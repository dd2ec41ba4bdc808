#pragma once
// "shop_visit": the visit's origin, section and length, its purchases, every
// deal item on offer (current, then replaced) and which shop button brought
// the player in and what it showed.

#include <string>
#include <vector>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"
#include "analytics/records/ShopRecords.h"
#include "core/Json.h"

namespace Services::Analytics::Events {

class ShopVisitEvent {
 public:
  using ShopVisitData = ReroraAnalytics::EventsData::ShopVisitData;
  using DealsItem = ReroraAnalytics::EventsData::DealsItem;

  static void Send(const ShopVisitData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::ShopVisit Build(const ShopVisitData& data);

  static Quillon::Core::Json::List CreateDealsItemsList(const ShopVisitData& data);
  static Quillon::Core::Json::Value CreateDealItemDict(const DealsItem& item);
  // Replaced items first, unlike the item list.
  static Quillon::Core::Json::List CreateDealsPurchasesList(const ShopVisitData& data);
  static void CreateDealsPurchasesListForItems(const std::vector<DealsItem>& items, Quillon::Core::Json::List& out);
  static std::string GetDealItemType(DealsItem::DealType type);
  static std::string GetDealStatus(DealsItem::DealStatus status);
  static std::string GetDealItemStatusString(DealsItem::ItemStatus status);
  static std::string GetShopButtonPlacement(const ShopVisitData& data);
  static std::string GetShopButtonStatus(const ShopVisitData& data);
};

}  // namespace Services::Analytics::Events
