#pragma once
// A loopback game server's side of the gifts between friends: three friends'
// gifts of coins pushed with the friend list (and a fourth already collected
// elsewhere), a result (75) for every gift action (74), and for each gift
// collected the coin update with the balance after it. The second gift's
// update comes before its result, the others' after. A social player's
// session carries one gift (from the offline friend) and one request (from
// the online one); sends and requests keep a day's cooldown per friend, and
// one inside it is answered TooSoon.
//
// Header only: the suites and the dev server that use it link the game.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "testing/FriendAnswers.h"
#include "testing/PlayerWallets.h"

namespace freekick::testing {

class GiftAnswers {
 public:
  struct Gift {
    const char* userId;
    const char* name;
    int32_t amount;
    // The balance the server reports once collected; 0: already collected.
    int32_t finalCoins;
  };
  static constexpr Gift kGifts[] = {
      {"u-gift-1", "Cleo_#1001", 200, 1200},
      {"u-gift-2", "Dani_#1002", 500, 1500},
      {"u-gift-3", "Edu_#1003", 350, 1350},
  };
  static constexpr Gift kCollectedElsewhere = {"u-gift-0", "Fran_#1000", 100, 0};
  // In a social player's session: the offline friend's gift, the online friend's request.
  static constexpr int32_t kSessionGiftAmount = 250;
  static constexpr int64_t kCooldownSeconds = 86400;

  explicit GiftAnswers(int64_t coins = 0) : wallet_(coins, 0) {}
  // The server's wallet as its answers left it.
  int64_t Coins() const { return wallet_().Coins(); }
  // Counts from `wallet`, shared with other answers, instead of its own.
  void UseWallet(Wallet& wallet) { wallet_.Share(wallet); }

  // The gift and the request waiting at sign-in.
  static void AddToSession(protocol::session_state& session) {
    protocol::gifting_exchange* gift = session.add_last_received_gifts();
    gift->mutable_other_party()->set_user_id(FriendAnswers::kOfflineId);
    gift->mutable_other_party()->set_display_name(FriendAnswers::kOfflineName);
    gift->set_ttl_next(0);
    gift->set_amount(kSessionGiftAmount);
    protocol::gifting_exchange* request = session.add_last_received_gift_requests();
    request->mutable_other_party()->set_user_id(FriendAnswers::kOnlineId);
    request->mutable_other_party()->set_display_name(FriendAnswers::kOnlineName);
    request->set_ttl_next(0);
  }

  // Answers 74 from the client, keeping the cooldowns and the balance: true.
  bool AnswerKeeping(const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() != protocol::req::GiftActionRequest) return false;
    const protocol::gift_action& action = request.gift_action_request_data();
    const std::string& id = action.other_party().user_id();
    std::lock_guard lock(mutex_);
    if (action.type() == protocol::SendGift || action.type() == protocol::SendGiftRequest) {
      const auto key = std::make_pair(static_cast<int32_t>(action.type()), id);
      const auto now = std::chrono::steady_clock::now();
      const auto found = sentAt_.find(key);
      const bool tooSoon = found != sentAt_.end() && now - found->second < std::chrono::seconds(kCooldownSeconds);
      if (!tooSoon) sentAt_[key] = now;
      replies.push_back(Result(action, tooSoon ? protocol::gift_action_result::TooSoon : protocol::gift_action_result::Success));
      return true;
    }
    if (action.type() == protocol::ConsumeGift && id == FriendAnswers::kOfflineId) {
      if (sessionGiftTaken_) {
        replies.push_back(Result(action, protocol::gift_action_result::AlreadyConsumed));
        return true;
      }
      sessionGiftTaken_ = true;
      const int64_t after = wallet_().Add(Wallet::Currency::Coins, kSessionGiftAmount);
      replies.push_back(Result(action, protocol::gift_action_result::Success));
      replies.push_back(Coins(kSessionGiftAmount, after));
      return true;
    }
    return Answer(request, replies);
  }

  static protocol::req Pushed(const Gift& gift) {
    protocol::req r;
    r.set_type(protocol::req::GiftActionRequest);
    protocol::gift_action* action = r.mutable_gift_action_request_data();
    action->set_type(protocol::SendGift);
    action->mutable_other_party()->set_user_id(gift.userId);
    action->mutable_other_party()->set_display_name(gift.name);
    action->set_amount(static_cast<uint32_t>(gift.amount));
    return r;
  }

  // The gifts waiting for the player, to ride on an answer.
  static void PushAll(std::vector<protocol::req>& replies, bool withCollectedElsewhere) {
    for (const Gift& gift : kGifts) replies.push_back(Pushed(gift));
    if (withCollectedElsewhere) replies.push_back(Pushed(kCollectedElsewhere));
  }

  // Answers 74 from the client: true.
  static bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() != protocol::req::GiftActionRequest) return false;
    const protocol::gift_action& action = request.gift_action_request_data();
    protocol::req result;
    result.set_type(protocol::req::GiftActionResponse);
    protocol::gift_action_result* data = result.mutable_gift_action_response_data();
    data->set_type(action.type());
    *data->mutable_other_party() = action.other_party();
    data->set_status(protocol::gift_action_result::Success);
    if (action.type() != protocol::ConsumeGift) {
      replies.push_back(result);
      return true;
    }
    const Gift* gift = Find(action.other_party().user_id());
    if (gift == nullptr || gift->finalCoins == 0) {
      data->set_status(protocol::gift_action_result::AlreadyConsumed);
      replies.push_back(result);
      return true;
    }
    const protocol::req coins = Coins(gift->amount, gift->finalCoins);
    const bool updateFirst = std::string(gift->userId) == kGifts[1].userId;
    if (updateFirst) replies.push_back(coins);
    replies.push_back(result);
    if (!updateFirst) replies.push_back(coins);
    return true;
  }

 private:
  static protocol::req Result(const protocol::gift_action& action, protocol::gift_action_result::status_type status) {
    protocol::req result;
    result.set_type(protocol::req::GiftActionResponse);
    protocol::gift_action_result* data = result.mutable_gift_action_response_data();
    data->set_type(action.type());
    *data->mutable_other_party() = action.other_party();
    data->set_status(status);
    return result;
  }
  static protocol::req Coins(int64_t delta, int64_t final) {
    protocol::req coins;
    coins.set_type(protocol::req::UserInfoUpdate);
    protocol::user_info_update* update = coins.mutable_user_info_update_data();
    update->set_type(protocol::user_info_update::Coins);
    update->set_delta_amount(static_cast<int32_t>(delta));
    update->set_final_amount(static_cast<int32_t>(final));
    return coins;
  }

  std::mutex mutex_;
  WalletSlot wallet_;
  bool sessionGiftTaken_ = false;
  std::map<std::pair<int32_t, std::string>, std::chrono::steady_clock::time_point> sentAt_;

  static const Gift* Find(const std::string& userId) {
    for (const Gift& gift : kGifts)
      if (userId == gift.userId) return &gift;
    return nullptr;
  }
};

}  // namespace freekick::testing
