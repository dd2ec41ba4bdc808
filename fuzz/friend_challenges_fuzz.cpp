// Friends as the game server tells of them: their activity with the
// challenges they send, a friend coming online, the friend list and a match
// request. Input: one serialized message (see ServerAnswerFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/ServerAnswerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  using protocol::req;
  req message;
  if (!fuzz::ReadAnswer(data, size, {req::FriendsActivity, req::FriendOnline, req::GetFriendResponse, req::MatchRequest},
                        message)) {
    return 0;
  }
  fuzz::FuzzEngine engine;
  fuzz::Deliver(fuzz::StartConnection(), message);
  return 0;
}
