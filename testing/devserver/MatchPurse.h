#pragma once
// The dev server's side of a match's coins: a match against the computer takes
// its tier's entry fee when it starts and pays the tier's pot (its prize less
// the taxes) to a winner, as the client books them, so the player's wallet at
// the server follows the matches. Fees and prizes are the packaged
// "playerMatchesList" rows' (a row's "default" where it has alternatives); a
// career stage with a fee of its own ("customFee" of "careerStagesList") takes
// that fee instead of its tier's, as the client's stage does.
//
// Header only: the protocol classes live in the game library.

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "protocol/botmatch.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class MatchPurse {
 public:
  explicit MatchPurse(const std::string& configurationFile) {
    std::ifstream in(configurationFile);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.contains("gameConfig") || !root["gameConfig"].contains("playerMatchesList")) return;
    auto number = [](const nlohmann::json& row, const char* key) -> int64_t {
      if (!row.contains(key)) return -1;
      const nlohmann::json* v = &row[key];
      if (v->is_object() && v->contains("_value")) v = &(*v)["_value"];
      if (v->is_object() && v->contains("default")) v = &(*v)["default"];
      return v->is_number_integer() ? v->get<int64_t>() : -1;
    };
    for (const nlohmann::json& row : root["gameConfig"]["playerMatchesList"]) {
      const int64_t id = number(row, "id");
      int64_t fee = number(row, "feeAlternatives");
      if (fee < 0) fee = number(row, "price");
      int64_t prize = number(row, "prizeAlternatives");
      if (prize < 0) prize = number(row, "prize");
      const int64_t taxes = number(row, "taxes");
      if (id < 0 || fee < 0 || prize < 0) continue;
      tiers_[static_cast<int32_t>(id)] = {fee, prize - prize * (taxes > 0 ? taxes : 0) / 100};
    }
    if (!root["gameConfig"].contains("careerStagesList") || !root["gameConfig"]["careerStagesList"].is_array()) return;
    for (const nlohmann::json& row : root["gameConfig"]["careerStagesList"]) {
      const int64_t id = number(row, "id");
      const int64_t fee = number(row, "customFee");
      if (id >= 0 && fee > 0) stageFees_[static_cast<int32_t>(id)] = fee;
    }
  }

  // The match of `tier` (for the career stage `careerStage`, -1 outside the
  // career) starts: its fee leaves the wallet. Returns the fee taken.
  int64_t Start(Wallet& wallet, int32_t tier, int32_t careerStage = -1) const {
    int64_t fee = 0;
    if (const auto stage = stageFees_.find(careerStage); careerStage >= 0 && stage != stageFees_.end()) {
      fee = stage->second;
    } else if (const auto found = tiers_.find(tier); found != tiers_.end()) {
      fee = found->second.fee;
    }
    if (fee <= 0) return 0;
    wallet.Add(Wallet::Currency::Coins, -fee);
    return fee;
  }

  // The match's report: a winner of a tier match gets the tier's pot; a career
  // stage's pot (its own sheet, which this server does not read) is the one reported.
  int64_t End(Wallet& wallet, const protocol::bot_match_end& end) const {
    if (end.player_wins() <= 0 || end.quit_requested()) return 0;
    const auto found = tiers_.find(end.tier_id());
    const int64_t pot = end.career_stage() >= 0 || found == tiers_.end() ? end.pot() : found->second.pot;
    if (pot <= 0) return 0;
    wallet.Add(Wallet::Currency::Coins, pot);
    return pot;
  }

 private:
  struct Tier {
    int64_t fee = 0;
    int64_t pot = 0;
  };
  std::map<int32_t, Tier> tiers_;
  std::map<int32_t, int64_t> stageFees_;  // career stage -> its own fee
};

}  // namespace freekick::testing
