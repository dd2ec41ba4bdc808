/*
 * Follows a shop visit from entry to exit and records what became of each deal item on offer.
 * Entry builds the item list from the offers, purchases mark the items they match, and exit reads
 * ownership again, so each item carries a before and an after status. Random placeholders go
 * through a separate tracker: it notes the products of a starting purchase, pairs the placeholders
 * with the granted products, and the visit then takes over the result. All knowledge of the game
 * comes through the facts() hooks, where an unset hook counts as false, zero or nothing.
 */
#include "analytics/records/ShopRecords.h"

#include <algorithm>

#include "persistence/PlayerData.h"
#include "services/PluginsUtils.h"

namespace ReroraAnalytics::EventsData {

namespace {

float Now() { return static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup()); }

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Returns whether the value was new; the list keeps the order of arrival.
bool AddOnce(std::vector<uint64_t>& list, uint64_t value) {
  if (std::find(list.begin(), list.end(), value) != list.end()) return false;
  list.push_back(value);
  return true;
}

template <class F, class... A>
auto Ask(const F& hook, A&&... args) -> decltype(hook(args...)) {
  using R = decltype(hook(args...));
  // R{} is value-initialised, so callers need no check of their own for an unset hook: a bool
  // reads false, a count 0, and an optional or vector empty.
  return hook ? hook(std::forward<A>(args)...) : R{};
}

// A ball card names its ball's id where that ball exists.
int32_t BallForCard(int32_t productId) {
  if (!PlayerData::ProductIsBallQuantity(productId)) return productId;
  const std::optional<int32_t> ball = Ask(facts().ballIdForProduct, productId);
  return ball ? *ball : productId;
}

// The pointer refers into the vector, so it must not be kept across a push_back.
DealsRandomItemReplacements::DealProductIdInfo* Find(DealsRandomItemReplacements::ProductMap& map, int32_t productId) {
  for (auto& info : map)
    if (info.productId == productId) return &info;
  return nullptr;
}

const DealsRandomItemReplacements::DealProductIdInfo* Find(const DealsRandomItemReplacements::ProductMap& map,
                                                          int32_t productId) {
  for (const auto& info : map)
    if (info.productId == productId) return &info;
  return nullptr;
}

}  // namespace

// ---- one item of one deal ----

std::vector<DealsItem> DealsItem::CreateDealsList() {
  std::vector<DealsItem> items;
  const std::optional<std::vector<DealOfferFacts>> offers = Ask(facts().specialOffers);
  if (!offers || offers->empty()) return items;
  // Read once, so that every item made in this pass is judged by the same answer.
  const bool ending = Ask(facts().dealsEndingIn5Secs);
  for (const DealOfferFacts& offer : *offers) {
    std::vector<DealsItem> made = CreateItemsFromDeal(offer, ending);
    items.insert(items.end(), made.begin(), made.end());
  }
  return items;
}

std::vector<DealsItem> DealsItem::CreateItemsFromDeal(const DealOfferFacts& deal, bool dealsHaveExpired) {
  std::vector<DealsItem> items;
  const DealType type = GetDealType(deal);
  const DealStatus status = GetDealStatus(deal, dealsHaveExpired);
  for (int32_t productId : deal.productIds) {
    DealsItem item;
    item.id = productId;
    item.offerId = deal.offerID;
    item.isRandom = PlayerData::ProductIsRandomPlaceholder(productId);
    item.type = type;
    item.dealStatus = status;
    // Both start equal, so an item shows a change only once a purchase or the shop exit reads the
    // status again.
    item.itemStatusBefore = item.itemStatusAfter = GetItemStatus(productId);
    items.push_back(std::move(item));
  }
  return items;
}

// A big offer with an item list of two products is a SpecialBundle, and with one product a
// SpecialSingleBig. A medium offer is a SpecialSingleSmall, whatever it holds, and any other offer
// type is a plain Deal.
DealsItem::DealType DealsItem::GetDealType(const DealOfferFacts& deal) {
  constexpr int32_t kBig = 1, kMedium = 2;
  if (deal.offerType == kBig)
    return deal.hasItemList && deal.productIds.size() > 1 ? DealType::SpecialBundle : DealType::SpecialSingleBig;
  if (deal.offerType == kMedium) return DealType::SpecialSingleSmall;
  return DealType::Deal;
}

DealsItem::DealStatus DealsItem::GetDealStatus(const DealOfferFacts& deal, bool dealsHaveExpired) {
  // An offer that could still be bought counts as sold out once the deals are ending.
  return !dealsHaveExpired && deal.canBeBought ? DealStatus::Proposed : DealStatus::SoldOut;
}

// Picks the ownership test by product kind; the first kind that matches decides, and a product of
// no listed kind falls through to the plain ownership hook.
DealsItem::ItemStatus DealsItem::GetItemStatus(int32_t productId) {
  const RecordFacts& f = facts();
  const auto owned = [&](int32_t id) { return Ask(f.ownsProduct, id) ? ItemStatus::IsOwned : ItemStatus::Missing; };
  if (PlayerData::ProductIsBall(productId) || PlayerData::ProductIsBallQuantity(productId)) {
    const std::optional<int32_t> ball = Ask(f.ballIdForProduct, productId);
    if (!ball || !Ask(f.ballOwned, *ball)) return ItemStatus::Missing;
    // A card id never equals the equipped ball's id.
    return f.equippedBall && productId == f.equippedBall() ? ItemStatus::Equipped : ItemStatus::IsOwned;
  }
  if (PlayerData::ProductIsCustomizationItem(productId)) {
    if (owned(productId) == ItemStatus::Missing) return ItemStatus::Missing;
    return Ask(f.customizationEquipped, productId) ? ItemStatus::Equipped : ItemStatus::IsOwned;
  }
  if (PlayerData::ProductIsBag(productId)) {
    const std::optional<int32_t> description = Ask(f.bagDescriptionId, productId);
    // Bags are counted by their description's id, not by product id; without a description only
    // plain ownership can be asked.
    if (!description) return owned(productId);
    return Ask(f.bagQuantity, *description) >= 1 ? ItemStatus::IsOwned : ItemStatus::Missing;
  }
  if (PlayerData::ProductIsSoftCurrency(productId) || PlayerData::ProductIsHardCurrency(productId))
    return ItemStatus::Undefined;
  // A placeholder has no owner status until it is known which product it became.
  if (PlayerData::ProductIsRandomPlaceholder(productId)) return ItemStatus::Undefined;
  return owned(productId);
}

bool DealsItem::IsSpecialOfferDealItem(const DealsItem& item) { return item.type != DealType::Deal; }

// Leaves itemStatusBefore alone, so the pair shows what the purchase changed. A repeated event id
// is stored once.
void DealsItem::OnPurchaseEvent(uint64_t eventId) {
  AddOnce(purchaseEventIds, eventId);
  dealStatus = DealStatus::Purchased;
  itemStatusAfter = GetItemStatus(SettledId());
}

void DealsItem::UpdateStatusOnShopExit() { itemStatusAfter = GetItemStatus(SettledId()); }

// The statuses held so far belong to the placeholder, so both are read again for the real product.
// replacementId affects SettledId() only on an item flagged isRandom.
void DealsItem::ResetPreviousStatusWithNewId(int32_t newProductId) {
  replacementId = newProductId;
  itemStatusBefore = itemStatusAfter = GetItemStatus(newProductId);
}

// ---- what a random placeholder turned into ----

DealsRandomItemReplacements::DealProductIdInfo DealsRandomItemReplacements::DealProductIdInfo::FromProduct(
    int32_t productId) {
  return {productId, -1, PlayerData::ProductIsRandomPlaceholder(productId)};
}

void DealsRandomItemReplacements::OnDealsChanged() {
  // A purchase in progress keeps the map it took.
  currentProductIds = std::make_shared<ProductMap>();
  const std::optional<std::vector<DealOfferFacts>> offers = Ask(facts().specialOffers);
  // Without a deals manager the map is left empty but never null, which the lookup relies on when
  // it dereferences it.
  if (!offers) return;
  for (const DealOfferFacts& offer : *offers)
    for (int32_t productId : offer.productIds)
      if (Find(*currentProductIds, productId) == nullptr)
        currentProductIds->push_back(DealProductIdInfo::FromProduct(productId));
}

void DealsRandomItemReplacements::OnStartingDealPurchase(const std::string& dealId) {
  productIdsOfPurchaseInProgress = currentProductIds;
  dealInProgressRandomProducts.clear();
  dealInProgressNonRandomProducts.clear();
  const std::optional<DealOfferFacts> offer = Ask(facts().currentOfferById, dealId);
  // An unknown offer leaves both lists empty, so the detection will find nothing pending.
  if (!offer) return;
  for (int32_t productId : offer->productIds)
    (PlayerData::ProductIsRandomPlaceholder(productId) ? dealInProgressRandomProducts : dealInProgressNonRandomProducts)
        .push_back(productId);
}

// Works by elimination. If the deal holds product A and one placeholder, and the purchase grants A
// and B, then A is already known, B is the only candidate, and the placeholder's replacement
// becomes B.
void DealsRandomItemReplacements::TryDetectReplacementsOnPurchase(const std::vector<GrantedChange>& updates) {
  if (!productIdsOfPurchaseInProgress || productIdsOfPurchaseInProgress->empty()) return;
  std::vector<DealProductIdInfo*> pending;
  std::vector<int32_t> known;
  for (DealProductIdInfo& info : *productIdsOfPurchaseInProgress) {
    // Only placeholders of this deal that are still unresolved wait for a product; one resolved by
    // an earlier purchase keeps its replacement.
    if (info.RequiresReplacement()) {
      if (Contains(dealInProgressRandomProducts, info.productId)) pending.push_back(&info);
    } else if (Contains(dealInProgressNonRandomProducts, info.SettledProductId())) {
      known.push_back(info.SettledProductId());
    }
  }
  if (pending.empty()) return;
  constexpr int32_t kProduct = 4;
  std::vector<int32_t> candidates;
  for (const GrantedChange& change : updates) {
    if (change.type != kProduct) continue;
    const int32_t productId = BallForCard(change.product_id);
    if (!Contains(known, productId)) candidates.push_back(productId);
  }
  // Pairs by position, the map's order against the order of the grants. Surplus candidates are
  // ignored, and a placeholder left without one stays at -1. The pointers hold because the map is
  // not resized in this method.
  for (size_t i = 0; i < pending.size() && i < candidates.size(); ++i) pending[i]->replacementProductId = candidates[i];
}

// Dropping the pointer sends lookups back to the current map. Replacements already found survive
// if that is the same shared map.
void DealsRandomItemReplacements::InvalidatePendingProductsOnPurchaseEnd() {
  productIdsOfPurchaseInProgress.reset();
  dealInProgressRandomProducts.clear();
}

int32_t DealsRandomItemReplacements::TryGetReplacementForDealItemWithProductId(int32_t productId) const {
  // During a purchase its own map is preferred, so a change of deals halfway does not hide what
  // the purchase learnt.
  const ProductMap& map = productIdsOfPurchaseInProgress ? *productIdsOfPurchaseInProgress : *currentProductIds;
  const DealProductIdInfo* info = Find(map, productId);
  // An id that comes back unchanged means no replacement is known.
  return info != nullptr ? info->SettledProductId() : productId;
}

// ---- the visit ----

void ShopVisitData::OnShopEnter(const std::string& origin, const std::string& sectionEntry) {
  Clear();
  EntryTimeStamp = Now();
  Origin = origin;
  SectionEntry = sectionEntry;
  DealsItems = DealsItem::CreateDealsList();
  // The new list holds the offers' raw placeholder ids, so replacements learnt by earlier
  // purchases have to be applied again.
  TryFixRandomDealItemsIds();
}

// ButtonStatus and the tracker pointer also survive.
void ShopVisitData::Clear() {
  Origin.clear();
  SectionEntry.clear();
  Duration = 0;
  EntryTimeStamp = 0;
  InAppPurchaseEventIds.clear();
  VirtualPurchaseEventIds.clear();
  ElapsedDealsItems.clear();
  DealsItems.clear();
}

void ShopVisitData::SetOpeningButton(ButtonPlacement button) {
  OpeningButton = ButtonPlacement::Unknown;
  // A button pressed while the shop page is already active did not open it, so the placement stays
  // Unknown.
  if (!Ask(facts().shopPageActive)) OpeningButton = button;
}

// The first visible badge wins: with both the balloon and the red notification showing, the status
// is CollectRewardsBalloon.
void ShopVisitData::SetShopButtonStatus() {
  const RecordFacts& f = facts();
  if (Ask(f.rewardBalloonVisible))
    ButtonStatus = ShopButtonStatus::CollectRewardsBalloon;
  else if (Ask(f.newDealBubbleVisible))
    ButtonStatus = ShopButtonStatus::NewDeal;
  else if (Ask(f.exclamationPointVisible))
    ButtonStatus = ShopButtonStatus::MiniBadgeDeals;
  else if (Ask(f.redNotificationVisible))
    ButtonStatus = ShopButtonStatus::MiniBadgePromo;
  else
    ButtonStatus = ShopButtonStatus::Normal;
}

void ShopVisitData::OnInAppPurchaseEventId(uint64_t eventId, const std::vector<GrantedChange>& updates) {
  AddOnce(InAppPurchaseEventIds, eventId);
  // Runs even for an event id already listed; the item stores the id only once as well.
  UpdateDealsOnPurchaseEvent(eventId, updates);
}

void ShopVisitData::OnVirtualPurchaseEventId(uint64_t eventId, const std::vector<GrantedChange>& updates) {
  AddOnce(VirtualPurchaseEventIds, eventId);
  UpdateDealsOnPurchaseEvent(eventId, updates);
}

void ShopVisitData::UpdateDealsOnPurchaseEvent(uint64_t eventId, const std::vector<GrantedChange>& updates) {
  for (const GrantedChange& change : updates) {
    // A granted card is matched by the ball or skill it belongs to, or by its own id when that is
    // not known.
    int32_t productId = BallForCard(change.product_id);
    if (PlayerData::ProductIsSkillQuantity(productId))
      if (const std::optional<int32_t> skill = Ask(facts().skillIdForCard, productId)) productId = *skill;
    for (DealsItem& item : DealsItems) {
      if (item.SettledId() != productId) continue;
      item.OnPurchaseEvent(eventId);
      // One grant marks at most one item, the first match in list order.
      break;
    }
  }
}

// The order matters. Detection writes into the purchase's map, the fix reads from it, and only
// then may it be released; after a change of deals the current map is a different one without
// these results. Purchase events match items by settled id, so this has to run before them for a
// random item to be found by its real product.
void ShopVisitData::TryFixUpDealPurchaseOnSuccess(const std::vector<GrantedChange>& updates) {
  if (dealsRandomItemReplacements == nullptr) return;
  dealsRandomItemReplacements->TryDetectReplacementsOnPurchase(updates);
  TryFixRandomDealItemsIds();
  dealsRandomItemReplacements->InvalidatePendingProductsOnPurchaseEnd();
}

void ShopVisitData::TryFixRandomDealItemsIds() {
  if (dealsRandomItemReplacements == nullptr) return;
  for (DealsItem& item : DealsItems) {
    const int32_t settled = item.SettledId();
    // Items already settled are skipped, so their before status is not overwritten on a later
    // pass.
    if (!PlayerData::ProductIsRandomPlaceholder(settled)) continue;
    const int32_t replacement = dealsRandomItemReplacements->TryGetReplacementForDealItemWithProductId(settled);
    if (replacement != settled) item.ResetPreviousStatusWithNewId(replacement);
  }
}

void ShopVisitData::OnShopExit() {
  Duration = Now() - EntryTimeStamp;
  // Only the current items are read again; those in ElapsedDealsItems keep their last status.
  for (DealsItem& item : DealsItems) item.UpdateStatusOnShopExit();
}

void ShopVisitData::OnEventTriggered() {
  Clear();
  // Clear() leaves these two alone, so they are reset here for the next visit.
  OpeningButton = ButtonPlacement::Unknown;
  ButtonStatus = ShopButtonStatus::Normal;
}

void ShopVisitData::OnDealsChanged() {
  // The outgoing items are kept with their statuses and purchase ids before the list is rebuilt.
  ElapsedDealsItems.insert(ElapsedDealsItems.end(), DealsItems.begin(), DealsItems.end());
  DealsItems = DealsItem::CreateDealsList();
}

void ShopVisitData::RemoveSpecialOffersFromHalvardEvent() {
  // An unset hook counts as 0 and also leaves the list as it is.
  if (Ask(facts().activeOffersWithBubble) < 1) return;
  std::erase_if(DealsItems, [](const DealsItem& item) { return DealsItem::IsSpecialOfferDealItem(item); });
}

}  // namespace ReroraAnalytics::EventsData
