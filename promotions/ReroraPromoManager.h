#pragma once
// The game's promotion controller. So far it keeps the promotions' extra data
// and the cross promotions the configuration hands over; showing promotions
// comes with the promotions area.

#include "core/Manager.h"
#include "config/records/CrossPromoData.h"
#include "config/records/PromoExtraData.h"

class ReroraPromoManager : public Manager<ReroraPromoManager> {
 public:
  PromoExtraData promoExtraData;
  CrossPromoData crossPromoData;
};
