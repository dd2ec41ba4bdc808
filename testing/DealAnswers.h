#pragma once
// The game server's side of the daily deals and the piggy bank, for loopback
// servers. The deal set has three cards: a coin ladder (a coin pack of
// 5,000 for 100, 200, then 400 coins, three times), a cash card (a premium
// bag for 30 cash) and a store card. A coin or cash purchase of a card
// (40 with is_deal) is answered by 41 with the card's items, Success while the
// card has purchases left; the deals' status request (179) by the set as it
// stands (176). The piggy bank (level 1, goal 100) is answered on 212, fills
// by 40 points with each bot match's end (216), and is claimed on 214. The
// bank of an odd level is bought with cash as the product "piggy_bank_1" (41,
// then the claim answer 215 unasked); of an even level at the store as
// "piggy_bank_2", whose validation (37) is answered by 38 with the bank owned,
// then by the claim answer 215 unasked.
// The store card's product "deal_pack_1", once the store has sold it, is
// validated (37) by 38 with its 100 cash; the card then has nothing left.
//
// Header only: the suites and the dev server that use it link the game.

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "protocol/session.pb.h"
#include "testing/PlayerWallets.h"
#include "testing/PurchaseAnswers.h"

namespace freekick::testing {

class DealAnswers {
 public:
  static constexpr const char* kCoinDeal = "deal_coins_ladder";
  static constexpr const char* kCashDeal = "deal_bag_cash";
  static constexpr const char* kStoreDeal = "deal_store_pack";
  static constexpr const char* kStoreProduct = "deal_pack_1";
  static constexpr int32_t kStoreCash = 100;

  // `cash` is the player's balance at the session's start; the coins are the
  // deal journeys' player's (AddToPlayersSession).
  explicit DealAnswers(int32_t cash = 100) : wallet_(kPlayerCoins, cash) {}
  // The server's wallet as its answers left it.
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }
  static constexpr const char* kPiggyProduct = "piggy_bank_1";
  static constexpr int32_t kPiggyProductId = 100051;
  static constexpr const char* kStorePiggyProduct = "piggy_bank_2";
  static constexpr int32_t kStorePiggyProductId = 100052;
  static constexpr uint32_t kPiggyGoal = 100;
  static constexpr uint32_t kPointsPerMatch = 40;
  static constexpr int32_t kSetSeconds = 3600;
  static constexpr int32_t kPlayerCoins = 1000;
  static constexpr int32_t kCoinLadder[3] = {100, 200, 400};
  static constexpr int32_t kCoinDealAmount = 5000;
  static constexpr int32_t kCashDealPrice = 30;
  static constexpr int32_t kPiggyCost = 40;
  static constexpr int32_t kPiggyCoins = 20000;

  // The set as it stands now.
  protocol::shop_deal_status Status() const {
    std::lock_guard lock(mutex_);
    return StatusLocked();
  }

  // The session state's deal set and piggy points.
  // The deal journeys' player: these deals, level 4, 1000 coins and 100 cash.
  void AddToPlayersSession(protocol::session_state& session) const {
    AddToSession(session);
    session.set_user_level(4);
    session.set_user_coins(kPlayerCoins);
    session.set_user_bucks(100);
  }

  void AddToSession(protocol::session_state& session) const {
    *session.mutable_new_shop_deal_status() = Status();
    session.clear_piggy_points();
    const std::vector<std::pair<uint32_t, uint32_t>> points = {{3000, 5}, {3001, 10}, {3002, 20}};
    for (const auto& [product, value] : points) {
      protocol::piggy_points* row = session.add_piggy_points();
      row->set_product_id(product);
      row->set_points(value);
    }
  }

  // The points a bot match's end adds (the dev server's "piggy-fills" fills the bank with one).
  void SetPointsPerMatch(uint32_t points) {
    std::lock_guard lock(mutex_);
    pointsPerMatch_ = points;
  }
  void SetProgress(uint32_t points) {
    std::lock_guard lock(mutex_);
    progress_ = points;
  }
  uint32_t Progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
  }
  // The level of the bank the player fills now, and the banks bought but not opened.
  int32_t Level() const {
    std::lock_guard lock(mutex_);
    return level_;
  }
  int32_t OwnedPiggyBanks() const {
    std::lock_guard lock(mutex_);
    return ownedPiggy_;
  }
  // The claim answers sent so far, asked for or not, in order.
  std::vector<protocol::req> ClaimsSent() const {
    std::lock_guard lock(mutex_);
    return claimsSent_;
  }
  // A claim answer after a granted piggy purchase; off leaves the client waiting.
  void SetClaimAfterPurchase(bool on) {
    std::lock_guard lock(mutex_);
    claimAfterPurchase_ = on;
  }
  // Off: a claim asked for (214) gets no answer.
  void SetAnswerClaims(bool on) {
    std::lock_guard lock(mutex_);
    answerClaims_ = on;
  }
  // On: the answer to a cash purchase of the bank carries the cash balance after the price.
  void SetPiggyPurchaseCarriesBalance(bool on) {
    std::lock_guard lock(mutex_);
    purchaseCarriesBalance_ = on;
  }
  // What the next claims hold instead of the 20,000 coins: the items won and
  // the server's own records of what it credited.
  void SetClaimContents(std::vector<protocol::item_won> items, std::vector<protocol::user_info_update> prizes) {
    std::lock_guard lock(mutex_);
    claimItems_ = std::move(items);
    claimPrizes_ = std::move(prizes);
  }
  void SetRefuseDeals(bool on) {
    std::lock_guard lock(mutex_);
    refuseDeals_ = on;
  }

  // The push a bot match's end brings.
  protocol::req MatchEndedPush() {
    std::lock_guard lock(mutex_);
    progress_ += pointsPerMatch_;
    protocol::req push;
    push.set_type(protocol::req::UpdatePiggyStatus);
    push.mutable_update_piggy_status_data()->set_current_progression(progress_);
    return push;
  }

  // Adds the answer to `replies` and returns true when the request is one of these.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    using protocol::req;
    std::lock_guard lock(mutex_);
    switch (request.type()) {
      case req::ShopDealStatusRequest: {
        req reply;
        reply.set_type(req::UpdateShopCards);
        *reply.mutable_shop_deal_status_data() = StatusLocked();
        replies.push_back(reply);
        return true;
      }
      case req::GetPiggyStatus: {
        req reply;
        reply.set_type(req::PiggyStatusResponse);
        *reply.mutable_piggy_status_response_data()->mutable_piggy_bank() = PiggyLocked();
        replies.push_back(reply);
        return true;
      }
      case req::ClaimPiggy:
        if (answerClaims_) replies.push_back(ClaimLocked());
        return true;
      case req::ValidateTransactionRequest:
        if (AnswerStorePiggy(request.validate_transaction_request_data(), replies)) return true;
        return AnswerStoreDeal(request.validate_transaction_request_data(), replies);
      case req::PurchaseProductRequest:
        return AnswerPurchase(request.purchase_product_request_data(), replies);
      default:
        return false;
    }
  }

 private:
  bool AnswerPurchase(const protocol::purchase_product& purchase, std::vector<protocol::req>& replies) {
    using protocol::req;
    const std::string& id = purchase.purchase_id();
    req reply;
    reply.set_type(req::PurchaseProductResponse);
    protocol::purchase_product_result* result = reply.mutable_purchase_product_response_data();
    result->set_purchase_id(id);
    if (id == kPiggyProduct && !purchase.is_deal()) {
      result->set_result(protocol::purchase_product_result::Success);
      ++ownedPiggy_;
      wallet_().Add(Wallet::Currency::Cash, -kPiggyCost);
      protocol::user_info_update* owned = result->add_product_updates();
      owned->set_type(protocol::user_info_update::Product);
      owned->set_delta_amount(1);
      owned->set_final_amount(ownedPiggy_);
      owned->set_product_id(kPiggyProductId);
      if (purchaseCarriesBalance_)
        Wallet::Describe(*result->add_product_updates(), Wallet::Currency::Cash, -kPiggyCost, wallet_().Cash());
      replies.push_back(reply);
      if (claimAfterPurchase_) replies.push_back(ClaimLocked());
      return true;
    }
    if (!purchase.is_deal() || (id != kCoinDeal && id != kCashDeal)) return false;
    int32_t& bought = id == kCoinDeal ? coinBought_ : cashBought_;
    const int32_t max = id == kCoinDeal ? 3 : 1;
    if (refuseDeals_ || bought >= max) {
      result->set_result(protocol::purchase_product_result::InvalidPurchase);
      replies.push_back(reply);
      return true;
    }
    // The card's price for this step of its ladder; the client takes it itself.
    const int32_t price = id == kCoinDeal ? kCoinLadder[bought] : kCashDealPrice;
    ++bought;
    result->set_result(protocol::purchase_product_result::Success);
    // The server's own id of this purchase: a repeat of the answer carries it again.
    result->set_virtual_purchase_event_id(++purchaseEvents_);
    protocol::user_info_update* item = result->add_product_updates();
    if (id == kCoinDeal) {
      wallet_().Add(Wallet::Currency::Coins, -price);
      wallet_().Pay(*item, Wallet::Currency::Coins, kCoinDealAmount);
    } else {
      wallet_().Add(Wallet::Currency::Cash, -price);
      item->set_type(protocol::user_info_update::Product);
      item->set_delta_amount(1);
      item->set_final_amount(1);
      item->set_product_id(3001);
    }
    replies.push_back(reply);
    return true;
  }

  static bool StoreProductIs(const std::string& fullId, const char* product) {
    const std::string suffix = std::string(".") + product;
    return fullId == product ||
           (fullId.size() > suffix.size() && fullId.compare(fullId.size() - suffix.size(), suffix.size(), suffix) == 0);
  }

  // A bank bought at the store: validated with the bank owned, then opened unasked.
  bool AnswerStorePiggy(const protocol::validate_transaction& v, std::vector<protocol::req>& replies) {
    const std::string fullId = PurchaseAnswers::ProductOf(v.receipt());
    if (!StoreProductIs(fullId, kStorePiggyProduct)) return false;
    protocol::req reply = PurchaseAnswers::ValidationReply(v, fullId);
    protocol::validate_transaction_result* result = reply.mutable_validate_transaction_response_data();
    result->set_result(protocol::validate_transaction_result::Success);
    ++ownedPiggy_;
    protocol::user_info_update* owned = result->add_product_updates();
    owned->set_type(protocol::user_info_update::Product);
    owned->set_delta_amount(1);
    owned->set_final_amount(ownedPiggy_);
    owned->set_product_id(kStorePiggyProductId);
    replies.push_back(reply);
    if (claimAfterPurchase_) replies.push_back(ClaimLocked());
    return true;
  }

  bool AnswerStoreDeal(const protocol::validate_transaction& v, std::vector<protocol::req>& replies) {
    const std::string fullId = PurchaseAnswers::ProductOf(v.receipt());
    if (!StoreProductIs(fullId, kStoreProduct)) return false;
    protocol::req reply = PurchaseAnswers::ValidationReply(v, fullId);
    protocol::validate_transaction_result* result = reply.mutable_validate_transaction_response_data();
    if (storeBought_ >= 1) {
      result->set_result(protocol::validate_transaction_result::InvalidReceipt);
    } else {
      ++storeBought_;
      result->set_result(protocol::validate_transaction_result::Success);
      wallet_().Pay(*result->add_product_updates(), Wallet::Currency::Cash, kStoreCash);
    }
    replies.push_back(reply);
    return true;
  }

  protocol::shop_deal_status StatusLocked() const {
    protocol::shop_deal_status status;
    status.set_seconds_remaining(kSetSeconds);
    status.set_creation_timestamp(1767000000);
    auto card = [&status](const char* id, protocol::shop_deal_card::box_enum box, int32_t item, int32_t quantity,
                          std::vector<int32_t> costs, std::vector<std::string> currencies, int32_t remaining,
                          int32_t max) {
      protocol::shop_deal_card* c = status.add_cards();
      c->set_box_type(box);
      c->set_id(id);
      c->add_items(item);
      c->add_quantities(quantity);
      for (int32_t cost : costs) c->add_costs(cost);
      for (const std::string& currency : currencies) c->add_currencies(currency);
      c->set_remaining(remaining);
      c->set_max_buyable(max);
    };
    card(kCoinDeal, protocol::shop_deal_card::Big, 8000, kCoinDealAmount, {kCoinLadder[0], kCoinLadder[1], kCoinLadder[2]},
         {"coin"}, 3 - coinBought_, 3);
    card(kCashDeal, protocol::shop_deal_card::Small, 3001, 1, {kCashDealPrice}, {"cash"}, 1 - cashBought_, 1);
    card(kStoreDeal, protocol::shop_deal_card::Small, 8001, kStoreCash, {}, {kStoreProduct}, 1 - storeBought_, 1);
    return status;
  }

  protocol::piggy PiggyLocked() const {
    protocol::piggy piggy;
    piggy.set_id(std::to_string(level_));
    piggy.set_current_progression(progress_);
    piggy.set_goal(kPiggyGoal);
    // The store's bank is priced by the store; the catalogue's tier stands here.
    const bool store = level_ % 2 == 0;
    piggy.set_cost(store ? 3 : kPiggyCost);
    piggy.set_currency(store ? "3" : "cash");
    piggy.set_product_id(store ? kStorePiggyProduct : kPiggyProduct);
    protocol::piggy_reward* reward = piggy.add_rewards();
    reward->set_product_id(8000);
    reward->set_amount(kPiggyCoins);
    return piggy;
  }

  protocol::req ClaimLocked() {
    protocol::req reply = OpenLocked();
    claimsSent_.push_back(reply);
    return reply;
  }

  protocol::req OpenLocked() {
    protocol::req reply;
    reply.set_type(protocol::req::ClaimPiggyResponse);
    protocol::claim_piggy_response* claim = reply.mutable_claim_piggy_response_data();
    if (ownedPiggy_ <= 0 || progress_ < kPiggyGoal) {
      claim->set_status(protocol::claim_piggy_response::Failure);
      return reply;
    }
    --ownedPiggy_;
    claim->set_status(protocol::claim_piggy_response::Success);
    if (claimItems_.empty()) {
      protocol::item_won* won = claim->add_items_won();
      won->set_items_id(Wallet::kCoinsProduct);
      won->set_quantity(kPiggyCoins);
    }
    for (const protocol::item_won& item : claimItems_) *claim->add_items_won() = item;
    for (const protocol::item_won& item : claim->items_won()) {
      if (item.items_id() == Wallet::kCoinsProduct) wallet_().Add(Wallet::Currency::Coins, item.quantity());
      if (item.items_id() == Wallet::kCashProduct) wallet_().Add(Wallet::Currency::Cash, item.quantity());
    }
    for (const protocol::user_info_update& prize : claimPrizes_) *claim->add_prizes() = prize;
    ++level_;
    progress_ = 0;
    *claim->mutable_next_piggy_bank() = PiggyLocked();
    return reply;
  }

  mutable std::mutex mutex_;
  int32_t coinBought_ = 0;
  int32_t cashBought_ = 0;
  int32_t storeBought_ = 0;
  uint64_t purchaseEvents_ = 0;
  WalletSlot wallet_;
  uint32_t progress_ = 0;
  uint32_t pointsPerMatch_ = kPointsPerMatch;
  int32_t level_ = 1;
  int32_t ownedPiggy_ = 0;
  bool claimAfterPurchase_ = true;
  bool answerClaims_ = true;
  bool purchaseCarriesBalance_ = false;
  bool refuseDeals_ = false;
  std::vector<protocol::item_won> claimItems_;
  std::vector<protocol::user_info_update> claimPrizes_;
  std::vector<protocol::req> claimsSent_;
};

}  // namespace freekick::testing
