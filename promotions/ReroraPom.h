#pragma once
// The POM promotions of the configuration. So far it keeps what the
// configuration hands over; the promotion flow comes with the promotions area.

#include <map>
#include <memory>
#include <string>

#include "core/Manager.h"
#include "promotions/PomPromotion.h"

class ReroraPom : public Manager<ReroraPom> {
 public:
  using Promotions = std::map<std::string, std::shared_ptr<Vel_Pom::PomPromotion>>;

  // Replaces the defined promotions.
  void Setup(Promotions pomPromos) { promotions_ = std::move(pomPromos); }
  const Promotions& PomPromos() const { return promotions_; }

 private:
  Promotions promotions_;
};
