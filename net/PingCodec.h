#pragma once
// The ping and its answer on the wire: req.ping_data (14) and req.pang_data
// (15). Every field is written, also at 0, so the bytes stay what the server
// has always read: id (varint), the round-trip time and the timestamp.

#include <cstdint>
#include <optional>

#include "protocol/MessagesFwd.h"

namespace net {

struct PingData {
  int32_t id = 0;
  double player_rtt = 0.0;
  double timestamp = 0.0;
};

struct PangData {
  int32_t id = 0;
  double opponent_rtt = 0.0;
  // The echo of the ping's own timestamp; a lean answer may leave it out.
  std::optional<double> timestamp;
};

class PingCodec {
 public:
  static void WritePing(protocol::req& request, const PingData& ping);
  // Nothing when the request carries no ping (absent fields read as 0).
  static std::optional<PingData> ReadPing(const protocol::req& request);
  static void WritePang(protocol::req& request, const PangData& pang);
  // Nothing when the request carries no pang (an absent round-trip time reads as 0).
  static std::optional<PangData> ReadPang(const protocol::req& request);
};

}  // namespace net
