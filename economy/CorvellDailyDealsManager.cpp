/*
 * Turns the server's deal status into daily offers and carries a purchase through to its pay-out.
 * TryBuyDeal splits the way: a deal for game currency is sent to the game server and ends in
 * OnPurchaseAnswer, a store deal goes to a hook and ends in ProcessInAppResult or
 * InAppDealNotOpened. Both results are paid through GrantApplier, which recognises a repeated one,
 * before ShowProducts equips or queues what arrived. The wait flag, the answer's deadline, the
 * pending prices and the expected items are shared between these steps, so their order matters.
 */
#include "economy/CorvellDailyDealsManager.h"

#include <utility>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameServerRequests.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "persistence/GrantApplier.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(CorvellDailyDealsManager, DailyDeals::DailyDealsManager);

namespace {

using Currency = PlayerData::CurrencyType;
using Placeholder = FakeProductData;

// The comma operator runs the registration while the statics are initialised. Hooks bound in one
// engine run are dropped at the reset and must be bound again.
const bool registeredHooksReset = (engine::OnEngineReset([] { CorvellDailyDealsManager::hooks() = {}; }), true);

CorvellDailyDealsManager::Hooks& H() { return CorvellDailyDealsManager::hooks(); }

// Serves both a ball's category and an item's rarity; a number outside 0 to 2 gives no filter.
Placeholder::FakeProductFilter FilterOf(int32_t category) {
  switch (category) {
    case 0: return Placeholder::FakeProductFilter::common;
    case 1: return Placeholder::FakeProductFilter::premium;
    case 2: return Placeholder::FakeProductFilter::vip;
    default: return Placeholder::FakeProductFilter::none;
  }
}

// The result is the key under which random products are queued, so a lookup needs the same type
// and filter.
Placeholder Kind(Placeholder::FakeProductType type, Placeholder::FakeProductFilter filter) {
  Placeholder p;
  p.type = type;
  p.filter = filter;
  return p;
}

using Target = GrantLine::Target;

// The server's answer by the rule of each kind: cards come as the change, an
// item and the balances as the server's count, a bag as one more. A store
// deal's balances are its purchase's pay-out.
Payout DealPayout(const std::string& dealId, const std::string& key, const CorvellDailyDealsManager::Products& products,
                  bool currencies) {
  Payout payout;
  payout.kind = "deal";
  payout.key = key;
  payout.source = dealId;
  for (const protocol::user_info_update& u : products) {
    const int32_t id = u.product_id();
    // Cards with a change of 5 and a final count of 25 add 5, whatever the player holds; an item
    // with a final count of 1 sets the count to 1. A product of no kind tested here adds no line.
    if (PlayerData::ProductIsBallQuantity(id) || PlayerData::ProductIsSkillQuantity(id)) {
      payout.lines.push_back(GrantLine::Delta(Target::Product, u.delta_amount(), id));
    } else if (PlayerData::ProductIsCustomizationItem(id)) {
      payout.lines.push_back(GrantLine::Total(Target::Product, u.final_amount(), id));
    } else if (PlayerData::ProductIsBag(id)) {
      payout.lines.push_back(GrantLine::Delta(Target::Bag, 1, id));
    } else if (currencies && (PlayerData::ProductIsSoftCurrency(id) || PlayerData::ProductIsHardCurrency(id))) {
      payout.AddUpdate(u);
    }
  }
  return payout;
}

// Only a line that sets the total counts. A line that adds to the balance does not include the
// price, which then still has to be taken.
bool SetsBalance(const Payout& payout, Target target) {
  for (const GrantLine& line : payout.lines)
    if (line.target == target && line.rule == GrantLine::Rule::Total) return true;
  return false;
}

// Without a UI root nothing is sent, and it is no error when no object handles the message.
void BroadcastUpdateInterface() {
  if (UIRoot* root = UIRoot::Instance())
    root->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

CorvellDailyDealsManager::Hooks& CorvellDailyDealsManager::hooks() {
  // Built on first use, so code that runs during static initialisation can already reach it.
  static Hooks h;
  return h;
}

CorvellDailyDealsManager* CorvellDailyDealsManager::GetInstance() {
  // Gives null when there is no manager or when it is of another type, so callers have to check.
  return dynamic_cast<CorvellDailyDealsManager*>(DailyDeals::DailyDealsManager::Get());
}

void CorvellDailyDealsManager::Update() {
  DailyDealsManager::Update();
  if (waitingForResponse) {
    waitingTime += engine::Time::deltaTime();
    // The pending price is kept on this timeout, so that an answer arriving later can still charge
    // it.
    if (waitingTime >= kAnswerWaitSeconds) {
      // The answer may still come; it is applied then.
      EndWait();
      UIRoot::ShowFeedbackNegativeMessage(LocalizationManager::Localized("purchase_negative"));
    }
  }
  // A new status ends the wait above but not the answer's deadline: whoever
  // waits on the purchase hears when its time is up.
  if (answerDueFor.empty()) return;
  answerDueSeconds += engine::Time::deltaTime();
  if (answerDueSeconds < kAnswerWaitSeconds) return;
  // Copied and cleared before the event: a listener may start another purchase, and clearing
  // afterwards would wipe the new deadline.
  const std::string deal = answerDueFor;
  answerDueFor.clear();
  if (!OnDealAnswerTimedOut.Empty()) OnDealAnswerTimedOut.Invoke(deal);
}

void CorvellDailyDealsManager::AnswerNoLongerDue(const std::string& dealId) {
  // The comparison keeps a late answer for one deal from cancelling the deadline of another.
  if (dealId == answerDueFor) answerDueFor.clear();
}

void CorvellDailyDealsManager::EndWait() {
  waitingForResponse = false;
  UIRoot::RemoveInputBlockingPanel();
}

void CorvellDailyDealsManager::ReceivedDataFromServer(const protocol::shop_deal_status* serverData) {
  EndWait();
  ConfigurationManager* config = ConfigurationManager::Instance();
  // Without a configuration the new shop counts as enabled; a missing status, however, clears the
  // offers.
  const bool newShop = config == nullptr || config->IsNewShopEnabled();
  if (!newShop || serverData == nullptr) {
    ClearOffers();
    return;
  }
  DailyDeals::DailyOffers set;
  set.seconds_remaining = static_cast<float>(serverData->seconds_remaining());
  set.generation_timestamp = static_cast<int64_t>(serverData->creation_timestamp());
  for (const protocol::shop_deal_card& card : serverData->cards()) {
    if (card.id() == "none") continue;
    auto data = std::make_shared<DailyDeals::DailyOfferData>();
    data->offerID = card.id();
    data->remaining = card.remaining();
    data->max_buyable = card.max_buyable();
    data->quantity = PriceLadder::CountLeft(card.max_buyable(), card.remaining());
    data->prizes.assign(card.costs().begin(), card.costs().end());
    data->currencies.assign(card.currencies().begin(), card.currencies().end());
    // A single currency whose name contains neither "cash" nor "coin" is taken as the store's
    // product id. {"cash"} is thus a price in game currency, {"pack_a"} a store purchase, and a
    // card with two currencies is never a store purchase. The match is case-sensitive.
    if (card.currencies_size() == 1 && card.currencies(0).find("cash") == std::string::npos &&
        card.currencies(0).find("coin") == std::string::npos) {
      data->IsInappPurchase = true;
      data->InappPurchaseId = card.currencies(0);
    }
    // The ball deal is tested first, so it is shown small whatever box type the card carries.
    if (card.id() == BallDealId) {
      data->OfferType = DailyDeals::DailyDealType::SMALL;
    } else if (card.box_type() == protocol::shop_deal_card::Small) {
      data->OfferType = DailyDeals::DailyDealType::MEDIUM;
    } else if (card.box_type() == protocol::shop_deal_card::Big) {
      data->OfferType = DailyDeals::DailyDealType::BIG;
    } else {
      data->OfferType = DailyDeals::DailyDealType::SMALL;
    }
    const std::shared_ptr<DailyDealConfigDataData> row = config != nullptr ? config->GetDailyDealDataById(card.id()) : nullptr;
    if (row) {
      data->titleTag = row->TitleId;
      data->descriptionTag = row->TextId;
      if (row->OldCost) data->discounts = *row->OldCost;
    }
    for (int32_t i = 0; i < card.items_size(); ++i) {
      DailyDeals::OfferItemData item;
      item.productId = card.items(i);
      // The server's lists may differ in length: with three items and two quantities the third
      // item gets 0.
      item.productQuantity = i < card.quantities_size() ? card.quantities(i) : 0;
      if (row) item.customDescription = row->TextId;
      data->items.push_back(item);
    }
    set.offers.push_back(std::move(data));
  }
  SetupDeals(set);
}

// True means that a purchase was started, not that the deal was bought; the outcome comes later
// through the events.
bool CorvellDailyDealsManager::TryBuyDeal(const std::string& dealId) {
  if (!DailyDealsManager::TryBuyDeal(dealId)) return false;
  const std::shared_ptr<DailyDeals::DailyOffer> offer = GetCurrentOfferById(dealId);
  if (offer == nullptr || !offer->offerData) return false;
  if (offer->offerData->IsInappPurchase) {
    // A product the store does not sell cannot be bought: say so rather than start a purchase.
    const std::string& product = offer->offerData->InappPurchaseId;
    if (!H().storeKnows || !H().storeKnows(product)) {
      UIRoot::ShowFeedbackNegativeMessage(LocalizationManager::Localized("deal_not_available"));
      return false;
    }
    // Both are stored before the hook runs, because InAppDealNotOpened ignores a deal that is not
    // the waiting one. Holding the offer keeps its items at hand even if a new status replaces the
    // current offers.
    waitingInAppDeal = dealId;
    inAppDealOffer = offer;
    if (H().purchaseShopDeal) H().purchaseShopDeal(dealId, product);
    return true;
  }
  // Any currency name other than "cash" is charged as soft currency.
  const Currency currency = offer->GetCurrency() == "cash" ? Currency::HardCurrency : Currency::SoftCurrency;
  const int32_t price = offer->GetPrice();
  PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->CanAfford(currency, price)) {
    // The price is fixed now, since the offer may have changed by the time the answer comes.
    processingProductPrice[dealId] = ProcessingPrice{static_cast<int32_t>(currency), price};
    // The panel gets one second more than the answer wait, so that the timeout in Update comes
    // first and removes it.
    UIRoot::ShowInputBlockingPanel("deal purchase", kAnswerWaitSeconds + 1.0);
    waitingTime = 0;
    waitingForResponse = true;
    answerDueFor = dealId;
    answerDueSeconds = 0;
    if (BuyDealCardRequest(dealId)) return true;
    // Nothing was sent, so no answer will come to collect this price. Left behind, it could be
    // charged to a later answer for the same deal.
    processingProductPrice.erase(dealId);
    AnswerNoLongerDue(dealId);
    return false;
  }
  UIRoot::RemoveShopBallsDescriptionPanel();
  UIRoot::RemoveDailyDealDescriptionPanel();
  // Too little money, or no player data: the description panels are closed first, then the player
  // is sent to the shop for the currency that is lacking.
  GameManager::SendToShopFor(static_cast<int32_t>(currency));
  return false;
}

void CorvellDailyDealsManager::InAppDealNotOpened(const std::string& dealId) {
  // A report for a deal that is not the waiting one changes nothing and raises no event.
  if (dealId != waitingInAppDeal) return;
  waitingInAppDeal.clear();
  inAppDealOffer.reset();
  if (!OnDealPurchaseFailed.Empty()) OnDealPurchaseFailed.Invoke(dealId);
}

bool CorvellDailyDealsManager::BuyDealCardRequest(const std::string& dealId) {
  if (!DailyDealsManager::BuyDealCardRequest(dealId)) return false;
  // Called before the sending, so a purchase that cannot be sent is heard of first as started and
  // then as failed.
  if (H().purchaseStarted) H().purchaseStarted(dealId);
  if (!GameServerRequests::PurchaseProduct(dealId, 1, true)) {
    engine::Debug::LogWarning("[CorvellDailyDealsManager] deal " + dealId + " not sent: no connection");
    EndWait();
    AnswerNoLongerDue(dealId);
    UIRoot::ShowFeedbackNegativeMessage(LocalizationManager::Localized("purchase_negative"));
    if (!OnDealPurchaseFailed.Empty()) OnDealPurchaseFailed.Invoke(dealId);
    return false;
  }
  return true;
}

// The answer stops the deadline first, whatever it says. A success is then paid, with products and
// price in one pay-out, and only after that shown and announced.
void CorvellDailyDealsManager::OnPurchaseAnswer(const std::string& purchaseId, bool success, const Products& products,
                                                const std::string& key) {
  AnswerNoLongerDue(purchaseId);
  if (!success) {
    // Refused: nothing was bought, nothing leaves the balance.
    engine::Debug::LogWarning("[CorvellDailyDealsManager] deal " + purchaseId + " refused by the server");
    processingProductPrice.erase(purchaseId);
    EndWait();
    UIRoot::ShowFeedbackNegativeMessage(LocalizationManager::Localized("purchase_negative"));
    if (!OnDealPurchaseFailed.Empty()) OnDealPurchaseFailed.Invoke(purchaseId);
    return;
  }
  GrantApplier& applier = GrantApplier::Instance();
  // A repeat must not take the price of a later purchase of the same deal.
  if (!key.empty() && applier.WasApplied(key)) {
    engine::Debug::Log("[CorvellDailyDealsManager] deal " + purchaseId + " was paid before");
    return;
  }
  Payout payout = DealPayout(purchaseId, key, products, true);
  // The wait may have ended already through the timeout or a new deal status; the pay-out is then
  // marked as late. This must be read before BoughtResult clears the flag.
  payout.late = !waitingForResponse;
  const auto pending = processingProductPrice.find(purchaseId);
  // A pending price of 30 cash adds a line of -30, unless the pay-out already sets the cash total.
  // If the server sent 70 as the new total, a further -30 would charge the player twice.
  if (pending != processingProductPrice.end()) {
    const ProcessingPrice paid = pending->second;
    // The entry was copied first, because erasing it invalidates the iterator.
    processingProductPrice.erase(pending);
    const Target target = paid.currencyType == static_cast<int32_t>(Currency::HardCurrency) ? Target::Cash : Target::Coins;
    // A balance the server sent already has the price taken.
    if (paid.price > 0 && !SetsBalance(payout, target)) payout.lines.push_back(GrantLine::Delta(target, -paid.price));
  }
  if (applier.Apply(payout) == GrantApplier::Outcome::AlreadyApplied) return;
  // The products are sorted before the deal is announced, so listeners of OnDealBought already
  // find the random ones queued.
  ProcessResult(purchaseId, products);
  BoughtResult(purchaseId);
}

bool CorvellDailyDealsManager::BoughtResult(const std::string& purchase_id) {
  waitingForResponse = false;
  // Listeners hear of the deal while the waiting store deal and its offer are still set.
  if (!OnDealBought.Empty()) OnDealBought.Invoke(purchase_id);
  // Only this deal's own wait ends: a store deal still waiting keeps its offer for its validated end.
  if (purchase_id == waitingInAppDeal) {
    waitingInAppDeal.clear();
    inAppDealOffer.reset();
  }
  DailyDealsManager::BoughtResult(purchase_id);
  // The price left the balance with the answer's pay-out.
  UIRoot::RemoveInputBlockingPanel();
  BroadcastUpdateInterface();
  return true;
}

void CorvellDailyDealsManager::ProcessResult(const std::string& dealId, const Products& products) {
  // Random products nobody collected from an earlier deal must not appear as results of this one.
  receivedRandomItem.clear();
  const std::shared_ptr<DailyDeals::DailyOffer> offer = GetCurrentOfferById(dealId);
  // With no current offer the list is empty, so every ball, skill or item received is treated as
  // random. ProcessInAppResult instead shows nothing when it finds no offer.
  expectedItems = offer && offer->offerData ? offer->offerData->items : std::vector<DailyDeals::OfferItemData>{};
  ShowProducts(products, true);
  // Comes last, because a new status may replace the offer that was just read.
  RequestAllDealUpdate();
}

void CorvellDailyDealsManager::ProcessInAppResult(const std::string& dealId, const Products& products,
                                                  const std::string& key) {
  receivedRandomItem.clear();
  // An empty list pays nothing and requests no update, though the earlier random products are
  // already gone.
  if (products.empty()) return;
  // The purchase flow pays a store purchase's wallet.
  if (GrantApplier::Instance().Apply(DealPayout(dealId, key, products, false)) == GrantApplier::Outcome::AlreadyApplied)
    return;
  // A late answer of an earlier deal is matched to its own offer, not to the deal waiting now.
  const std::shared_ptr<DailyDeals::DailyOffer> offer =
      dealId == waitingInAppDeal ? inAppDealOffer : GetCurrentOfferById(dealId);
  // An unmatched result has still been paid above; only the equipping and the queueing are left
  // out.
  const bool matched = offer != nullptr && offer->offerData && !dealId.empty();
  expectedItems = matched ? offer->offerData->items : std::vector<DailyDeals::OfferItemData>{};
  ShowProducts(products, matched);
  RequestAllDealUpdate();
}

// Changes no balance, as the pay-out has done that. A product the offer named is equipped where
// that applies, and one it did not name is queued as the outcome of a random slot.
void CorvellDailyDealsManager::ShowProducts(const Products& products, bool matched) {
  if (!matched) return;
  for (const protocol::user_info_update& u : products) {
    const int32_t id = u.product_id();
    if (PlayerData::ProductIsBallQuantity(id)) {
      // The server sends the id of the cards while the offer names the ball, so the id is
      // translated before the comparison. The queue keeps the card id. Without a hook or a known
      // ball the product is skipped.
      const auto ball = H().ballOfCards ? H().ballOfCards(id) : std::nullopt;
      if (!ball) continue;
      if (ProductIsExpected(std::string(), ball->first)) {
        if (H().equipBall) H().equipBall(ball->first);
      } else {
        AddRandomItem(Kind(Placeholder::FakeProductType::ball, FilterOf(ball->second)), id);
      }
    } else if (PlayerData::ProductIsSkillQuantity(id)) {
      const auto stat = H().skillOfCards ? H().skillOfCards(id) : std::nullopt;
      // A skill the offer named needs nothing more; an unexpected one is queued under the filter
      // "none".
      if (stat && !ProductIsExpected(std::string(), *stat))
        AddRandomItem(Kind(Placeholder::FakeProductType::skill, Placeholder::FakeProductFilter::none), id);
    } else if (PlayerData::ProductIsCustomizationItem(id)) {
      if (ProductIsExpected(std::string(), id)) {
        // False from the hook means the item could not be worn. With no hook bound there is
        // neither equipping nor a message.
        if (H().equipItem && !H().equipItem(id)) {
          // The player is told why the item is not worn.
          const bool kit = H().itemBlockedByOfficialKit && H().itemBlockedByOfficialKit(id);
          UIRoot::ShowFeedbackNegativeMessage(
              LocalizationManager::Localized(kit ? "unequippable_with_ok_toast" : "unequippable_on_character_toast"));
        }
      } else {
        // Without a hook the rarity is 0, which files the item as common.
        const int32_t rarity = H().itemRarity ? H().itemRarity(id) : 0;
        AddRandomItem(Kind(Placeholder::FakeProductType::item, FilterOf(rarity)), id);
      }
    } else if (PlayerData::ProductIsBag(id)) {
      if (H().bagBought) H().bagBought(id);
    }
  }
}

bool CorvellDailyDealsManager::AreOffersAvaiableAndBuyable() const {
  if (!AreSpecialOffersAvailable()) return false;
  for (int32_t i = 0; i < GetThisDealNumberOfCards(); ++i) {
    const std::shared_ptr<DailyDeals::DailyOffer> offer = GetThisDealCard(i);
    // The ball deal is passed over, so it alone does not make this true; one other offer that can
    // be bought is enough.
    if (offer && offer->offerData && offer->offerData->offerID != BallDealId && offer->GetCanBeBought()) return true;
  }
  return false;
}

void CorvellDailyDealsManager::OnWaitingDealConfirmed(int32_t productId) {
  const std::shared_ptr<DailyDeals::DailyOffer> offer = GetWaitingDeal();
  if (!waitingForConfirmDeal.empty() && offer && offer->offerData) {
    for (const DailyDeals::OfferItemData& item : offer->offerData->items) {
      // The confirmed product must belong to the waiting deal. The first match buys the deal once,
      // even if the product is listed twice; no match ends in the error below.
      if (item.productId != productId) continue;
      TryBuyDeal(waitingForConfirmDeal);
      return;
    }
  }
  engine::Debug::LogError("OnWaitingDealConfirmed failed for product " + std::to_string(productId));
}

// Hands out each queued product once, in order of arrival: after 12 and 15 of one kind, three
// calls give 12, 15 and -1.
int32_t CorvellDailyDealsManager::GetReceivedItemFromRandom(const FakeProductData& type) {
  auto found = receivedRandomItem.find(type);
  if (found == receivedRandomItem.end() || found->second.empty()) return -1;
  const int32_t id = found->second.front();
  found->second.pop_front();
  return id;
}

bool CorvellDailyDealsManager::ProductIsExpected(const std::string& /*dealId*/, int32_t productId) {
  for (auto it = expectedItems.begin(); it != expectedItems.end(); ++it) {
    if (it->productId != productId) continue;
    // A match is used up. If the offer names a product once and the server sends it twice, the
    // first is expected and the second counts as random. Returning at once matters, since the
    // erase invalidates the iterator.
    expectedItems.erase(it);
    return true;
  }
  return false;
}

void CorvellDailyDealsManager::AddRandomItem(const FakeProductData& type, int32_t productId) {
  // The first product of a kind creates its queue; later ones line up behind it.
  receivedRandomItem[type].push_back(productId);
}
