#pragma once
// The game server's side of the lucky shot, for loopback servers: it takes
// the kick's start (163), answers each kick's result (165) with its prize
// (164) and each status request (166) with a status (167), and each
// consolation request (174) with no prize (175). A hit wins the circle's
// coins once, and the circle is won from then on, the free kick's as any
// other's; the free shot is spent by the first kick and comes back after
// `freeShotCooldownSeconds`. A kick once the free shot is spent spends one of
// the golden shots the player owns (when one is left), and every kick's answer
// carries the golden shots left as their total. The progress (the circles won,
// the free shot spent) is each player's: the one whose wallet the answer counts
// from (AnsweringFor), kept across sign-ins.
//
// Header only: the suites and the dev server that use it link the game.

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class LuckyShotAnswers {
 public:
  LuckyShotAnswers(int32_t setupId, int32_t prizeId, int32_t circles)
      : setupId_(setupId), prizeId_(prizeId), circles_(static_cast<size_t>(circles)) {}

  // The golden shots' product, as the session's products and the prizes name it.
  static constexpr int32_t kGoldenShotProductId = 99991;

  int64_t freeShotCooldownSeconds = 3600;
  int32_t coinsPerCircle = 100;
  // Golden shots the player owns, as the answers report them (unless Answer is told the count).
  uint32_t ownedShots = 0;
  // Coins the consolation gives; 0: the visit is not eligible.
  int32_t consolationCoins = 0;
  // The circle the server finds each kick went through, judged from the kick
  // itself; none: the circle the client reports.
  std::optional<int32_t> judgedCircle;

  // The server's wallet as its answers left it.
  int64_t Coins() const { return wallet_().Coins(); }
  int64_t Cash() const { return wallet_().Cash(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // The status of the player being answered, as the session state and 167 carry it.
  protocol::lucky_shot Status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = players_.find(AnsweringFor::Current());
    const Progress progress = found != players_.end() ? found->second : Progress{std::vector<int32_t>(circles_, 0)};
    protocol::lucky_shot status;
    status.set_setupid(setupId_);
    status.set_prizeid(prizeId_);
    status.set_secs_until_next_free_lucky_shot(progress.freeShotUsed ? freeShotCooldownSeconds : 0);
    for (int32_t won : progress.alreadyWon) status.add_already_won(won);
    return status;
  }

  // Adds the answer to `replies` and returns true when the request is the lucky shot's.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    int32_t shots = static_cast<int32_t>(ownedShots);
    const bool answered = Answer(request, replies, shots);
    ownedShots = static_cast<uint32_t>(shots);
    return answered;
  }
  // The same, with the golden shots the player owns counted by the caller in
  // `goldenShots`: a kick that spends one leaves it one fewer.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies, int32_t& goldenShots) {
    using protocol::req;
    switch (request.type()) {
      case req::MinigameRequest:
        return true;
      case req::MinigameResult: {
        const int32_t circle = judgedCircle.value_or(request.minigame_result_data().result());
        req answer;
        answer.set_type(req::MinigameResponse);
        protocol::minigame_response* r = answer.mutable_minigame_response_data();
        {
          std::lock_guard<std::mutex> lock(mutex_);
          Progress& progress = ProgressOf();
          std::vector<int32_t>& alreadyWon = progress.alreadyWon;
          const bool wins = circle >= 0 && static_cast<size_t>(circle) < alreadyWon.size() &&
                            alreadyWon[static_cast<size_t>(circle)] == 0;
          r->set_result(wins ? protocol::minigame_response::Success : protocol::minigame_response::NotEligible);
          // The free kick's circle is won like any other: the client marks it at
          // once and takes the next status's list as the server's.
          if (wins) alreadyWon[static_cast<size_t>(circle)] = 1;
          if (progress.freeShotUsed && goldenShots > 0) --goldenShots;
          progress.freeShotUsed = true;
          r->set_attempts_left(static_cast<uint32_t>(std::max(goldenShots, 0)));
          wallet_().Pay(*r->mutable_prize(), Wallet::Currency::Coins, wins ? coinsPerCircle : 0);
          r->set_secs_until_next_free_bonus(freeShotCooldownSeconds);
          r->set_is_gold(false);
        }
        replies.push_back(answer);
        return true;
      }
      case req::LuckyShotUpdateRequest: {
        req answer;
        answer.set_type(req::LuckyShotUpdateResponse);
        *answer.mutable_lucky_shot_update_response_data() = Status();
        replies.push_back(answer);
        return true;
      }
      case req::LuckyShotConsolationRequest: {
        req answer;
        answer.set_type(req::LuckyShotConsolationResponse);
        protocol::lucky_shot_consolation* consolation = answer.mutable_lucky_shot_consolation_data();
        if (consolationCoins > 0) {
          consolation->set_result(protocol::lucky_shot_consolation::Success);
          wallet_().Pay(*consolation->mutable_consolation_prize(), Wallet::Currency::Coins, consolationCoins);
        } else {
          consolation->set_result(protocol::lucky_shot_consolation::NotEligible);
        }
        replies.push_back(answer);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // One player's progress: per circle, 1 once won; and the free shot spent.
  struct Progress {
    std::vector<int32_t> alreadyWon;
    bool freeShotUsed = false;
  };
  // Under mutex_: the progress of the player being answered (the server's own before a sign-in).
  Progress& ProgressOf() {
    return players_.try_emplace(AnsweringFor::Current(), Progress{std::vector<int32_t>(circles_, 0)}).first->second;
  }

  mutable std::mutex mutex_;
  int32_t setupId_ = 0, prizeId_ = 0;
  size_t circles_ = 0;
  std::map<const Wallet*, Progress> players_;
  WalletSlot wallet_;
};

}  // namespace freekick::testing
