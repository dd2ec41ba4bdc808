#pragma once
// A loopback game server's side of the gifts between friends: three friends'
// gifts of coins pushed with the friend list (and a fourth already collected
// elsewhere), a result (75) for every gift action (74), and for each gift
// collected the coin update with the balance after it. The second gift's
// update comes before its result, the others' after.
//
// Header only: the suites and the dev server that use it link the game.

#include <string>
#include <vector>

#include "protocol/req.pb.h"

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
    protocol::req coins;
    coins.set_type(protocol::req::UserInfoUpdate);
    protocol::user_info_update* update = coins.mutable_user_info_update_data();
    update->set_type(protocol::user_info_update::Coins);
    update->set_delta_amount(gift->amount);
    update->set_final_amount(gift->finalCoins);
    const bool updateFirst = std::string(gift->userId) == kGifts[1].userId;
    if (updateFirst) replies.push_back(coins);
    replies.push_back(result);
    if (!updateFirst) replies.push_back(coins);
    return true;
  }

 private:
  static const Gift* Find(const std::string& userId) {
    for (const Gift& gift : kGifts)
      if (userId == gift.userId) return &gift;
    return nullptr;
  }
};

}  // namespace freekick::testing
