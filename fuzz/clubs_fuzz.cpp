// The game server's club answers: the clubs wrapper (search, join, members,
// roles...), club notifications and the club leagues with their entry and
// claim. Input: one serialized message (see ServerAnswerFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/ServerAnswerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  using protocol::req;
  req message;
  if (!fuzz::ReadAnswer(data, size,
                        {req::ClubResponse, req::ClubsNotificationEvent, req::ClubLeaguesResponse,
                         req::ClubLeaguesEntryResponse, req::ClubLeaguesClaimResponse},
                        message)) {
    return 0;
  }
  fuzz::FuzzEngine engine;
  fuzz::Deliver(fuzz::StartConnection(), message);
  return 0;
}
