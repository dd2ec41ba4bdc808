/*
 * Copies ping and pang values between plain structs and the sub-messages of a protobuf request.
 * Writing creates the sub-message but leaves the request's type to the caller; reading tests for
 * presence first, since protobuf would otherwise hand back defaults.
 */
#include "net/PingCodec.h"
#include "protocol/req.pb.h"

namespace net {

void PingCodec::WritePing(protocol::req& request, const PingData& ping) {
  protocol::ping* p = request.mutable_ping_data();
  p->set_id(ping.id);
  p->set_player_rtt(ping.player_rtt);
  p->set_timestamp(ping.timestamp);
}

std::optional<PingData> PingCodec::ReadPing(const protocol::req& request) {
  if (!request.has_ping_data()) return std::nullopt;
  const protocol::ping& p = request.ping_data();
  return PingData{p.id(), p.player_rtt(), p.timestamp()};
}

void PingCodec::WritePang(protocol::req& request, const PangData& pang) {
  protocol::pang* p = request.mutable_pang_data();
  p->set_id(pang.id);
  p->set_opponent_rtt(pang.opponent_rtt);
  if (pang.timestamp) p->set_timestamp(*pang.timestamp);
}

std::optional<PangData> PingCodec::ReadPang(const protocol::req& request) {
  if (!request.has_pang_data()) return std::nullopt;
  const protocol::pang& p = request.pang_data();
  // The timestamp's presence is kept apart from its value, because an absent double reads as 0.
  return PangData{p.id(), p.opponent_rtt(), p.has_timestamp() ? std::optional<double>(p.timestamp()) : std::nullopt};
}

}  // namespace net
