// The hub's shop visit: opened by a button, entered, bought in, left.

#include "analytics/events/ReroraAnalyticsEvents.h"

using ReroraAnalytics::EventsData::GrantedChange;
using ReroraAnalytics::EventsData::ShopVisitData;

void ReroraAnalyticsEvents::SendingToShop(ShopVisitData::ButtonPlacement button) {
  shopVisit.SetOpeningButton(button);
  shopVisit.SetShopButtonStatus();
}

void ReroraAnalyticsEvents::OnUIShopEnter(const std::string& shopSection) {
  OnLeavingCustomization();
  shopVisit.OnShopEnter(lastPage_, shopSection);
  UpdateLastPage("ShopScrollerPage");
}

void ReroraAnalyticsEvents::OnUIShopExit() {
  shopVisit.OnShopExit();
  if (hooks().sendShopVisit) hooks().sendShopVisit(shopVisit);
  shopVisit.OnEventTriggered();
}

void ReroraAnalyticsEvents::OnInAppPurchaseEventId(uint64_t eventId, const std::vector<GrantedChange>& updates) {
  shopVisit.TryFixUpDealPurchaseOnSuccess(updates);
  shopVisit.OnInAppPurchaseEventId(eventId, updates);
}
