// The hub's shop visit: opened by a button, entered, bought in, left.

#include <memory>

#include "analytics/builders/EconomyEvents.h"
#include "analytics/builders/ShopVisitEvent.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"

using ReroraAnalytics::EventsData::GrantedChange;
using ReroraAnalytics::EventsData::ShopVisitData;

// Nothing is posted here. The button is only noted on the visit's record, to be reported when the
// visit ends.
void ReroraAnalyticsEvents::SendingToShop(ShopVisitData::ButtonPlacement button) {
  shopVisit.SetOpeningButton(button);
  shopVisit.SetShopButtonStatus();
}

// The visit takes the last page as its origin before that page is overwritten; the other way round
// the shop would appear to have been opened from itself.
void ReroraAnalyticsEvents::OnUIShopEnter(const std::string& shopSection) {
  OnLeavingCustomization();
  shopVisit.OnShopEnter(lastPage_, shopSection);
  UpdateLastPage("ShopScrollerPage");
}

namespace {

// Ends the visit, reports it, then lets the record note that it went out.
void TriggerShopVisitEvent(ReroraAnalytics::EventsData::ShopVisitData& visit) {
  visit.OnShopExit();
  Services::Analytics::Events::ShopVisitEvent::Send(visit);
  visit.OnEventTriggered();
}

}  // namespace

void ReroraAnalyticsEvents::OnUIShopExit() { TriggerShopVisitEvent(shopVisit); }

void ReroraAnalyticsEvents::OnInAppPurchaseEventId(const std::string& productId, uint64_t eventId,
                                                   const std::vector<GrantedChange>& updates) {
  shopVisit.TryFixUpDealPurchaseOnSuccess(updates);
  shopVisit.OnInAppPurchaseEventId(eventId, updates);
  // With no configuration or no such product the VIP event is skipped, but the purchase is still
  // added to the visits below.
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  if (product != nullptr && product->IsVipPass()) {
    Services::Analytics::Events::VipPassPurchaseEvent::Send(productId, eventId, vipPassPurchasePlacement);
  }
  // Reset after any purchase, VIP or not, so a placement cannot stick to a later one.
  vipPassPurchasePlacement = VipPassPlacement::Undefined;
  // One purchase can belong to several running activities. The lucky shot session takes it from
  // its entry panel on, the trickshot page only once its visit has started.
  if (luckyShotSessionData.IsVisitStarted() || luckyShotSessionData.IsVisitPreStarted())
    luckyShotSessionData.FillInAppPurchasesEventIds(eventId);
  if (trickshotPageSessionData.IsVisitStarted()) trickshotPageSessionData.AddInAppPurchasesEventIds(eventId);
}
