#pragma once
// The game server's side of the season pass, for loopback servers: the season
// "s1" runs with 260 points (rank 2 of the packaged table, 10 of 150), a claim
// pays the packaged prize of its rank, a rank skip costs 100 cash and lands
// 150 points higher, and every reported bot match earns 25 season points,
// pushed before its reward as the server does. Once the player holds the pass, the statuses
// say so. A season played weeks along (PlayWeeksAlong) holds the pass, has
// ranks 0 to 4 claimed on both tracks and its points past rank 5, whose
// packaged prizes it pays: 400 coins, and with the pass the season's first badge.
//
// Header only: the suites and the dev server that use it link the game.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class SeasonPassAnswers {
 public:
  static constexpr const char* kSeasonId = "s1";
  static constexpr int32_t kStartPoints = 260;
  static constexpr int32_t kMatchPoints = 25;
  // The packaged ranks name no cost of their own: the client's default.
  static constexpr int64_t kSkipCost = 100;
  // The rank whose pass prize is the season's first badge, in the packaged track.
  static constexpr int32_t kBadgeRank = 5;
  static constexpr int32_t kBadgeId = 10001;
  static constexpr int32_t kBadgeRankCoins = 400;
  // Past rank 5 (850 points), short of rank 6 (1000).
  static constexpr int32_t kWeeksAlongPoints = 900;

  // The server's wallet as its answers left it.
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // Answers 187, 189 and 193 (true); for a bot match's report adds the points
  // push and returns false, so that the match's own answer follows.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    std::lock_guard lock(mutex_);
    switch (request.type()) {
      case protocol::req::SeasonPassRequest:
        replies.push_back(Status());
        return true;
      case protocol::req::SeasonPassPrizeRequest:
        replies.push_back(Claim(request.season_pass_prize_request_data().prize()));
        return true;
      case protocol::req::SeasonSkipRankRequest: {
        // The client takes the skip's cost itself on a success, so the server
        // takes it too, or the balances part; a skip it cannot cover is refused.
        const bool paid = wallet_().Spend(Wallet::Currency::Cash, kSkipCost);
        if (paid) points_ += 150;
        protocol::req reply;
        reply.set_type(protocol::req::SeasonSkipRankResponse);
        reply.mutable_skip_rank_response_data()->set_status(paid ? protocol::skip_rank_response::Success
                                                                 : protocol::skip_rank_response::Failure);
        reply.mutable_skip_rank_response_data()->set_season_points(static_cast<uint64_t>(points_));
        replies.push_back(reply);
        return true;
      }
      case protocol::req::BotMatchEnd: {
        points_ += kMatchPoints;
        protocol::req push;
        push.set_type(protocol::req::UserInfoUpdate);
        protocol::user_info_update* update = push.mutable_user_info_update_data();
        update->set_type(protocol::user_info_update::SeasonPoints);
        update->set_delta_amount(kMatchPoints);
        update->set_final_amount(points_);
        replies.push_back(push);
        return false;
      }
      default:
        return false;
    }
  }

  int32_t Points() const {
    std::lock_guard lock(mutex_);
    return points_;
  }

  // The player bought the season's pass: its statuses say so from now on.
  void SetPremium(bool premium) {
    std::lock_guard lock(mutex_);
    premium_ = premium;
  }

  // The season as weeks of play leave it: the pass held, the first five ranks claimed, rank 5's
  // prizes waiting.
  void PlayWeeksAlong() {
    std::lock_guard lock(mutex_);
    weeksAlong_ = premium_ = true;
    points_ = kWeeksAlongPoints;
    for (int32_t rank = 0; rank < kBadgeRank; ++rank) claimed_.insert({{rank, 0}, {rank, 1}});
  }

  // True once the claim answered last paid the badge.
  bool BadgePaid() const {
    std::lock_guard lock(mutex_);
    return badgePaid_;
  }

 private:
  protocol::req Status() const {
    protocol::req reply;
    reply.set_type(protocol::req::SeasonPassResponse);
    protocol::season_pass_response* answer = reply.mutable_season_pass_response_data();
    answer->set_status(protocol::season_pass_response::Success);
    protocol::season_state* season = answer->add_seasons();
    season->set_status(protocol::season_state::Active);
    season->set_id(kSeasonId);
    season->set_season_points(static_cast<uint64_t>(points_));
    season->set_premium_user(premium_);
    season->set_seconds_left(14 * 24 * 3600);
    season->set_first_season_pass(true);
    for (const auto& [rank, position] : claimed_) {
      protocol::season_pass_prize* prize = season->add_claimed_prizes();
      prize->set_type(position == 0 ? protocol::season_pass_prize::Free : protocol::season_pass_prize::Premium);
      prize->set_rank(static_cast<uint32_t>(rank));
      prize->set_position(position == 0 ? 1 : static_cast<uint32_t>(position));
    }
    return reply;
  }

  // The free prizes of the packaged ranks 0 and 1: 200 coins and 5 cash; a season weeks along
  // pays rank 5's both.
  protocol::req Claim(const protocol::season_pass_prize& prize) {
    protocol::req reply;
    reply.set_type(protocol::req::SeasonPassPrizeResponse);
    protocol::season_pass_prize_response* answer = reply.mutable_season_pass_prize_response_data();
    const int32_t rank = static_cast<int32_t>(prize.rank());
    const int32_t position = prize.type() == protocol::season_pass_prize::Free ? 0 : static_cast<int32_t>(prize.position());
    const bool reached = rank < RankOf(points_);
    const bool badgeRow = weeksAlong_ && rank == kBadgeRank;
    badgePaid_ = false;
    if (!reached || (position != 0 && !(badgeRow && premium_ && position == 1)) || claimed_.count({rank, position}) > 0) {
      answer->set_status(reached ? protocol::season_pass_prize_response::NotEligible
                                 : protocol::season_pass_prize_response::NotEnoughPoints);
      return reply;
    }
    claimed_.insert({rank, position});
    answer->set_status(protocol::season_pass_prize_response::Success);
    protocol::user_info_update* paid = answer->add_prizes();
    if (badgeRow && position == 1) {
      // A badge is held once: the total is the one.
      paid->set_type(protocol::user_info_update::Product);
      paid->set_product_id(kBadgeId);
      paid->set_delta_amount(1);
      paid->set_final_amount(1);
      badgePaid_ = true;
      return reply;
    }
    if (badgeRow) {
      wallet_().Pay(*paid, Wallet::Currency::Coins, kBadgeRankCoins);
      return reply;
    }
    const bool cash = rank % 2 == 1;
    wallet_().Pay(*paid, cash ? Wallet::Currency::Cash : Wallet::Currency::Coins, cash ? 5 : 200);
    return reply;
  }

  // Ranks at 100, 250, 400, ... points.
  static int32_t RankOf(int32_t points) { return points < 100 ? 0 : 1 + (points - 100) / 150; }

  mutable std::mutex mutex_;
  int32_t points_ = kStartPoints;
  bool premium_ = false;
  bool weeksAlong_ = false;
  bool badgePaid_ = false;
  std::set<std::pair<int32_t, int32_t>> claimed_;
  WalletSlot wallet_;
};

}  // namespace freekick::testing
