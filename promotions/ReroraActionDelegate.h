#pragma once
// What an offer's buttons do in the game: purchases, page redirections,
// cross-promotion links and web addresses.

#include <string>

#include "promotions/engine/DefaultDelegates.h"

class ReroraActionDelegate : public Quillon::PromoSystem::DefaultActionDelegate {
 public:
  using ActionResult = Quillon::PromoSystem::ActionResult;

  ActionResult RedirectToTarget(const std::string& target, Quillon::PromoSystem::Offer* offer) override;
  // Always Delayed: the purchase's end settles the waiting action.
  ActionResult Purchase(const std::string& transactionId) override;
  ActionResult OpenURL(const std::string& url) override;

  // The front popup is the scrolling shop.
  static bool IsCurrentPageShop();
};
