/*
 * Keeps a list of the product swaps that active offers bring, filled and emptied by the promotion
 * manager's events, and tells the listeners after each change. Two sources answer questions here:
 * the list says which offer id is behind a swap, while the promotion engine says what replaces a
 * product. A kit's offer price rests on the engine's answer and the player's owned items, not on
 * the list.
 */
#include "promotions/ReroraStoreChanges.h"

#include <algorithm>

#include "config/records/OfficialKitRecords.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "economy/OfficialKitsManager.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/OfferConfig.h"

ENGINE_REGISTER_TYPE(ReroraStoreChanges, engine::MonoBehaviour);

void ReroraStoreChanges::Awake() {
  Manager<ReroraStoreChanges>::Awake();
  // Offers tell of their store changes as they become ready and end.
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) {
    // The promotion manager has to exist by now, since subscribing is tried only here. It is
    // remembered so that OnDestroy returns the tokens to the same object that issued them.
    promotions_ = promotions;
    engine::Ref<ReroraStoreChanges> self(this);
    activatedToken_ = promotions->OnPromoActivated.Subscribe([self](const OfferConfig& offer) {
      // Offers without store changes stop here, so they neither enter the list nor cause a
      // refresh. Direct calls to OnPromoActivated do not pass this filter.
      if (self && ReroraPromoManager::IsStoreChangePromo(offer)) self->OnPromoActivated(offer);
    });
    deactivatedToken_ = promotions->OnPromoDeactivated.Subscribe([self](const OfferConfig& offer) {
      if (self && ReroraPromoManager::IsStoreChangePromo(offer)) self->OnPromoDeactivated(offer);
    });
  }
}

void ReroraStoreChanges::OnDestroy() {
  // The Ref is empty if the promotion manager went first; its events went with it and nothing is
  // left to unsubscribe.
  if (ReroraPromoManager* promotions = promotions_.get()) {
    promotions->OnPromoActivated.Unsubscribe(activatedToken_);
    promotions->OnPromoDeactivated.Unsubscribe(deactivatedToken_);
  }
  Manager<ReroraStoreChanges>::OnDestroy();
}

void ReroraStoreChanges::AddListener(StoreChangesListener* listener) {
  // Adding twice has no effect, so one RemoveListener is enough. The pointers are not owned: a
  // listener must remove itself before it is destroyed.
  if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

void ReroraStoreChanges::RemoveListener(StoreChangesListener* listener) { std::erase(listeners, listener); }

void ReroraStoreChanges::Refresh() {
  // A listener may leave while told.
  const std::vector<StoreChangesListener*> told = listeners;
  // Looping over the copy keeps the iteration valid when a callback adds or removes listeners. One
  // added during the round is first told at the next refresh.
  for (StoreChangesListener* listener : told) listener->OnStoreChangesRefresh();
}

void ReroraStoreChanges::OnPromoActivated(const OfferConfig& promoConfig) {
  // The needed strings are copied, so the list does not depend on the configuration staying alive.
  // The same offer id may be listed more than once.
  PromoWithChanges promo{promoConfig.offerId, {}};
  for (const auto& change : promoConfig.storeChanges)
    promo.changes.emplace_back(change.ProductToDeactivate, change.ProductToActivate);
  promosWithStoreChanges.push_back(std::move(promo));
  Refresh();
}

void ReroraStoreChanges::OnPromoDeactivated(const OfferConfig& promoConfig) {
  std::erase_if(promosWithStoreChanges, [&](const PromoWithChanges& p) { return p.offerId == promoConfig.offerId; });
  // Listeners are told even when no entry had that id.
  Refresh();
}

bool ReroraStoreChanges::TryGetReplacementProduct(const std::string& productId, std::string& newProductId) {
  // The output is cleared before the lookup reads productId, so the two arguments must not be the
  // same string.
  newProductId.clear();
  const Quillon::PromoSystem::PromoManager* engine = Quillon::PromoSystem::PromoManager::Instance();
  if (engine == nullptr || !engine->TryGetReplacementProduct(productId, newProductId)) {
    // Whatever a failed lookup may have written is dropped, so false goes with an empty result.
    newProductId.clear();
    return false;
  }
  return true;
}

bool ReroraStoreChanges::ExistsReplacementForProduct(const std::string& productId) {
  std::string replacement;
  return TryGetReplacementProduct(productId, replacement);
}

std::string ReroraStoreChanges::GetPromoIdWithStoreChange(const std::string& productId) const {
  // Entries stand in order of activation, so with two offers replacing the same product the
  // earlier one wins.
  for (const PromoWithChanges& promo : promosWithStoreChanges)
    for (const auto& [deactivated, activated] : promo.changes)
      if (deactivated == productId) return promo.offerId;
  return {};
}

bool ReroraStoreChanges::PriceOfferIsActiveForKit(OfficialKitDescription* kit) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const PlayerData* player = PlayerData::Instance();
  // This is a static query, so any manager not yet up, or already gone, means the normal price.
  if (kit == nullptr || Instance() == nullptr || catalogue == nullptr || player == nullptr) return false;
  if (!ExistsReplacementForProduct(kit->purchaseId.value_or(std::string()))) return false;
  const auto* items = catalogue->GetCustomizationItemsOfOfficialKit(kit->hash());
  // A kit with no item list has no piece the player could own, so the replacement alone decides.
  if (items == nullptr) return true;
  for (const auto& item : *items)
    if (item != nullptr && player->OwnProduct(item->id)) return false;
  return true;
}

std::vector<std::string> ReroraStoreChanges::GetPromoIdsWithStoreChangesForOfficialKits() const {
  std::vector<std::string> products;
  if (const OfficialKitsManager* kits = OfficialKitsManager::Get()) {
    for (int32_t id : kits->GetOfficialKitsIds()) {
      const auto kit = kits->GetOfficialKitDescription(id);
      if (!kit || !kit->purchaseId) continue;
      std::string replacement;
      if (!TryGetReplacementProduct(*kit->purchaseId, replacement) || replacement.empty()) continue;
      // Kits that share a purchase id count as one product.
      if (std::find(products.begin(), products.end(), *kit->purchaseId) == products.end())
        products.push_back(*kit->purchaseId);
    }
  }
  std::vector<std::string> promos;
  for (const std::string& product : products) {
    std::string promo = GetPromoIdWithStoreChange(product);
    // The engine may know a replacement that no listed offer carries; such a product adds nothing.
    if (!promo.empty()) promos.push_back(std::move(promo));
  }
  return promos;
}
