#pragma once

#include "protocol/req.pb.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace protocol {

// Who sends a message kind. Both: the client sends it and the server sends the
// same kind with another player's record. NotUsed: the client neither sends nor
// handles it.
enum class Direction : uint8_t {
    ClientToServer,
    ServerToClient,
    Both,
    NotUsed,
};

struct RequestKind {
    req::type_enum type;
    Direction direction;
};

// The table of message kinds of the union request, read by the send gate and
// the dispatcher.
class RequestKinds {
public:
    // Every kind, in ascending value order.
    static std::span<const RequestKind> All();

    // The kind with this wire value, or null when the value names none.
    static const RequestKind* Find(int32_t value);

    // Whether the client may send the kind (client to server, or both).
    static bool ClientSends(req::type_enum type);
    // Whether the client expects the kind from the server (server to client, or both).
    static bool ClientReceives(req::type_enum type);

    // The kind's name ("CreateSession"), or empty for a value that names none.
    static std::string_view Name(int32_t value);
};

} // namespace protocol
