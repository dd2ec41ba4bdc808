// The server's switches ("server_props"), a JSON text inside each session
// state, read as the connection reads it on every session state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "net/ServerProps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  const net::ServerProps props = net::ServerProps::Parse(text);
  // The ids name the player's server and club region on every later request:
  // they may fall back, never go empty.
  if (props.serverId.empty() || props.clubRegion.empty()) std::abort();
  const net::ServerProps again = net::ServerProps::Parse(text);
  if (again.serverId != props.serverId || again.clubRegion != props.clubRegion ||
      again.scoreboardMaxRank != props.scoreboardMaxRank || again.lowEndMT != props.lowEndMT ||
      again.disableClubs != props.disableClubs || again.stickersEnabled != props.stickersEnabled) {
    std::abort();
  }
  return 0;
}
