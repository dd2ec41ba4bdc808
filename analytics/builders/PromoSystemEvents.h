#pragma once
// The promotion engine's impressions and clicks, one builder per display and
// kind; each copies the engine's parameters into its typed payload.

#include <string>
#include <utility>
#include <vector>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

namespace Services::Analytics::Events::PromoSystemEvents {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The value of `key`, the empty text when the map has none.
std::string GetParameterWithKey(const Parameters& parameters, const std::string& key);

template <class Payload>
struct ImpressionBuilder {
  static Payload Build(const Parameters& parameters) {
    Payload event;
    event.FamilyId(GetParameterWithKey(parameters, "family_id"));
    event.GenerationType(GetParameterWithKey(parameters, "generation_type"));
    event.OfferId(GetParameterWithKey(parameters, "offer_id"));
    event.SubFamilyId(GetParameterWithKey(parameters, "sub_family_id"));
    return event;
  }
  static void Send(const Parameters& parameters) {
    if (!parameters.empty() && AnalyticsOn()) Build(parameters).Queue();
  }
};

template <class Payload>
struct ClickBuilder {
  static Payload Build(const Parameters& parameters) {
    Payload event;
    event.FamilyId(GetParameterWithKey(parameters, "family_id"));
    event.GenerationType(GetParameterWithKey(parameters, "generation_type"));
    event.InteractionType(GetParameterWithKey(parameters, "interaction_type"));
    event.OfferId(GetParameterWithKey(parameters, "offer_id"));
    event.SubFamilyId(GetParameterWithKey(parameters, "sub_family_id"));
    AddActionParameters(event, parameters);
    return event;
  }
  // Only the action fields that hold a text.
  static void AddActionParameters(Payload& event, const Parameters& parameters) {
    if (std::string id = GetParameterWithKey(parameters, "action_id"); !id.empty()) event.ActionId(std::move(id));
    if (std::string target = GetParameterWithKey(parameters, "action_target"); !target.empty())
      event.ActionTarget(std::move(target));
    if (std::string type = GetParameterWithKey(parameters, "action_type"); !type.empty())
      event.ActionType(std::move(type));
  }
  static void Send(const Parameters& parameters) {
    if (!parameters.empty() && AnalyticsOn()) Build(parameters).Queue();
  }
};

namespace P = Quillon::HalvardCustom;
using Promo_StartPagePopup_Click_Event = ClickBuilder<P::PromoStartpagepopupClick>;
using Promo_StartPagePopup_Impression_Event = ImpressionBuilder<P::PromoStartpagepopupImpression>;
using Promo_OutOfCoinsPopup_Click_Event = ClickBuilder<P::PromoOutofcoinspopupClick>;
using Promo_OutOfCoinsPopup_Impression_Event = ImpressionBuilder<P::PromoOutofcoinspopupImpression>;
using Promo_ShopOffer_Click_Event = ClickBuilder<P::PromoShopofferssectionClick>;
using Promo_ShopOffer_Impression_Event = ImpressionBuilder<P::PromoShopofferssectionImpression>;
using Promo_ShopPagePopUp_Click_Event = ClickBuilder<P::PromoShoppagepopupClick>;
using Promo_ShopPagePopUp_Impression_Event = ImpressionBuilder<P::PromoShoppagepopupImpression>;
using Promo_ShopPom_Click_Event = ClickBuilder<P::PromoShoppomsectionClick>;
using Promo_ShopPom_Impression_Event = ImpressionBuilder<P::PromoShoppomsectionImpression>;

// The builder for an engine event name, exactly as the engine spells it;
// false when no builder has that name.
bool SendByName(const std::string& eventName, const Parameters& parameters);

}  // namespace Services::Analytics::Events::PromoSystemEvents

namespace Services::Analytics::Events {

// A cross-promotion link opened, from the shop or elsewhere.
class CrossPromoEvent {
 public:
  static void Send(bool fromShop) {
    if (AnalyticsOn()) Build(fromShop).Queue();
  }
  static Quillon::HalvardCustom::CrossPromo Build(bool fromShop);
};

}  // namespace Services::Analytics::Events
