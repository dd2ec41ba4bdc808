#pragma once
// The game server's side of street trickshots, for loopback servers: the
// schedule the session state carries, an entry spent (235, no answer), the
// reward track's status (231 -> 232), a run's scores (236 -> 237: the track's
// points grow by the scores' sum and the next free entry is an hour away) and
// a prize claim (233 -> 234: coins, once per rank). A purchase of the ticket
// ("7500", 10 cash in the packaged catalogue) is granted while the cash lasts:
// the ticket comes as an owned product, the cash as the new balance.
// The track (its points and the ranks claimed) is each player's: the one whose
// wallet the answer counts from (AnsweringFor), kept across sign-ins.
// With weekly tickets (the dev server's "prizes-twice") a claim pays one
// ticket instead of the coins, and each claim paid ends the track's week: the
// next week's track has no claims, so the same rank pays the same ticket
// again, for real, in an answer like the last one.
//
// Header only: the suites and the dev server that use it link the game.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "protocol/career.pb.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class TrickshotsAnswers {
 public:
  // The street stadium as the content host's stages category holds it: its scene,
  // whose root is named as the stage's scene.
  static BundleSpec StreetStadiumBundle() {
    BundleSpec street;
    street.name = "street_stadium";
    street.files["scenes/Street_Stadium.json"] =
        R"({"roots": [{"name": "Street_Stadium", "children": [{"name": "Wall"}, {"name": "Hoop"}]}]})";
    street.scenes = {"scenes/Street_Stadium.json"};
    return street;
  }

  static constexpr const char* kTrackId = "street_track_1";
  int64_t freeEntryCooldownSeconds = 3600;
  int32_t coinsPerPrize = 500;
  static constexpr const char* kTicketPurchaseId = "7500";
  static constexpr int32_t kTicketProductId = 7500;
  int32_t ticketPrice = 10;
  // A claim pays a ticket and starts the next week (see above).
  bool weeklyTickets = false;
  // The server's wallet as its answers left it (its own starts with the sample session's 20 cash).
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // The session's free entry already spent: the next one is the cooldown away.
  void SpendFreeEntry() {
    std::lock_guard<std::mutex> lock(mutex_);
    freeUsed_ = true;
  }

  int32_t TicketsSold() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ticketsSold_;
  }
  // The tickets the player holds: bought and won, less those spent.
  int32_t TicketsHeld() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ticketsSold_ + ticketsWon_ - ticketsUsed_;
  }
  // Weeks ended by a weekly ticket paid.
  int32_t WeeksOver() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return weeks_;
  }

  // A schedule that started a minute ago and runs for a week, its free entry ready.
  protocol::streetsoccer_schedule Schedule() const {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    protocol::streetsoccer_schedule s;
    s.set_reward_track_id(kTrackId);
    s.set_start_date(static_cast<int32_t>(now - 60));
    s.set_end_date(static_cast<int32_t>(now + 7 * 24 * 3600));
    std::lock_guard<std::mutex> lock(mutex_);
    s.set_secs_until_next_free_attempt(freeUsed_ ? freeEntryCooldownSeconds : 0);
    return s;
  }

  // The track's points of the player being answered.
  uint64_t Points() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = tracks_.find(AnsweringFor::Current());
    return found != tracks_.end() ? found->second.points : 0;
  }

  // Adds the answer to `replies` and returns true when the request is the trickshots'.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    using protocol::req;
    switch (request.type()) {
      case req::StreetsoccerConsumeRequest: {
        std::lock_guard<std::mutex> lock(mutex_);
        // The free entry goes first, as the client spends it first.
        if (!freeUsed_) freeUsed_ = true;
        else if (ticketsUsed_ < ticketsSold_ + ticketsWon_) ++ticketsUsed_;
        return true;
      }
      case req::StreetsoccerRewardTrackRequest: {
        req answer;
        answer.set_type(req::StreetsoccerRewardTrackResponse);
        protocol::streetsoccer_reward_track_response* r = answer.mutable_streetsoccer_reward_track_response_data();
        r->set_status(protocol::streetsoccer_reward_track_response::Success);
        FillState(*r->mutable_state());
        replies.push_back(answer);
        return true;
      }
      case req::StreetsoccerScoreRequest: {
        req answer;
        answer.set_type(req::StreetsoccerScoreResponse);
        protocol::streetsoccer_score_response* r = answer.mutable_streetsoccer_score_response_data();
        {
          std::lock_guard<std::mutex> lock(mutex_);
          for (const protocol::streetsoccer_score& s : request.streetsoccer_score_request_data().streetsoccer_score_data())
            TrackOf().points += s.score();
        }
        r->set_status(protocol::streetsoccer_score_response::Success);
        r->set_secs_until_next_free_attempt(freeEntryCooldownSeconds);
        FillState(*r->mutable_state());
        replies.push_back(answer);
        return true;
      }
      case req::StreetsoccerRewardTrackPrizeRequest: {
        const uint32_t rank = request.streetsoccer_reward_track_prize_request_data().prize().rank();
        req answer;
        answer.set_type(req::StreetsoccerRewardTrackPrizeResponse);
        protocol::streetsoccer_reward_track_prize_response* r =
            answer.mutable_streetsoccer_reward_track_prize_response_data();
        std::lock_guard<std::mutex> lock(mutex_);
        std::set<uint32_t>& claimed = TrackOf().claimed;
        if (!claimed.insert(rank).second) {
          r->set_status(protocol::streetsoccer_reward_track_prize_response::AlreadyClaimed);
        } else if (weeklyTickets) {
          r->set_status(protocol::streetsoccer_reward_track_prize_response::Success);
          ++ticketsWon_;
          ++weeks_;
          protocol::user_info_update* ticket = r->add_prizes();
          ticket->set_type(protocol::user_info_update::Product);
          ticket->set_product_id(kTicketProductId);
          ticket->set_delta_amount(1);
          ticket->set_final_amount(ticketsSold_ + ticketsWon_ - ticketsUsed_);
          // The week is over once its prize is paid: the next one starts with no claims.
          claimed.clear();
        } else {
          r->set_status(protocol::streetsoccer_reward_track_prize_response::Success);
          protocol::user_info_update* prize = r->add_prizes();
          wallet_().Pay(*prize, Wallet::Currency::Coins, coinsPerPrize);
        }
        replies.push_back(answer);
        return true;
      }
      case req::PurchaseProductRequest: {
        if (request.purchase_product_request_data().purchase_id() != kTicketPurchaseId) return false;
        req answer;
        answer.set_type(req::PurchaseProductResponse);
        protocol::purchase_product_result* r = answer.mutable_purchase_product_response_data();
        r->set_purchase_id(kTicketPurchaseId);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!wallet_().Spend(Wallet::Currency::Cash, ticketPrice)) {
          r->set_result(protocol::purchase_product_result::InsufficientFunds);
        } else {
          ++ticketsSold_;
          r->set_result(protocol::purchase_product_result::Success);
          protocol::user_info_update* ticket = r->add_product_updates();
          ticket->set_type(protocol::user_info_update::Product);
          ticket->set_product_id(kTicketProductId);
          ticket->set_delta_amount(1);
          ticket->set_final_amount(ticketsSold_ + ticketsWon_ - ticketsUsed_);
          Wallet::Describe(*r->add_product_updates(), Wallet::Currency::Cash, -ticketPrice,
                           wallet_().Cash());
        }
        replies.push_back(answer);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // One player's track.
  struct Track {
    uint64_t points = 0;
    std::set<uint32_t> claimed;
  };
  // Under mutex_: the track of the player being answered (the server's own before a sign-in).
  Track& TrackOf() { return tracks_[AnsweringFor::Current()]; }

  void FillState(protocol::streetsoccer_reward_track_state& state) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Track& track = TrackOf();
    state.set_points(track.points);
    for (uint32_t rank : track.claimed) {
      protocol::streetsoccer_reward_track_prize* p = state.add_claimed_prizes();
      p->set_type(protocol::streetsoccer_reward_track_prize::Free);
      p->set_rank(rank);
      p->set_position(1);
    }
  }

  mutable std::mutex mutex_;
  std::map<const Wallet*, Track> tracks_;
  bool freeUsed_ = false;
  int32_t ticketsSold_ = 0, ticketsUsed_ = 0, ticketsWon_ = 0, weeks_ = 0;
  WalletSlot wallet_{0, 20};
};

}  // namespace freekick::testing
