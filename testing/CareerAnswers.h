#pragma once
// The game server's side of the career lives, for loopback servers: the
// session's career status (3 of 5 lives, the next one in ten minutes), a
// status (115) for each status request (116), refill (117) and infinite
// matches request (119), and for a single-player stage's end (122) its match
// id (217) and a status that carries the stars each stage ended with. A purchase of the lives refill (40 for
// "career_refill") is granted; the lives themselves come with 117. The rank
// track: 208 answers the stars won so far (209), each first claim of a rank
// (210) pays `rankCoins` coins (211), a repeated one is refused.
//
// Header only: the suites and the dev server that use it link the game.

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class CareerAnswers {
 public:
  uint32_t lives = 3;
  uint32_t maxLives = 5;
  int32_t secsToNextLife = 600;
  int32_t secsToInfiniteEnd = -1;
  int32_t infiniteSeconds = 3600;
  int32_t rankCoins = 100;

  // The server's wallet as its answers left it.
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  protocol::career_status_data Status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    protocol::career_status_data status;
    status.set_lives(lives);
    status.set_max_lives(maxLives);
    status.set_secs_to_next_free_life(lives < maxLives ? secsToNextLife : -1);
    status.set_secs_to_infinite_match_end(secsToInfiniteEnd);
    for (const auto& [id, stars] : stageStars_) {
      protocol::career_stage* stage = status.add_stages();
      stage->set_id(id);
      stage->set_status(stars);
    }
    if (!stageStars_.empty()) status.set_stars(TotalStars());
    return status;
  }

  // A stage won before with `stars`, as the server keeps its best.
  void GiveStars(int32_t stage, int32_t stars) {
    std::lock_guard<std::mutex> lock(mutex_);
    stageStars_[stage] = std::max(stageStars_[stage], stars);
  }

  int32_t TotalStars() const {
    int32_t total = 0;
    for (const auto& [id, stars] : stageStars_) total += stars;
    return total;
  }

  // Adds the answer to `replies` and returns true when the request is the career lives'.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    using protocol::req;
    switch (request.type()) {
      case req::CareerStatusRequest:
        break;
      case req::CareerRefillRequest: {
        std::lock_guard<std::mutex> lock(mutex_);
        lives = maxLives;
        break;
      }
      case req::CareerInfiniteMatchRequest: {
        std::lock_guard<std::mutex> lock(mutex_);
        secsToInfiniteEnd = infiniteSeconds;
        break;
      }
      case req::CareerSpEnd: {
        {
          // The server keeps a stage's best.
          std::lock_guard<std::mutex> lock(mutex_);
          const int32_t id = request.career_sp_end_data().career_stage();
          const int32_t stars = request.career_sp_end_data().player_wins();
          if (stars > 0) stageStars_[id] = std::max(stageStars_[id], stars);
        }
        req end;
        end.set_type(req::CareerSpEndResponse);
        end.mutable_career_sp_end_response_data()->set_match_id(
            "career-" + std::to_string(request.career_sp_end_data().career_stage()));
        replies.push_back(end);
        break;
      }
      case req::CareerRewardTrackRequest: {
        req answer;
        answer.set_type(req::CareerRewardTrackResponse);
        protocol::career_reward_track_response* track = answer.mutable_career_reward_track_response_data();
        track->set_status(protocol::career_reward_track_response::Success);
        std::lock_guard<std::mutex> lock(mutex_);
        track->mutable_state()->set_points(static_cast<uint64_t>(TotalStars()));
        track->mutable_state()->set_premium_user(false);
        for (uint32_t rank : claimedRanks_) {
          protocol::career_reward_track_prize* prize = track->mutable_state()->add_claimed_prizes();
          prize->set_type(protocol::career_reward_track_prize::Free);
          prize->set_rank(rank);
          prize->set_position(1);
        }
        replies.push_back(answer);
        return true;
      }
      case req::CareerRewardTrackPrizeRequest: {
        req answer;
        answer.set_type(req::CareerRewardTrackPrizeResponse);
        protocol::career_reward_track_prize_response* paid = answer.mutable_career_reward_track_prize_response_data();
        const uint32_t rank = request.career_reward_track_prize_request_data().prize().rank();
        std::lock_guard<std::mutex> lock(mutex_);
        if (claimedRanks_.count(rank)) {
          paid->set_status(protocol::career_reward_track_prize_response::AlreadyClaimed);
        } else {
          claimedRanks_.insert(rank);
          paid->set_status(protocol::career_reward_track_prize_response::Success);
          wallet_().Pay(*paid->add_prizes(), Wallet::Currency::Coins, rankCoins);
        }
        replies.push_back(answer);
        return true;
      }
      case req::PurchaseProductRequest: {
        if (request.purchase_product_request_data().purchase_id() != "career_refill") return false;
        req granted;
        granted.set_type(req::PurchaseProductResponse);
        granted.mutable_purchase_product_response_data()->set_purchase_id("career_refill");
        granted.mutable_purchase_product_response_data()->set_result(protocol::purchase_product_result::Success);
        replies.push_back(granted);
        return true;
      }
      default:
        return false;
    }
    req status;
    status.set_type(req::CareerStatusUpdate);
    *status.mutable_career_status_update_data() = Status();
    replies.push_back(status);
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, int32_t> stageStars_;
  std::set<uint32_t> claimedRanks_;
  WalletSlot wallet_;
};

}  // namespace freekick::testing
