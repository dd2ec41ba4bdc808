#pragma once
// The ping and its answer on the wire. Their message classes are not part of
// the protocol build yet, so both payloads travel as raw fields of the req at
// their own tags (which the decoder keeps aside as unknown fields):
// ping_data = 14, pang_data = 15; inside, id = 1 (varint), the round-trip
// time = 2 and the timestamp = 3 (both doubles).

#include <cstdint>
#include <optional>

#include "protocol/req.pb.h"

namespace net {

struct PingData {
  int32_t id = 0;
  double player_rtt = 0.0;
  double timestamp = 0.0;
};

struct PangData {
  int32_t id = 0;
  double opponent_rtt = 0.0;
  double timestamp = 0.0;
};

class PingCodec {
 public:
  static constexpr int kPingDataTag = 14;
  static constexpr int kPangDataTag = 15;

  static void WritePing(protocol::req& request, const PingData& ping);
  static std::optional<PingData> ReadPing(const protocol::req& request);
  static void WritePang(protocol::req& request, const PangData& pang);
  // Nothing when the request carries no pang (absent fields read as 0).
  static std::optional<PangData> ReadPang(const protocol::req& request);
};

}  // namespace net
