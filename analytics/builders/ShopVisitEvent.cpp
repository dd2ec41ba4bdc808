/*
 * Turns the record of one shop visit into its typed payload, without queuing it. Build copies the
 * plain fields, wraps the purchase id lists, and walks the current and the replaced deal items
 * twice: once to describe the items and once to list their purchases. Both walks report an item by
 * SettledId(), so a purchase entry can be matched to its item. Enum values go out as fixed words,
 * with a fallback text for values that have none.
 */
#include "analytics/builders/ShopVisitEvent.h"

#include <cstdint>

#include "analytics/builders/Seconds.h"

namespace Services::Analytics::Events {

namespace {

using Json = Quillon::Core::Json;

// The collector takes each id list wrapped in a one-element list; an empty
// one is left out.
void SetIdsIfAny(const std::vector<uint64_t>& ids, Quillon::HalvardCustom::ShopVisit& event, bool inApp) {
  if (ids.empty()) return;
  Json::List inner;
  for (uint64_t id : ids) inner.emplace_back(id);
  // The whole inner list becomes the single element of the outer one: ids 11, 12 and 13 go out as
  // [[11,12,13]].
  Json::List outer;
  outer.emplace_back(std::move(inner));
  if (inApp) {
    event.InAppPurchaseEventIds(std::move(outer));
  } else {
    event.VirtualPurchaseEventIds(std::move(outer));
  }
}

}  // namespace

Quillon::HalvardCustom::ShopVisit ShopVisitEvent::Build(const ShopVisitData& data) {
  Quillon::HalvardCustom::ShopVisit event;
  // Rounded, not cut off: 2.6 seconds give 3, and a duration that is not finite gives 0.
  event.Duration(WholeSeconds(data.Duration));
  event.Placement(data.Origin);
  event.SectionEntry(data.SectionEntry);
  SetIdsIfAny(data.InAppPurchaseEventIds, event, true);
  SetIdsIfAny(data.VirtualPurchaseEventIds, event, false);
  // Unlike the id lists above, the two deal lists are set even when empty and then go out as [].
  event.DealsItems(CreateDealsItemsList(data));
  event.DealsPurchases(CreateDealsPurchasesList(data));
  event.ShopButtonPlacement(GetShopButtonPlacement(data));
  event.ShopButtonStatus(GetShopButtonStatus(data));
  return event;
}

Json::List ShopVisitEvent::CreateDealsItemsList(const ShopVisitData& data) {
  Json::List items;
  for (const DealsItem& item : data.DealsItems) items.push_back(CreateDealItemDict(item));
  for (const DealsItem& item : data.ElapsedDealsItems) items.push_back(CreateDealItemDict(item));
  return items;
}

// The keys serialise in the order they are set here, and the tests compare the text exactly, so
// moving a line changes the output.
Json::Value ShopVisitEvent::CreateDealItemDict(const DealsItem& item) {
  Json::Dictionary map;
  // For a random item this is the item it turned into: id 70001 with replacement 1234 reports
  // 1234.
  map.Set("item_id", Json::Value(item.SettledId()));
  map.Set("deal_type", Json::Value(GetDealItemType(item.type)));
  map.Set("deal_status", Json::Value(GetDealStatus(item.dealStatus)));
  map.Set("item_status_before", Json::Value(GetDealItemStatusString(item.itemStatusBefore)));
  map.Set("item_status_after", Json::Value(GetDealItemStatusString(item.itemStatusAfter)));
  // Goes out as the number 1 or 0, not as a JSON boolean.
  map.Set("is_random_item", Json::Value(int32_t{item.isRandom ? 1 : 0}));
  map.Set("deal_id", Json::Value(item.offerId));
  return Json::Value(std::move(map));
}

Json::List ShopVisitEvent::CreateDealsPurchasesList(const ShopVisitData& data) {
  Json::List purchases;
  CreateDealsPurchasesListForItems(data.ElapsedDealsItems, purchases);
  CreateDealsPurchasesListForItems(data.DealsItems, purchases);
  return purchases;
}

// Appends to the list without clearing it, so the two calls above build one list and their order
// is the output order.
void ShopVisitEvent::CreateDealsPurchasesListForItems(const std::vector<DealsItem>& items, Json::List& out) {
  for (const DealsItem& item : items) {
    // One entry per purchase event: item 700 with events 11 and 12 gives two entries, and an item
    // without purchases gives none.
    for (uint64_t eventId : item.purchaseEventIds) {
      Json::Dictionary map;
      map.Set("item_id", Json::Value(item.SettledId()));
      map.Set("purchase_event_id", Json::Value(eventId));
      out.emplace_back(std::move(map));
    }
  }
}

std::string ShopVisitEvent::GetDealItemType(DealsItem::DealType type) {
  switch (type) {
    case DealsItem::DealType::SpecialBundle: return "special_bundle";
    case DealsItem::DealType::SpecialSingleBig: return "special_single_big";
    case DealsItem::DealType::SpecialSingleSmall: return "special_single_small";
    case DealsItem::DealType::Deal: return "deal";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "";
}

std::string ShopVisitEvent::GetDealStatus(DealsItem::DealStatus status) {
  switch (status) {
    case DealsItem::DealStatus::Proposed: return "proposed";
    case DealsItem::DealStatus::Purchased: return "purchased";
    case DealsItem::DealStatus::SoldOut: return "sold_out";
  }
  return "";
}

std::string ShopVisitEvent::GetDealItemStatusString(DealsItem::ItemStatus status) {
  switch (status) {
    case DealsItem::ItemStatus::Missing: return "missing";
    // An owned item is reported as "wallet"; the word differs from the enumerator's name.
    case DealsItem::ItemStatus::IsOwned: return "wallet";
    case DealsItem::ItemStatus::Equipped: return "equipped";
    case DealsItem::ItemStatus::Undefined: return "undefined";
  }
  return "";
}

std::string ShopVisitEvent::GetShopButtonPlacement(const ShopVisitData& data) {
  switch (data.OpeningButton) {
    case ShopVisitData::ButtonPlacement::FooterBar: return "footer";
    case ShopVisitData::ButtonPlacement::CurrencyBar: return "currency_bar";
    case ShopVisitData::ButtonPlacement::FreeCoins: return "free_rewards";
    // Covers Unknown as well as values outside the enum, so an unknown button has an empty
    // placement while its status reads "unknown".
    default: return "";
  }
}

std::string ShopVisitEvent::GetShopButtonStatus(const ShopVisitData& data) {
  // Must come before the switch: with an unknown button the badge is ignored, so Unknown with
  // NewDeal gives "unknown" rather than "new_deal".
  if (data.OpeningButton == ShopVisitData::ButtonPlacement::Unknown) return "unknown";
  switch (data.ButtonStatus) {
    case ShopVisitData::ShopButtonStatus::Normal: return "normal";
    case ShopVisitData::ShopButtonStatus::CollectRewardsBalloon: return "collect_rewards_balloon";
    case ShopVisitData::ShopButtonStatus::MiniBadgeDeals: return "mini_badge_deals";
    case ShopVisitData::ShopButtonStatus::MiniBadgePromo: return "mini_badge_promo";
    case ShopVisitData::ShopButtonStatus::NewDeal: return "new_deal";
  }
  return "unknown";
}

}  // namespace Services::Analytics::Events
