#pragma once
// What the shop's sections and kit pages ask of the promotions running above
// them. The app binds each hook; unbound, each answers "none": no promotion,
// no badge, no discounted kit, and the shop shows its plain prices.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Hook.h"

class OfficialKitDescription;

// A running offer as the shop shows it beside a product it changes.
struct ShopOffer {
  std::string offerId;
  // The engine's name for the offer; empty when it no longer runs.
  std::string offerName;
  // Seconds the offer still runs; negative when unknown.
  double remainingSeconds = -1.0;
};

struct ShopPromotions {
  struct Hooks {
    FK_HOOKS_OF("ShopPromotions::Hooks", Quillon::Core::Area::kPromotions);
    // The POM promotion runs and still has time left.
    FK_HOOK(pomPromoRunning, bool());
    // Promotions and popups the shop badge counts.
    FK_HOOK(activePromotions, int32_t());
    // The kit the badge's new-kit bubble shows; none while the bubble is hidden.
    FK_HOOK(newKitInBubble, std::optional<int32_t>());
    // The player came into the shop: the badge's bubbles and mark are done.
    FK_HOOK(shopEntered, void());
    // A running offer sells the kit at a discount.
    FK_HOOK(kitPricePromoted, bool(OfficialKitDescription& kit));
    // The product a running offer sells instead of `productId`.
    FK_HOOK(replacementProduct, std::optional<std::string>(const std::string& productId));
    // The running offer that changes `productId` in the store.
    FK_HOOK(offerChangingProduct, std::optional<ShopOffer>(const std::string& productId));
    // The kit pages hear of the store's changes (through UIViewPagerPageContainer::StoreChanged);
    // false while no store changes run.
    FK_HOOK(followStoreChanges, bool());
  };
  static Hooks& hooks();
};
