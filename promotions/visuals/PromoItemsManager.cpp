/*
 * Runs once at Start: finds the offer through the PromoGfx above, reads the product id from the
 * offer's first action, and hands that product's extras to the item views slot by slot. The offer
 * must therefore be set before Start; if any link is missing, the views stay as laid out.
 */
#include "promotions/visuals/PromoItemsManager.h"

#include <charconv>
#include <memory>

#include "config/ConfigurationManager.h"
#include "config/records/ProductExtraData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/visuals/PromoDynamicItem.h"
#include "promotions/visuals/PromoGfx.h"

ENGINE_REGISTER_TYPE(PromoItemsManager, engine::Behaviour);

void PromoItemsManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("promoItemsOrder", promoItemsOrder);
}

std::optional<int32_t> PromoItemsManager::ItemIdOfKey(const std::string& key) {
  if (key == "coins") return PlayerData::SOFT_CURRENCY_PRODUCT_ID;
  if (key == "cash") return PlayerData::HARD_CURRENCY_PRODUCT_ID;
  int32_t id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole key has to be a number: "3001" gives 3001, while "12a", an empty key or a value too
  // large for int32_t gives none.
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}

void PromoItemsManager::Start() {
  const PromoGfx* gfx = GetComponentInParent<PromoGfx>();
  const Quillon::PromoSystem::Offer* offer = gfx != nullptr ? gfx->offer() : nullptr;
  if (offer == nullptr || offer->Config().actionConfigs.empty()) return;
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  if (configuration == nullptr) return;
  const std::string& productId = offer->Config().actionConfigs.front().Parameter;
  const std::shared_ptr<ProductExtraData> extras = configuration->GetExtraProductsData(productId);
  if (extras == nullptr) return;
  size_t slot = 0;
  for (const auto& [key, amount] : extras->ExtraProducts) {
    if (slot >= promoItemsOrder.size()) break;
    // The slot is used up before the checks below, so an empty entry or a bad key leaves a gap and
    // later extras keep their places.
    PromoDynamicItem* item = promoItemsOrder[slot++].get();
    if (item == nullptr) continue;
    const std::optional<int32_t> id = ItemIdOfKey(key);
    if (!id) {
      engine::Debug::LogWarning("promotion item '" + key + "' of " + productId + " is not a product id");
      continue;
    }
    item->Setup(*id, amount);
  }
}
