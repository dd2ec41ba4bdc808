#pragma once
// The loopback servers' wallets: the coins and cash a player holds at the
// server. Every answer that charges or pays counts from one and writes its
// balance after the change into the update it sends, as the real server
// does, so the client and the server agree whatever the order of answers.
//
// An answers object counts from its own wallet unless it is handed one to
// share (a fixture's answers objects counting from one player's wallet), and
// at the dev server from the wallet of the player whose request is being
// answered (AnsweringFor, set around each request on its connection's thread).
//
// Header only: the protocol classes live in the game library, which the dev
// server and the tests link.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/player.pb.h"

namespace freekick::testing {

class Wallet {
 public:
  enum class Currency { Coins, Cash };

  Wallet(int64_t coins = 0, int64_t cash = 0) : coins_(coins), cash_(cash) {}
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;

  int64_t Coins() const {
    std::lock_guard lock(mutex_);
    return coins_;
  }
  int64_t Cash() const {
    std::lock_guard lock(mutex_);
    return cash_;
  }
  int64_t Of(Currency currency) const { return currency == Currency::Coins ? Coins() : Cash(); }

  void Set(int64_t coins, int64_t cash) {
    std::lock_guard lock(mutex_);
    coins_ = coins;
    cash_ = cash;
  }

  // Adds `delta` (negative: takes it) and returns the balance after.
  int64_t Add(Currency currency, int64_t delta) {
    std::lock_guard lock(mutex_);
    int64_t& balance = currency == Currency::Coins ? coins_ : cash_;
    balance += delta;
    return balance;
  }

  // Takes `price` when the balance covers it; false (and nothing taken) otherwise.
  bool Spend(Currency currency, int64_t price) {
    std::lock_guard lock(mutex_);
    int64_t& balance = currency == Currency::Coins ? coins_ : cash_;
    if (balance < price) return false;
    balance -= price;
    return true;
  }

  // Adds `delta` and writes the change into `update` as the server sends it:
  // the currency's type and product id, the change and the balance after.
  void Pay(protocol::user_info_update& update, Currency currency, int64_t delta) {
    const int64_t after = Add(currency, delta);
    Describe(update, currency, delta, after);
  }
  // The update for a change already counted.
  static void Describe(protocol::user_info_update& update, Currency currency, int64_t delta, int64_t after) {
    const bool coins = currency == Currency::Coins;
    update.set_type(coins ? protocol::user_info_update::Coins : protocol::user_info_update::Cash);
    update.set_product_id(coins ? kCoinsProduct : kCashProduct);
    update.set_delta_amount(static_cast<int32_t>(delta));
    update.set_final_amount(static_cast<int32_t>(after));
  }

  // The product ids of the currencies in bag contents and deal cards.
  static constexpr int32_t kCoinsProduct = 8000;
  static constexpr int32_t kCashProduct = 8001;

 private:
  mutable std::mutex mutex_;
  int64_t coins_ = 0;
  int64_t cash_ = 0;
};

// While alive, every answers object on this thread counts from `wallet`: the
// dev server sets it around each request to the player behind the connection.
class AnsweringFor {
 public:
  explicit AnsweringFor(Wallet* wallet) : previous_(Current()) { Current() = wallet; }
  ~AnsweringFor() { Current() = previous_; }
  AnsweringFor(const AnsweringFor&) = delete;
  AnsweringFor& operator=(const AnsweringFor&) = delete;

  static Wallet*& Current() {
    thread_local Wallet* current = nullptr;
    return current;
  }

 private:
  Wallet* previous_;
};

// The wallet an answers object counts from: the player's being answered, else
// the one it shares, else its own.
class WalletSlot {
 public:
  WalletSlot(int64_t coins = 0, int64_t cash = 0) : own_(coins, cash) {}

  void Share(Wallet& wallet) { shared_ = &wallet; }
  Wallet& operator()() {
    if (Wallet* answering = AnsweringFor::Current()) return *answering;
    return shared_ != nullptr ? *shared_ : own_;
  }
  const Wallet& operator()() const { return const_cast<WalletSlot&>(*this)(); }

 private:
  Wallet own_;
  Wallet* shared_ = nullptr;
};

// One wallet per player (by user id), made at the player's first sign-in with
// the starting holdings and kept for the server's life, so a second sign-in
// finds what the first left.
class PlayerWallets {
 public:
  PlayerWallets(int64_t startCoins, int64_t startCash) : startCoins_(startCoins), startCash_(startCash) {}

  Wallet& Of(const std::string& userId) {
    std::lock_guard lock(mutex_);
    std::unique_ptr<Wallet>& wallet = wallets_[userId];
    if (!wallet) wallet = std::make_unique<Wallet>(startCoins_, startCash_);
    return *wallet;
  }

  // The connection's requests are answered from this player's wallet from now on.
  Wallet& Identify(int32_t connection, const std::string& userId) {
    Wallet& wallet = Of(userId);
    std::lock_guard lock(mutex_);
    connections_[connection] = {&wallet, userId};
    return wallet;
  }
  // Null before the connection's sign-in.
  Wallet* OfConnection(int32_t connection) {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(connection);
    return found != connections_.end() ? found->second.wallet : nullptr;
  }
  std::string UserOf(int32_t connection) {
    std::lock_guard lock(mutex_);
    const auto found = connections_.find(connection);
    return found != connections_.end() ? found->second.userId : std::string();
  }

 private:
  std::mutex mutex_;
  int64_t startCoins_, startCash_;
  std::map<std::string, std::unique_ptr<Wallet>> wallets_;
  struct Signed {
    Wallet* wallet = nullptr;
    std::string userId;
  };
  std::map<int32_t, Signed> connections_;
};

}  // namespace freekick::testing
