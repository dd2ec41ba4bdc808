/*
 * Runs the ball card deals: it keeps the server's cards by position, prices them on the ladder and
 * tells listeners what changes. BuyDealCardRequest passes a purchase on to GameManager without
 * counting it; the count rises only when a successful answer reaches BoughtResult, or
 * CardBoughtUpdate is called directly. DEALS_NAMES links the two directions, position to purchase
 * id and back, so its order must match the order of the cards.
 */
#include "economy/DealsManager.h"

#include <algorithm>

#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "economy/PriceLadder.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(DealsManager, engine::Behaviour);

namespace {

// Purchases confirmed since the set arrived are added to what the server's own counts imply: 2
// left of 2 and one purchase give step 1.
size_t StepOf(const DealsManager::ShopCard& card) {
  return PriceLadder::Step(card.serverData.max_buyable(), card.boughtInThisSession, card.serverData.remaining());
}

}  // namespace

int32_t DealsManager::ShopCard::GetPrice() const {
  const std::vector<int32_t> prices(serverData.prizes().begin(), serverData.prizes().end());
  return PriceLadder::At(prices, StepOf(*this), 0);
}

std::string DealsManager::ShopCard::GetCurrency() const {
  if (serverData.prizes().empty()) return {};
  const std::vector<std::string> currencies(serverData.currencies().begin(), serverData.currencies().end());
  return PriceLadder::At(currencies, StepOf(*this), std::string());
}

void DealsManager::Update() {
  if (!thisDealCards || dealIsEndingSignalled || GetThisDealRemainingTime() >= 5) return;
  // Set ahead of the callbacks, because SetupDeals called from one of them clears it again for the
  // new set.
  dealIsEndingSignalled = true;
  for (IListener* listener : Listeners()) listener->OnDealsAreEnding();
}

void DealsManager::SetupDeals(const protocol::shop_cards& serverData) {
  dealsEndsAtGameTime = engine::Time::realtimeSinceStartup() + static_cast<float>(serverData.seconds_remaining());
  thisDealCards.emplace();
  // Session counts start at zero with each set, so purchases of the previous one are not taken off
  // the new remaining count.
  for (const protocol::shop_card& card : serverData.cards()) thisDealCards->push_back(ShopCard{card, 0});
  dealIsEndingSignalled = false;
  for (IListener* listener : Listeners()) listener->OnDealsChanged();
}

void DealsManager::Subscribe(IListener* listener) {
  if (listener != nullptr && std::find(allListeners.begin(), allListeners.end(), listener) == allListeners.end())
    allListeners.push_back(listener);
}

void DealsManager::Unsubscribe(IListener* listener) {
  allListeners.erase(std::remove(allListeners.begin(), allListeners.end(), listener), allListeners.end());
}

float DealsManager::GetThisDealRemainingTime() const {
  return thisDealCards ? dealsEndsAtGameTime - engine::Time::realtimeSinceStartup() : -1.0f;
}

bool DealsManager::GetThisDealIsEndingIn5Secs() const { return thisDealCards && GetThisDealRemainingTime() < 5; }

int32_t DealsManager::GetThisDealNumberOfCards() const {
  return thisDealCards ? static_cast<int32_t>(thisDealCards->size()) : 0;
}

// The pointer leads into the list itself and dangles after the next SetupDeals, so use it at once
// and don't keep it.
const DealsManager::ShopCard* DealsManager::GetThisDealCard(int32_t cardNumber) const {
  if (cardNumber < 0 || cardNumber >= GetThisDealNumberOfCards()) return nullptr;
  return &(*thisDealCards)[static_cast<size_t>(cardNumber)];
}

void DealsManager::BuyDealCardRequest(int32_t idx) {
  const ShopCard* card = GetThisDealCard(idx);
  // A set may hold more cards than there are purchase ids; a card from position 3 on can be shown
  // but has no id to be bought under.
  if (card == nullptr || idx >= static_cast<int32_t>(DEALS_NAMES.size()) || !card->GetCanBeBought()) return;
  if (GameManager* game = GameManager::Instance())
    game->BuyDealProduct(DEALS_NAMES[static_cast<size_t>(idx)], card->GetPrice(), card->GetCurrency());
}

// Judges by the id alone, so a refused deal purchase gives true as well; BoughtResult looks at the
// result.
bool DealsManager::IsDealBought(const protocol::purchase_product_result& data) {
  return std::find(DEALS_NAMES.begin(), DEALS_NAMES.end(), data.purchase_id()) != DEALS_NAMES.end();
}

bool DealsManager::BoughtResult(const protocol::purchase_product_result& data) {
  // The connection hands over every answer of a deal id; a refused purchase bought nothing.
  if (data.result() != protocol::purchase_product_result::Success) return false;
  for (size_t i = 0; i < DEALS_NAMES.size(); ++i) {
    if (DEALS_NAMES[i] != data.purchase_id()) continue;
    // The index of the name is the position of the card: "deal_premium" counts for position 1.
    CardBoughtUpdate(static_cast<int32_t>(i));
    return true;
  }
  return false;
}

void DealsManager::CardBoughtUpdate(int32_t idx) {
  if (GetThisDealCard(idx) == nullptr) return;
  ShopCard& card = (*thisDealCards)[static_cast<size_t>(idx)];
  ++card.boughtInThisSession;
  // A callback that installs a new set destroys the card behind the reference, so listeners are
  // handed a copy.
  const ShopCard copy = card;
  for (IListener* listener : Listeners()) listener->OnDealCardUpdated(idx, copy);
}

void DealsManager::RequestCardUpdate(const BallObj& ball) {
  if (!thisDealCards) return;
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return;
  const std::vector<ShopCard> cards = *thisDealCards;
  for (size_t i = 0; i < cards.size(); ++i) {
    const BallObj* offered = balls->GetBall(cards[i].GetProductId());
    // A product id that resolves to no ball is passed over. The search goes on after a match, as
    // several positions may offer the same ball.
    if (offered == nullptr || offered->ID != ball.ID) continue;
    for (IListener* listener : Listeners()) listener->OnDealCardUpdated(static_cast<int32_t>(i), cards[i]);
  }
}
