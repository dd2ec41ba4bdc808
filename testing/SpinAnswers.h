#pragma once
// The loopback servers' answer to a wheel spin (52): a spin result (53) whose
// prize is drawn from the packaged rows of the wheel spun. An owned spin is
// used first, as the client does; then the free spin, which comes back after
// `freeSpinCooldownSeconds`; with neither the spin is not eligible. Only the coin and cash rows
// are drawn, so the client needs no bag catalogue to show the prize.
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <cstdint>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class SpinAnswers {
 public:
  struct Row {
    std::string type;
    int32_t amount = 0;
    bool gold = false;
  };

  // Reads "dailySpin" of the packaged configuration file.
  SpinAnswers(const std::string& configurationFile, int64_t coins, int64_t cash, uint32_t seed = 7)
      : wallet_(coins, cash), random_(seed) {
    std::ifstream in(configurationFile);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.contains("gameConfig") || !root["gameConfig"].contains("dailySpin")) return;
    auto value = [](const nlohmann::json& row, const char* key) -> const nlohmann::json* {
      if (!row.contains(key)) return nullptr;
      const nlohmann::json& v = row[key];
      return v.is_object() && v.contains("_value") ? &v["_value"] : &v;
    };
    for (const nlohmann::json& row : root["gameConfig"]["dailySpin"]) {
      const nlohmann::json* type = value(row, "type");
      const nlohmann::json* amount = value(row, "amount");
      const nlohmann::json* gold = value(row, "isGoldSpinPrize");
      if (type == nullptr || !type->is_string() || amount == nullptr || !amount->is_number_integer()) continue;
      rows_.push_back({type->get<std::string>(), amount->get<int32_t>(), gold != nullptr && gold->is_boolean() && gold->get<bool>()});
    }
  }

  int64_t freeSpinCooldownSeconds = 3600;
  bool freeSpinDue = true;
  uint32_t ownedSpins = 0;
  // A scripted prize for the next spins instead of a drawn one (type empty: drawn).
  Row nextPrize;
  // The first prize drawn is every later spin's too: spins land on one sector, each paid.
  bool repeatPrize = false;
  // A timed bag of this configured id as the next prize, with a coin and a cash card, which
  // the wallet counts (0: none).
  uint32_t timedBagPrize = 0;
  static constexpr int32_t kCoinsCard = 8000;
  static constexpr int32_t kCashCard = 8001;
  // Answers "not eligible" to every spin.
  bool refuse = false;
  // Takes spins without answering (a lost answer).
  bool silent = false;

  const std::vector<Row>& Rows() const { return rows_; }
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }
  int32_t Spins() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return spins_;
  }

  // Adds the answer to `replies` and returns true when the request is a spin.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    using protocol::req;
    using protocol::user_info_update;
    if (request.type() != req::SpinRequest) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    ++spins_;
    if (silent) return true;
    req answer;
    answer.set_type(req::SpinResponse);
    protocol::spin_result* r = answer.mutable_spin_response_data();
    const bool gold = ownedSpins > 0 && !refuse;
    const bool free = !gold && freeSpinDue && !refuse;
    r->set_result(free || gold ? protocol::spin_result::Success : protocol::spin_result::NotEligible);
    if (free) freeSpinDue = false;
    if (gold) --ownedSpins;
    r->set_spins_left(ownedSpins);
    r->set_is_gold(gold);
    r->set_secs_until_next_free_bonus_spin(freeSpinDue ? 0 : static_cast<uint64_t>(freeSpinCooldownSeconds));
    user_info_update* prize = r->mutable_prize();
    prize->set_type(user_info_update::Coins);
    prize->set_delta_amount(0);
    prize->set_final_amount(static_cast<int32_t>(wallet_().Coins()));
    if ((free || gold) && timedBagPrize != 0) {
      prize->set_type(user_info_update::TimedBag);
      prize->set_delta_amount(1);
      prize->set_final_amount(1);
      r->set_timed_bag_id(timedBagPrize);
      for (const auto& [card, quantity] : {std::pair{kCoinsCard, 150}, std::pair{kCashCard, 5}}) {
        protocol::item_won* won = r->add_items_won();
        won->set_items_id(card);
        won->set_quantity(quantity);
        won->set_duplicate_id(0);
        // The bag's cards are the player's once won: the wallet counts them.
        wallet_().Add(card == kCashCard ? Wallet::Currency::Cash : Wallet::Currency::Coins, quantity);
      }
      timedBagPrize = 0;
    } else if (free || gold) {
      const Row row = nextPrize.type.empty() ? Draw(gold) : nextPrize;
      if (repeatPrize) nextPrize = row;
      wallet_().Pay(*prize, row.type == "cash" ? Wallet::Currency::Cash : Wallet::Currency::Coins, row.amount);
    }
    replies.push_back(answer);
    return true;
  }

 private:
  Row Draw(bool gold) {
    std::vector<Row> currency;
    for (const Row& row : rows_)
      if (row.gold == gold && (row.type == "coins" || row.type == "cash")) currency.push_back(row);
    if (currency.empty()) return {"coins", 100, gold};
    std::uniform_int_distribution<size_t> pick(0, currency.size() - 1);
    return currency[pick(random_)];
  }

  mutable std::mutex mutex_;
  std::vector<Row> rows_;
  WalletSlot wallet_;
  int32_t spins_ = 0;
  std::mt19937 random_;
};

}  // namespace freekick::testing
