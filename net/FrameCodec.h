#pragma once

#include "protocol/envelope.pb.h"
#include "protocol/req.pb.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace net {

// Bounds on what a peer may make the client hold. The protocol itself sets none.
struct FrameLimits {
    static constexpr uint32_t kDefaultMaxBytes = 16u * 1024 * 1024;

    // Largest envelope a length prefix may announce.
    uint32_t maxFrameBytes = kDefaultMaxBytes;
    // Largest request encoding a compressed envelope may inflate to.
    size_t maxInflatedBytes = kDefaultMaxBytes;
};

enum class FrameErrorKind {
    Truncated, // the buffer ends inside a frame
    TooLarge,  // over a FrameLimits cap
    Corrupt,   // not an envelope, not a zlib stream, or not a req
};

// A frame that cannot be read. The stream is lost after it: the connection
// treats it as a failed read.
class FrameError : public std::runtime_error {
public:
    FrameError(FrameErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    FrameErrorKind Kind() const { return kind_; }

private:
    FrameErrorKind kind_;
};

// One frame read from the server.
struct DecodedFrame {
    // Absent when the envelope carries no request; the receive loop skips it.
    std::optional<protocol::req> request;
    // False when required fields are missing. What did arrive is kept, so one
    // lean answer does not cost the connection; readers of a field that is
    // missing get its default. A request without a type, or with a type value
    // that names no kind, has has_type() false and must reach no handler.
    bool complete = true;
    // The missing fields as paths, comma-separated ("session_state_data.user_id").
    std::string missingFields;
};

// The frame on the game-server connection: a 4-byte big-endian length, then
// one envelope that carries one req, plainly or as a zlib stream when its
// encoding is longer than kPacketCompressTreshold. Stateless; any thread.
class FrameCodec {
public:
    static constexpr size_t kPacketCompressTreshold = 80;
    static constexpr size_t kLengthPrefixBytes = 4;
    static constexpr int kCompressionLevel = 9;

    // The envelope that carries the request. Unset required fields are sent
    // with their defaults.
    static protocol::envelope AddEnvelope(const protocol::req& request);
    // The whole frame for the request: length prefix and encoded envelope.
    static std::string EncodeFrame(const protocol::req& request);
    static void AppendFrame(const protocol::req& request, std::string& out);

    // The request an envelope carries. Throws FrameError for a compressed copy
    // that does not inflate within maxInflatedBytes or does not decode.
    static DecodedFrame RemoveEnvelope(protocol::envelope envelope, size_t maxInflatedBytes = FrameLimits::kDefaultMaxBytes);

    // The length that a 4-byte prefix announces; TooLarge past the cap.
    static uint32_t ReadLength(const unsigned char* prefix, const FrameLimits& limits);
    // Decodes the envelope bytes that follow a length prefix.
    static DecodedFrame DecodeEnvelope(std::string_view bytes, const FrameLimits& limits = {});
    // Decodes a buffer that holds exactly one whole frame.
    static DecodedFrame DecodeFrame(std::string_view frame, const FrameLimits& limits = {});
};

} // namespace net
