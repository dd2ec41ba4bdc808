#pragma once
// The game server's friends of a player signed in through the social
// network, for loopback servers: two friends, the first online and
// challengeable, the second offline and not (and, when asked for, a third,
// offline with the most winnings); the list comes with the activity that
// names the first as just online.
//
// Header only: the suites and the dev server that use it link the game.

#include <string>
#include <vector>

#include "protocol/req.pb.h"

namespace freekick::testing {

class FriendAnswers {
 public:
  static constexpr const char* kOnlineId = "u-friend-ana";
  static constexpr const char* kOnlineName = "Ana_#2211";
  static constexpr const char* kOfflineId = "u-friend-bo";
  static constexpr const char* kOfflineName = "Bo_#7304";
  static constexpr const char* kThirdId = "u-friend-cy";
  static constexpr const char* kThirdName = "Cy_#5150";

  FriendAnswers() = default;
  explicit FriendAnswers(bool withThird) : withThird_(withThird) {}

  static protocol::friend_info Third() {
    protocol::friend_info cy;
    cy.set_user_id(kThirdId);
    cy.set_facebook_id("1002003003");
    cy.set_display_name(kThirdName);
    cy.set_level(20);
    cy.set_total_winnings(90000);
    cy.set_challengeable(true);
    cy.set_is_online(false);
    cy.set_country_code("FR");
    return cy;
  }

  static std::vector<protocol::friend_info> Friends() {
    protocol::friend_info ana;
    ana.set_user_id(kOnlineId);
    ana.set_facebook_id("1002003001");
    ana.set_display_name(kOnlineName);
    ana.set_level(12);
    ana.set_total_winnings(45000);
    ana.set_challengeable(true);
    ana.set_is_online(true);
    ana.set_country_code("ES");
    protocol::friend_info bo;
    bo.set_user_id(kOfflineId);
    bo.set_facebook_id("1002003002");
    bo.set_display_name(kOfflineName);
    bo.set_level(7);
    bo.set_total_winnings(8000);
    bo.set_challengeable(false);
    bo.set_is_online(false);
    bo.set_country_code("PT");
    return {ana, bo};
  }

  // Answers 29 with the list (30) and the activity (124): true.
  bool Answer(const protocol::req& request, std::vector<protocol::req>& replies) const {
    if (request.type() != protocol::req::GetFriendRequest) return false;
    protocol::req list;
    list.set_type(protocol::req::GetFriendResponse);
    for (const protocol::friend_info& f : Friends()) *list.add_get_friend_response_data() = f;
    if (withThird_) *list.add_get_friend_response_data() = Third();
    replies.push_back(list);
    protocol::req activity;
    activity.set_type(protocol::req::FriendsActivity);
    protocol::friend_online* online = activity.mutable_friends_activity_data()->add_friend_online_activity_data();
    online->set_user_id(kOnlineId);
    online->set_display_name(kOnlineName);
    replies.push_back(activity);
    return true;
  }

 private:
  bool withThird_ = false;
};

}  // namespace freekick::testing
