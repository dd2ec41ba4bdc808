#pragma once

#include "net/FrameCodec.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// Cuts a byte stream into frames: feed bytes as they arrive, take whole frames.
// A length prefix over the cap is refused as soon as its four bytes are in,
// before its body is buffered. After a FrameError the stream is lost and every
// further call throws the same error until Reset. One thread at a time.
class FrameDecoder {
public:
    explicit FrameDecoder(FrameLimits limits = {});

    // Throws FrameError when the frame at the head announces a length over the cap.
    void Feed(std::string_view bytes);
    void Feed(const void* data, size_t size) { Feed(std::string_view(static_cast<const char*>(data), size)); }

    // The next whole frame, or nothing until all its bytes have arrived.
    std::optional<DecodedFrame> Next();

    // Bytes held of a frame that has not fully arrived; a stream that ends
    // with some held ended inside a frame.
    size_t Buffered() const { return buffer_.size() - head_; }

    // Drops what is held and any error, for a new stream.
    void Reset();

private:
    [[noreturn]] void Fail(const FrameError& error);
    void ThrowIfFailed() const;
    // The head frame's announced length, once its prefix is in.
    std::optional<uint32_t> HeadLength();

    FrameLimits limits_;
    std::string buffer_;
    size_t head_ = 0; // start of the first frame not yet taken
    std::optional<FrameError> failure_;
};

} // namespace net
