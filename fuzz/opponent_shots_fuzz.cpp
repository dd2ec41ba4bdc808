// What the game server relays of the opponent in a match: the shot taken,
// its outcome (with the round trip) and the keeper's dive. Input: one
// serialized message (see ServerAnswerFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/ServerAnswerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  using protocol::req;
  req message;
  if (!fuzz::ReadAnswer(data, size, {req::ShotTaken, req::ShotOutcome, req::GoalkeeperOutcome}, message)) return 0;
  fuzz::FuzzEngine engine;
  fuzz::Deliver(fuzz::StartConnection(), message);
  return 0;
}
