// "shop_visit" as the collector receives it, built from visit records set by hand.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/builders/ShopVisitEvent.h"
#include "analytics/records/ShopRecords.h"

namespace shop_visit_event_test {

using Services::Analytics::Events::ShopVisitEvent;
using ReroraAnalytics::EventsData::DealsItem;
using ReroraAnalytics::EventsData::ShopVisitData;

// Builds a deal item from the fields the rows vary and leaves the others at the record's defaults,
// which the expected texts show as "missing" before and after.
DealsItem Item(int32_t id, const std::string& offer, DealsItem::DealType type = DealsItem::DealType::Deal,
               std::vector<uint64_t> purchases = {}) {
  DealsItem item;
  item.id = id;
  item.offerId = offer;
  item.type = type;
  item.purchaseEventIds = std::move(purchases);
  // Giving any purchase ids also marks the item purchased; without them the default status stays,
  // which goes out as "proposed".
  if (!item.purchaseEventIds.empty()) item.dealStatus = DealsItem::DealStatus::Purchased;
  return item;
}

// Writes the JSON expected for one item, with its keys in the order CreateDealItemDict sets them.
// The texts go in unescaped, so pass only plain words without quotes or backslashes.
std::string Map(int32_t id, const std::string& type, const std::string& status, const std::string& before,
                const std::string& after, int32_t random, const std::string& offer) {
  return "{\"item_id\":" + std::to_string(id) + ",\"deal_type\":\"" + type + "\",\"deal_status\":\"" + status +
         "\",\"item_status_before\":\"" + before + "\",\"item_status_after\":\"" + after +
         "\",\"is_random_item\":" + std::to_string(random) + ",\"deal_id\":\"" + offer + "\"}";
}

// Each row changes a visit with default values and compares the whole serialised payload, so an
// extra, missing or reordered field fails as well as a wrong value.
TEST(ShopVisitEventTest, TheVisitGoesOutWithItsItemsPurchasesAndButton) {
  struct Case {
    const char* name;
    std::function<void(ShopVisitData&)> fill;
    std::string json;
  };
  // Ends in a comma because the store purchase ids, when present, come right after the duration.
  // The tail starts with a comma of its own, so rows without those ids cut the last character off
  // the head.
  const std::string head = "\"duration\":2,";
  const std::string tail = ",\"placement\":\"MainPage\",\"section_entry\":\"daily_deals\","
                           "\"shop_button_placement\":\"footer\",\"shop_button_status\":\"normal\"";
  const std::string proposedDeal = Map(5001, "deal", "proposed", "missing", "missing", 0, "d1");
  const std::vector<Case> cases = {
      {"no purchases", [](ShopVisitData& v) { v.DealsItems = {Item(5001, "d1")}; },
       "\"deals_items\":[" + proposedDeal + "],\"deals_purchases\":[]," + head.substr(0, head.size() - 1) + tail},
      {"one store purchase",
       [](ShopVisitData& v) {
         // Id 77 is set twice on purpose: the item's list feeds deals_purchases and the visit's
         // list feeds in_app_purchase_event_ids. Build derives neither from the other.
         v.DealsItems = {Item(5001, "d1", DealsItem::DealType::SpecialSingleBig, {77})};
         v.InAppPurchaseEventIds = {77};
       },
       "\"deals_items\":[" + Map(5001, "special_single_big", "purchased", "missing", "missing", 0, "d1") +
           "],\"deals_purchases\":[{\"item_id\":5001,\"purchase_event_id\":77}]," + head +
           "\"in_app_purchase_event_ids\":[[77]]" + tail},
      {"a replaced set: listed after the current items, its purchases before theirs",
       [](ShopVisitData& v) {
         // Item 700 has two purchases and so yields two entries, both ahead of the one for 800,
         // though 700 itself is listed last among the items.
         v.ElapsedDealsItems = {Item(700, "old", DealsItem::DealType::SpecialBundle, {11, 12})};
         v.DealsItems = {Item(5001, "d1"), Item(800, "new", DealsItem::DealType::SpecialSingleSmall, {13})};
         v.VirtualPurchaseEventIds = {11, 12, 13};
       },
       "\"deals_items\":[" + proposedDeal + "," +
           Map(800, "special_single_small", "purchased", "missing", "missing", 0, "new") + "," +
           Map(700, "special_bundle", "purchased", "missing", "missing", 0, "old") +
           "],\"deals_purchases\":[{\"item_id\":700,\"purchase_event_id\":11},"
           "{\"item_id\":700,\"purchase_event_id\":12},{\"item_id\":800,\"purchase_event_id\":13}]," +
           head.substr(0, head.size() - 1) + tail + ",\"virtual_purchase_event_ids\":[[11,12,13]]"},
      {"a random item reported as what it became, owned then worn",
       [](ShopVisitData& v) {
         // The original id 70001 must not show up in the output: both the item and its purchase
         // are expected under 1234.
         DealsItem random = Item(70001, "d1", DealsItem::DealType::Deal, {5});
         random.isRandom = true;
         random.replacementId = 1234;
         random.itemStatusBefore = DealsItem::ItemStatus::IsOwned;
         random.itemStatusAfter = DealsItem::ItemStatus::Equipped;
         v.DealsItems = {random};
       },
       "\"deals_items\":[" + Map(1234, "deal", "purchased", "wallet", "equipped", 1, "d1") +
           "],\"deals_purchases\":[{\"item_id\":1234,\"purchase_event_id\":5}]," + head.substr(0, head.size() - 1) + tail},
      {"an unknown button whatever its badge",
       [](ShopVisitData& v) {
         // NewDeal has a word of its own, so "unknown" in the result proves that the button is
         // checked before the badge.
         v.OpeningButton = ShopVisitData::ButtonPlacement::Unknown;
         v.ButtonStatus = ShopVisitData::ShopButtonStatus::NewDeal;
       },
       "\"deals_items\":[],\"deals_purchases\":[],\"duration\":2,\"placement\":\"MainPage\","
       "\"section_entry\":\"daily_deals\",\"shop_button_placement\":\"\",\"shop_button_status\":\"unknown\""},
  };
  for (const Case& c : cases) {
    // A fresh record for each row, so no items or purchase ids carry over from the row before.
    ShopVisitData visit;
    visit.Origin = "MainPage";
    visit.SectionEntry = "daily_deals";
    visit.Duration = 2.5f;  // a half goes to the even neighbour
    // Runs after the shared values are set, so a row can override them. Rows that leave the button
    // alone expect the record's defaults, "footer" and "normal".
    c.fill(visit);
    const auto event = ShopVisitEvent::Build(visit);
    EXPECT_EQ(event.Serialize(), c.json) << c.name;
    EXPECT_TRUE(event.Validate()) << c.name;
  }
}

// Calls the word functions directly, without building a payload, to reach the values that the
// visits above do not use.
TEST(ShopVisitEventTest, ButtonsAndBadgesTakeTheirWords) {
  using B = ShopVisitData::ButtonPlacement;
  using S = ShopVisitData::ShopButtonStatus;
  struct Case {
    B button;
    S status;
    const char* placement;
    const char* shown;
  };
  // The casts of 9 give values that no case names. The last two rows show that the fallbacks
  // differ: an empty placement, but the status "unknown". They also show that an unnamed button
  // does not hide the badge as Unknown does.
  const std::vector<Case> cases = {
      {B::FooterBar, S::CollectRewardsBalloon, "footer", "collect_rewards_balloon"},
      {B::CurrencyBar, S::MiniBadgeDeals, "currency_bar", "mini_badge_deals"},
      {B::FreeCoins, S::MiniBadgePromo, "free_rewards", "mini_badge_promo"},
      {B::FooterBar, S::NewDeal, "footer", "new_deal"},
      {static_cast<B>(9), S::Normal, "", "normal"},
      {B::CurrencyBar, static_cast<S>(9), "currency_bar", "unknown"},
  };
  for (const Case& c : cases) {
    ShopVisitData visit;
    visit.OpeningButton = c.button;
    visit.ButtonStatus = c.status;
    EXPECT_EQ(ShopVisitEvent::GetShopButtonPlacement(visit), c.placement);
    EXPECT_EQ(ShopVisitEvent::GetShopButtonStatus(visit), c.shown);
  }
  // The deal words fall back to the empty text too, unlike the badge's "unknown".
  EXPECT_EQ(ShopVisitEvent::GetDealItemType(static_cast<DealsItem::DealType>(7)), "");
  EXPECT_EQ(ShopVisitEvent::GetDealStatus(DealsItem::DealStatus::SoldOut), "sold_out");
  EXPECT_EQ(ShopVisitEvent::GetDealItemStatusString(DealsItem::ItemStatus::Undefined), "undefined");
  EXPECT_EQ(ShopVisitEvent::GetDealItemStatusString(static_cast<DealsItem::ItemStatus>(7)), "");
}

}  // namespace shop_visit_event_test
