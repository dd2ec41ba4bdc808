#include "net/PingCodec.h"

#include <bit>
#include <string>

#include <google/protobuf/unknown_field_set.h>

namespace net {

namespace {

using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

struct Triple {
  int32_t id = 0;
  double rtt = 0.0;
  double timestamp = 0.0;
};

void Write(protocol::req& request, int tag, const Triple& t) {
  UnknownFieldSet inner;
  inner.AddVarint(1, static_cast<uint64_t>(static_cast<int64_t>(t.id)));
  inner.AddFixed64(2, std::bit_cast<uint64_t>(t.rtt));
  inner.AddFixed64(3, std::bit_cast<uint64_t>(t.timestamp));
  std::string bytes;
  inner.SerializeToString(&bytes);
  request.mutable_unknown_fields()->AddLengthDelimited(tag, bytes);
}

std::optional<Triple> Read(const protocol::req& request, int tag) {
  const UnknownFieldSet& fields = request.unknown_fields();
  // The last occurrence wins, as for a parsed message field.
  const UnknownField* payload = nullptr;
  for (int i = 0; i < fields.field_count(); ++i) {
    const UnknownField& f = fields.field(i);
    if (f.number() == tag && f.type() == UnknownField::TYPE_LENGTH_DELIMITED) payload = &f;
  }
  if (payload == nullptr) return std::nullopt;
  UnknownFieldSet inner;
  if (!inner.ParseFromString(payload->length_delimited())) return std::nullopt;
  Triple t;
  for (int i = 0; i < inner.field_count(); ++i) {
    const UnknownField& f = inner.field(i);
    if (f.number() == 1 && f.type() == UnknownField::TYPE_VARINT) t.id = static_cast<int32_t>(f.varint());
    if (f.number() == 2 && f.type() == UnknownField::TYPE_FIXED64) t.rtt = std::bit_cast<double>(f.fixed64());
    if (f.number() == 3 && f.type() == UnknownField::TYPE_FIXED64) t.timestamp = std::bit_cast<double>(f.fixed64());
  }
  return t;
}

}  // namespace

void PingCodec::WritePing(protocol::req& request, const PingData& ping) {
  Write(request, kPingDataTag, {ping.id, ping.player_rtt, ping.timestamp});
}

std::optional<PingData> PingCodec::ReadPing(const protocol::req& request) {
  auto t = Read(request, kPingDataTag);
  if (!t) return std::nullopt;
  return PingData{t->id, t->rtt, t->timestamp};
}

void PingCodec::WritePang(protocol::req& request, const PangData& pang) {
  Write(request, kPangDataTag, {pang.id, pang.opponent_rtt, pang.timestamp});
}

std::optional<PangData> PingCodec::ReadPang(const protocol::req& request) {
  auto t = Read(request, kPangDataTag);
  if (!t) return std::nullopt;
  return PangData{t->id, t->rtt, t->timestamp};
}

}  // namespace net
