#pragma once
// The one writer of what the game server pays: a purchase, a pack, a bag, a
// card, a prize or a claim. Features hand it the server's answer with the
// server's key for it; it applies each line by its rule (a total is set, a
// delta is added, an item is granted once), remembers the key with the
// player's data so a second answer for the same pay-out (a repeat, a
// "Duplicated" verdict, an answer after a restart) changes nothing, and
// reports each pay-out once: to its own event for the screens and to the
// game-events bus (grant_applied) for missions, records and analytics.
//
// An answer is applied whenever it comes: a screen's time-out ends its wait,
// never the pay-out. Main thread only.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Event.h"
#include "protocol/MessagesFwd.h"

class PlayerData;

// One change the server made to the player's holdings.
struct GrantLine {
  enum class Target : int32_t { Coins, Cash, Xp, Level, Product, Bag, DailySpin, LuckyShot };
  // Total: the server sent the balance after the change. Delta: it sent the
  // change. Once: an item the player either owns or not (owned: nothing).
  enum class Rule : int32_t { Total, Delta, Once };

  Target target = Target::Coins;
  Rule rule = Rule::Total;
  int32_t productId = 0;  // Product and Bag lines
  int64_t amount = 0;

  static GrantLine Total(Target target, int64_t amount, int32_t productId = 0) {
    return {target, Rule::Total, productId, amount};
  }
  static GrantLine Delta(Target target, int64_t amount, int32_t productId = 0) {
    return {target, Rule::Delta, productId, amount};
  }
  static GrantLine Item(int32_t productId, int64_t quantity = 1) {
    return {Target::Product, Rule::Once, productId, quantity};
  }
  // The server's product update: coins, cash, experience, level and products
  // carry the total after the change. None for kinds the player record does
  // not hold (season points, big-chest points, timed bags): their features
  // keep them.
  static std::optional<GrantLine> FromUpdate(const protocol::user_info_update& update);

  friend bool operator==(const GrantLine&, const GrantLine&) = default;
};

struct Payout {
  std::string kind;    // "purchase", "pack", "bag", "card", "wheel", "mission", ...
  std::string key;     // the server's id for this pay-out (GrantApplier::Key); empty: not remembered
  std::string source;  // the product or offer it pays for, as the server names it
  std::vector<GrantLine> lines{};
  bool late = false;  // the answer came after its screen stopped waiting

  // Every update FromUpdate knows, in the server's order.
  Payout& AddUpdates(const std::vector<protocol::user_info_update>& updates);
  template <class Updates>
  Payout& AddUpdateRange(const Updates& updates) {
    for (const auto& u : updates) AddUpdate(u);
    return *this;
  }
  Payout& AddUpdate(const protocol::user_info_update& update);
};

// What one applied pay-out changed, for the screens that show it.
struct GrantReport {
  int64_t coins = 0;  // balance after minus before
  int64_t cash = 0;
  int32_t items = 0;  // product, bag, spin and shot lines that changed something
};

class GrantApplier {
 public:
  enum class Outcome : int32_t {
    Applied,
    AlreadyApplied,  // the key was applied before: nothing changed
    NoPlayer,        // no player record: nothing changed, the key stays free
  };

  // The user-store key of the remembered pay-outs, and how many are kept:
  // the oldest go first; a repeat comes within minutes, not thousands of pay-outs later.
  static constexpr const char* kStoreKey = "grant_keys";
  static constexpr size_t kMaxKeys = 512;

  static GrantApplier& Instance();

  // "<kind>:<server id>", the form every feature uses for Payout::key.
  static std::string Key(std::string_view kind, std::string_view serverId);

  Outcome Apply(const Payout& payout);
  bool WasApplied(const std::string& key);

  // Each applied pay-out, after the player record changed (screens count up,
  // popups queue). Not raised for a repeat.
  static engine::Event<const Payout&, const GrantReport&>& OnGranted();

  // The quantity held of a product wherever it is kept (cards by their
  // keepers, bags, spins, shots, owned products); 0 when none.
  static int32_t ProductQuantity(const PlayerData& player, int32_t productId);
  // Sets it (the rule of a Total line); 0 or less removes an owned product or bag.
  static void SetProductQuantity(PlayerData& player, int32_t productId, int32_t quantity);

  // For inspection: the remembered keys, oldest first.
  const std::deque<std::string>& Keys();

 private:
  GrantApplier() = default;
  static GrantReport ApplyLines(PlayerData& player, const Payout& payout);
  void Remember(const std::string& key);
  // Reads the signed-in user's keys once the store holds them.
  void SyncWithStore();
  bool StoreHoldsKeys() const;
  void Trim();
  void Save();

  std::deque<std::string> keys_;
  std::unordered_set<std::string> known_;
  // Applied while the signed-in user's keys were not read yet.
  std::vector<std::string> unsaved_;
  // The user whose stored keys were read; empty while none were.
  std::string storeUser_;
};
