#pragma once
// The loopback game server's answer to a ball or stat upgrade (purchase
// other), naming the ball (the request's extra data) or the stat (its card id
// less 500, as the packaged stats sheet numbers them).
//
// Answer gives a scripted verdict and charges nothing. An UpgradeAnswers
// object answers as the game server does: it charges the next level's price
// from the player's wallet (the packaged "purchasesOtherList" row of the ball's
// "purchaseId" or of the stat's id, its "priceList" and "currencyList" read at
// the level the ball or stat has), raises the level it keeps for the player,
// and refuses with InsufficientFunds when the wallet is short. The answer
// carries no balance: the client takes the same price from the same sheet.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <cstdint>
#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class UpgradeAnswers {
 public:
  struct Price {
    Wallet::Currency currency = Wallet::Currency::Coins;
    int64_t amount = 0;
  };

  // The id the answer names: the ball's, else the stat's for a stat's card id.
  static std::string AnsweredId(const protocol::purchase_other& asked) {
    if (asked.additional_data_size() > 0) return asked.additional_data(0);
    const std::string& id = asked.id();
    if (id.size() == 4 && id >= "9500" && id <= "9999") return std::to_string(std::stoi(id) - 500);
    return id;
  }

  // A scripted verdict, nothing charged; false for any other request.
  static bool Answer(const protocol::req& request, std::vector<protocol::req>& replies,
                     protocol::purchase_other_result::result_enum result = protocol::purchase_other_result::Success) {
    if (request.type() != protocol::req::PurchaseOtherRequest) return false;
    replies.push_back(Reply(AnsweredId(request.purchase_other_request_data()), result));
    return true;
  }

  // Reads the upgrade prices of the packaged configuration file.
  explicit UpgradeAnswers(const std::string& configurationFile) {
    std::ifstream in(configurationFile);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.contains("gameConfig") || !root["gameConfig"].is_object()) return;
    const nlohmann::json& config = root["gameConfig"];
    auto value = [](const nlohmann::json& row, const char* key) -> nlohmann::json {
      if (!row.is_object() || !row.contains(key)) return {};
      const nlohmann::json& v = row[key];
      return v.is_object() && v.contains("_value") ? v["_value"] : v;
    };
    auto list = [&config](const char* key) { return config.contains(key) && config[key].is_array() ? config[key] : nlohmann::json::array(); };
    std::map<int32_t, std::vector<Price>> byPurchase;
    for (const nlohmann::json& row : list("purchasesOtherList")) {
      const nlohmann::json id = value(row, "id"), product = value(row, "productId");
      const nlohmann::json prices = value(row, "priceList"), currencies = value(row, "currencyList");
      if (!id.is_number_integer() || !product.is_number_integer() || !prices.is_string()) continue;
      const std::vector<std::string> amounts = Split(prices.get<std::string>());
      const std::vector<std::string> kinds = currencies.is_string() ? Split(currencies.get<std::string>()) : std::vector<std::string>{};
      std::vector<Price> table;
      for (size_t i = 0; i < amounts.size(); ++i) {
        Price price;
        price.amount = std::atoll(amounts[i].c_str());
        if (!kinds.empty() && kinds[std::min(i, kinds.size() - 1)] == "cash") price.currency = Wallet::Currency::Cash;
        table.push_back(price);
      }
      byPurchase.emplace(id.get<int32_t>(), table);
      prices_.emplace(product.get<int32_t>(), std::move(table));  // the first row of a product wins
    }
    // A ball is bought through its own purchase row.
    for (const nlohmann::json& row : list("ballsList")) {
      const nlohmann::json id = value(row, "id"), purchase = value(row, "purchaseId");
      if (!id.is_number_integer() || !purchase.is_number_integer()) continue;
      const auto found = byPurchase.find(purchase.get<int32_t>());
      if (found != byPurchase.end()) prices_[id.get<int32_t>()] = found->second;
    }
  }

  // The level a player starts with: a ball's or stat's product quantity in the session.
  void StartFrom(const protocol::session_state& session) {
    std::lock_guard lock(mutex_);
    for (const protocol::product_info& product : session.products())
      if (prices_.count(product.id()) > 0) startLevels_[product.id()] = product.quantity();
  }
  // The level the server holds for the player answered now (1 for an upgrade it never saw).
  int32_t Level(int32_t id) const {
    std::lock_guard lock(mutex_);
    return LevelLocked(&wallet_(), id);
  }
  // The price of the next level of `id` at `level`; nullopt past the sheet or for an unknown product.
  std::optional<Price> PriceAt(int32_t id, int32_t level) const {
    const auto found = prices_.find(id);
    if (found == prices_.end() || found->second.empty()) return std::nullopt;
    const size_t at = static_cast<size_t>(std::max(level - 1, 0));
    if (at >= found->second.size()) return std::nullopt;
    return found->second[at];
  }

  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // Charges and answers an upgrade; false for any other request.
  bool Charge(const protocol::req& request, std::vector<protocol::req>& replies) {
    using Result = protocol::purchase_other_result;
    if (request.type() != protocol::req::PurchaseOtherRequest) return false;
    const std::string named = AnsweredId(request.purchase_other_request_data());
    const int32_t id = std::atoi(named.c_str());
    std::lock_guard lock(mutex_);
    Wallet& wallet = wallet_();
    const int32_t level = LevelLocked(&wallet, id);
    const std::optional<Price> price = PriceAt(id, level);
    Result::result_enum verdict = Result::InvalidPurchase;
    if (price) verdict = wallet.Spend(price->currency, price->amount) ? Result::Success : Result::InsufficientFunds;
    if (verdict == Result::Success) levels_[{&wallet, id}] = level + 1;
    replies.push_back(Reply(named, verdict));
    return true;
  }

 private:
  static protocol::req Reply(const std::string& named, protocol::purchase_other_result::result_enum result) {
    protocol::req reply;
    reply.set_type(protocol::req::PurchaseOtherResponse);
    protocol::purchase_other_result* answer = reply.mutable_purchase_other_response_data();
    answer->set_purchase_id(named);
    answer->set_result(result);
    return reply;
  }

  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
  }

  int32_t LevelLocked(const Wallet* wallet, int32_t id) const {
    if (const auto found = levels_.find({wallet, id}); found != levels_.end()) return found->second;
    const auto start = startLevels_.find(id);
    return start != startLevels_.end() && start->second > 0 ? start->second : 1;
  }

  std::map<int32_t, std::vector<Price>> prices_;  // ball or stat id -> price per level
  std::map<int32_t, int32_t> startLevels_;
  // The levels bought, per player (the wallet answered from).
  std::map<std::pair<const Wallet*, int32_t>, int32_t> levels_;
  mutable std::mutex mutex_;
  WalletSlot wallet_;
};

}  // namespace freekick::testing
