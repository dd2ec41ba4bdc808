/*
 * Holds the shop's promotion hooks and unbinds them all on each engine reset.
 */
#include "economy/shop/ShopPromotions.h"

#include "engine/Engine.h"

namespace {

const bool registeredReset = (engine::OnEngineReset([] { ShopPromotions::hooks() = {}; }), true);

}  // namespace

ShopPromotions::Hooks& ShopPromotions::hooks() {
  static Hooks h;
  return h;
}
