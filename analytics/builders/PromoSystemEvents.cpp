/*
 * Routes a promotion event, known only by its name as text, to the typed builder that queues it,
 * and builds the cross-promotion install event. SendByName finds the name in a table of Send
 * functions, and the chosen builder reads its fields back out of the same parameter list through
 * GetParameterWithKey. CrossPromoEvent::Build does not use that table and needs just the shop
 * flag.
 */
#include "analytics/builders/PromoSystemEvents.h"

#include <map>

namespace Services::Analytics::Events::PromoSystemEvents {

// Scans in list order, so the first entry wins when a key is repeated. A missing key and a key
// with an empty value look the same to the caller.
std::string GetParameterWithKey(const Parameters& parameters, const std::string& key) {
  for (const auto& [name, value] : parameters) {
    if (name == key) return value;
  }
  return std::string();
}

bool SendByName(const std::string& eventName, const Parameters& parameters) {
  using Sender = void (*)(const Parameters&);
  static const std::map<std::string, Sender> senders = {
      {P::PromoStartpagepopupClick::kEventName, &Promo_StartPagePopup_Click_Event::Send},
      {P::PromoStartpagepopupImpression::kEventName, &Promo_StartPagePopup_Impression_Event::Send},
      // The start page's lobby button reports as the start page's popup.
      {"promo_startpagelobbybutton_click", &Promo_StartPagePopup_Click_Event::Send},
      {"promo_startpagelobbybutton_impression", &Promo_StartPagePopup_Impression_Event::Send},
      {P::PromoOutofcoinspopupClick::kEventName, &Promo_OutOfCoinsPopup_Click_Event::Send},
      {P::PromoOutofcoinspopupImpression::kEventName, &Promo_OutOfCoinsPopup_Impression_Event::Send},
      {P::PromoShopofferssectionClick::kEventName, &Promo_ShopOffer_Click_Event::Send},
      {P::PromoShopofferssectionImpression::kEventName, &Promo_ShopOffer_Impression_Event::Send},
      {P::PromoShoppagepopupClick::kEventName, &Promo_ShopPagePopUp_Click_Event::Send},
      {P::PromoShoppagepopupImpression::kEventName, &Promo_ShopPagePopUp_Impression_Event::Send},
      {P::PromoShoppomsectionClick::kEventName, &Promo_ShopPom_Click_Event::Send},
      {P::PromoShoppomsectionImpression::kEventName, &Promo_ShopPom_Impression_Event::Send},
  };
  const auto it = senders.find(eventName);
  if (it == senders.end()) return false;
  it->second(parameters);
  // True means a builder was found, not that an event was queued: Send drops the event when the
  // parameters are empty or analytics is off.
  return true;
}

}  // namespace Services::Analytics::Events::PromoSystemEvents

namespace Services::Analytics::Events {

Quillon::HalvardCustom::CrossPromo CrossPromoEvent::Build(bool fromShop) {
  Quillon::HalvardCustom::CrossPromo event;
  event.Action("install");
  event.Platform("android");
  event.Placement(fromShop ? "ShopPage" : "MainPage");
  return event;
}

}  // namespace Services::Analytics::Events
