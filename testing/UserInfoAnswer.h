#pragma once
// A loopback game server's answer to a user-info request: the asked user at
// a given level, every required field at its default.
//
// Header only: the suites and the dev server that use it link the game.

#include <cstdint>
#include <string>

#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

namespace freekick::testing {

inline protocol::req UserInfoAnswer(const std::string& userId, int32_t level) {
  protocol::req reply;
  reply.set_type(protocol::req::UserInfoResponse);
  protocol::user_info_result* result = reply.mutable_user_info_response_data();
  result->set_result(protocol::user_info_result::Success);
  protocol::user_data* user = result->mutable_user_data();
  user->set_user_id(userId);
  user->set_level(level);
  protocol::RequiredFields::FillDefaults(*result);
  return reply;
}

}  // namespace freekick::testing
