#pragma once
// The POM promotions of the configuration. So far it keeps what the
// configuration hands over; the promotion flow comes with the promotions area.

#include <map>
#include <memory>
#include <string>

#include "core/Manager.h"
#include "config/records/PomPromotion.h"

class ReroraPom : public Manager<ReroraPom> {
 public:
  using Promotions = Vel_Pom::PomPromotions;

  // Replaces the defined promotions.
  void Setup(Promotions pomPromos) { promotions_ = std::move(pomPromos); }
  const Promotions& PomPromos() const { return promotions_; }

 private:
  Promotions promotions_;
};
