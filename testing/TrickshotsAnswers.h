#pragma once
// The game server's side of street trickshots, for loopback servers: the
// schedule the session state carries, an entry spent (235, no answer), the
// reward track's status (231 -> 232), a run's scores (236 -> 237: the track's
// points grow by the scores' sum; the free entry an entry spent is an hour away) and
// a prize claim (233 -> 234: coins, once per rank). A purchase of the ticket
// ("7500", 10 cash in the packaged catalogue) is granted while the cash lasts:
// the ticket comes as an owned product, the cash as the new balance.
// The track (its points and the ranks claimed), the tickets and the free
// entry are each player's: the one whose wallet the answer counts from
// (AnsweringFor), kept across sign-ins. A free entry spent comes back after
// the cooldown, which the schedule counts down.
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
#include <optional>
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

  // The free entry of the player being answered spent now: the next one is the cooldown away.
  void SpendFreeEntry() {
    std::lock_guard<std::mutex> lock(mutex_);
    TrackOf().freeSpentAt = std::chrono::steady_clock::now();
  }

  // The tickets the player being answered bought.
  int32_t TicketsSold() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Found().ticketsSold;
  }
  // The tickets the player being answered holds: bought and won, less those spent.
  int32_t TicketsHeld() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Found().Held();
  }
  // Weeks ended by a weekly ticket paid.
  int32_t WeeksOver() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return weeks_;
  }

  // A schedule that started a minute ago and runs for a week, with the free
  // entry of the player being answered: ready, or the seconds until it is.
  protocol::streetsoccer_schedule Schedule() const {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    protocol::streetsoccer_schedule s;
    s.set_reward_track_id(kTrackId);
    s.set_start_date(static_cast<int32_t>(now - 60));
    s.set_end_date(static_cast<int32_t>(now + 7 * 24 * 3600));
    std::lock_guard<std::mutex> lock(mutex_);
    s.set_secs_until_next_free_attempt(Found().SecondsToFreeEntry(freeEntryCooldownSeconds));
    return s;
  }

  // The track's points of the player being answered.
  uint64_t Points() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return Found().points;
  }

  // Adds the answer to `replies` and returns true when the request is the trickshots'.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    using protocol::req;
    switch (request.type()) {
      case req::StreetsoccerConsumeRequest: {
        std::lock_guard<std::mutex> lock(mutex_);
        Track& track = TrackOf();
        // The free entry goes first, as the client spends it first.
        if (track.SecondsToFreeEntry(freeEntryCooldownSeconds) == 0) track.freeSpentAt = std::chrono::steady_clock::now();
        else if (track.Held() > 0) ++track.ticketsUsed;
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
          // The free entry as this server counts it: a run whose entry it never heard of spent none.
          r->set_secs_until_next_free_attempt(TrackOf().SecondsToFreeEntry(freeEntryCooldownSeconds));
        }
        r->set_status(protocol::streetsoccer_score_response::Success);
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
        Track& track = TrackOf();
        std::set<uint32_t>& claimed = track.claimed;
        if (!claimed.insert(rank).second) {
          r->set_status(protocol::streetsoccer_reward_track_prize_response::AlreadyClaimed);
        } else if (weeklyTickets) {
          r->set_status(protocol::streetsoccer_reward_track_prize_response::Success);
          ++track.ticketsWon;
          ++weeks_;
          protocol::user_info_update* ticket = r->add_prizes();
          ticket->set_type(protocol::user_info_update::Product);
          ticket->set_product_id(kTicketProductId);
          ticket->set_delta_amount(1);
          ticket->set_final_amount(track.Held());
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
          Track& track = TrackOf();
          ++track.ticketsSold;
          r->set_result(protocol::purchase_product_result::Success);
          protocol::user_info_update* ticket = r->add_product_updates();
          ticket->set_type(protocol::user_info_update::Product);
          ticket->set_product_id(kTicketProductId);
          ticket->set_delta_amount(1);
          ticket->set_final_amount(track.Held());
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
  // One player's track, tickets and free entry.
  struct Track {
    uint64_t points = 0;
    std::set<uint32_t> claimed;
    int32_t ticketsSold = 0, ticketsUsed = 0, ticketsWon = 0;
    std::optional<std::chrono::steady_clock::time_point> freeSpentAt;
    int32_t Held() const { return ticketsSold + ticketsWon - ticketsUsed; }
    // 0 once the free entry is ready; else the whole seconds left of the cooldown.
    int64_t SecondsToFreeEntry(int64_t cooldownSeconds) const {
      if (!freeSpentAt) return 0;
      const auto left = *freeSpentAt + std::chrono::seconds(cooldownSeconds) - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) return 0;
      return std::chrono::ceil<std::chrono::seconds>(left).count();
    }
  };
  // Under mutex_: the track of the player being answered (the server's own before a sign-in).
  Track& TrackOf() { return tracks_[AnsweringFor::Current()]; }
  const Track& Found() const {
    static const Track kNone;
    const auto found = tracks_.find(AnsweringFor::Current());
    return found != tracks_.end() ? found->second : kNone;
  }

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
  int32_t weeks_ = 0;
  WalletSlot wallet_{0, 20};
};

}  // namespace freekick::testing
