// The game server's session state past its server properties (those have
// their own target): the player's record, wallet, inventory, career, events,
// clubs and the rest that the connection and the features read from it at
// every sign-in. Input: one serialized message (see ServerAnswerFuzz.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/ServerAnswerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  protocol::req message;
  if (!fuzz::ReadAnswer(data, size, {protocol::req::SessionState}, message)) return 0;
  fuzz::FuzzEngine engine;
  fuzz::Deliver(fuzz::StartConnection(), message);
  return 0;
}
