#pragma once
// The game server's side of real-money purchases, for loopback servers: a
// validate_transaction (37) is answered by its result (38), Success unless a
// test asks for another verdict or for silence; the purchase is named by the
// product id in the desktop store's receipt. A coin or cash pack of the
// packaged "purchasesList" grants its amount as a Coins or Cash update whose
// final amount is the server's new balance; a special event's VIP pass
// ("vipPassList") grants its pass product as owned, an official kit
// ("officialKits") the catalogue items of the kit, a season's pass
// ("seasonsPass", its catalogue product) that product, owned, and the season
// answers are told the player holds the pass; a golden shots' pack
// ("type_golden_shot") adds its amount to the player's count of its product,
// the update carrying the total. A daily deal's opening (177) is
// answered with its transaction id (178), a fresh one each time, and the
// deals' status request (179) with the deals on offer (176, none here).
// A purchase (40) of a pack, bag or try-again priced in coins or cash is
// answered (41) with the price taken and the pack's currency or the bag given,
// each as an update carrying its final amount; InsufficientFunds when the
// balance is short.
//
// Header only: the suites and the dev server that use it link the game.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class PurchaseAnswers {
 public:
  using Result = protocol::validate_transaction_result::result_enum;

  // Reads the currency packs of "purchasesList" of the packaged configuration file.
  PurchaseAnswers(const std::string& configurationFile, int32_t coins, int32_t cash) : wallet_(coins, cash) {
    std::ifstream in(configurationFile);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.contains("gameConfig")) return;
    // A const json's [] on a missing key is undefined: look each list up first.
    const nlohmann::json& config = root["gameConfig"];
    auto field = [&config](const char* key) { return config.is_object() && config.contains(key) ? config[key] : nlohmann::json(); };
    const nlohmann::json list = field("purchasesList");
    if (!list.is_array()) return;
    auto value = [](const nlohmann::json& row, const char* key) -> nlohmann::json {
      if (!row.contains(key)) return {};
      const nlohmann::json& v = row[key];
      return v.is_object() && v.contains("_value") ? v["_value"] : v;
    };
    for (const nlohmann::json& row : list) {
      const nlohmann::json id = value(row, "id");
      const nlohmann::json type = value(row, "productType");
      const nlohmann::json amount = value(row, "amount");
      if (!id.is_string() || !type.is_string() || !amount.is_number_integer()) continue;
      const std::string kind = type.get<std::string>();
      if (kind.rfind("type_coins", 0) == 0) packs_[id.get<std::string>()] = {true, amount.get<int32_t>()};
      if (kind.rfind("type_cash", 0) == 0) packs_[id.get<std::string>()] = {false, amount.get<int32_t>()};
      const nlohmann::json currency = value(row, "currency");
      const nlohmann::json price = value(row, "price");
      const nlohmann::json productId = value(row, "productId");
      const bool pricedInGame = currency.is_string() && (currency == "coins" || currency == "cash");
      // A try-again is its price taken and nothing more: the client gives the retry itself.
      const bool sold = kind.rfind("type_coins", 0) == 0 || kind.rfind("type_cash", 0) == 0 || kind == "type_bag" ||
                        kind == "type_try_again_refill";
      if (pricedInGame && sold && price.is_number_integer() && productId.is_number_integer())
        priced_[id.get<std::string>()] = {currency == "coins", price.get<int32_t>(), kind == "type_bag", productId.get<int32_t>()};
      if (productId.is_number_integer()) productIds_[id.get<std::string>()] = productId.get<int32_t>();
      if (kind == "type_golden_shot" && productId.is_number_integer())
        counted_[id.get<std::string>()] = {productId.get<int32_t>(), amount.get<int32_t>()};
    }
    const nlohmann::json seasons = field("seasonsPass");
    for (const nlohmann::json& row : seasons.is_array() ? seasons : nlohmann::json::array()) {
      const nlohmann::json id = value(row, "passPurchase");
      if (!id.is_string()) continue;
      const auto product = productIds_.find(id.get<std::string>());
      if (product != productIds_.end()) seasonPasses_[id.get<std::string>()] = product->second;
    }
    const nlohmann::json kits = field("officialKits");
    for (const nlohmann::json& row : kits.is_array() ? kits : nlohmann::json::array()) {
      const nlohmann::json id = value(row, "purchaseId");
      const nlohmann::json items = value(row, "itemIds");
      if (!id.is_string() || !items.is_string()) continue;
      std::vector<int32_t>& granted = kits_[id.get<std::string>()];
      const std::string list = items.get<std::string>();
      for (size_t at = 0; at < list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string item = list.substr(at, comma - at);
        if (!item.empty()) granted.push_back(std::atoi(item.c_str()));
        at = comma + 1;
      }
    }
    const nlohmann::json passes = field("vipPassList");
    if (!passes.is_array()) return;
    for (const nlohmann::json& row : passes) {
      const nlohmann::json id = value(row, "purchase_id");
      const nlohmann::json product = value(row, "vipProduct");
      if (id.is_string() && product.is_number_integer()) passes_[id.get<std::string>()] = product.get<int32_t>();
    }
  }

  // The next answers' verdict; nullopt answers nothing.
  void SetVerdict(std::optional<Result> verdict) {
    std::lock_guard lock(mutex_);
    verdict_ = verdict;
  }
  // Answers with an empty purchase id, so the client matches by transaction id.
  void SetEmptyPurchaseId(bool empty) { emptyPurchaseId_ = empty; }
  int32_t Validations() const { return validations_.load(); }

  // Deal openings answer nothing while false.
  void SetAnswerDeals(bool answer) { answerDeals_ = answer; }
  int32_t DealRequests() const { return dealRequests_.load(); }

  // The VIP prizes the player already reached, which the server pays with a
  // granted pass (its answer carries the balances after them).
  void SetPassPrizes(int64_t coins, int64_t cash) {
    std::lock_guard lock(mutex_);
    passCoins_ = coins;
    passCash_ = cash;
  }

  // Told when a season's pass is granted (once per receipt).
  void OnSeasonPassGranted(std::function<void()> granted) {
    std::lock_guard lock(mutex_);
    seasonPassGranted_ = std::move(granted);
  }

  // Purchases with coins or cash answer this verdict from now on.
  void SetPurchaseVerdict(protocol::purchase_product_result::result_enum verdict) {
    std::lock_guard lock(mutex_);
    purchaseVerdict_ = verdict;
  }

  // The count the server keeps of a product (-1: none yet), read by a
  // validated purchase that adds to it.
  using HeldCount = std::function<int32_t(int32_t productId)>;

  // Adds the answer to `replies` and returns true when the request is one of purchases.
  // The products a purchase adds to are counted by the answers themselves.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    return Answer(request, replies, [this](int32_t productId) {
      const auto held = ownCounts_.find(productId);
      return held != ownCounts_.end() ? held->second : -1;
    });
  }
  // The same, with the player's counts kept by the caller (the dev server's
  // holdings, which the answer's total then updates).
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies, const HeldCount& held) {
    if (request.type() == protocol::req::PurchaseProductRequest && request.has_purchase_product_request_data())
      return AnswerPurchase(request.purchase_product_request_data(), replies);
    if (request.type() == protocol::req::ShopDealRequest) {
      const int32_t n = dealRequests_.fetch_add(1) + 1;
      if (!answerDeals_ || !request.has_shop_deal_request_data()) return true;
      protocol::req reply;
      reply.set_type(protocol::req::ShopDealResponse);
      reply.mutable_shop_deal_response_data()->set_id(request.shop_deal_request_data().id());
      reply.mutable_shop_deal_response_data()->set_transaction_id("deal-tx-" + std::to_string(n));
      replies.push_back(reply);
      return true;
    }
    if (request.type() == protocol::req::ShopDealStatusRequest) {
      protocol::req reply;
      reply.set_type(protocol::req::UpdateShopCards);
      reply.mutable_shop_deal_status_data();
      replies.push_back(reply);
      return true;
    }
    if (request.type() != protocol::req::ValidateTransactionRequest) return false;
    validations_.fetch_add(1);
    const protocol::validate_transaction& v = request.validate_transaction_request_data();
    std::lock_guard lock(mutex_);
    if (!verdict_) return true;
    const std::string fullId = ProductOf(v.receipt());
    const size_t dot = fullId.rfind('.');
    const std::string catalogueId = dot == std::string::npos ? fullId : fullId.substr(dot + 1);
    protocol::req reply = ValidationReply(v, emptyPurchaseId_ ? std::string() : fullId);
    protocol::validate_transaction_result* result = reply.mutable_validate_transaction_response_data();
    // A receipt is credited once: asked again (a retry, a restart), it is
    // Duplicated and its grants carry the balance as it stands.
    const bool repeat = credited_.count(v.receipt()) > 0;
    result->set_result(repeat && *verdict_ == protocol::validate_transaction_result::Success
                           ? protocol::validate_transaction_result::Duplicated
                           : *verdict_);
    const auto pack = packs_.find(catalogueId);
    const bool grants = *verdict_ == protocol::validate_transaction_result::Success ||
                        *verdict_ == protocol::validate_transaction_result::Duplicated;
    if (grants && !repeat) credited_.insert(v.receipt());
    if (grants && pack != packs_.end()) {
      const Wallet::Currency currency = pack->second.coins ? Wallet::Currency::Coins : Wallet::Currency::Cash;
      Wallet& wallet = wallet_();
      const int64_t after = repeat ? wallet.Of(currency) : wallet.Add(currency, pack->second.amount);
      Wallet::Describe(*result->add_product_updates(), currency, pack->second.amount, after);
    }
    const auto pass = passes_.find(catalogueId);
    if (grants && pass != passes_.end()) {
      protocol::user_info_update* update = result->add_product_updates();
      update->set_type(protocol::user_info_update::Product);
      update->set_product_id(pass->second);
      update->set_delta_amount(1);
      update->set_final_amount(1);
      Wallet& wallet = wallet_();
      const std::pair<Wallet::Currency, int64_t> prizes[] = {{Wallet::Currency::Coins, passCoins_},
                                                              {Wallet::Currency::Cash, passCash_}};
      for (const auto& [currency, amount] : prizes) {
        if (amount == 0) continue;
        const int64_t after = repeat ? wallet.Of(currency) : wallet.Add(currency, amount);
        Wallet::Describe(*result->add_product_updates(), currency, amount, after);
      }
    }
    const auto seasonPass = seasonPasses_.find(catalogueId);
    if (grants && seasonPass != seasonPasses_.end()) {
      protocol::user_info_update* update = result->add_product_updates();
      update->set_type(protocol::user_info_update::Product);
      update->set_product_id(seasonPass->second);
      update->set_delta_amount(repeat ? 0 : 1);
      update->set_final_amount(1);
      if (!repeat && seasonPassGranted_) seasonPassGranted_();
    }
    // A pack of a counted product (the golden shots) adds its amount to the
    // player's count; the update carries the total, as the lucky shot's kicks spend from it.
    const auto counted = counted_.find(catalogueId);
    if (grants && counted != counted_.end()) {
      const auto [productId, amount] = counted->second;
      const int32_t before = std::max(held(productId), 0);
      const int32_t after = repeat ? before : before + amount;
      ownCounts_[productId] = after;
      protocol::user_info_update* update = result->add_product_updates();
      update->set_type(protocol::user_info_update::Product);
      update->set_product_id(productId);
      update->set_delta_amount(repeat ? 0 : amount);
      update->set_final_amount(after);
    }
    const auto kit = kits_.find(catalogueId);
    if (grants && kit != kits_.end()) {
      for (int32_t item : kit->second) {
        protocol::user_info_update* update = result->add_product_updates();
        update->set_type(protocol::user_info_update::Product);
        update->set_product_id(item);
        update->set_delta_amount(1);
        update->set_final_amount(1);
      }
    }
    replies.push_back(reply);
    return true;
  }

  // A validation's answer naming the transaction and the purchase it answers;
  // the caller sets its result and what it grants.
  static protocol::req ValidationReply(const protocol::validate_transaction& v, const std::string& purchaseId) {
    protocol::req reply;
    reply.set_type(protocol::req::ValidateTransactionResponse);
    protocol::validate_transaction_result* result = reply.mutable_validate_transaction_response_data();
    result->set_transaction_id(v.transaction_id());
    result->set_purchase_id(purchaseId);
    result->set_in_app_purchase_event_id(v.transaction_id() & 0xFFFF);
    return reply;
  }

  // The product id the desktop store wrote into its receipt; empty when none.
  static std::string ProductOf(const std::string& receipt) {
    const nlohmann::json data = nlohmann::json::parse(receipt, nullptr, false);
    if (!data.is_object() || !data.contains("productId") || !data["productId"].is_string()) return "";
    return data["productId"].get<std::string>();
  }

 private:
  // The server's wallet as its answers left it.
 public:
  int32_t Coins() const { return static_cast<int32_t>(wallet_().Coins()); }
  int32_t Cash() const { return static_cast<int32_t>(wallet_().Cash()); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

 private:
  std::set<std::string> credited_;
  struct Pack {
    bool coins = true;
    int32_t amount = 0;
  };
  struct Priced {
    bool paidInCoins = true;
    int32_t price = 0;
    bool bag = false;
    int32_t productId = 0;
  };

  bool AnswerPurchase(const protocol::purchase_product& purchase, std::vector<protocol::req>& replies) {
    using Reply = protocol::purchase_product_result;
    const auto item = priced_.find(purchase.purchase_id());
    if (purchase.is_deal() || item == priced_.end()) return false;
    std::lock_guard lock(mutex_);
    protocol::req reply;
    reply.set_type(protocol::req::PurchaseProductResponse);
    Reply* result = reply.mutable_purchase_product_response_data();
    result->set_purchase_id(purchase.purchase_id());
    Wallet& wallet = wallet_();
    const Wallet::Currency paidIn = item->second.paidInCoins ? Wallet::Currency::Coins : Wallet::Currency::Cash;
    Reply::result_enum verdict = purchaseVerdict_;
    if (verdict == Reply::Success && !wallet.Spend(paidIn, item->second.price)) verdict = Reply::InsufficientFunds;
    result->set_result(verdict);
    if (verdict == Reply::Success) {
      auto add = [result](protocol::user_info_update::type_enum type, int32_t id, int32_t delta, int32_t final) {
        protocol::user_info_update* update = result->add_product_updates();
        update->set_type(type);
        update->set_product_id(id);
        update->set_delta_amount(delta);
        update->set_final_amount(final);
      };
      Wallet::Describe(*result->add_product_updates(), paidIn, -item->second.price, wallet.Of(paidIn));
      if (item->second.bag) {
        const int32_t owned = ++bags_[item->second.productId];
        add(protocol::user_info_update::Product, item->second.productId, 1, owned);
      } else if (const auto pack = packs_.find(purchase.purchase_id()); pack != packs_.end()) {
        wallet.Pay(*result->add_product_updates(), pack->second.coins ? Wallet::Currency::Coins : Wallet::Currency::Cash,
                   pack->second.amount);
      }
    }
    replies.push_back(reply);
    return true;
  }

  std::map<std::string, Pack> packs_;
  std::map<std::string, Priced> priced_;
  std::map<int32_t, int32_t> bags_;
  protocol::purchase_product_result::result_enum purchaseVerdict_ = protocol::purchase_product_result::Success;
  std::map<std::string, int32_t> passes_;  // store product id -> pass product
  int64_t passCoins_ = 0;
  int64_t passCash_ = 0;
  std::map<std::string, std::vector<int32_t>> kits_;  // store product id -> the kit's items
  std::map<std::string, int32_t> productIds_;          // catalogue id -> product
  std::map<std::string, int32_t> seasonPasses_;        // store product id -> the pass product
  struct Counted {
    int32_t productId = 0;
    int32_t amount = 0;
  };
  std::map<std::string, Counted> counted_;  // store product id -> the counted product and its amount
  std::map<int32_t, int32_t> ownCounts_;    // product -> count, for a caller that keeps none
  std::function<void()> seasonPassGranted_;
  mutable std::mutex mutex_;
  std::optional<Result> verdict_ = protocol::validate_transaction_result::Success;
  std::atomic<bool> emptyPurchaseId_{false};
  std::atomic<int32_t> validations_{0};
  std::atomic<bool> answerDeals_{true};
  std::atomic<int32_t> dealRequests_{0};
  WalletSlot wallet_;
};

}  // namespace freekick::testing
